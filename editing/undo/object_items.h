#pragma once
// The undo items that change existing objects in place: the transform of an
// object and its descendants (type 8), all properties of an object tree (9,
// and the whole-object replay kind 7), one group of properties (10) and a
// layer's name, visibility, lock and colour (14).
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/undo/undo_item.h"
#include "geometry/math/matrix.h"

// The transform of one object (and of its gradient) before and after an
// edit, with one child state per child object.
struct TRANSFORM_STATE {
    MATRIX_3X3 before = MATRIX_3X3::Identity();
    MATRIX_3X3 after = MATRIX_3X3::Identity();
    MATRIX_3X3 gradientBefore = MATRIX_3X3::Identity();
    MATRIX_3X3 gradientAfter = MATRIX_3X3::Identity();
    double linearBefore[4] = {0.0, 0.0, 0.0, 0.0};  // x1, y1, x2, y2
    double linearAfter[4] = {0.0, 0.0, 0.0, 0.0};
    double radialBefore[4] = {0.0, 0.0, 0.0, 0.0};
    double radialAfter[4] = {0.0, 0.0, 0.0, 0.0};
    std::vector<std::unique_ptr<TRANSFORM_STATE>> children;
};

// What the object kinds share: the target (borrowed) and its id.
class CQZ_UndoObjectItem : public CQZ_UndoActionItem_Mivo {
public:
    CQZ_UndoObjectItem(std::int32_t typeCode, CQZ_MivoObject* live);

    // The target found again by page id and object id; null when gone.
    CQZ_MivoObject* FindTarget(PROJECT_DOCUMENT* document) const;

    // '<item t="T" pg="P" i="ID">' and a line feed.
    void WriteItemStart(CQZ_XmlWriter& writer) const;
    // "pg" and "i".
    void ReadItemStart(const CQZ_XmlElement& element);

    CQZ_MivoObject* target = nullptr;  // borrowed; null in items read back
    std::int32_t objectId = -1;        // "i"
    std::int32_t extra = 0;            // "e" of kinds 9, 10 and 14
};

class CQZ_UndoActionItem_Mivo_EditObjectTransform : public CQZ_UndoObjectItem {
public:
    // The "before" transform is the one the object saved when the edit began
    // (CQZ_MivoObject::SaveTransformState); both are read when written.
    explicit CQZ_UndoActionItem_Mivo_EditObjectTransform(CQZ_MivoObject* live)
        : CQZ_UndoObjectItem(UNDO_ITEM_EDIT_TRANSFORM, live) {}

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    TRANSFORM_STATE state;
    bool hasState = false;

private:
    void Apply(PROJECT_DOCUMENT* document, bool after);
};

// Types 9 and 7: whole copies of the object before and after.
class CQZ_UndoActionItem_Mivo_EditObjectAppearance : public CQZ_UndoObjectItem {
public:
    // Keeps a full clone of the object (its id, outline and children).
    explicit CQZ_UndoActionItem_Mivo_EditObjectAppearance(CQZ_MivoObject* live);
    ~CQZ_UndoActionItem_Mivo_EditObjectAppearance() override;

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;
    void ReleaseSnapshots() override;

    std::unique_ptr<CQZ_MivoObject> before;
    std::unique_ptr<CQZ_MivoObject> after;

protected:
    explicit CQZ_UndoActionItem_Mivo_EditObjectAppearance(std::int32_t typeCode)
        : CQZ_UndoObjectItem(typeCode, nullptr) {}

private:
    void Apply(PROJECT_DOCUMENT* document, CQZ_MivoObject* copy);
};

// Made only by the factory: written and read like type 9 without "e".
class CQZ_UndoActionItem_Mivo_EditObject : public CQZ_UndoActionItem_Mivo_EditObjectAppearance {
public:
    CQZ_UndoActionItem_Mivo_EditObject()
        : CQZ_UndoActionItem_Mivo_EditObjectAppearance(UNDO_ITEM_EDIT_OBJECT) {}
};

// Types 10 and 14: property holders (plain objects without outline or
// children) before and after; `extra` names what is restored.
class CQZ_UndoHolderItem : public CQZ_UndoObjectItem {
public:
    CQZ_UndoHolderItem(std::int32_t typeCode, CQZ_MivoObject* live, std::int32_t flags);
    ~CQZ_UndoHolderItem() override;

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void ReleaseSnapshots() override;
    // The CopyPropertiesTo flags that `extra` selects.
    virtual int CopyFlags() const = 0;

    std::unique_ptr<CQZ_MivoObject> before;
    std::unique_ptr<CQZ_MivoObject> after;

protected:
    void WriteHead(CQZ_XmlWriter& writer) const;
    void ReadHead(const CQZ_XmlElement& element);
};

class CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple : public CQZ_UndoHolderItem {
public:
    // Modes: 1 fill, 2 stroke, 4 and 6 weld, 5 cut/draw type, 7 cut
    // material preset.
    CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple(CQZ_MivoObject* live, std::int32_t mode)
        : CQZ_UndoHolderItem(UNDO_ITEM_EDIT_APPEARANCE_SIMPLE, live, mode) {}

    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;
    int CopyFlags() const override;
};

class CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes : public CQZ_UndoHolderItem {
public:
    // Change flags: bit 0 the name; bits 1 to 3 visibility, lock, colour.
    CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes(CQZ_MivoObject* live, std::int32_t flags)
        : CQZ_UndoHolderItem(UNDO_ITEM_EDIT_LAYER_ATTRIBUTES, live, flags) {}

    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;
    int CopyFlags() const override;
};
