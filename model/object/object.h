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
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "geometry/math/point_2d.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_list_owner.h"
#include "model/object/lattice_settings.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/services/cut_material_preset_record.h"
#include "model/services/cut_substitute_key.h"
#include "model/services/line_fill_settings_record.h"
#include "model/services/pen_record.h"
#include "model/services/tool_data_record.h"
#include "ui/draw/draw_surface.h"

struct DASH_PATTERN;  // a custom stroke of the design library (shared, never owned)
struct PAGE_DATA;     // the page an object belongs to
class CQZ_MivoGradient;
class CQZ_MivoObjectDash;
class CQZ_MivoObjectPath;
class CQZ_MivoObjectPattern;

// Frees the layer-list thumbnail with its cairo store.
struct CQZ_ThumbnailDeleter {
    void operator()(DRAW_SURFACE* surface) const;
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

    // --- Parent and kind --------------------------------------------------------
    virtual void SetParent(CQZ_MivoObject* newParent);
    // Whether the object is a container whose children are its content.
    virtual bool HasChildObjects();

    // --- Outline -------------------------------------------------------------------
    // The effective outline: an attachment's or the style object's outline
    // when the flags ask for it (PATH_LIST_* flags), else the own one.
    virtual CQZ_MivoPathList* GetPathList(int flags);
    virtual CQZ_MivoPathList* GetOwnPathList();

    // --- Bounds and layout ------------------------------------------------------
    virtual const BOX_2D& GetBounds();
    virtual const BOX_2D& GetOutlineBounds();
    // RefreshBoundsFromChildren, then UpdateAncestorBounds.
    virtual void UpdateLayout();
    // Bounds as the union of the children's non-empty ones, bottom-up.
    virtual void RefreshBoundsFromChildren();
    // Recomputes every ancestor's bounds from its children, upwards.
    virtual void UpdateAncestorBounds();
    // Both rectangles become the union of the children's non-empty ones (zero
    // when there is none); the children are not updated.
    void TakeBoundsFromChildren();

    // --- What the outline asks of its owner ------------------------------------
    void UpdateBounds() override;
    void UpdateGroupPathLayout() override;
    int GetStrokeColor(CQZ_Color& colour) override;
    int GetFillType(int& type) override;

    // --- The record --------------------------------------------------------------
    int32_t editState = 0;  // 0 idle, 1 being moved, 3 being resized
    int32_t tag = 0;        // carried by property copies; no meaning here
    int32_t type = OBJECT_TYPE_BASE;
    int32_t typeFlag = 0;    // 1 in group paths only
    int32_t style = 0;       // 0 normal, 1 shadow, 2 blackout, 3 shadow_blackout
    int32_t blendMode = 0;   // 1 to 11 from imported PDF graphics states
    int32_t shadowType = 1;  // 0 straight, 1 rounded, 2 pointed corners
    double styleAmount = 1.0;
    int32_t fillType = 1;     // 0 none, 1 colour, 2 pattern, 3 gradient
    int32_t strokeType = 1;   // 0 none, 1 colour, 2 pen
    int32_t cutDrawType = 0;  // 0 "cut", 1 "draw", 2 "score", ... 8 "creasing"
    CQZ_Color fillColor;
    CQZ_Color strokeColor;
    double fillAlpha = 1.0;
    double strokeAlpha = 1.0;
    std::unique_ptr<CQZ_PenRecord> pen;
    double strokeWidth = 1.0;
    int32_t strokeCap = 0;   // 0 butt, 1 round, 2 square
    int32_t strokeJoin = 0;  // 0 miter, 1 round, 2 bevel
    double strokeMiter = 10.0;
    CQZ_String name;
    CQZ_String altName;               // always copied together with the name
    const void* reference = nullptr;  // borrowed; kept as constructed
    bool optionA = false;
    bool optionB = false;
    int32_t widthMode = 0;
    double presetWidth = 3.0;  // always above 0
    int32_t heightMode = 0;
    double presetHeight = 3.0;                 // always above 0
    CQZ_MivoPathList outline;                  // the object's own outline; its owner is the object
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};         // internal units
    BOX_2D outlineBounds{0.0, 0.0, 0.0, 0.0};  // all 0 means empty
    POINT_2D pivot{0.0, 0.0};                  // inches
    MATRIX_3X3 transform = MATRIX_3X3::Identity();
    MATRIX_3X3 workMatrices[4] = {MATRIX_3X3::Identity(), MATRIX_3X3::Identity(),
                                  MATRIX_3X3::Identity(), MATRIX_3X3::Identity()};
    double angle = 0.0;  // degrees along a path (glyphs)
    MATRIX_3X3 savedTransform = MATRIX_3X3::Identity();
    double savedStrokeWidth = 0.0;
    double platformWidths[2] = {0.0, 0.0};  // A and C widths of a glyph
    double emWidth = 1.0;                   // "emw"
    double emHeight = 1.0;                  // "emh"
    int32_t rotateType = 0;                 // 0 "angle", 1 "skew"
    bool keepAspectRatio;                   // program-wide default
    double emScale = 1.0;
    int32_t toolIndex = 0;  // "tool", never negative
    bool selected = false;
    bool visible = true;
    bool locked = false;
    bool weld = false;
    bool outsideArea = false;
    bool expanded = false;  // shown opened in the layer list
    CQZ_Color layerColor;
    int32_t listRow = 0;
    std::unique_ptr<DRAW_SURFACE, CQZ_ThumbnailDeleter> thumbnail;  // 26 x 26, on demand
    PAGE_DATA* page = nullptr;
    int32_t paintOrder = 0;  // lower paints first
    bool thumbnailDirty = true;
    int32_t clipMode = 0;    // 0 "n", 1 "p", 2 "m"
    bool permGroup = false;  // "perm_group"
    int32_t fillRule = 0;    // 0 even-odd, 1 non-zero winding
    DASH_PATTERN* customStroke = nullptr;
    std::unique_ptr<RHINESTONE_SETTINGS> rhinestoneSettings;
    std::unique_ptr<LATTICE_SETTINGS> latticeSettings;
    std::unique_ptr<CQZ_LineFillSettingsRecord> lineFillSettings;
    std::optional<double> pierceSettings;  // the pierce interval
    std::unique_ptr<CQZ_MivoObjectPattern> patternObject;
    std::unique_ptr<CQZ_MivoGradient> gradient;
    CQZ_MivoObject* parent = nullptr;             // null for a root or a detached object
    std::unique_ptr<CQZ_MivoObject> styleObject;  // its outline is the effective one
    std::unique_ptr<CQZ_MivoObjectPath> pathObject;
    std::unique_ptr<CQZ_MivoObjectDash> dashObject;
    std::unique_ptr<CQZ_MivoObject> rhinestoneObject;
    std::unique_ptr<CQZ_MivoObject> latticeObject;
    std::unique_ptr<CQZ_MivoObject> lineFillObject;
    std::unique_ptr<CQZ_MivoObject> pierceObject;
    CQZ_MivoObject* owner = nullptr;        // on an attached object: its object
    CQZ_MivoObject* pathPartner = nullptr;  // in a group path: the text's path object
    double shadowSize;                      // inches; program-wide default
    BOX_2D hullBounds{0.0, 0.0, 0.0, 0.0};
    std::vector<CQZ_MivoObject*> children;  // owned; paint order, the last on top
    uint32_t id;
    // Accumulated by groups through their transforms, in their stored order.
    double extraBounds[4] = {99999999.0, -99999999.0, 99999999.0, -99999999.0};
    MATRIX_3X3 extraMatrix = MATRIX_3X3::Identity();
    CQZ_MivoObject* weldResult = nullptr;
    CQZ_MivoObject* weldSubstitute = nullptr;
    CQZ_MivoObject* clipResult = nullptr;
    std::map<const CQZ_CutSubstituteKey*, std::unique_ptr<CQZ_MivoObject>> cutSubstitutes;
    std::unique_ptr<CQZ_CutMaterialPresetRecord> cutMaterialPreset;
    std::unique_ptr<CQZ_ToolDataRecord> toolData;
    CQZ_FilePath sourcePath;
};
