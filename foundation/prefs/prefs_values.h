#pragma once
// The table of the preferences' single values: one descriptor per registry
// value with its storage type, record member and default. Loading, saving and
// resetting all walk this one table, in its order; hook entries mark where
// the structured values and other subsystems' values are read and written.
#include <cstdint>
#include <span>

#include "foundation/prefs/preferences.h"
#include "platform/core/flag_enum.h"

// The preferences key below HKEY_CURRENT_USER.
inline constexpr const char16_t* PREFS_KEY_PATH = u"SOFTWARE\\Tornwell\\ZevadezOde";

enum PREF_KIND : std::uint8_t {
    PREF_BOOL,      // REG_DWORD 0 or 1, true when non-zero
    PREF_INT,       // REG_DWORD
    PREF_DOUBLE,    // REG_BINARY of 8 bytes
    PREF_CODE,      // REG_SZ holding one of the descriptor's texts; the member holds its index
    PREF_COLOR,     // colour text form
    PREF_COLORREF,  // REG_DWORD 0x00BBGGRR
    PREF_TEXT,      // REG_SZ
    PREF_OLD_MAT,   // "last_mat_x" and "last_mat_y", whole units, read only
    PREF_HOOK,      // a step handled outside the table
};

enum PREF_HOOK_ID : std::uint8_t {
    PREF_HOOK_NONE,
    PREF_HOOK_LANGUAGE,     // save only: "lang_code"
    PREF_HOOK_RECENT,       // save only: the recent-projects file
    PREF_HOOK_CUSTOM_MATS,  // the mat view's custom mat sizes
    PREF_HOOK_WIFI,         // "wi_val"
    PREF_HOOK_ACCOUNTS,     // account user names and tokens
    PREF_HOOK_STRUCTURED,   // cutter list, fonts, windows, workspaces, colours, folders
};

// Special handling of one table entry.
enum PREF_VALUE_FLAGS : std::uint8_t {
    PREF_FLAGS_NONE = 0,
    PREF_NO_RESET = 1,          // kept by ResetPreferences
    PREF_UNKNOWN_IS_FIRST = 2,  // a stored text not in the list gives index 0
    PREF_TRUE_AFTER_LOAD = 4,   // read, then set to true
};
template <>
inline constexpr bool kIsFlagEnum<PREF_VALUE_FLAGS> = true;

struct PREF_VALUE_DESCRIPTOR {
    const char16_t* name = nullptr;
    PREF_KIND kind = PREF_HOOK;
    bool CQZ_Preferences::*boolMember = nullptr;
    std::int32_t CQZ_Preferences::*intMember = nullptr;
    double CQZ_Preferences::*doubleMember = nullptr;
    CQZ_Color CQZ_Preferences::*colorMember = nullptr;
    CQZ_String CQZ_Preferences::*textMember = nullptr;
    double defaultNumber = 0;        // booleans, integers, reals, code indexes
    std::uint32_t defaultColor = 0;  // 0x00BBGGRR
    std::span<const char16_t* const> codes;
    PREF_VALUE_FLAGS flags = PREF_FLAGS_NONE;
    PREF_HOOK_ID hook = PREF_HOOK_NONE;
};

std::span<const PREF_VALUE_DESCRIPTOR> PrefValueTable();

// Sets every single value of the table to its default.
void ResetPrefValues(CQZ_Preferences& prefs);
