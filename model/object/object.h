#pragma once
// CQZ_MivoObject: the base of every design object, one flat record holding
// everything an object may carry, and the virtual operations that editing,
// drawing, cutting and the files call on it.
//
// Ownership: a parent owns its children (`children` holds plain pointers; the
// destructor deletes them); an object is never in two parents. The attached
// objects (style, path, dash, rhinestone, lattice, line-fill and pierce
// objects) belong to their object and are never its children. A detached
// object belongs to whoever holds it. Objects are deleted with `delete`; the
// destructor is virtual.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/system/shared_colour.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "geometry/math/point_2d.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_list_owner.h"
#include "model/object/attachment_flags.h"
#include "model/object/child_list.h"
#include "model/object/clone_flags.h"
#include "model/object/copy_flags.h"
#include "model/object/object_types.h"
#include "model/object/outline_flags.h"
#include "model/object/path_list_flags.h"
#include "model/object/seen_box.h"
#include "model/object/stored_transform.h"
#include "model/object/pick_flags.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "model/object/work_matrices.h"
#include "model/render/render_flags.h"
#include "platform/winsys/gdi/win_types.h"

class CQZ_BitReaderLittleEndian;
class CQZ_BitStreamLittleEndian;
struct DASH_PATTERN;  // a custom stroke of the design library (shared, never owned)
struct DRAW_SURFACE;  // the cairo surface objects draw on (ui/draw/draw_surface.h)
struct PAGE_DATA;     // the page an object belongs to
class CQZ_MivoGradient;
class CQZ_MivoObjectDash;
class CQZ_MivoObjectPath;
class CQZ_MivoObjectPattern;
class CQZ_PatternFillRecord;
class CQZ_SvgElementRecord;
class CQZ_SvgElementSink;
struct STYLE_RECORD;
struct FONT_REPLACEMENTS;  // the text layer's missing-font map
// Records an object owns or is handed by pointer; the files that use them
// include their headers.
class CQZ_CutMaterialPresetRecord;
class CQZ_CutSubstituteKey;
class CQZ_LineFillSettingsRecord;
class CQZ_PenRecord;
class CQZ_SelectionSet;
class CQZ_ToolDataRecord;
struct LATTICE_SETTINGS;
struct RHINESTONE_SETTINGS;

// Frees the layer-list thumbnail with its cairo store.
struct CQZ_ThumbnailDeleter {
    void operator()(DRAW_SURFACE* surface) const;
};

// Fields few objects ever set, kept apart from the object and made on first
// write, so a page of many plain shapes does not carry them. A field read for
// every object on a hot path (drawing, measuring, cutting) stays in the object.
struct OBJECT_RARE_FIELDS {
    OBJECT_RARE_FIELDS();
    ~OBJECT_RARE_FIELDS();
    OBJECT_RARE_FIELDS(const OBJECT_RARE_FIELDS&) = delete;
    OBJECT_RARE_FIELDS& operator=(const OBJECT_RARE_FIELDS&) = delete;

    MATRIX_3X3 savedTransform = MATRIX_3X3::Identity();
    double savedStrokeWidth = 0.0;
    double platformWidths[2] = {0.0, 0.0};  // A and C widths of a glyph
    POINT_2D emOrigin{0.0, 0.0};            // as SetEmOriginX and SetEmOriginY stored it
    BOX_2D hullBounds{0.0, 0.0, 0.0, 0.0};
    // Accumulated by groups through their transforms, in their stored order
    // (the matrix they last sized by is the group's own).
    double extraBounds[4] = {99999999.0, -99999999.0, 99999999.0, -99999999.0};
    std::map<const CQZ_CutSubstituteKey*, std::unique_ptr<CQZ_MivoObject>> cutSubstitutes;
    // The file an import's top object was read from.
    CQZ_FilePath sourcePath;
    // The preset sizes of a library design (object_presets.cpp).
    const void* reference = nullptr;  // borrowed; kept as constructed
    int32_t widthMode = 0;
    int32_t heightMode = 0;
    double presetWidth = 3.0;   // always above 0
    double presetHeight = 3.0;  // always above 0
    // Attachments and their settings that only some objects carry; the
    // attachment objects belong to the object as the ones kept in it do.
    std::unique_ptr<LATTICE_SETTINGS> latticeSettings;
    std::unique_ptr<CQZ_LineFillSettingsRecord> lineFillSettings;
    std::optional<double> pierceSettings;  // the pierce interval
    std::unique_ptr<CQZ_MivoObjectDash> dashObject;
    std::unique_ptr<CQZ_MivoObject> latticeObject;
    std::unique_ptr<CQZ_MivoObject> lineFillObject;
    std::unique_ptr<CQZ_MivoObject> pierceObject;
    CQZ_MivoObject* weldSubstitute = nullptr;
    CQZ_MivoObject* clipResult = nullptr;
    std::unique_ptr<CQZ_MivoObject> styleObject;  // its outline is the effective one
    std::unique_ptr<CQZ_MivoObjectPath> pathObject;
    std::unique_ptr<RHINESTONE_SETTINGS> rhinestoneSettings;
    std::unique_ptr<CQZ_MivoObject> rhinestoneObject;
    std::unique_ptr<CQZ_MivoObjectPattern> patternObject;
    std::unique_ptr<CQZ_CutMaterialPresetRecord> cutMaterialPreset;
    DASH_PATTERN* customStroke = nullptr;
    CQZ_MivoObject* pathPartner = nullptr;  // in a group path: the text's path object
    CQZ_MivoObject* weldResult = nullptr;
    double styleAmount = 1.0;                    // the shadow's corner amount
    int32_t tag = 0;                             // carried by property copies; no meaning here
    int32_t typeFlag = 0;                        // 1 in group paths only
    int32_t blendMode = 0;                       // 1 to 11 from imported PDF graphics states
    // A thin rule its file laid within one row or column of device pixels:
    // drawn onto whole pixels of a raster again (stroke_pixel_snap.h).
    bool strokeOnPixels = false;
    std::unique_ptr<CQZ_PenRecord> pen;          // the pen of stroke type 2
    std::unique_ptr<CQZ_MivoGradient> gradient;  // the gradient of fill type 3
    // Ids of the library files the object came from (the z id list) and a
    // second list of the same kind, in file order.
    std::vector<uint32_t> zIds;
    std::vector<uint32_t> z2Ids;
};

// What every glyph sets and other objects seldom do: the second name (a
// glyph's font, a library design's name), the placement along the text and
// the em values the object is measured by. Kept apart from the object and
// made on first write, so that plain shapes do not carry them.
struct OBJECT_GLYPH_FIELDS {
    CQZ_String altName;        // always copied together with the name
    POINT_2D pivot{0.0, 0.0};  // inches
    double angle = 0.0;        // degrees along a path (glyphs)
    double emWidth = 1.0;      // "emw"
    double emHeight = 1.0;     // "emh"
    double emScale = 1.0;
};

class CQZ_MivoObject : public CQZ_MivoPathListOwner {
public:
    CQZ_MivoObject();
    ~CQZ_MivoObject() override;
    CQZ_MivoObject(const CQZ_MivoObject&) = delete;
    CQZ_MivoObject& operator=(const CQZ_MivoObject&) = delete;

    // --- Lifecycle and change notice -------------------------------------------
    // Frees the outline, the preset and every attachment; clears the selection
    // mark and resets the transform. Name, flags and colours stay.
    virtual void Reset();
    // Reset when the flag is set; the value has no effect.
    virtual void ResetIf(int value, bool reset);
    // Empties the outline and both bounds and drops the style object.
    virtual void ClearOutline();
    // Raises the change counter, marks the thumbnail dirty and climbs to the
    // root.
    virtual void MarkModified();

    // Gives the object and all its descendants the page.
    void SetPage(PAGE_DATA* newPage);
    // Takes a different layer colour (counted as a change) and passes it to
    // the children; a folder keeps it to itself.
    void SetLayerColor(const CQZ_Color& colour);
    // Frees the layer-list thumbnail now (it is redrawn on demand).
    void FreeThumbnail();
    // The layer list's 26 x 26 thumbnail, drawn first when missing or after a
    // change; it stays with the object (model/render/object_thumbnail.cpp).
    DRAW_SURFACE* GetThumbnail();

    // --- Kind, flags and the questions the gatherers ask ----------------------
    virtual void SetParent(CQZ_MivoObject* newParent);
    // Whether the object is a container whose children are its content.
    virtual bool HasChildObjects();
    virtual bool IsVisible();
    // Stores the mark, also on the dash, lattice and rhinestone objects; with
    // recursive on every child too. No change notice.
    virtual void SetSelected(bool select, bool recursive);
    // Whether the node editor may work on the object.
    virtual bool HasEditableNodes();
    // Whether the object goes to the cutter: visible, no path object, not
    // print-only, and a path of at least two nodes.
    virtual bool CanBeCut();
    virtual bool IsStrokeCheckCandidate();
    virtual bool HasVisibleStroke();
    virtual bool HasVisibleFill();

    // --- Outline -------------------------------------------------------------------
    // The effective outline: an attachment's or the style object's outline
    // when the flags ask for it (PATH_LIST_* flags), else the own one.
    virtual CQZ_MivoPathList* GetPathList(PATH_LIST_FLAGS flags);
    virtual CQZ_MivoPathList* GetOwnPathList();

    // === Path objects, node editing and leaf counts (object_path_object.cpp) ======
    // Added with the path object and the groups: how an object gets the
    // polyline copy that a text is laid along, what node editing asks of the
    // object it edits, and how folders are counted through.
    // The number of paths of the effective outline (the style's included).
    virtual int CountOutlinePaths();
    // A shadow or blackout becomes the plain outline: the style object's paths
    // (without holes for a blackout) replace the own ones, and the style
    // becomes normal. Answers 0 when the style was normal already, else 1.
    virtual int ApplyStyleOutline(STYLE_OUTLINE_FLAGS flags);
    // Gives an object whose effective outline has exactly one path its path
    // object: an existing one is kept, or renewed with rebuild. False for any
    // other outline, or when the new path object cannot follow it.
    bool MakePathObject(bool rebuild);
    // The children that are not folders, with the leaves of child folders
    // counted through them; `lastLeaf`, when given, receives the last direct
    // child that is not a folder (null when there is none).
    int CountLeafChildren(CQZ_MivoObject** lastLeaf = nullptr);
    // === End of path objects =========================================================

    // --- Children: inserting and removing --------------------------------------
    // Inserts before index (clamped); a child of another parent is detached
    // from it first. False for null, for this object and for an ancestor.
    virtual bool InsertChild(CQZ_MivoObject* child, int index);
    virtual bool AddChild(CQZ_MivoObject* child);
    // Appends new children that no tree holds (none of them this object or an
    // ancestor), as AddChild would one by one, but lays the object out and
    // marks it modified once, after the last. Null entries are left out.
    void AppendChildren(std::vector<std::unique_ptr<CQZ_MivoObject>> added);
    // The new child takes the old one's place; the old one is detached and
    // belongs to the caller.
    virtual bool ReplaceChild(CQZ_MivoObject* oldChild, CQZ_MivoObject* newChild);
    virtual bool RemoveFromParent();
    // Deletes the child, or detaches it with the ancestors' transforms baked
    // in so that it keeps its place on the page. True also when not found.
    virtual bool RemoveChild(CQZ_MivoObject* child, bool destroy, int* index);
    // Deletes or detaches, as RemoveChild does, every child found in the set,
    // in one sweep with one re-measure; the number removed.
    int RemoveChildren(const std::unordered_set<CQZ_MivoObject*>& gone, bool destroy);
    // Ungroups: every child is deleted or detached as by RemoveChild.
    virtual void ReleaseChildren(bool destroy);
    // Removes the childless groups and folders below this object.
    virtual void RemoveEmptyGroups(bool destroy);

    // --- Children: finding -------------------------------------------------------
    virtual int IndexOfChild(const CQZ_MivoObject* object);  // -1 when absent
    virtual int FindChildIndex(const CQZ_MivoObject* object);
    virtual CQZ_MivoObject* GetChild(int index);
    virtual CQZ_MivoObject* FindChildById(uint32_t key, int* index);
    // Whether the object is a child or a deeper descendant.
    virtual bool HasChild(const CQZ_MivoObject* object);
    CQZ_MivoObject* GetPreviousSibling();
    // 0 for a layer or a detached object, one more per group below.
    int GetDepth();
    // The ancestor directly below the root; null for a layer itself.
    CQZ_MivoObject* GetLayer();

    // --- Paint order among siblings (each move counts as a change) ------------
    virtual void MoveToFront();
    virtual void MoveForward();
    virtual void MoveBackward();
    virtual void MoveToBack();

    // --- Counting and gathering --------------------------------------------------
    virtual int CountPaths(bool recursive);
    virtual int CountNodes(bool recursive);
    virtual int CountAnchorPoints(bool recursive);
    // The base appends the object when its condition holds; containers
    // descend instead. The vectors are appended to, never cleared.
    virtual void CollectCutObjects(std::vector<CQZ_MivoObject*>& out);
    virtual void CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out);
    virtual void CollectStrokedObjects(std::vector<CQZ_MivoObject*>& out);
    virtual void CollectFilledObjects(std::vector<CQZ_MivoObject*>& out);
    virtual void CollectVisibleImages(std::vector<CQZ_MivoObject*>& out);
    virtual void CollectVisibleObjects(std::vector<CQZ_MivoObject*>& out, COLLECT_FLAGS flags);
    virtual void CollectVisibleObjectsAll(std::vector<CQZ_MivoObject*>& out);
    // The leaf objects below (LEAVES_* flags), or the object itself.
    void CollectLeaves(std::vector<CQZ_MivoObject*>& out, LEAVES_FLAGS flags);
    // Hands a value (the font cache) down the tree when forward is set.
    virtual void NotifyChildren(void* value, bool forward);

    // --- Bounds ---------------------------------------------------------------------
    // Bounds are internal units; all four values 0 means empty.
    virtual const BOX_2D& GetBounds();
    virtual const BOX_2D& GetOutlineBounds();
    // Bounds from the given list, then the parents' bounds.
    virtual void SetBoundsFrom(const CQZ_MivoPathList* list);
    // The own outline recomputes its boxes; then the parents' bounds.
    virtual void UpdatePathBounds();
    // Brings the parent's bounds, and so on up to the root, up to this
    // object's bounds: an ancestor is widened in place, and measured from
    // its children again only when the box it last took from the changed
    // child lay on its edge (or a child changed without telling it). Stops
    // where an ancestor's bounds do not change, and at an ancestor without
    // children (whose bounds become empty).
    virtual void UpdateParentLayout();
    // Hands the transform to every child, then measures this object once
    // and carries its change up (unless the flags leave the parents alone).
    void ApplyTransformToEachChild(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    // Bounds from the children, deepest first; with refreshLeaves a leaf's
    // outline lists recompute their boxes.
    virtual void UpdateBoundsFromChildren(bool refreshLeaves);
    // The extents in inches; false (and a zero rectangle) when none.
    virtual bool GetExtents(BOX_2D& extents);
    // Grows the rectangle; the base has nothing to add.
    virtual bool AccumulateExtents(BOX_2D& extents);
    // The shown positions become the stored ones; transforms are reset.
    virtual void SaveNodePositions();
    // RefreshBoundsFromChildren, then UpdateAncestorBounds.
    virtual void UpdateLayout();
    // Bounds as the union of the children's non-empty ones, bottom-up.
    virtual void RefreshBoundsFromChildren();
    // Every ancestor's bounds up to date with this object's, upwards (as
    // UpdateParentLayout, without stopping at an ancestor without children).
    virtual void UpdateAncestorBounds();
    // Both rectangles become the union of the children's non-empty ones (zero
    // when there is none); the children are not updated. Each child's boxes
    // are noted as seen by this object.
    void TakeBoundsFromChildren();
    // The union of children's boxes while it is measured; `any` and
    // `anyBounds` tell whether a child counted yet.
    struct CHILD_BOXES {
        BOX_2D outlineBounds{0.0, 0.0, 0.0, 0.0};
        BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
        bool any = false;
        bool anyBounds = false;
    };
    // One child of a measure: notes what this object sees of it and widens
    // the union by it when its outline box is not empty.
    void MeasureChild(CQZ_MivoObject& child, CHILD_BOXES& boxes);
    // Keeps what the parent saw of this object's boxes; null boxes when it
    // did not count them.
    void NoteSeenByParent(const BOX_2D* outlineBox, const BOX_2D* boundsBox);
    // Whether the parent's boxes hold this object's present boxes as it last
    // measured them, so that a change that left them as they were changes
    // no union.
    bool ParentSawPresentBoxes() const;
    // Both rectangles from a path list's boxes; nothing else is updated.
    void CopyBoundsFrom(const CQZ_MivoPathList& list);
    // Brings this object's bounds up to one child's changed bounds (in
    // place, or measuring all children when it must); true when they changed.
    // The ancestors are not updated.
    bool TakeChildBoundsChange(CQZ_MivoObject& child);
    // For code that puts a child into or takes one out of the child list
    // itself: keeps what this object saw of its children, so that later
    // changes can still be taken in place (a child put in counts once it
    // reports its bounds through TakeChildBoundsChange).
    void NoteChildPutIn(CQZ_MivoObject& child);
    void NoteChildTakenOut(CQZ_MivoObject& child);
    // Whether the bounds are the union of what this object saw of all its
    // children and nothing below changed unseen, so that a child put in
    // only widens them.
    bool CanWidenByNewChild() const;
    // The child just put in: its subtree measured, this object's bounds
    // widened by it (the ancestors are not updated).
    void WidenByNewChild(CQZ_MivoObject& child);
    // This object's bounds changed and its parent was not told: the parent
    // measures again and every ancestor knows something below is stale.
    void NoteBoundsLeftStale();

    // === Em scale and shadow size (glyphs, highlight boxes) ======================
    // Added with the glyphs, which replace them, as do the highlight boxes.
    // A new default object of the same class; a kind without its own answers
    // a plain object of the base class.
    virtual CQZ_MivoObject* CreateInstance();
    // Recomputes `emScale` (1.0 in the base) and answers it.
    virtual double UpdateEmScale();
    // The shadow size in internal units.
    virtual double GetShadowSizeInternal();
    // === End of em scale and shadow size ========================================

    // --- Position, size and rotation in inches ----------------------------------
    virtual void GetPosition(double& left, double& top);
    virtual double GetLeft();
    virtual double GetTop();
    virtual void GetCenter(double& x, double& y);
    virtual double GetWidth();
    virtual double GetHeight();
    virtual void GetSize(double& width, double& height);
    virtual bool SetPosition(double left, double top);
    virtual void SetLeft(double left);
    virtual void SetTop(double top);
    // Scales about the transform origin; a negative extent mirrors, a zero
    // one keeps the current extent.
    virtual bool SetSize(double width, double height);
    virtual void SetWidth(double width);
    virtual void SetHeight(double height);
    // Rotates (or skews, by the rotate type) about the centre of the bounds,
    // which becomes the pivot.
    virtual bool SetRotation(double degrees);
    virtual bool RotateCentered(double degreesX, double degreesY);
    virtual int GetRotateType();
    virtual void SetRotateType(int newType);
    virtual bool GetKeepAspectRatio();
    virtual void SetKeepAspectRatio(bool keep);
    virtual void SetPivot(double x, double y);
    virtual void GetPivot(double& x, double& y);

    // --- Hit tests (points in inches, tolerances in internal units) -----------
    // The point against the outline bounds grown by the tolerances.
    virtual bool HitTestPoint(double x, double y, double toleranceX, double toleranceY);
    // The point against the outline's paths (LIST_* flags of the path list).
    virtual bool HitTestOutline(double x, double y, LIST_QUERY_FLAGS mode);
    // The bounds enclosed by the rectangle (right and bottom strictly), or
    // overlapping it; a negative extent goes left or up.
    virtual bool HitTestRectangle(double x, double y, double width, double height, bool enclose);
    virtual bool IntersectsBoundsOf(CQZ_MivoObject* other);
    virtual bool ContainsBoundsOf(CQZ_MivoObject* other);
    // Every outer path of this object contains every outer path of the other.
    virtual bool ContainsObject(CQZ_MivoObject* other);
    // The bounds, then the paths, against a path: enclosed by it or crossing.
    virtual bool IntersectsPathBounds(BEZIER_PATH* path, bool enclose);
    // Point by point against a closed lasso path.
    virtual bool IntersectsPath(BEZIER_PATH* lasso);
    // The first descendant, in child order, or the object itself under the
    // point.
    virtual CQZ_MivoObject* FindObjectAt(double x, double y, double toleranceX, double toleranceY);

    // --- Picking among the children (PICK_* flags) -----------------------------
    // Only a visible, unlocked container answers; folders are searched as if
    // their children were this one's; the topmost child comes first.
    CQZ_MivoObject* FindChildAt(double x, double y, CQZ_SelectionSet* selection, double toleranceX,
                                double toleranceY, PICK_FLAGS flags);
    // As FindChildAt, with hidden and locked children too and no outline test.
    CQZ_MivoObject* FindChildAtAny(double x, double y, CQZ_SelectionSet* selection,
                                   double toleranceX, double toleranceY, PICK_FLAGS flags);
    int SelectInRectangle(double x, double y, double width, double height,
                          CQZ_SelectionSet* selection, PICK_FLAGS flags);
    int SelectEditableInRectangle(double x, double y, double width, double height,
                                  CQZ_SelectionSet* selection, PICK_FLAGS flags);
    int SelectWithPath(BEZIER_PATH* path, CQZ_SelectionSet* selection, PICK_FLAGS flags);
    int SelectCrossedByLine(double x0, double y0, double x1, double y1,
                            CQZ_SelectionSet* selection);

    // --- Transforms (TRANSFORM_* flags; distances in inches, angles in degrees) -
    // Current positions are always the stored ones mapped by the transform.
    virtual void MirrorHorizontal(bool aboutAxis, double axisX);
    virtual void MirrorVertical(bool aboutAxis, double axisY);
    virtual void ApplyIdentityToTop(TRANSFORM_FLAGS flags);
    virtual void ApplyIdentityTransform(TRANSFORM_FLAGS flags);
    // Composes M into the transform, or with TRANSFORM_BAKE bakes it.
    virtual void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    virtual void SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    virtual void Translate(double dx, double dy, TRANSFORM_FLAGS flags);
    // About the pivot; different angles skew.
    virtual void Rotate(double degreesX, double degreesY, TRANSFORM_FLAGS flags);
    // About the internal origin.
    virtual void Scale(double sx, double sy, TRANSFORM_FLAGS flags);
    virtual void ApplyIdentityPathTransform(TRANSFORM_FLAGS flags);
    // Maps the stored positions by M in projective form. False, changing
    // nothing, when a node's projective weight is 0 or a result is not finite.
    virtual bool TransformPaths(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    // Shows (or with TRANSFORM_COMMIT stores) transform x M and updates the
    // bounds, the rhinestones and the parents.
    virtual void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    virtual void TranslatePaths(double dx, double dy, TRANSFORM_FLAGS flags);
    virtual void ScalePaths(double sx, double sy, TRANSFORM_FLAGS flags);
    // As ApplyTransform for the outlines only.
    virtual void TransformGeometry(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    // Saving and restoring around interactive edits.
    virtual void SaveTransformState();
    virtual void RestoreTransformState();
    virtual void RestoreSavedValues();
    virtual void ApplyTransformToChildren();
    // Maps the stored pair of each node of the paths by the transform into
    // both pairs; each path is marked changed.
    virtual void TransformPointLists(std::vector<BEZIER_PATH*>& paths);
    virtual void ApplyParentTransform(CQZ_MivoObject* object, bool recursive);
    // Group paths move their transform into their two children.
    virtual void PushTransformToChildren();
    // Groups hand their transforms down to the leaves; others answer their
    // type code.
    virtual int FlattenGroupTransform();
    virtual int ApplyTransformToLeaves(const MATRIX_3X3& matrix);
    virtual void UpdateParentGroups();
    // Makes the present look permanent (BAKE_* flags) and resets transforms.
    virtual int BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags);
    virtual void CopyMatrix(const MATRIX_3X3& source, MATRIX_3X3& destination);
    // Moves (and optionally flips) the stored outline, children first.
    virtual void OffsetStoredOutline(double dx, double dy, double height, bool flip);

    // T(parent) x T(grandparent) x ... x T(root); identity without a parent.
    void GetAncestorTransform(MATRIX_3X3& out);
    // T(object) x the ancestors': stored positions to page coordinates.
    void GetPageTransform(MATRIX_3X3& out);
    // Walks up while there is a parent that is not the root.
    static CQZ_MivoObject* FindTopObject(CQZ_MivoObject* object);
    // The outermost ancestor below the root; null for a layer or a detached
    // object.
    CQZ_MivoObject* GetTopAncestor();

    // === Drawing (model/render/) ====================================================
    // Draws the object with cairo as the RENDER_FLAGS say, with the caller's
    // fill and stroke colours where the flags ask for them. The base answers
    // true and leaves the context as it found it, except in path-only mode,
    // where the outline stays as the current path.
    virtual bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                        const CQZ_Color* strokeArg);
    // Renders the object centred in the pixel rectangle with its aspect kept;
    // the surface keeps the fitted zoom afterwards.
    virtual void RenderPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                               RENDER_FLAGS flags, const CQZ_Color* fillArg,
                               const CQZ_Color* strokeArg);
    // One node marker in the colour (0x00BBGGRR); RENDER_SMALL_NODES is read.
    virtual void DrawNodeMarker(PATH_NODE* node, DRAW_SURFACE* surface, uint32_t colour,
                                RENDER_FLAGS flags);
    // The quick drawing while tools drag; images paint their display copy,
    // other objects nothing.
    virtual void DrawPlain(DRAW_SURFACE* /*surface*/, RENDER_FLAGS /*flags*/) {}
    // Strokes one path, unclosed, with the context's settings.
    virtual void StrokePath(DRAW_SURFACE* surface, BEZIER_PATH* path);
    // The Bezier handles on both sides of a node, marked as shown.
    virtual void DrawNodeHandles(DRAW_SURFACE* surface, const BEZIER_PATH& path, PATH_NODE* node);
    // === End of drawing =============================================================

    // --- What the outline asks of its owner ------------------------------------
    void UpdateBounds() override;
    void UpdateGroupPathLayout() override;
    int GetStrokeColor(CQZ_Color& colour) override;
    int GetFillType(int& type) override;

    // === Appearance: fill, stroke and cut/draw type ===============================
    // (GetFillType and GetStrokeColor stand with the outline's owner operations
    // above.) Getters write through the out-parameter and answer QUERY_UNIFORM;
    // groups answer QUERY_EMPTY without children and QUERY_MIXED when the
    // children differ. Setters ignore the mixed values and mark the object
    // modified only when the stored value changes, except where noted; they
    // pass the value on to the lattice, rhinestone and line-fill objects that
    // follow it.
    // Stroke takes the old fill colour when there was a fill, fill the old
    // stroke colour when there was a stroke; none stays none.
    virtual void SwapFillAndStroke();
    virtual int GetFillColor(CQZ_Color& colour);
    virtual void SetFillColor(const CQZ_Color& colour);
    // Type 0 also drops the gradient and the pattern, changed or not.
    virtual void SetFillType(int newType);
    virtual void SetStrokeColor(const CQZ_Color& colour);
    virtual int GetStrokeType(int& result);
    // Type 2 looks up the pen nearest to the stroke colour.
    virtual void SetStrokeType(int newType);
    // Null when the object has no gradient.
    virtual int GetGradient(CQZ_MivoGradient*& result);
    // Keeps a copy fitted to the rectangle when one is given; always counts as
    // a change. Null drops the gradient and answers false.
    virtual bool SetGradient(const CQZ_MivoGradient* source, const BOX_2D* fitTo);
    // The gradient tool's end points, in inches.
    virtual void UpdateGradient(double x0, double y0, double x1, double y1);
    // Null when the object has no pen.
    virtual int GetPen(CQZ_PenRecord*& result);
    // Keeps a copy and takes its colour as the stroke colour; null drops it.
    virtual void SetPen(const CQZ_PenRecord* source);
    virtual int GetStrokeWidth(double& result);
    // False, changing nothing, for a width not above 0.
    virtual bool SetStrokeWidth(double width);
    // Scaling: the width times the factor, then every child; nothing at all
    // when the result is not above 0.
    virtual void ScaleStrokeWidth(double factor);
    virtual int GetFillAlpha(double& result);
    // A negative alpha is stored as 0 and answers false.
    virtual bool SetFillAlpha(double alpha);
    virtual int GetStrokeAlpha(double& result);
    virtual bool SetStrokeAlpha(double alpha);
    virtual int GetStrokeCap(int& result);
    virtual void SetStrokeCap(int cap);
    virtual int GetStrokeJoin(int& result);
    virtual void SetStrokeJoin(int join);
    virtual int GetStrokeMiter(double& result);
    // False, changing nothing, for a negative limit.
    virtual bool SetStrokeMiter(double miter);
    virtual int GetCutDrawType(int& result);
    // Raises the change counter only: the thumbnail and the parents are left.
    virtual void SetCutDrawType(int newType);
    // === End of appearance ==========================================================

    // === Flags, keys and the style outline ===========================================
    // (object_flags.cpp, object_style.cpp.) The key setters count a change
    // (the change counter only, no MarkModified) when the value differs.
    // The owner's answer for an attached object, else the selection mark.
    virtual bool IsSelected();
    // Stores the flag when it differs (counted), then every child takes it.
    virtual void SetVisible(bool value);
    virtual void SetLocked(bool value);
    // Always counted; each object, children too, inverts its own flag.
    virtual void ToggleVisible();
    virtual void ToggleLocked();
    // CLIP_MODE_* into mode; answers 0.
    virtual int GetClipMode(int& mode);
    virtual void SetClipMode(int mode);
    virtual int GetFillRule(int& rule);
    virtual void SetFillRule(int rule);
    virtual int GetBlendMode(int& mode);
    virtual void SetBlendMode(int mode);
    bool StrokeOnPixels() const { return Rare().strokeOnPixels; }
    void SetStrokeOnPixels(bool value);
    virtual int GetWeld(uint8_t& value);
    // Keeps the low byte.
    virtual void SetWeld(int value);
    virtual int GetToolIndex(int& index);
    // A negative index is stored as 0; answers 0.
    virtual int SetToolIndex(int index);
    // Sets the style (STYLE_*); with rebuild the style object is made,
    // dropped or classified to match. Nothing happens while the style is
    // mixed.
    virtual void SetStyle(int newStyle, bool rebuild);
    virtual int GetStyle(int& result);
    // Any size is taken; a new one rebuilds the shadow. Always true.
    virtual bool SetShadowSize(double inches);
    virtual int GetShadowSize(double& result);
    virtual int GetStyleAmount(double& result);
    // False, changing nothing, for a negative amount; otherwise rebuilds.
    virtual bool SetStyleAmount(double amount);
    virtual int GetShadowType(int& result);
    virtual void SetShadowType(int newType, bool rebuild);
    // The shadow grown from the effective outline by the offset service;
    // nothing while a style object exists or the outline has no nodes.
    virtual void BuildOffsetOutline();
    // Classifies outer and inner paths of the style outline (built first
    // when missing) or, without useStyleObject, of the own outline.
    virtual void RefreshOffsetOutline(bool useStyleObject);
    // The shadow grown through the sweep engine in steps of 5 internal units
    // (the style setters build with the offset service instead).
    virtual void BuildLivarotOutline();
    // Marks the object outside (and appends it) when its outline's hull
    // leaves the rectangle (inches); welded objects are skipped.
    virtual void CheckOutsideArea(double left, double right, double top, double bottom,
                                  std::vector<CQZ_MivoObject*>& outside);
    // The edit state of the object and of every descendant, depth first.
    void SetEditStateRecursive(int32_t state);
    // === End of flags, keys and the style outline ===================================

    // === Attachments, the dash object and cut substitutes ===========================
    // (object_attachments.cpp.) Rhinestones, lattices, line fills and pierce
    // marks exclude each other; an object that has a path object takes none
    // (their setters answer true and change nothing).
    virtual DASH_PATTERN* GetCustomStroke();
    // A different pattern counts as a change; a pattern of no dashes drops
    // the dash object, with build a new one is made. Null keeps the dash.
    virtual void SetCustomStroke(DASH_PATTERN* pattern, bool build);
    // A custom stroke is set and its first length is not 0.
    virtual bool HasCustomStroke();
    // Builds the dash object (and, with a vector, a second one the caller
    // owns) unless the object is welded or outside the cut area; false and
    // no dash object otherwise.
    virtual bool BuildDashObjects(std::vector<CQZ_MivoObject*>* separate);
    // The dash object; with detach the caller owns it.
    virtual CQZ_MivoObjectDash* TakeDashObject(bool detach);
    // This object or a descendant has a rhinestone object.
    virtual bool HasRhinestoneObject();
    // False when the stones cannot be laid out (the object then has none).
    virtual bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* settings, bool build);
    virtual RHINESTONE_SETTINGS* GetRhinestoneSettings();
    virtual void RebuildRhinestones(REBUILD_FLAGS flags);
    virtual bool SetLatticeSettings(const LATTICE_SETTINGS* settings, bool build);
    virtual LATTICE_SETTINGS* GetLatticeSettings();
    // By the edit state: kept, moved along or built anew.
    virtual void RebuildLattice();
    // The extra argument goes to the line-fill builder.
    virtual bool SetLineFillSettings(const CQZ_LineFillSettingsRecord* settings, bool build,
                                     void* extra);
    virtual CQZ_LineFillSettingsRecord* GetLineFillSettings();
    virtual void RebuildLineFill();
    // The pierce interval in inches.
    virtual bool SetPierceSettings(const double* interval, bool build);
    virtual const double* GetPierceSettings();
    virtual void RebuildPierce();
    // Every leaf below rebuilds its attached objects; a container answers
    // its last child's answer.
    virtual int RebuildAllAttachments(REBUILD_FLAGS flags);
    // REMOVE_* flags; children first.
    virtual void RemoveAttachments(REMOVE_FLAGS flags);
    virtual bool HasAttachments();
    // A new pattern object for the fill, or none without one; the lattice
    // takes the fill too. The fill type is left alone. Always true.
    virtual bool SetPatternFill(const CQZ_PatternFillRecord* fill);
    // The pattern object's fill; null and QUERY_EMPTY without one.
    virtual int QueryPatternFill(CQZ_PatternFillRecord*& result);
    virtual CQZ_MivoObjectPattern* GetPatternObject();
    // The substitute that the cut model keeps under the key (owned by this
    // object); null drops the key's entry, no key drops them all.
    void SetCutSubstitute(std::unique_ptr<CQZ_MivoObject> substitute,
                          const CQZ_CutSubstituteKey* key);
    // The object the cut model cuts for this one (CUT_OBJECT_* flags), or
    // null for none. With CUT_OBJECT_DETACH a dash object answered is
    // detached and belongs to the caller.
    CQZ_MivoObject* GetCutObject(CUT_OBJECT_FLAGS flags, const CQZ_CutSubstituteKey* key);
    // === End of attachments ===========================================================

    // === Outline access, SVG export and debug text ===================================
    // (object_outline.cpp, object_export.cpp.)
    // Reverse the node order of every path of the own outline; counted when
    // there is a path.
    virtual void ReversePaths();
    // Closes the open paths of the own outline; counted when one was closed.
    virtual void CloseOpenPaths();
    virtual void RemoveInnerPaths();
    // Fills the list (which refers to the paths without owning them) with
    // the outline the cutter cuts; empty when the object cannot be cut.
    virtual void BuildOutline(CQZ_MivoPathListReference& list);
    // Counts of the effective outline (its style outline included; the
    // path count stands with the path objects above).
    virtual int CountOutlineNodes();
    virtual int CountOutlineAnchorPoints();
    // Writes the transform as text; 1 when written, 0 on any failure.
    virtual int DumpDebug(const CQZ_FilePath& file);
    // One node list as an SVG path filled with the fill colour, in units of
    // scale per inch; nothing without a list or an SVG factory.
    virtual void ExportSvgPath(const std::vector<PATH_NODE*>* nodes,
                               std::vector<std::unique_ptr<CQZ_SvgElementRecord>>& elements,
                               double scale);
    // Hands the object's SVG elements to the collector, or to the writer
    // without one. A welded object exports nothing when option flags are
    // given; a lattice answers for its object.
    virtual bool ExportSvgStyle(CQZ_SvgElementSink* writer, CQZ_SvgElementSink* collector,
                                uint32_t optionFlags);
    virtual void GetExtraBounds(double& minX, double& maxX, double& minY, double& maxY);
    // Groups gather `extraBounds` from their children through their
    // transforms; other objects keep theirs as they are.
    virtual void UpdateExtraBoundsForSize(double sx, double sy);
    virtual void UpdateExtraBoundsForOffset(double dx, double dy);
    virtual void UpdateExtraBounds(const MATRIX_3X3& matrix);
    // The object centred in the pixel rectangle with its aspect kept, drawn
    // plainly (fill, stroke and children, hairlines, no attachments).
    virtual void RenderThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                 RENDER_FLAGS flags, const CQZ_Color* fillArg,
                                 const CQZ_Color* strokeArg);
    // Node queries on the effective outline (inches); a blackout skips its
    // holes.
    PATH_NODE* FindNodeAt(double x, double y, NODE_QUERY_FLAGS flags);
    PATH_NODE* FindNodesNear(double x, double y, NODE_QUERY_FLAGS flags, double* distance);
    // Clears the shown mark of every handle of the effective outline.
    void ClearHandleMarks();
    // === End of outline access =======================================================

    // === Copying, cloning and style records ==========================================
    // (object_copy.cpp; CreateInstance stands with the em scale above.)
    // Copies start detached, with a new id unless asked.
    // A new instance with the basic appearance and, when asked, the
    // transform; no outline.
    virtual CQZ_MivoObject* CreateCopy(bool withTransform);
    // The class data of CreateCopy; no class has any.
    virtual void CopyClassData(CQZ_MivoObject* copy);
    // Run on a finished copy by whoever made it; texts rename themselves
    // from their glyphs, other objects keep their name.
    virtual void AfterCopy();
    // A detached copy (CLONE_* flags) carrying the properties that the
    // property flags (COPY_* flags) name.
    virtual CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags);
    // Copies through the target's setters; answers this object's tag.
    virtual int CopyPropertiesTo(CQZ_MivoObject* target, COPY_FLAGS flags);
    virtual void CopyAppearanceTo(CQZ_MivoObject* target);
    virtual void CopyRhinestoneAndLatticeTo(CQZ_MivoObject* target);
    virtual void CopyToolAndPresetTo(CQZ_MivoObject* target);
    // STYLE_RECORD_FILL and STYLE_RECORD_STROKE halves.
    virtual void StoreStyleRecord(STYLE_RECORD* record, STYLE_RECORD_FLAGS flags);
    virtual void ApplyStyleRecord(const STYLE_RECORD* record, STYLE_RECORD_FLAGS flags);
    // The own outline becomes copies of the list's paths; null does nothing.
    virtual void SetPathList(const CQZ_MivoPathList* list, PATH_CLONE_FLAGS copyFlags);
    // A new shape (a canvas group with OUTLINE_OBJECT_CANVAS) holding a copy of the
    // effective outline.
    virtual CQZ_MivoObject* CreateOutlineObject(OUTLINE_OBJECT_FLAGS flags);
    // Groups answer a plain group of their children's plain copies; other
    // objects have none (null).
    virtual CQZ_MivoObject* CreatePlainCopy(PLAIN_COPY_FLAGS flags);
    // The rhinestone, lattice or style outline becomes the own one, and the
    // style becomes normal. Always true.
    virtual bool BakeAttachment();
    // === End of copying ==============================================================

    // === Presets, options and tool data ==============================================
    // (object_presets.cpp.) Plain field access without change notice.
    virtual const void* GetReference(bool* flag);
    virtual int QueryReference(const void*& result);
    // Groups answer yes only when every child does.
    virtual bool QueryAllFlag(int question);
    virtual int GetOptionA(bool& value);
    virtual void SetOptionA(bool value);
    virtual int GetOptionB(bool& value);
    virtual void SetOptionB(bool value);
    virtual int GetWidthMode(int& mode);
    // Mode 1 takes the current width as the preset width. True.
    virtual bool SetWidthMode(int mode);
    virtual int GetPresetWidth(double& width);
    // False, keeping the value, for one not above 0.
    virtual bool SetPresetWidth(double width);
    virtual int GetHeightMode(int& mode);
    virtual bool SetHeightMode(int mode);
    virtual int GetPresetHeight(double& height);
    virtual bool SetPresetHeight(double height);
    // False outside texts.
    virtual int GetTextOption(bool& value);
    virtual void SetTextOption(bool value);
    // The missing-font map and the source of the chosen fonts, handed to
    // every child; texts give the mapped fonts to their glyphs.
    virtual void ApplyTextSetting(const FONT_REPLACEMENTS* replacements, void* fontSource);
    virtual CQZ_CutMaterialPresetRecord* GetCutMaterialPreset();
    // A copy of the preset and QUERY_UNIFORM; without one the name is
    // emptied and QUERY_EMPTY answered.
    virtual int DescribeCutMaterialPreset(CQZ_CutMaterialPresetRecord& out);
    // Takes a copy; a draw preset makes a draw object, a cut preset turns a
    // draw object into a cut one. Null drops the preset. True.
    virtual bool SetCutMaterialPreset(const CQZ_CutMaterialPresetRecord* preset);
    // Children first: an equal preset (same action and name) takes the
    // given one's values. Nothing without an owner or a preset.
    void UpdateCutMaterialPreset(const CQZ_MivoObject* presetOwner,
                                 const CQZ_CutMaterialPresetRecord* preset);
    virtual void ChangeDrawToCut();
    virtual void ChangeToDraw();
    virtual CQZ_ToolDataRecord* GetToolData();
    // The record may be shared with other objects; it lives while one holds it.
    virtual void SetToolData(std::shared_ptr<CQZ_ToolDataRecord> record);
    // Also on every child.
    virtual void ClearToolData();
    // Rhinestones, images, patterns and pierce marks are not.
    virtual bool IsPathConvertible();
    // Stored for groups to hand down to their children.
    virtual void SetEmOriginX(double x);
    virtual void SetEmOriginY(double y);
    // Hides the direct children named "Pieces", "Piece", "Embellishments"
    // or "Embellishment". False.
    virtual bool HidePieceLayers();
    // === End of presets ==============================================================

    // === Binary form (the designs of downloaded content) ============================
    // A compact little-endian record of what draws and cuts the object, its
    // children's records following; some fields are coded with two random
    // words of the record and the caller's key. The readers check every count
    // and size against the bytes left and answer false, refusing the record,
    // when they do not fit; the object is then to be discarded.
    // The writer checks first that the form's fixed-width fields hold the
    // object and everything written under it (BinaryFormRefusal); when they
    // do not it writes nothing and answers false, the reason in the debug log
    // and in `why` when given.
    bool WriteBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key, std::string* why = nullptr);
    // What the form cannot hold of the record and those written under it (a
    // name over 65,535 bytes of UTF-8, more than 65,535 paths); empty when it
    // holds them all.
    virtual std::string BinaryFormRefusal();
    // The record itself, unchecked. Writes an attached rhinestone (else
    // lattice) object's record instead when there is one.
    virtual void WriteRecordBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key);
    virtual void WriteTransformBinary(CQZ_BitStreamLittleEndian& stream);
    // The effective outline (all flags) with the em values.
    virtual void WritePathsBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key, uint32_t wordA,
                                  uint32_t wordB);
    virtual bool ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key);
    // The record's own fields and its children, without the steps that
    // ReadBinary runs afterwards on a leaf.
    bool ReadRecordBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key);
    virtual bool ReadAppearanceBinary(CQZ_BitReaderLittleEndian& reader);
    virtual bool ReadTransformBinary(CQZ_BitReaderLittleEndian& reader);
    virtual bool ReadPathsBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key, uint32_t wordA,
                                 uint32_t wordB);
    // The child records after the paths; only containers take any, the base
    // refuses a non-zero count.
    virtual bool ReadChildrenBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key,
                                    uint32_t count);
    // === End of binary form ==========================================================

    // Appends a non-zero id to the z id list; with unique, only when the
    // list does not hold it yet.
    void AddZId(uint32_t zId, bool unique);
    // Appends the other object's ids this one lacks (z and z2 lists), in their order.
    void MergeZIds(const CQZ_MivoObject& other);
    void MergeZ2Ids(const CQZ_MivoObject& other);

    // --- The record --------------------------------------------------------------
    int32_t editState = 0;  // 0 idle, 1 being moved, 3 being resized
    int32_t type = OBJECT_TYPE_BASE;
    int32_t style = 0;        // 0 normal, 1 shadow, 2 blackout, 3 shadow_blackout
    int32_t shadowType = 1;   // 0 straight, 1 rounded, 2 pointed corners
    int32_t fillType = 1;     // 0 none, 1 colour, 2 pattern, 3 gradient
    int32_t strokeType = 1;   // 0 none, 1 colour, 2 pen
    int32_t cutDrawType = 0;  // 0 "cut", 1 "draw", 2 "score", ... 8 "creasing"
    int32_t rotateType = 0;   // 0 "angle", 1 "skew"
    double fillAlpha = 1.0;
    double strokeAlpha = 1.0;
    double strokeWidth = 1.0;
    int32_t strokeCap = 0;   // 0 butt, 1 round, 2 square
    int32_t strokeJoin = 0;  // 0 miter, 1 round, 2 bevel
    double strokeMiter = 10.0;
    CQZ_String name;
    CQZ_MivoPathList outline;                  // the object's own outline; its owner is the object
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};         // internal units
    BOX_2D outlineBounds{0.0, 0.0, 0.0, 0.0};  // all 0 means empty
    // The boxes `measuredBy` (the parent when it last measured its children)
    // took from this object (rounded outwards, SEEN_BOX), whether it counted
    // them (their outline box was not empty), and whether a child of this
    // object changed its bounds without telling it. With them an edit widens
    // the ancestors in place and re-measures one only when the old box lay on
    // its edge.
    SEEN_BOX boundsSeenByParent;
    SEEN_BOX outlineBoundsSeenByParent;
    const CQZ_MivoObject* measuredBy = nullptr;
    uint32_t childrenMeasured = 0;  // the child count when this object last measured
    uint32_t id;
    CQZ_StoredTransform transform;
    CQZ_WorkMatrices workMatrices;
    int32_t toolIndex = 0;  // "tool", never negative
    int32_t listRow = 0;
    int32_t paintOrder = 0;  // lower paints first
    int32_t clipMode = 0;    // CLIP_MODE_*
    int32_t fillRule = 0;    // 0 even-odd, 1 non-zero winding
    // The flags, one bit each, so that a page of many shapes carries two
    // bytes of them.
    bool seenCounted : 1 = false;
    bool childBoundsStale : 1 = false;
    bool boundsStaleBelow : 1 = false;  // some descendant's bounds changed unseen
    bool keepAspectRatio : 1;           // program-wide default
    bool optionA : 1 = false;
    bool optionB : 1 = false;
    bool selected : 1 = false;
    bool visible : 1 = true;
    bool locked : 1 = false;
    bool weld : 1 = false;
    bool outsideArea : 1 = false;
    bool thumbnailDirty : 1 = true;
    bool permGroup : 1 = false;  // "perm_group"
    bool expanded : 1 = false;   // shown opened in the layer list
    std::unique_ptr<DRAW_SURFACE, CQZ_ThumbnailDeleter> thumbnail;  // 26 x 26, on demand
    PAGE_DATA* page = nullptr;
    CQZ_MivoObject* parent = nullptr;  // null for a root or a detached object
    CQZ_MivoObject* owner = nullptr;   // on an attached object: its object
    double shadowSize;                 // inches; program-wide default
    CHILD_LIST children;               // owned; paint order, the last on top
    // Shared: a cut gives the objects of one job and holder one record.
    std::shared_ptr<CQZ_ToolDataRecord> toolData;

    // The fields few objects set; the defaults when this one set none.
    const OBJECT_RARE_FIELDS& Rare() const;
    // The same, writable: made on first use.
    OBJECT_RARE_FIELDS& EditRare();

    // The second name, pivot, glyph angle and em values; the defaults when
    // this object set none.
    const OBJECT_GLYPH_FIELDS& GlyphFields() const;
    // The same, writable: made on first use.
    OBJECT_GLYPH_FIELDS& EditGlyphFields();
    // Stores the second name; an empty one makes no record when there is none.
    void StoreAltName(const CQZ_String& altName);
    // Store an em width or height as read from a file; the default (1, bit
    // for bit) makes no record when there is none.
    void StoreEmWidth(double width);
    void StoreEmHeight(double height);

    // The library ids (the z and z2 lists of the side record), empty until
    // one is written (most objects never come from a library file).
    const std::vector<uint32_t>& ZIds() const;
    const std::vector<uint32_t>& Z2Ids() const;
    // Writable: the lists are made on first use.
    std::vector<uint32_t>& EditZIds();
    std::vector<uint32_t>& EditZ2Ids();
    // Both lists become the given ones; empty ones keep no record.
    void SetLibraryIds(std::vector<uint32_t> z, std::vector<uint32_t> z2);
    // Both lists become copies of the other object's.
    void CopyLibraryIdsFrom(const CQZ_MivoObject& other);

    // The fill colour as stored (SetFillColor is the setter with change
    // notice). Objects share one record per colour, as with the layer colour;
    // a reference read stays valid until this object stores another colour.
    const CQZ_Color& FillColor() const;
    // Stores the colour without notice; the default keeps no record.
    void StoreFillColor(const CQZ_Color& colour);
    // A stored colour changed in place (EditFillColor()->SetRgb(...)): the
    // change is stored when the edit goes, at the end of the statement that
    // made it.
    class COLOUR_EDIT {
    public:
        using Store = void (CQZ_MivoObject::*)(const CQZ_Color&);
        COLOUR_EDIT(CQZ_MivoObject& object, const CQZ_Color& colour, Store store)
            : object_(object), store_(store), colour_(colour) {}
        ~COLOUR_EDIT() { (object_.*store_)(colour_); }
        COLOUR_EDIT(const COLOUR_EDIT&) = delete;
        COLOUR_EDIT& operator=(const COLOUR_EDIT&) = delete;
        CQZ_Color* operator->() { return &colour_; }
        CQZ_Color& operator*() { return colour_; }

    private:
        CQZ_MivoObject& object_;
        Store store_;
        CQZ_Color colour_;
    };
    COLOUR_EDIT EditFillColor() {
        return COLOUR_EDIT(*this, FillColor(), &CQZ_MivoObject::StoreFillColor);
    }
    // The colour as 0x00BBGGRR; a stored CMYK master refreshes its RGB form.
    uint32_t FillColorRef();

    // The stroke colour as stored (SetStrokeColor is the setter with change
    // notice). Objects share one record per colour, as with the fill colour.
    const CQZ_Color& StrokeColor() const;
    // Stores the colour without notice; the default keeps no record.
    void StoreStrokeColor(const CQZ_Color& colour);
    // The stored colour changed in place, as with EditFillColor.
    COLOUR_EDIT EditStrokeColor() {
        return COLOUR_EDIT(*this, StrokeColor(), &CQZ_MivoObject::StoreStrokeColor);
    }
    // The colour as 0x00BBGGRR; a stored CMYK master refreshes its RGB form.
    uint32_t StrokeColorRef();

    // The layer colour as stored (SetLayerColor is the setter with change
    // notice and passes it down). Objects share one record per colour, so a
    // page of objects in a few layers keeps a few colours.
    const CQZ_Color& LayerColor() const;
    // Stores the colour without notice; the default keeps no record.
    void StoreLayerColor(const CQZ_Color& colour);

private:
    // StoreEmWidth and StoreEmHeight: the field is one of the em values.
    void StoreEmValue(double OBJECT_GLYPH_FIELDS::*field, double value);

    std::unique_ptr<OBJECT_RARE_FIELDS> rare_;
    std::unique_ptr<OBJECT_GLYPH_FIELDS> glyphFields_;
    SHARED_COLOUR fillColor_;    // none: the default colour
    SHARED_COLOUR strokeColor_;  // none: the default colour
    SHARED_COLOUR layerColor_;   // none: the default colour

    // A new shadow after a change of its size or corner amount.
    void RebuildShadow();
    // Notice, transform x M (stored with TRANSFORM_COMMIT), outlines shown.
    void ShowTransformed(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags);
    // Own and style outlines at stored x matrix; bounds from the effective one.
    void ShowOutlinesAt(const MATRIX_3X3& matrix);
};

// The union of the objects' non-empty bounds, in inches; false and a zero
// rectangle when there is none.
bool UnionObjectBounds(const std::vector<CQZ_MivoObject*>& objects, BOX_2D& out);

// Adds a node where the user clicked (inches) on the segment of path from
// node to next: on a line the nearest point, on a cubic the split point with
// the handles of both halves. False when a node or the path is missing, or
// the path does not hold node.
bool InsertNodeOnSegment(BEZIER_PATH* path, double x, double y, PATH_NODE* node, PATH_NODE* next);

// Appends a visible, unlocked object to the selection once and, unless the
// set is a scratch set, marks it selected in place of its descendants; an
// object already marked selected is left alone.
void CollectIntoSelection(CQZ_MivoObject* object, CQZ_SelectionSet* selection);

// matrix := matrix x T(outermost ancestor) x ... x T(parent) x T(object).
void AppendTransformChain(CQZ_MivoObject* object, MATRIX_3X3& matrix);

// Whether a colour setter takes the colour as a change: another colour model
// or different components.
bool ColoursDiffer(const CQZ_Color& a, const CQZ_Color& b);
