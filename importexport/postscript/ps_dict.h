#pragma once
// Dictionaries: values by key text, in byte order. Keys are texts: a key
// object stands for its GetText, so every number key shares the empty text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "importexport/postscript/ps_object.h"

class CQZ_PostscriptVM_Object_Dict : public CQZ_PostscriptVM_Object {
public:
    // Without a name the dictionary is named "_" and its serial.
    explicit CQZ_PostscriptVM_Object_Dict(const char* name = nullptr);
    ~CQZ_PostscriptVM_Object_Dict() override;

    // A new empty plain dictionary of the same name.
    CQZ_PostscriptVM_Object* Copy() override;
    // Puts every entry into the destination dictionary with a new reference;
    // answers the destination, or null when it is no dictionary.
    CQZ_PostscriptVM_Object* CopyInto(CQZ_PostscriptVM_Object* destination) override;
    int32_t GetLength() override { return static_cast<int32_t>(entries.size()); }
    // Fills a new dictionary with its built-in entries; true.
    virtual bool InstallEntries() { return true; }
    // Releases every value.
    virtual void Clear();

    // Stores the value under the key (releasing a value it replaces); the
    // dictionary takes the caller's reference. False without a key, and the
    // reference then stays the caller's.
    bool Put(const char* key, CQZ_PostscriptVM_Object* value);
    // Put under the key object's text; the key stays the caller's.
    bool PutObject(CQZ_PostscriptVM_Object* key, CQZ_PostscriptVM_Object* value);
    // For InstallEntries: stores a built-in value and names it after its key.
    void InstallEntry(const char* name, CQZ_PostscriptVM_Object* value);
    // The value, no reference given; null when absent.
    CQZ_PostscriptVM_Object* Lookup(const std::string& key) const {
        return Lookup(key, KeyBit(key));
    }
    // The same for a key whose KeyBit the caller has (a name looked up in
    // every dictionary of the stack).
    CQZ_PostscriptVM_Object* Lookup(const std::string& key, uint32_t keyBit) const;
    // The key's bit in the filter of present keys.
    static uint32_t KeyBit(std::string_view key) {
        uint32_t hash = 2166136261u;
        for (const char c : key) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        return (hash ^ hash >> 8 ^ hash >> 16 ^ hash >> 24) & 255u;
    }
    bool Remove(const std::string& key);
    // Only for a present key: replaces (and releases) its value.
    bool Replace(const std::string& key, CQZ_PostscriptVM_Object* value);

    // Changed only through the members above, which keep `keyBits`.
    std::map<std::string, CQZ_PostscriptVM_Object*> entries;
    uint32_t serial;

private:
    void NoteKey(std::string_view key) {
        const uint32_t bit = KeyBit(key);
        keyBits[bit >> 6] |= uint64_t{1} << (bit & 63);
    }
    // A filter of the keys present: a lookup whose bit is clear skips the
    // tree, which a name's walk down the dictionary stack does in every
    // dictionary above the one that holds it. A removed key keeps its bit.
    uint64_t keyBits[4] = {};
};
