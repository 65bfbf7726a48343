#include "foundation/prefs/prefs_load_save.h"

#include <cmath>
#include <limits>

#include "foundation/prefs/prefs_services.h"
#include "foundation/prefs/prefs_structured.h"
#include "foundation/prefs/prefs_values.h"

namespace {

// trunc(value), kept inside the 32-bit range (a damaged value must not
// overflow the conversion).
bool TruncateToInt32(double value, std::int32_t& out) {
    if (!std::isfinite(value)) return false;
    const double t = std::trunc(value);
    if (t < std::numeric_limits<std::int32_t>::min() ||
        t > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(t);
    return true;
}

void LoadValue(const PREF_VALUE_DESCRIPTOR& d, CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    switch (d.kind) {
    case PREF_BOOL:
        manager.ReadBool(d.name, prefs.*d.boolMember);
        if (d.flags & PREF_TRUE_AFTER_LOAD) prefs.*d.boolMember = true;
        break;
    case PREF_INT: manager.ReadInt(d.name, prefs.*d.intMember); break;
    case PREF_DOUBLE: manager.ReadDouble(d.name, prefs.*d.doubleMember); break;
    case PREF_CODE: {
        CQZ_String text;
        if (!manager.ReadString(d.name, text)) break;
        bool found = false;
        for (std::size_t i = 0; i < d.codes.size() && !found; ++i) {
            if (text.view() == d.codes[i]) {
                prefs.*d.intMember = static_cast<std::int32_t>(i);
                found = true;
            }
        }
        if (!found && (d.flags & PREF_UNKNOWN_IS_FIRST)) prefs.*d.intMember = 0;
        break;
    }
    case PREF_COLOR: manager.ReadColor(d.name, prefs.*d.colorMember); break;
    case PREF_COLORREF: {
        std::uint32_t value = 0;
        if (!manager.ReadInt(d.name, value)) break;
        CQZ_Color& color = prefs.*d.colorMember;
        color.red = (value & 0xFF) / 255.0;
        color.green = ((value >> 8) & 0xFF) / 255.0;
        color.blue = ((value >> 16) & 0xFF) / 255.0;
        break;
    }
    case PREF_TEXT: manager.ReadString(d.name, prefs.*d.textMember); break;
    case PREF_OLD_MAT: {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        if (manager.ReadInt(u"last_mat_x", x) && manager.ReadInt(u"last_mat_y", y) &&
            TruncateToInt32(x * 100.0, width) && TruncateToInt32(y * 100.0, height)) {
            prefs.last_mat_xu = width;
            prefs.last_mat_yu = height;
        }
        break;
    }
    case PREF_HOOK: break;
    }
}

void SaveValue(const PREF_VALUE_DESCRIPTOR& d, CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    switch (d.kind) {
    case PREF_BOOL: manager.WriteBool(d.name, prefs.*d.boolMember); break;
    case PREF_INT: manager.WriteInt(d.name, prefs.*d.intMember); break;
    case PREF_DOUBLE: manager.WriteDouble(d.name, prefs.*d.doubleMember); break;
    case PREF_CODE: {
        // A number outside the list writes nothing; the stored value stays.
        const std::int32_t index = prefs.*d.intMember;
        if (index >= 0 && static_cast<std::size_t>(index) < d.codes.size())
            manager.WriteString(d.name, d.codes[index]);
        break;
    }
    case PREF_COLOR: manager.WriteColor(d.name, prefs.*d.colorMember); break;
    case PREF_COLORREF: {
        CQZ_Color copy = prefs.*d.colorMember;
        manager.WriteInt(d.name, copy.ToColorRef());
        break;
    }
    case PREF_TEXT: manager.WriteString(d.name, (prefs.*d.textMember).c_str()); break;
    case PREF_OLD_MAT:
    case PREF_HOOK: break;
    }
}

void RunLoadHook(PREF_HOOK_ID hook, CQZ_Preferences& prefs, CQZ_PrefsManager& manager,
                 PREFS_STORED_PATHS& stored) {
    switch (hook) {
    case PREF_HOOK_CUSTOM_MATS:
        if (CQZ_MatSizeService* mats = GetMatSizeService())
            if (CQZ_MatSizeGroup* group = mats->FindFreeMatSizeEntry())
                mats->LoadCustomMatSizes(group, manager);
        break;
    case PREF_HOOK_WIFI: LoadWifiPassword(prefs, manager); break;
    case PREF_HOOK_ACCOUNTS: LoadAccountNames(prefs, manager); break;
    case PREF_HOOK_STRUCTURED: LoadStructuredValues(prefs, manager, stored); break;
    default: break;  // the language code and the recent list are read elsewhere
    }
}

void RunSaveHook(PREF_HOOK_ID hook, CQZ_Preferences& prefs, CQZ_PrefsManager& manager) {
    switch (hook) {
    case PREF_HOOK_LANGUAGE: manager.WriteString(u"lang_code", prefs.lang_code.c_str()); break;
    case PREF_HOOK_RECENT: prefs.recentProjects.Save(); break;
    case PREF_HOOK_CUSTOM_MATS:
        if (CQZ_MatSizeService* mats = GetMatSizeService())
            if (CQZ_MatSizeGroup* group = mats->FindFreeMatSizeEntry())
                mats->SaveCustomMatSizes(group, manager);
        break;
    case PREF_HOOK_WIFI: SaveWifiPassword(prefs, manager); break;
    case PREF_HOOK_ACCOUNTS: SaveAccountNames(prefs, manager); break;
    case PREF_HOOK_STRUCTURED: SaveStructuredValues(prefs, manager); break;
    default: break;
    }
}

}  // namespace

bool LoadPreferences(CQZ_Preferences& prefs) {
    PREFS_STORED_PATHS stored;
    {
        CQZ_PrefsManager manager;
        // Read only: a first start's missing key reads as an empty one, and
        // comes with the program's paths below, in one write of the settings.
        if (!manager.OpenExistingKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ) &&
            manager.lastError != platform::REG_STATUS_NOT_FOUND)
            return false;
        for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
            if (d.kind == PREF_HOOK)
                RunLoadHook(d.hook, prefs, manager, stored);
            else
                LoadValue(d, prefs, manager);
        }
        manager.CloseKey();
    }
    if (IsDifferentPath(stored.appPath, prefs.programFolder) ||
        IsDifferentPath(stored.importPath, prefs.importFile))
        WriteProgramPaths(prefs);
    return true;
}

bool SavePreferences(CQZ_Preferences& prefs) {
    CQZ_PrefsManager manager;
    if (!manager.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE)) return false;
    for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
        if (d.kind == PREF_HOOK)
            RunSaveHook(d.hook, prefs, manager);
        else
            SaveValue(d, prefs, manager);
    }
    // Closing writes the store file; a failed write is a failed save.
    return manager.CloseKey();
}
