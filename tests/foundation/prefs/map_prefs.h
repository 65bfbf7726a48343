/*
 * Overrides the typed reads and writes of CQZ_PrefsManager, so that code handed a manager works on
 * three maps instead. Names pass through Key to UTF-8 on both paths, which is what lets a read
 * find an earlier write.
 */
#pragma once
// A preferences key kept in memory: every typed value by name, for the
// preference values of the tests above the preferences.
#include <map>
#include <string>

#include "foundation/prefs/prefs_manager.h"
#include "platform/text/utf.h"

class MapPrefs : public CQZ_PrefsManager {
public:
    bool WriteInt(const char16_t* name, std::int32_t value) override {
        ints[Key(name)] = value;
        return true;
    }
    // A miss returns false and leaves out untouched, so a default the caller put there survives.
    // ReadDouble and ReadString follow the same rule.
    bool ReadInt(const char16_t* name, std::int32_t& out) override {
        auto it = ints.find(Key(name));
        if (it == ints.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteDouble(const char16_t* name, double value) override {
        doubles[Key(name)] = value;
        return true;
    }
    bool ReadDouble(const char16_t* name, double& out) override {
        auto it = doubles.find(Key(name));
        if (it == doubles.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteString(const char16_t* name, const char16_t* text) override {
        texts[Key(name)] = platform::Utf16ToUtf8(text);
        return true;
    }
    bool ReadString(const char16_t* name, CQZ_String& text) override {
        auto it = texts.find(Key(name));
        if (it == texts.end()) return false;
        text.AssignString(CQZ_String::FromUtf8(it->second));
        return true;
    }

    // One map per type: a name written as an int is not found by ReadDouble, and the same name may
    // hold a value of each type at once.
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, double> doubles;
    std::map<std::string, std::string> texts;

private:
    static std::string Key(const char16_t* name) { return platform::Utf16ToUtf8(name); }
};
