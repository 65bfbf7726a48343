#pragma once
// CQZ_PrefsManager: typed access to one open registry key. Made on the stack,
// opened, used for a run of values and destroyed, which closes the key.
//
// Storage: booleans and integers REG_DWORD (4 bytes), single reals
// REG_BINARY of 4 bytes, double reals REG_BINARY of 8 bytes, texts REG_SZ with
// the terminator counted, colours REG_SZ in the colour text form
// ("r;1.000000;0.000000;0.000000;1.000000;").
//
// A failed read never changes its output; missing values are the normal case
// on a first run, and every caller relies on its default staying in place.
#include <cstdint>
#include <memory>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "platform/registry/registry.h"

// The registry root a key is opened under.
enum PREFS_HIVE : int {
    PREFS_HIVE_LOCAL_MACHINE = 0,
    PREFS_HIVE_CURRENT_USER = 1,
};

// The rights a key is opened with.
enum PREFS_ACCESS : int {
    PREFS_ACCESS_READ = 1,
    PREFS_ACCESS_WRITE = 2,
    PREFS_ACCESS_READ_WRITE = 3,
    PREFS_ACCESS_ALL = 255,
};

class CQZ_PrefsManager {
public:
    std::int32_t lastError = 0;  // status of the latest registry call (0 = success)
    platform::HKEY key = nullptr;

    CQZ_PrefsManager() = default;
    CQZ_PrefsManager(const CQZ_PrefsManager&) = delete;
    CQZ_PrefsManager& operator=(const CQZ_PrefsManager&) = delete;
    virtual ~CQZ_PrefsManager();

    virtual bool ReservedQuery() { return false; }
    // A missing key is created; a hive outside the list fails.
    virtual bool OpenKey(const char16_t* subKey, PREFS_HIVE hive, PREFS_ACCESS access);
    // As OpenKey, but a missing key stays missing (lastError says not found):
    // made, it would be a change the store writes out when the key closes.
    bool OpenExistingKey(const char16_t* subKey, PREFS_HIVE hive, PREFS_ACCESS access);
    virtual bool CloseKey();
    virtual bool DeleteValue(const char16_t* name);
    virtual bool ValueExists(const char16_t* name);

    // The whole value in a new array; null (size untouched) on failure.
    virtual std::unique_ptr<std::uint8_t[]> ReadBinaryAlloc(const char16_t* name,
                                                            std::uint32_t* size);
    // Bytes read, 0 on failure; a value larger than the capacity fails.
    virtual std::uint32_t ReadBinary(const char16_t* name, void* buffer, std::uint32_t capacity);
    // Asks for the value's size first; a value larger than the capacity
    // fails rather than overrunning the buffer.
    virtual std::uint32_t ReadBinarySized(const char16_t* name, void* buffer,
                                          std::uint32_t capacity);
    virtual bool WriteBinary(const char16_t* name, const void* bytes, std::uint32_t size);

    // Four bytes whatever the value's type; a longer value fails.
    virtual bool ReadInt(const char16_t* name, std::int32_t& out);
    virtual bool ReadInt(const char16_t* name, std::uint32_t& out);
    virtual bool WriteInt(const char16_t* name, std::int32_t value);
    virtual bool WriteInt(const char16_t* name, std::uint32_t value);
    virtual bool ReadFloat(const char16_t* name, float& out);
    virtual bool WriteFloat(const char16_t* name, float value);
    virtual bool ReadDouble(const char16_t* name, double& out);
    virtual bool WriteDouble(const char16_t* name, double value);
    virtual bool ReadBool(const char16_t* name, bool& out);
    virtual bool WriteBool(const char16_t* name, bool value);

    // REG_MULTI_SZ pieces are appended to the string, each followed by CR LF;
    // any other type replaces the text.
    virtual bool ReadString(const char16_t* name, CQZ_String& text);
    // As ReadString into a caller's buffer; a longer text is cut to the
    // capacity (terminator included), never written past it.
    virtual bool ReadStringToBuffer(const char16_t* name, char16_t* buffer, std::uint32_t capacity);
    virtual bool WriteString(const char16_t* name, const char16_t* text);
    virtual bool ReservedStringQuery() { return false; }
    virtual bool WriteText(const char16_t* name, const char16_t* text) {
        return WriteString(name, text);
    }

    virtual bool ReadColor(const char16_t* name, CQZ_Color& color);
    virtual bool WriteColor(const char16_t* name, const CQZ_Color& color);

private:
    bool Open(const char16_t* subKey, PREFS_HIVE hive, PREFS_ACCESS access, bool create);
    // One query into a fixed-size scratch; the delivered bytes or false.
    bool ReadFixed(const char16_t* name, void* out, std::uint32_t size);
    bool Store(std::int32_t status) {
        lastError = status;
        return status == platform::REG_STATUS_SUCCESS;
    }
};

// The colour text form of one colour ("r;...;" etc.).
CQZ_String FormatPrefsColor(const CQZ_Color& color);
// Parses the colour text form into `color`; false for an unknown tag.
bool ParsePrefsColor(const char16_t* text, CQZ_Color& color);
