#pragma once
// PAGE_DATA: one page of a project document: its name, colour and id, its
// guidelines and selection, the root object whose children are the page's
// layers, and the print-and-cut registration marks. The page-level edits add,
// delete, duplicate, group, select and hit-test objects; given an undo action
// they record their own items into it. A page belongs to the document that
// made it; the document's page list owns it.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "model/document/guideline_list.h"
#include "model/document/root.h"
#include "model/document/tiling_data_record.h"
#include "model/group/canvas_group.h"
#include "model/services/selection_set.h"
#include "model/services/undo_action.h"
#include "platform/core/flag_enum.h"

struct PROJECT_DOCUMENT;
struct FONT_CACHE;

// Registration-mark kinds of a page ("regmark": "n", "r", "a").
enum CQZ_RegistrationMarkKind : int32_t {
    REGISTRATION_MARKS_NONE = 0,
    REGISTRATION_MARKS_DISTANCES = 1,  // left, right, top, bottom
    REGISTRATION_MARKS_CORNERS = 2,    // top left, top right, bottom right, bottom left
};

// PAGE_DATA::AddObject.
enum ADD_OBJECT_FLAGS : int {
    ADD_OBJECT_NONE = 0,
    ADD_OBJECT_NEXT_LAYER_COLOR = 1,  // the object takes the next layer colour
};
template <>
inline constexpr bool kIsFlagEnum<ADD_OBJECT_FLAGS> = true;

// PAGE_DATA::DeleteEmptyContainers: which emptied containers go.
enum DELETE_EMPTY_FLAGS : int {
    DELETE_EMPTY_NONE = 0,
    DELETE_EMPTY_GROUPS = 1,
    DELETE_EMPTY_FOLDERS = 2,
    DELETE_EMPTY_TEXTS = 4,
    DELETE_EMPTY_ALL = 0xFFFF,
};
template <>
inline constexpr bool kIsFlagEnum<DELETE_EMPTY_FLAGS> = true;

struct PAGE_DATA {
    // A page for the document, named "Page %d" with the document's next page
    // number and coloured from its page colour table; it takes the next page
    // id. The caller appends it to the document.
    explicit PAGE_DATA(PROJECT_DOCUMENT* owner);
    // The root with every object first, the selection and guidelines last.
    ~PAGE_DATA();
    PAGE_DATA(const PAGE_DATA&) = delete;
    PAGE_DATA& operator=(const PAGE_DATA&) = delete;

    // --- Identity ---------------------------------------------------------------------
    // A new empty root, the default name and the next page colour.
    void CreateRoot();
    // Frees the auxiliary objects; a change when there were any.
    void DeleteAuxObjects();
    // Each counted as a change only when the value differs.
    void SetName(const CQZ_String& text);
    void SetColor(const CQZ_Color& colour);
    // Destroys the current canvas object and keeps the given one (or none).
    void SetCanvas(std::unique_ptr<CQZ_MivoObjectCanvas> object);
    // The root paints first (1); then every object, each before its
    // children, takes the next number. Run after every change of the tree.
    void RenumberObjects();
    // RenumberObjects only when a tree has changed since the page was last
    // numbered (an object appended by AddObject is numbered as it comes).
    void RenumberObjectsIfChanged();
    // Whether the object or anything below it is a clip mask ("m"), or a
    // clip path ("p").
    static bool HasClipModeM(CQZ_MivoObject* object);
    static bool HasClipModeP(CQZ_MivoObject* object);

    // --- Adding, copying and removing objects ------------------------------------
    // Appends the object as the new top layer (ADD_OBJECT_* flags). On true
    // the page owns it; on false the caller keeps it.
    bool AddObject(CQZ_MivoObject* object, ADD_OBJECT_FLAGS flags, CQZ_UndoAction* action);
    // Copies of the other page's layers on top of this page's; no undo.
    bool CopyObjectsFrom(PAGE_DATA* other);
    // A full copy of the object beside it in its parent; with no object, of
    // every selected object.
    bool DuplicateObjects(CQZ_MivoObject* object, CQZ_UndoAction* action);
    // Inserts the new object into the reference's parent one place below
    // the reference's lower neighbour.
    bool InsertBelowObject(CQZ_MivoObject* newObject, CQZ_MivoObject* reference);
    // One new group "<group>" of the selected objects, added and selected.
    bool GroupSelection();
    // Moves the selected objects into the target, after the given child (or
    // to its bottom).
    bool MoveSelectionInto(CQZ_MivoObject* target, CQZ_MivoObject* after);
    // Removes the object (a group path as a whole) and any container it
    // leaves empty. With an action each goes to an undo item, recorded the
    // object first; without one each is destroyed.
    bool DeleteObject(CQZ_MivoObject* object, FONT_CACHE* fontCache, CQZ_UndoAction* action);
    bool DeleteSelection(FONT_CACHE* fontCache, CQZ_UndoAction* action);
    // Deletes the childless containers below (DELETE_EMPTY_* flags); the
    // number deleted.
    int DeleteEmptyContainers(CQZ_MivoObject* object, DELETE_EMPTY_FLAGS flags,
                              CQZ_UndoAction* action);

    // --- Selection and hit testing ----------------------------------------------------
    void ClearSelection();
    // Empties the selection; with select, selects every shown, unlocked layer.
    void SelectAll(bool select);
    // Selects the neighbour of the first selected object (direction > 0: the
    // one below, wrapping to the top); with nothing selected answers the top
    // layer without selecting it.
    CQZ_MivoObject* SelectAdjacent(int direction);
    // The topmost layer (or object inside a folder) under the point (inches).
    CQZ_MivoObject* HitTestTop(double x, double y, double toleranceX, double toleranceY);
    // Adds the objects with editable nodes that meet the rectangle; the
    // number now selected, a folder counting its leaves.
    int SelectInRect(double x, double y, double width, double height);
    // The objects whose bounds the segment meets: below the root when the
    // selection is empty, else among the children of the selected objects.
    int SelectAlongLine(double x0, double y0, double x1, double y1, CQZ_SelectionSet* selection);

    // --- The erase and brush tools ----------------------------------------------------
    // Welds the stroke to the first object it touches; 1 when welded.
    int WeldStroke(CQZ_MivoObject* stroke);
    // Erases with the stroke from every layer it meets; the number of layers.
    int EraseWithStroke(CQZ_MivoObject* stroke, bool keepMode, CQZ_UndoAction* action);

    // --- Text to path -----------------------------------------------------------------
    // Every selected text, and the text of every selected text on a path,
    // is replaced by a group of its glyph outlines, which is selected in
    // its place; the number replaced.
    int ConvertSelectedTexts();

    // --- The record -----------------------------------------------------------------
    CQZ_String name;  // "name"
    CQZ_Color color;  // "color"
    std::unique_ptr<GUIDELINE_LIST> guidelines;
    // Made by the installed factory; none when no factory is installed.
    std::unique_ptr<CQZ_SelectionSet> selection;
    std::unique_ptr<CQZ_MivoObjectCanvas> canvasObject;  // the "canvas" element
    std::unique_ptr<CQZ_MivoObjectRoot> root;
    int32_t registrationMarkKind = REGISTRATION_MARKS_NONE;
    double markDistances[4] = {0.0, 0.0, 0.0, 0.0};  // "rreg_l", "rreg_r", "rreg_t", "rreg_b"
    double markCorners[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // "areg_tlx" ...
    // Given by the cutter model when the page is first tiled.
    std::unique_ptr<CQZ_TilingDataRecord> tilingData;
    int32_t layerColorIndex = 0;  // the next layer colour
    int32_t id;                   // "id"; undo items address pages by it
    PROJECT_DOCUMENT* document;
    bool canvas = false;  // "canvas"
    bool guides;          // "guides"
    // Objects of the page's own use, outside the tree.
    std::vector<std::unique_ptr<CQZ_MivoObject>> auxObjects;
    // Up to three objects the mat view draws over the mat background, under
    // the design (the third first); outside the tree, freed with the page.
    static constexpr int kDecorationCount = 3;
    std::unique_ptr<CQZ_MivoObject> decorations[kDecorationCount];

private:
    // Numbers the object and its descendants from nextPaintOrder on.
    void NumberSubtree(CQZ_MivoObject* object);
    // Whether the paint numbers are those RenumberObjects would give now.
    bool NumbersCurrent() const;

    // Where the last numbering stood: the root it walked, the count of tree
    // changes then and the number the next object appended on top takes.
    const CQZ_MivoObject* numberedRoot = nullptr;
    std::uint64_t numberedAtChange = 0;
    int32_t nextPaintOrder = 1;

    std::vector<CQZ_MivoObject*> SelectedObjects() const;
    void TakeNextLayerColor(CQZ_MivoObject* object);
    bool AddTypedGlyph(CQZ_MivoObject* glyph, ADD_OBJECT_FLAGS flags, CQZ_UndoAction* action);
    bool DuplicateObject(CQZ_MivoObject* object, CQZ_UndoAction* action);
};

// The first descendant (each child before its own descendants) whose id is
// the key; null when none. Undo items find objects this way from a root.
CQZ_MivoObject* FindChildByKey(CQZ_MivoObject* object, uint32_t key);

// The layer colour table: seventeen colours that layers take in turn.
constexpr int kLayerColorCount = 17;
CQZ_Color GetLayerColor(int index);

// Whether new pages show their guides; the main window's view options set it.
bool GetShowGuidesSetting();
void SetShowGuidesSetting(bool show);
