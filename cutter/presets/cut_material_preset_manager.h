#pragma once
// CQZ_MivoCutMaterialPresetManager: the material presets of one machine
// model: standard presets the settings make (never saved), the custom cut
// and draw presets that follow the user's control values, and the user's
// presets (ascending names, letter case ignored) saved to one file. A filter
// shows all presets, cut presets only or draw presets only.
//
// Combined index (n visible standard, m visible user presets): 0 to n - 1
// the standard presets, n the custom cut, n + 1 the custom draw, n + 2 to
// n + m + 1 the user presets.
//
// The manager never keeps a pointer to a preset it deleted: deleting or
// clearing moves the current, last cut, last draw and last added presets
// to the custom ones (or none) first.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/presets/cut_material_preset.h"
#include "foundation/files/file_path.h"

// Options of AddUserPreset, DeleteUserPreset and the finders.
enum : std::int32_t {
    MATERIAL_OPTION_EMPTY_MASK_FINDS_NOTHING = 0x2,  // finders
    MATERIAL_OPTION_MARK_MODIFIED = 0x2,             // add and delete
    MATERIAL_OPTION_FROM_FILE = 0x4,                 // add: names checked and made unique
    MATERIAL_OPTION_SAME_NAME = 0x10000,             // finders: exact names
};

// Where FindByName looks.
enum : std::int32_t {
    MATERIAL_FIND_STANDARD = 0x1,
    MATERIAL_FIND_USER = 0x2,
    MATERIAL_FIND_CUSTOM = 0x10,
};

// Filters.
enum : std::int32_t {
    MATERIAL_FILTER_ALL = 0,
    MATERIAL_FILTER_CUT = 1,
    MATERIAL_FILTER_DRAW = 2,
};

class CQZ_MivoCutMaterialPresetManager {
public:
    CQZ_MivoCutMaterialPresetManager();
    virtual ~CQZ_MivoCutMaterialPresetManager();
    CQZ_MivoCutMaterialPresetManager(const CQZ_MivoCutMaterialPresetManager&) = delete;
    CQZ_MivoCutMaterialPresetManager& operator=(const CQZ_MivoCutMaterialPresetManager&) = delete;

    // Adds the presets of every "cut_material_presets" of the file as user
    // presets; false for a missing, unreadable or oversized file or one
    // without such an element.
    virtual bool LoadFromFile(const CQZ_FilePath& file, bool clearFirst);
    virtual void ClearAll();
    // Writes every user preset (whatever the filter); only when modified, unless forced.
    virtual bool SaveToFile(const CQZ_FilePath& file, bool force);
    virtual void AddStandardPreset(std::unique_ptr<CQZ_MivoCutMaterialPreset> preset, bool select);
    // False for no preset or a refused one (the preset is then dropped).
    virtual bool AddUserPreset(std::unique_ptr<CQZ_MivoCutMaterialPreset> preset,
                               std::int32_t options);
    // The index counts the visible user presets.
    virtual bool DeleteUserPreset(std::int32_t index, std::int32_t options);
    virtual CQZ_MivoCutMaterialPreset* GetPresetAt(std::int32_t index) const;
    virtual CQZ_MivoCutMaterialPreset* GetStandardPresetAt(std::int32_t index) const;
    virtual CQZ_MivoCutMaterialPreset* GetUserPresetAt(std::int32_t index) const;
    virtual std::int32_t CountStandardPresets() const;
    std::int32_t CountUserPresets() const { return static_cast<std::int32_t>(visibleUser.size()); }
    virtual CQZ_MivoCutMaterialPreset* GetDefaultCutPreset(std::int32_t* index);
    virtual CQZ_MivoCutMaterialPreset* GetDefaultDrawPreset(std::int32_t* index);
    virtual CQZ_MivoCutMaterialPreset* FindBySpeedPressureType(std::int32_t speed,
                                                               std::int32_t pressure,
                                                               const char16_t* name,
                                                               std::int32_t type) const;
    virtual CQZ_MivoCutMaterialPreset* FindBySpeedPressure(std::int32_t speed,
                                                           std::int32_t pressure,
                                                           const char16_t* name) const;
    virtual CQZ_MivoCutMaterialPreset* FindPresetIndex(const CQZ_MivoCutMaterialPreset& query,
                                                       std::int32_t options,
                                                       std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* FindPreset(const CQZ_MivoCutMaterialPreset& query,
                                                  std::int32_t options, std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* FindStandardPreset(const CQZ_MivoCutMaterialPreset& query,
                                                          std::int32_t options,
                                                          std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* FindUserPreset(const CQZ_MivoCutMaterialPreset& query,
                                                      std::int32_t options,
                                                      std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* FindStandardBySpeedPressure(std::int32_t speed,
                                                                   std::int32_t pressure,
                                                                   const char16_t* name,
                                                                   std::int32_t* index) const;
    // The index is the position in the visible user list.
    virtual CQZ_MivoCutMaterialPreset* FindUserBySpeedPressure(std::int32_t speed,
                                                               std::int32_t pressure,
                                                               const char16_t* name,
                                                               std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* FindByName(const char16_t* name, std::int32_t where) const;
    virtual CQZ_MivoCutMaterialPreset* FindStandardOrCustomByName(const char16_t* name,
                                                                  std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* FindUserByName(const char16_t* name,
                                                      std::int32_t* index) const;
    virtual CQZ_MivoCutMaterialPreset* GetFirstDrawPreset(std::int32_t* index) const;
    virtual std::int32_t IndexOfPreset(const CQZ_MivoCutMaterialPreset* preset) const;
    virtual void SetCurrentPreset(const CQZ_MivoCutMaterialPreset* preset);
    virtual CQZ_MivoCutMaterialPreset* SetCurrentPresetByIndex(std::int32_t index);
    virtual CQZ_MivoCutMaterialPreset* GetCurrentPreset(std::int32_t* index) const;

    void ApplyFilter(std::int32_t filter);
    void RefreshFilter() { ApplyFilter(filter); }
    void RememberPresetByType(CQZ_MivoCutMaterialPreset* preset);
    // The preset of any list (custom ones included) with that id; none when deleted.
    CQZ_MivoCutMaterialPreset* FindPresetById(PRESET_ID id) const;

    bool GetModified() const { return modified; }
    void SetModified(bool flag) { modified = flag; }
    std::int32_t GetFilter() const { return filter; }
    CQZ_MivoCutMaterialPreset& GetCustomCutPreset() { return customCut; }
    CQZ_MivoCutMaterialPreset& GetCustomDrawPreset() { return customDraw; }
    CQZ_MivoCutMaterialPreset* GetLastCutPreset() const { return lastCut; }
    CQZ_MivoCutMaterialPreset* GetLastDrawPreset() const { return lastDraw; }
    CQZ_MivoCutMaterialPreset* GetLastAddedPreset() const { return lastAdded; }
    std::int32_t CountAllUserPresets() const { return static_cast<std::int32_t>(allUser.size()); }

    CQZ_String name;

private:
    using OwnedList = std::vector<std::unique_ptr<CQZ_MivoCutMaterialPreset>>;
    using ViewList = std::vector<CQZ_MivoCutMaterialPreset*>;
    CQZ_MivoCutMaterialPreset* FindIn(const ViewList& list, const CQZ_MivoCutMaterialPreset& query,
                                      std::int32_t options, bool compareHolder, std::int32_t base,
                                      std::int32_t* index) const;
    CQZ_MivoCutMaterialPreset* FindSpeedPressureIn(const ViewList& list, std::int32_t speed,
                                                   std::int32_t pressure, const char16_t* name,
                                                   bool exactName, const std::int32_t* type,
                                                   std::int32_t* index) const;
    void ReadPresetSet(const CQZ_XmlElement& set);
    bool MakeNameUnique(CQZ_MivoCutMaterialPreset& preset) const;
    // Moves every reference to `preset` (about to be deleted) elsewhere.
    void ForgetPreset(const CQZ_MivoCutMaterialPreset* preset);
    bool IsCustom(const CQZ_MivoCutMaterialPreset* preset) const {
        return preset == &customCut || preset == &customDraw;
    }

    std::int32_t filter = MATERIAL_FILTER_ALL;
    CQZ_MivoCutMaterialPreset customCut;
    CQZ_MivoCutMaterialPreset customDraw;
    CQZ_MivoCutMaterialPreset* lastDraw = &customDraw;
    CQZ_MivoCutMaterialPreset* lastCut = &customCut;
    ViewList visibleStandard;
    ViewList visibleUser;
    OwnedList allStandard;
    OwnedList allUser;
    bool modified = false;
    CQZ_MivoCutMaterialPreset* current = &customCut;
    CQZ_MivoCutMaterialPreset* lastAdded = nullptr;
};

// The matching rule of the finders: type and, by the query's mask, speed,
// pressure, offset (value, else choice), overcut (value, else choice),
// multi-cut, quality and, with `compareHolder`, the holder.
bool MaterialPresetMatches(const CQZ_MivoCutMaterialPreset& candidate,
                           const CQZ_MivoCutMaterialPreset& query, bool compareHolder);
