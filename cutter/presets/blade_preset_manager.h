#pragma once
// CQZ_MivoBladePresetManager: the blade presets of one machine model: the
// standard presets the settings make (never saved), the custom cut and draw
// presets that follow the user's values, and the user's presets, kept in
// descending order of names (letter case ignored) and saved to one file.
//
// Combined index (n standard, m user presets): 0 to n - 1 the standard
// presets, n the custom cut preset, n + 1 to n + m the user presets; the
// custom draw preset has no place in it.
//
// The manager never keeps a pointer to a preset it deleted: deleting or
// clearing moves the current and the standard cut and draw presets to the
// custom ones (or none) first.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/presets/blade_preset.h"
#include "foundation/files/file_path.h"

// FindPresetWithFallback: the fallback only when its name equals the query's.
constexpr std::int32_t BLADE_FIND_FALLBACK_SAME_NAME = 0x10000;

class CQZ_MivoBladePresetManager {
public:
    CQZ_MivoBladePresetManager();
    virtual ~CQZ_MivoBladePresetManager();
    CQZ_MivoBladePresetManager(const CQZ_MivoBladePresetManager&) = delete;
    CQZ_MivoBladePresetManager& operator=(const CQZ_MivoBladePresetManager&) = delete;

    // The manager's mask and both custom presets' masks.
    virtual void SetValueMask(std::int32_t mask);
    // Adds the "blade_presets" of the file as user presets; false for a
    // missing, unreadable or oversized file or one without "blade_presets".
    virtual bool LoadFromFile(const CQZ_FilePath& file, bool clearFirst);
    // Deletes every standard and user preset; current := custom cut.
    virtual void ClearAll();
    virtual bool GetModified() const { return modified; }
    virtual void SetModified(bool flag) { modified = flag; }
    // Writes the user presets (only when modified, unless forced).
    virtual bool SaveToFile(const CQZ_FilePath& file, bool force);
    virtual void AddStandardPreset(std::unique_ptr<CQZ_MivoBladePreset> preset, bool select);
    virtual bool AddUserPreset(std::unique_ptr<CQZ_MivoBladePreset> preset);
    virtual bool DeleteUserPresetAt(std::int32_t index);
    // True also for a preset that is not a user preset (nothing changes then).
    virtual bool DeleteUserPreset(const CQZ_MivoBladePreset* preset);
    virtual CQZ_MivoBladePreset* GetPresetAt(std::int32_t index) const;
    virtual CQZ_MivoBladePreset* GetStandardPresetAt(std::int32_t index) const;
    virtual CQZ_MivoBladePreset* GetUserPresetAt(std::int32_t index) const;
    virtual std::int32_t CountStandardPresets() const;
    std::int32_t CountUserPresets() const { return static_cast<std::int32_t>(userPresets.size()); }
    // -1 for the custom draw preset and for presets in no list.
    virtual std::int32_t IndexOfPreset(const CQZ_MivoBladePreset* preset) const;
    virtual CQZ_MivoBladePreset* FindPreset(const CQZ_MivoBladePreset& query,
                                            std::int32_t* index) const;
    virtual CQZ_MivoBladePreset* FindStandardPreset(const CQZ_MivoBladePreset& query,
                                                    std::int32_t* index) const;
    virtual CQZ_MivoBladePreset* FindUserPreset(const CQZ_MivoBladePreset& query,
                                                std::int32_t* index) const;
    virtual CQZ_MivoBladePreset* FindPresetWithFallback(const CQZ_MivoBladePreset& query,
                                                        std::int32_t options,
                                                        std::int32_t* index) const;
    virtual std::int32_t IndexOfStandardCutPreset() const;
    virtual std::int32_t IndexOfStandardDrawPreset() const;

    // None (index untouched) when the current preset is in no list and not the custom cut.
    CQZ_MivoBladePreset* GetCurrentPreset(std::int32_t* index) const;
    void SetCurrentPreset(const CQZ_MivoBladePreset* preset);
    CQZ_MivoBladePreset* SetCurrentPresetByIndex(std::int32_t index);
    CQZ_MivoBladePreset* FindStandardOrCustomByName(const char16_t* name,
                                                    std::int32_t* index) const;
    CQZ_MivoBladePreset* FindUserByName(const char16_t* name, std::int32_t* index) const;
    // The preset of any list (custom ones included) with that id; none when deleted.
    CQZ_MivoBladePreset* FindPresetById(PRESET_ID id) const;

    CQZ_MivoBladePreset& GetCustomCutPreset() { return customCut; }
    CQZ_MivoBladePreset& GetCustomDrawPreset() { return customDraw; }
    CQZ_MivoBladePreset* GetStandardCutPreset() const { return standardCut; }
    CQZ_MivoBladePreset* GetStandardDrawPreset() const { return standardDraw; }
    std::int32_t GetValueMask() const { return valueMask; }

    CQZ_String name;

private:
    using PresetList = std::vector<std::unique_ptr<CQZ_MivoBladePreset>>;
    CQZ_MivoBladePreset* FindIn(const PresetList& list, const CQZ_MivoBladePreset& query,
                                std::int32_t base, std::int32_t* index) const;
    void ReadPresetSet(const CQZ_XmlElement& set);

    CQZ_MivoBladePreset customCut;
    CQZ_MivoBladePreset customDraw;
    CQZ_MivoBladePreset* current = &customCut;
    CQZ_MivoBladePreset* standardCut = nullptr;
    CQZ_MivoBladePreset* standardDraw = nullptr;
    std::int32_t valueMask = BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT;
    PresetList standardPresets;
    PresetList userPresets;
    bool modified = false;
};

// True when the candidate has the query's type and, by the query's mask, the
// same offset (value, else choice), overcut (value, else choice) and mark.
bool BladePresetMatches(const CQZ_MivoBladePreset& candidate, const CQZ_MivoBladePreset& query);
