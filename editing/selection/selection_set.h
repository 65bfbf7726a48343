#pragma once
// SELECTION_SET: the selection of one page (or a scratch list of objects an
// operation gathers) and the geometry edits made through it. The page's
// object tree owns the objects; the set only lists them, in the order they
// were added, and keeps their selected marks. Objects are found again across
// an edit by their ids (SaveSelectionIds, RestoreSelectionIds), never by
// pointers kept past it. Main thread only; nothing here records undo items.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "geometry/math/box_2d.h"
#include "model/kinds/node_edit_state.h"
#include "model/object/attachment_flags.h"
#include "model/object/transform_flags.h"
#include "model/render/render_flags.h"
#include "model/services/selection_set.h"
#include "platform/core/flag_enum.h"

class BEZIER_PATH;
class CQZ_CutMaterialPresetRecord;
class CQZ_LineFillSettingsRecord;
class CQZ_MivoGradient;
class CQZ_MivoObject;
class CQZ_MivoObjectGroupText;
class CQZ_PatternFillRecord;
class CQZ_PenRecord;
class CQZ_UndoAction_Mivo;
struct CQZ_Color;
struct DASH_PATTERN;
struct DRAW_SURFACE;
struct FONT_CACHE;
struct FONT_INFO;
struct GLYPH_ATTRIBUTES;
struct LATTICE_SETTINGS;
struct PAGE_DATA;
struct RHINESTONE_SETTINGS;
struct TEXT_JUSTIFY_FORMAT;

// GetBounds.
enum SELECTION_BOUNDS_FLAGS : int {
    SELECTION_BOUNDS_ALL = 0,
    SELECTION_BOUNDS_FIRST_ONLY = 1,  // the first non-empty box alone
};
template <>
inline constexpr bool kIsFlagEnum<SELECTION_BOUNDS_FLAGS> = true;

// The distributes.
enum DISTRIBUTE_FLAGS : int {
    DISTRIBUTE_ALL = 0,
    DISTRIBUTE_KEEP_FIRST = 1,  // the first listed object stays where it is
};
template <>
inline constexpr bool kIsFlagEnum<DISTRIBUTE_FLAGS> = true;

class SELECTION_SET : public CQZ_SelectionSet {
public:
    // A page's own set marks what it lists; without a page the set is a
    // scratch set that never touches the marks.
    explicit SELECTION_SET(PAGE_DATA* owningPage);
    ~SELECTION_SET() override = default;
    SELECTION_SET(const SELECTION_SET&) = delete;
    SELECTION_SET& operator=(const SELECTION_SET&) = delete;

    // --- Membership (selection_membership.cpp) ------------------------------------
    // Null and locked objects are refused, hidden ones unless forced; with
    // toggle a selected object is removed instead. An object marked already
    // (inside a listed group) is not added.
    void Add(CQZ_MivoObject* object, bool toggle, bool force) override;
    // Unmarks the object with its subtree and takes it out of the list; the
    // listed groups that held it give way to their other selected children.
    // True when the object was selected. A scratch set only unlists it.
    bool Remove(CQZ_MivoObject* object) override;
    // Empties the node selection and the list, unmarking what was listed.
    // The saved ids and the flags stay.
    void Clear() override;
    // Makes the object the only one listed, unmarked (the node tool's
    // subject), unless it is listed already.
    void SelectOnly(CQZ_MivoObject* object);
    // Drops the listed descendants of the object; no mark changes.
    void RemoveDescendants(CQZ_MivoObject* object) override;
    // Every listed object gives way to its top-level object below the page
    // root (each listed once, in list order), so that parts of groups and
    // texts move with them. Nothing changes when every listed object is
    // top-level already.
    void PromoteToTopLevel();
    // Every marked ancestor of the object is unmarked (alone) and unlisted,
    // and its children that are still marked are listed in its place.
    void ReplaceAncestorByChildren(CQZ_MivoObject* object);
    bool IsScratch() const override { return noMark; }
    std::vector<CQZ_MivoObject*>& GetObjects() override { return objects; }

    // --- Saved ids (selection_ids.cpp) ----------------------------------------------
    // The after or the before list; the undo reader appends to it.
    std::vector<int32_t>& GetSavedIds(bool after);
    // Stores the listed objects' ids; answers the text-cursor flag.
    bool SaveSelectionIds(bool after);
    // Appends the objects of the stored ids that are still on the page,
    // shown and unlocked, then empties that list. A scratch set does nothing.
    void RestoreSelectionIds(bool after);

    // --- Queries (selection_queries.cpp) --------------------------------------------
    // Listed objects, a folder counting its leaves; `lastLeaf` receives the
    // last object counted from the list or directly from a listed folder.
    int CountLeafObjects(CQZ_MivoObject** lastLeaf);
    // The one text of a selection of a single text or text-on-path pair.
    CQZ_MivoObjectGroupText* GetSingleText();
    bool AreAllTexts();
    bool AreAllTextsOnPath();
    // One listed group or text that is not a text-on-path pair.
    bool IsSingleGroupLike();
    // The listed outlines hold more than one path together.
    bool HasSeveralParts();
    // The listed object painted first, or the layer that holds it.
    CQZ_MivoObject* GetBackmostObject();

    // --- Display and order (selection_display.cpp) ----------------------------------
    // The edit state of the listed objects and their descendants.
    void SetHighlight(int value);
    // Draws the listed objects in list order with a green fill argument and
    // each object's layer colour as stroke argument. Node markers
    // (RENDER_NODES) are drawn for shapes and for the text of a
    // text-on-path pair only.
    void Render(DRAW_SURFACE* surface, RENDER_FLAGS flags);
    // Back to front; a page's set renumbers the page first.
    void SortByPaintOrder();

    // --- Node selection (selection_nodes.cpp) ---------------------------------------
    void SelectAllNodes();
    // Inches; a negative extent reaches left or up.
    void SelectNodesInRect(double x, double y, double width, double height);
    void SelectPathNodes(const std::map<BEZIER_PATH*, CQZ_MivoObject*>& paths);

    // --- Bounds and moves (selection_moves.cpp) -------------------------------------
    // The union of the listed objects' non-empty bounds (internal units);
    // zeros when there is none.
    void GetBounds(BOX_2D& out, SELECTION_BOUNDS_FLAGS flags);
    // Of the bounds, in inches.
    void GetPosition(double& x, double& y);
    void GetSize(double& width, double& height);
    void GetCenter(double& x, double& y);
    // The top-left of the bounds goes to (x, y), inches.
    bool MoveTo(double x, double y);
    void SetX(double x);
    void SetY(double y);
    void NudgeLeft(double step);
    void NudgeRight(double step);
    void NudgeUp(double step);
    void NudgeDown(double step);

    // --- Aligns and distributes (selection_align.cpp); rectangles in inches ---------
    void AlignLeft(const BOX_2D& rect);
    void AlignCenterX(const BOX_2D& rect);
    void AlignRight(const BOX_2D& rect);
    void AlignTop(const BOX_2D& rect);
    void AlignCenterY(const BOX_2D& rect);
    void AlignBottom(const BOX_2D& rect);
    void DistributeLeft(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeCenterX(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeRight(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeGapsX(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeTop(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeCenterY(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeBottom(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);
    void DistributeGapsY(const BOX_2D& rect, DISTRIBUTE_FLAGS flags);

    // --- Size, rotation, mirroring (selection_transform.cpp) ------------------------
    // Scales every object about the page origin to the size (inches); the
    // caller moves the selection back.
    bool Resize(double width, double height, bool keepProportions, bool scaleStroke);
    bool SetWidth(double width, bool keepProportions, bool scaleStroke);
    bool SetHeight(double height, bool keepProportions, bool scaleStroke);
    void SetPivot(double x, double y);
    // Each object about its own pivot.
    bool Rotate(double degrees);
    bool Skew(double degreesX, double degreesY);
    // Mirrors about the vertical line at x (the horizontal line at y), inches.
    void FlipHorizontal(double axisX);
    void FlipVertical(double axisY);
    // Sets the transform-in-progress flag and saves each object's state.
    void BeginTransform();
    // Puts every object back to its saved state; the flag stays.
    void RestoreTransform();
    // Each distinct owner (the layer holding an object) takes the identity
    // through its transform with the mode.
    void BakeParentTransforms(TRANSFORM_FLAGS mode);
    // Each distinct owner that is a container hands its matrix down.
    void PushOwnerTransforms();

    // --- Common values (selection_common_values.cpp) -----------------------------
    // Each answers QUERY_UNIFORM with the shared value in out, QUERY_EMPTY
    // (out untouched) when no listed object has a value, QUERY_MIXED when
    // they differ. Objects answering QUERY_EMPTY (empty groups) are passed
    // over; a group answers for its children. The fill, stroke and width
    // getters clear the mixed flag. On QUERY_MIXED the int rows write their
    // family's mixed value; the others keep the first object's value.
    int GetCommonFillColor(CQZ_Color& out);
    int GetCommonFillType(int& out);
    int GetCommonFillAlpha(double& out);
    int GetCommonStrokeColor(CQZ_Color& out);
    int GetCommonStrokeType(int& out);
    int GetCommonStrokeAlpha(double& out);
    int GetCommonStrokeWidth(double& out);
    int GetCommonCutDrawType(int& out);
    int GetCommonLayerStyle(int& out);
    int GetCommonShadowType(int& out);
    int GetCommonShadowSize(double& out);
    int GetCommonStyleAmount(double& out);
    int GetCommonToolIndex(int& out);
    // QUERY_EMPTY as soon as a listed object is not a group.
    int GetCommonClipMode(int& out);
    // The first preset described into out; objects compared by the preset's
    // own equality (action and name).
    int GetCommonCutMaterialPreset(CQZ_CutMaterialPresetRecord& out);
    // Pens are the same pen when their unique ids are; an object without a
    // pen beside one with a pen is mixed. Out is the first pen found.
    int GetCommonPen(CQZ_PenRecord*& out);
    int GetCommonGradient(CQZ_MivoGradient*& out);
    // An object without a pattern beside one with a pattern is mixed, in
    // either order. Out is the first fill found.
    int GetCommonPatternFill(CQZ_PatternFillRecord*& out);
    // True for none; the first object's flag, the mixed flag set when a
    // later one differs.
    bool GetKeepAspectRatio();
    // 0 for none, 2 when the objects differ.
    int GetCommonRotateType();
    // The custom stroke (shared from the user's stroke set) every object
    // points at, or null.
    DASH_PATTERN* GetCommonCustomStroke();

    // --- Common attachment settings (selection_common_settings.cpp) ----------------
    // The caller initialises out and clears mixed. The first object (or leaf)
    // with settings is copied into out, each later one with settings is
    // compared with it; the first difference sets mixed and ends the visit.
    // Leaves of the listed subtrees, containers without children left out.
    void GetCommonRhinestone(RHINESTONE_SETTINGS& out, bool& isMixed);
    // Listed objects only.
    void GetCommonLattice(LATTICE_SETTINGS& out, bool& isMixed);
    // Leaves of the listed subtrees; out receives a copy of the first
    // leaf's settings and stays as it was when no leaf has any.
    void GetCommonLineFill(std::unique_ptr<CQZ_LineFillSettingsRecord>& out, bool& isMixed);

    // --- Appearance setters (selection_setters.cpp) -------------------------------
    // Each listed object in list order through its own setter. None records
    // undo items: the caller records the appearance items first.
    void SetFillType(int type);
    void SetStrokeType(int type);
    void SetPen(const CQZ_PenRecord* pen);
    bool SetPatternFill(const CQZ_PatternFillRecord* fill);
    // Every object gets a copy fitted to the bounds of the whole selection.
    void SetGradient(const CQZ_MivoGradient* gradient);
    void UpdateGradient(double x0, double y0, double x1, double y1);
    void SetCutMaterialPreset(const CQZ_CutMaterialPresetRecord* preset);
    void SetCutDrawType(int type);
    // Shadow styles (1, 3) first bake the owners' transforms.
    void SetLayerStyle(int style, bool rebuild);
    void SetShadowType(int type);
    bool SetShadowSize(double inches);
    void SetKeepAspectRatio(bool keep);
    // Null settings remove the attachment.
    bool SetLattice(const LATTICE_SETTINGS* settings);
    bool SetLineFill(const CQZ_LineFillSettingsRecord* settings);
    bool SetPierce(const double* interval);
    void RefreshAttachments(REBUILD_FLAGS flags);
    // Applies the settings (null removes the stones), then writes the stones
    // of the listed objects into count when it is given.
    bool ApplyRhinestoneAndCount(const RHINESTONE_SETTINGS* settings, int* count);

    // --- Select same (selection_select_same.cpp) ----------------------------------
    // The page-level commands clear the set and walk the page's layers; the
    // stroke-colour ones walk one object and leave clearing to the caller.
    // Matches are added without toggle or force (hidden and locked objects
    // stay out); a container that matches as a whole is added whole.
    void SelectSameFillColor(const CQZ_Color& colour, PAGE_DATA* fromPage);
    void SelectSameNoFill(PAGE_DATA* fromPage);
    void SelectSamePatternFill(const CQZ_PatternFillRecord* fill, PAGE_DATA* fromPage);
    void SelectSameGradient(const CQZ_MivoGradient* gradient, PAGE_DATA* fromPage);
    void SelectSamePen(const CQZ_PenRecord* pen, PAGE_DATA* fromPage);
    void SelectSameStrokeColor(const CQZ_Color& colour, CQZ_MivoObject* object);
    void SelectSameNoStroke(CQZ_MivoObject* object);

    // --- Text edits and undo recording ---------------------------------------------------
    // The text setters change every text of the selection (listed texts and
    // the texts of listed text-on-path pairs; groups are not searched), the
    // glyphs of each text's cursor range or all of them with `wholeText`.
    // Each records one item per text it is about to change in the action
    // (none when it is null), in list order.
    // With a font cache, each text's fonts leave it before the change and
    // come back after it.
    int SetFont(const FONT_INFO* font, void* glyphSet, bool wholeText, CQZ_UndoAction_Mivo* action,
                FONT_CACHE* fontCache = nullptr);
    // Mode 0 plain, 1 fixed, 2 proportional.
    bool SetGlyphSizeMode(int mode, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphSize(double size, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphWidth(double width, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphTracking(double tracking, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphVerticalOffset(double offset, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphRotation(double angle, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphSkew(double angle, bool wholeText, CQZ_UndoAction_Mivo* action);
    bool SetGlyphRotateMode(int mode, bool wholeText, CQZ_UndoAction_Mivo* action);
    // Listed texts only (not the texts of pairs).
    bool SetLineSpacing(double spacing, CQZ_UndoAction_Mivo* action);
    // Listed arch texts only. The angle and radius setters stop at the first
    // value a text refuses and answer false.
    bool SetArchType(int archType, CQZ_UndoAction_Mivo* action);
    bool SetArchAngle(double angle, CQZ_UndoAction_Mivo* action);
    bool SetArchRadius(double radius, CQZ_UndoAction_Mivo* action);
    // The start along its path of the first listed text-on-path pair's text.
    double GetTextOnPathStart();
    bool SetTextOnPathStart(double offset, CQZ_UndoAction_Mivo* action);
    // Every straight text of the selection at any depth, outside pairs.
    int CollectTextObjects(std::vector<CQZ_MivoObjectGroupText*>& out);
    // The justify format of the listed straight texts: 1 without any (out
    // untouched); else the first text's record in out, and 2 when a later
    // text's record differs from it in its first four values, 0 otherwise.
    int GetCommonTextFormat(TEXT_JUSTIFY_FORMAT& out);
    // Every listed straight text takes the record; no undo item.
    void SetTextFormatRecord(const TEXT_JUSTIFY_FORMAT& record);
    // Every straight text of the selection (as CollectTextObjects finds
    // them) takes the justification (TEXT_JUSTIFICATION); an item is
    // recorded for each text that changes. True when one changed.
    bool SetJustification(int justification, CQZ_UndoAction_Mivo* action);
    // The summary's glyphs become those of the selection's texts (listed
    // texts and the texts of listed pairs), and it is summarised.
    void CollectTextFonts(GLYPH_ATTRIBUTES& summary);
    // The listed texts, and the texts of listed pairs, are no longer being
    // edited (the text tool calls it when it is left).
    void EndTextEditing();
    // Deletes the listed texts without glyphs from the page (recording
    // their deletion); false when there were none.
    bool RemoveEmptyTexts(PAGE_DATA* fromPage, CQZ_UndoAction_Mivo* action);
    // Copies of the listed objects become new top layers of the target page;
    // unless `makeCopy`, the listed objects leave this page. Both are
    // recorded in the action. False without a target, an owning page or a
    // listed object.
    bool SendToPage(PAGE_DATA* target, bool makeCopy, CQZ_UndoAction_Mivo* action);
    // One item per listed object: its transform, saved by BeginTransform, as
    // the before state.
    void RecordTransformItems(CQZ_UndoAction_Mivo& action);
    // One item per listed object: a full copy before the change.
    void RecordAppearanceItems(CQZ_UndoAction_Mivo& action);
    // One item per object of every listed subtree, parents first, keeping the
    // property the mode names (1 fill, 2 stroke, 4 and 6 weld, 5 cut/draw
    // type, 7 cut material preset).
    void RecordSimpleAppearanceItems(CQZ_UndoAction_Mivo& action, std::int32_t mode);

    // --- The record -------------------------------------------------------------------
    std::vector<int32_t> beforeIds;
    std::vector<int32_t> afterIds;
    bool beforeTextCursor = false;
    bool afterTextCursor = false;
    std::vector<CQZ_MivoObject*> objects;  // not owned
    NODE_EDIT_STATE nodeSelection;
    bool mixed = false;       // set by the common-value getters
    bool textCursor = false;  // set by the mat view while it edits a listed text
    const bool noMark;        // a scratch set
    PAGE_DATA* const page;    // null for a scratch set
    bool transformInProgress = false;

private:
    // The object SelectOnly listed without marking it, while it may still
    // be listed unmarked.
    CQZ_MivoObject* unmarkedEntry = nullptr;

    bool IsListed(const CQZ_MivoObject* object) const;
    // Appends an object the set has checked, marks it (unless scratch) and
    // drops its listed descendants.
    void List(CQZ_MivoObject* object);
    // Each distinct owner of the listed objects, in list order.
    std::vector<CQZ_MivoObject*> DistinctOwners() const;
    void NudgeBy(double dx, double dy);
};

// The editing subsystem's set of a page, or null when the page has none or
// one made by another factory.
SELECTION_SET* GetPageSelection(PAGE_DATA* page);
