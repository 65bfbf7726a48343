#pragma once
// CQZ_MivoObjectGlyph: one character of a text as a design object. Its
// outline is the character's outline in one font (loaded by glyph_loading.h);
// it carries what the text layout needs to place it: its own copy of the
// font, the font metrics, the size, width, tracking, vertical offset,
// rotation and skew the user gave the character, its line, its kind of
// placement, the offsets that justification adds, and a highlight box that
// marks its cell.
//
// Units: the outline and the bounds are internal units (96 per inch, y
// downward); the metrics are inches at the glyph's font size; font size 1 is
// an em of one inch. The outline's stored positions are in em units (an em
// of `em`); the transform takes them to internal units.
//
// The four work matrices: the placement matrix (width and vertical offset),
// the glyph rotation matrix (rotate and skew), the path rotation matrix
// (arched and path glyphs) and a fourth that is only reset. The text layout
// composes them; the glyph only sets them and copies them into its box.
#include <cstdint>
#include <memory>

#include "model/group/hilite_box.h"
#include "model/object/object.h"
#include "model/text/font_info.h"
#include "model/text/shown_outline.h"
#include "platform/core/flag_enum.h"

namespace platform {
struct FONT_DC;
}

// Where a glyph is placed; project files write "h", "v", "p" and "a".
enum GLYPH_TYPE : std::int32_t {
    GLYPH_TYPE_HORIZONTAL = 0,
    GLYPH_TYPE_VERTICAL = 1,
    GLYPH_TYPE_PATH = 2,
    GLYPH_TYPE_ARCH = 3,
};

// How a glyph is fitted to the em height; project files write "n", "f", "p".
enum GLYPH_FIXED_SIZE : std::int32_t {
    GLYPH_FIXED_SIZE_NONE = 0,
    GLYPH_FIXED_SIZE_STRETCH = 1,       // the height becomes the em, the width stays
    GLYPH_FIXED_SIZE_PROPORTIONAL = 2,  // scaled evenly to the em height
};

// Flags of CQZ_MivoObjectGlyph::SetFontSize.
enum GLYPH_SIZE_FLAGS : int {
    GLYPH_SIZE_NONE = 0,
    GLYPH_SIZE_FROM_ONE = 2,  // the stored size is taken as 1 first
    // The glyph's bounds are not carried up: the text measures its glyphs
    // once after sizing them all.
    GLYPH_SIZE_PARENT_LATER = 4,
};
template <>
inline constexpr bool kIsFlagEnum<GLYPH_SIZE_FLAGS> = true;

// The character code of a new line.
constexpr std::uint16_t GLYPH_CODE_NEW_LINE = 10;

// The em at which glyphs are loaded unless a file says otherwise.
constexpr double GLYPH_DEFAULT_EM = 96.0;

// What the last loaded outline was made of: sums of the mapped end points of
// its moves, lines and curves, and its number of segments. Two glyphs with
// equal fingerprints show the same outline.
struct GLYPH_OUTLINE_FINGERPRINT {
    double moveX = 0, moveY = 0;
    double lineX = 0, lineY = 0;
    double curveX = 0, curveY = 0;
    std::int32_t segments = 0;

    bool operator==(const GLYPH_OUTLINE_FINGERPRINT&) const = default;
};

// The outline's box when loaded, in em units.
struct GLYPH_EM_BOX {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// The highlight colour (0x00BBGGRR) for a glyph's fill colour: light blue,
// or blue when every RGB byte of the fill is above 170.
uint32_t HighlightColorFor(CQZ_Color fill);

class CQZ_MivoObjectGlyph : public CQZ_MivoObject {
public:
    CQZ_MivoObjectGlyph();
    ~CQZ_MivoObjectGlyph() override;

    // A new glyph with the source's character, font, metrics, layout values,
    // fixed-size fit, names and bounds; CLONE_KEEP_ID keeps the id;
    // CLONE_OUTLINE copies the outline, the transform and the work matrices.
    // The highlight box is cloned with it.
    CQZ_MivoObjectGlyph* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;

    // --- Replaced operations of the base ------------------------------------------
    // A single-line glyph has no fill: it always takes fill type 0.
    void SetFillType(int newType) override;
    // Given the font cache, adds the glyph's font to the document fonts.
    void NotifyChildren(void* value, bool forward) override;
    CQZ_MivoObject* CreateInstance() override;
    double UpdateEmScale() override;
    // transform := transform x M; the outline is not touched.
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    // Glyph and box move their outlines (TranslatePaths); the pivot becomes 0.
    void Translate(double dx, double dy, TRANSFORM_FLAGS flags) override;
    // Sets the glyph rotation matrix (and the box's) about the glyph's centre;
    // the pivot is not used.
    void Rotate(double rotateDegrees, double skewDegrees, TRANSFORM_FLAGS flags) override;
    // ScalePaths, committed, on glyph and box; the pivot becomes 0.
    void Scale(double sx, double sy, TRANSFORM_FLAGS flags) override;
    // TransformGeometry on glyph and box.
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    // Bakes the glyph and its box where the page shows them (their
    // transforms and the ancestors'); every matrix becomes the identity.
    void SaveNodePositions() override;
    void SetPivot(double x, double y) override;
    int BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags) override;
    // out = in x the path rotation matrix.
    void CopyMatrix(const MATRIX_3X3& source, MATRIX_3X3& destination) override;
    // Divided by how much larger than loaded the glyph is shown.
    double GetShadowSizeInternal() override;

    // --- Operations of the glyph ------------------------------------------------------
    // Fills the highlight box light blue (blue on light glyphs).
    void RenderHighlight(DRAW_SURFACE* surface);
    // Makes the stones that stand in for the glyph, with its own settings or
    // else a copy of its text's; with REBUILD_STONES_MOVE_ONLY existing
    // stones only move to the glyph's top-left.
    void RebuildRhinestones(REBUILD_FLAGS flags) override;
    // Sets the path rotation matrix (and the box's).
    void SetPathRotation(double rotateDegrees, double skewDegrees);

    // The layout values. Each answers true; a value that is not finite (and
    // a size, width or tracking of 0) is refused with false.
    // Grows the glyph from its origin keeping its baseline; refits it to the
    // em height in a fixed-size mode. A size not above 0 is refused.
    bool SetFontSize(double size, bool force, GLYPH_SIZE_FLAGS flags);
    // With apply, stretches the outline about its left edge.
    bool SetFontWidth(double newWidth, bool apply);
    // Scales the advance.
    bool SetFontTracking(double newTracking);
    // Moves the glyph up (vertical glyphs: sideways) by the change, inches.
    bool SetFontVOffset(double offset);
    // Rotate also sets the skew unless the rotate type is 1 (skew).
    bool SetFontRotate(double degrees);
    bool SetFontSkew(double degrees);
    // Arched and path glyphs: the angle along the path.
    bool SetPathAngle(double degrees);
    // Takes a new fixed-size mode and fits the glyph to it at its size.
    void SetFixedSizeMode(std::int32_t mode);
    // Back to the transform of loading, before arched and path layouts place
    // the glyph again.
    void ResetPlacement();
    // The justification and distribution offsets, inches; the outlines move
    // directly, not through the transform.
    void SetJustificationOffset(double x, double y);
    void SetDistributionOffset(double x, double y);
    // Where the caret goes for a click at (x, y), inches: -1 before the
    // glyph, 1 after it, 0 when the point misses the glyph's cell.
    int HitSide(double x, double y);
    // Equal fingerprints; false for null.
    bool IsSameOutline(const CQZ_MivoObjectGlyph* other) const;

    // Reloads the glyph in another font keeping its layout and baseline.
    // False for null or when no outline can be read.
    bool ReplaceFont(const FONT_INFO* newFont, void* contentContext);
    // The outline and horizontal metrics from the glyph font's FreeType face.
    bool LoadFreeTypeOutline(std::uint16_t character, void* contentContext);
    // The outline and horizontal metrics from the installed font; `dc` may
    // hold the font selected at an em of 1024 pixels, else one is made.
    bool LoadSystemOutline(std::uint16_t character, const platform::FONT_DC* dc);

    // --- The record -------------------------------------------------------------------
    FONT_INFO font;                   // the glyph's own copy of its font
    double ascent = 0;                // "ascent", inches above the baseline
    double descent = 0;               // "descent", inches below it, positive
    double leading = 0;               // "leading"
    double leftBearing = 0;           // "left_bearing"
    double rightBearing = 0;          // "right_bearing"
    double advance = 0;               // "advance_width": to the next glyph's origin
    BOX_2D loadedBounds{0, 0, 0, 0};  // bounds right after loading, at size 1
    double fontSize = 1;              // "font_size"
    double tracking = 1;              // "font_tracking", a factor on the advance
    double vOffset = 0;               // "font_voffset", inches
    double rotate = 0;                // "font_rotate", degrees
    double skew = 0;                  // "font_skew", degrees
    double width = 1;                 // "font_width", horizontal scale
    std::uint16_t code = 0;           // "glyph_id", a UTF-16 code unit
    std::int32_t line = 1;            // "line", counted from 1
    std::int32_t unitsPerEm = 0;      // of the FreeType face loaded from
    double outlineScale = 0;          // em / units per em
    double unitsPerEmValue = 0;
    std::unique_ptr<CQZ_MivoObjectHiliteBox> highlightBox;       // always present
    std::int32_t glyphType = GLYPH_TYPE_HORIZONTAL;              // "glyph_type"
    std::int32_t fixedSizeMode = GLYPH_FIXED_SIZE_NONE;          // "fixsm"
    std::int32_t previousFixedSizeMode = GLYPH_FIXED_SIZE_NONE;  // the mode last applied
    GLYPH_OUTLINE_FINGERPRINT fingerprint;
    double em = GLYPH_DEFAULT_EM;   // "em"
    GLYPH_EM_BOX emBox;             // "em_xmin", "em_xmax", "em_ymin", "em_ymax"
    double systemOutlineScale = 1;  // the font's pixel size / 1024 (installed fonts)
    MATRIX_3X3 glyphOriginTransform = MATRIX_3X3::Identity();  // "transform_glypho"
    std::uint8_t singleLine = 0;                               // open strokes without fill
    POINT_2D justification{0, 0};                              // "justx", "justy", stored units
    POINT_2D distribution{0, 0};                               // the full-justification spacing
    // Moved by its text's layout since the text last showed it; a keystroke
    // shows again only the glyphs it moved.
    bool layoutMoved = false;
    POINT_2D fixedSizeScale{1, 1};                             // "fixsx", "fixsy"
    POINT_2D fixedSizeShift{0, 0};                             // y is "fixty"
    double pendingSize = 1;  // the size the owning text applies after insertion
    // What showing the glyph and its box through their text kept of their
    // outlines, so that a glyph the layout only moved shows again cheaply.
    SHOWN_OUTLINE shownOutline, shownBoxOutline;

private:
    // Undoes the last fixed-size fit and, when the size changed or the mode
    // did, fits the outline again keeping its bottom-left corner.
    void ApplySizeFix(bool changed);
    // Maps the stored outlines of glyph and box by M, shown at their transforms.
    void FitStoredOutlines(const MATRIX_3X3& matrix);
    // The rotation centre in the stored frame.
    POINT_2D RotationCentre(bool pathRotation) const;
};
