#pragma once
// Pens (named colours) grouped into pen sets, one ".pens" file each; the
// sets of the program's and the user's "Pens" folders form the pen library.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "model/object/pen_record.h"
#include "model/services/pen_library.h"

class CQZ_XmlWriter;
struct CQZ_XmlElement;

struct PEN_INFO : public CQZ_PenRecord {
    CQZ_Color colour{};  // RGB black with the further value 1.0 for a new pen
    std::u16string name;
    std::u16string setName;
    std::int32_t uniqueId;  // from the process-wide pen counter
    std::int32_t setId = 0;

    PEN_INFO();  // takes the next unique id
    PEN_INFO(const PEN_INFO& other) = default;
    PEN_INFO& operator=(const PEN_INFO& other) = default;

    CQZ_PenRecord* Clone() const override { return new PEN_INFO(*this); }
    CQZ_Color GetColor() const override { return colour; }
    std::int32_t GetUniqueId() const override { return uniqueId; }
    std::u16string GetName() const override { return name; }
    std::u16string GetSetName() const override { return setName; }

    bool IsEqual(const PEN_INFO& other) const;
    bool IsDifferent(const PEN_INFO& other) const { return !IsEqual(other); }
    void ReadXml(const CQZ_XmlElement& element);
    void WriteXml(CQZ_XmlWriter& writer) const;
};

struct PEN_SET : public CQZ_PenSetRecord {
    std::u16string name;
    std::vector<std::unique_ptr<PEN_INFO>> pens;
    std::int32_t setId;  // from the process-wide set counter
    bool lock = false;
    CQZ_FilePath file;  // empty until loaded or saved

    PEN_SET();  // takes the next set id

    bool LoadFile(const CQZ_FilePath& path);
    // To the path (which becomes the set's file) or, for null, to the set's
    // own file; the old file stays whole when the write fails.
    bool WriteXml(const CQZ_FilePath* path);
    void ReadXml(const CQZ_XmlElement& element);
    bool AddPen(std::unique_ptr<PEN_INFO> pen);
    bool RemovePen(std::int32_t uniqueId) override;
    PEN_INFO* FindPen(const CQZ_Color& colour, const std::u16string& penName) const;

    // What the pen colour dialog asks of a set.
    std::u16string GetName() const override { return name; }
    void SetName(const std::u16string& newName) override;
    bool IsLocked() const override { return lock; }
    int PenCount() const override { return static_cast<int>(pens.size()); }
    const CQZ_PenRecord* PenAt(int index) const override;
    const CQZ_PenRecord* AddPen(const CQZ_Color& colour, const std::u16string& penName) override;
    bool RenamePen(std::int32_t uniqueId, const std::u16string& penName) override;
    bool Save() override { return WriteXml(nullptr); }
    // Sum of the 8-bit red, green and blue differences; 9999999 when empty.
    PEN_INFO* FindNearestPen(const CQZ_Color& colour, std::int32_t* distance) const;
};

struct PEN_LIBRARY : public CQZ_PenLibrary {
    std::vector<std::unique_ptr<PEN_SET>> sets;  // in load order
    PEN_SET* defaultSet = nullptr;               // "Standard", else "<Other>", else none
    int kind = 0;
    CQZ_FilePath folder;

    void Clear();
    // Every ".pens" file of the folder. A file the library holds already is
    // read again into its own set, so loading a folder twice adds nothing.
    bool LoadFolder(const CQZ_FilePath& folder);
    PEN_INFO* FindNearest(const CQZ_Color& colour) const;
    bool AddOtherPen(PEN_INFO* pen);

    const CQZ_PenRecord* FindNearestPen(const CQZ_Color& colour) override {
        return FindNearest(colour);
    }
    const CQZ_PenRecord* FindPen(const std::u16string& setName, const CQZ_Color& colour,
                                 const std::u16string& penName) override;

    int SetCount() override { return static_cast<int>(sets.size()); }
    CQZ_PenSetRecord* SetAt(int index) override;
    CQZ_PenSetRecord* CurrentSet() override { return defaultSet; }
    void SetCurrentSet(CQZ_PenSetRecord* set) override;
    // Its file "<name>.pens" in the library's folder.
    CQZ_PenSetRecord* AddSet(const std::u16string& name) override;
    bool RemoveSet(CQZ_PenSetRecord* set) override;
};

PEN_LIBRARY* CreateDefaultPenLibrary();  // null when one exists
PEN_LIBRARY* GetDefaultPenLibrary();
void FreePenLibraries();
