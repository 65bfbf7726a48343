#pragma once
// The undo items of a path being drawn: one per step of the draw tool (type
// 16) and of the node tool working on that path (type 17). Each keeps the
// object's first path from before the step and, written at commit, the
// path after it; Undo and Redo hand the kept path back to the object, make
// it the document's drawing object again and give the path a new floating
// segment at its last node, so drawing goes on from there.
#include <cstdint>
#include <memory>
#include <string_view>

#include "editing/undo/undo_item.h"

class BEZIER_PATH;

// The points text of a path ("Mp:0,0 Lp:10,0 Cy:12,0,18,5,20,5 ;"): stored
// coordinates in the writer's number form. Nothing for no path or no nodes.
void EncodePathPoints(CQZ_XmlWriter& writer, const BEZIER_PATH* path);
// A new path from a points text (an empty text gives an empty path); null
// when the text cannot be read. Coordinates may carry an exponent.
std::unique_ptr<BEZIER_PATH> ParsePathPoints(std::u16string_view text);

class CQZ_UndoActionItem_Mivo_DrawBezierPath : public CQZ_UndoActionItem_Mivo {
public:
    // Made before the step changes the path; keeps a copy of the object's
    // first path (its stored coordinates) and borrows the object.
    explicit CQZ_UndoActionItem_Mivo_DrawBezierPath(CQZ_MivoObject* live)
        : CQZ_UndoActionItem_Mivo_DrawBezierPath(UNDO_ITEM_DRAW_PATH, live) {}
    ~CQZ_UndoActionItem_Mivo_DrawBezierPath() override;

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { Apply(document, pathBefore); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { Apply(document, pathAfter); }
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    // Never fails: a points text that cannot be read leaves its side empty.
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;
    // The "pts" text of the element as a path; null when absent, empty or
    // unreadable.
    virtual std::unique_ptr<BEZIER_PATH> ReadPathElement(const CQZ_XmlElement& element);

    CQZ_MivoObject* target = nullptr;  // borrowed; null in items read back
    std::int32_t objectId = -1;        // "oid"
    std::unique_ptr<BEZIER_PATH> pathAfter;
    std::unique_ptr<BEZIER_PATH> pathBefore;

protected:
    CQZ_UndoActionItem_Mivo_DrawBezierPath(std::int32_t typeCode, CQZ_MivoObject* live);

private:
    void Apply(PROJECT_DOCUMENT* document, std::unique_ptr<BEZIER_PATH>& path);
};

class CQZ_UndoActionItem_Mivo_DrawBezierPathEdit : public CQZ_UndoActionItem_Mivo_DrawBezierPath {
public:
    explicit CQZ_UndoActionItem_Mivo_DrawBezierPathEdit(CQZ_MivoObject* live)
        : CQZ_UndoActionItem_Mivo_DrawBezierPath(UNDO_ITEM_DRAW_PATH_EDIT, live) {}
};
