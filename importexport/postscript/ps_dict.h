#pragma once
// Dictionaries: values by key text, in byte order. Keys are texts: a key
// object stands for its GetText, so every number key shares the empty text.
#include <cstdint>
#include <map>
#include <string>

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
    CQZ_PostscriptVM_Object* Lookup(const std::string& key) const;
    bool Remove(const std::string& key);
    // Only for a present key: replaces (and releases) its value.
    bool Replace(const std::string& key, CQZ_PostscriptVM_Object* value);

    std::map<std::string, CQZ_PostscriptVM_Object*> entries;
    uint32_t serial;
};
