// The cutter-brand artworks of the mat: each machine family's colours and
// caption on the standard mat, its feed arrow (which edge enters the
// machine) and its marker (where cutting starts); and the one artwork that
// draws a mat of its own.
#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "matview/view/mat_view.h"
#include "model/document/project_document.h"

using platform::RECT;
using platform::RGB;

namespace {

// Pixels per inch at zoom 1; multiplied by the zoom it gives the p used throughout, so 48 at zoom
// 0.5.
constexpr double kPixelsPerInch = 96.0;
constexpr std::uint32_t kPaper = RGB(255, 248, 219);
constexpr std::uint32_t kWhite = RGB(255, 255, 255);
constexpr std::uint32_t kBlack = RGB(0, 0, 0);

// StandardWhenDecorated is the Standard shape with conditions, which DrawArtworkOnStandardMat
// tests at drawing time.
enum class FeedArrow { None, Standard, StandardWhenDecorated, TwoSmall, Block, Narrow };
// Each marker names a corner that turns with the mat: going from upright to sideways moves it a
// quarter turn counter-clockwise, as the feed arrow moves from the top edge to the left.
// OriginCorner alone depends on the primary cutter.
enum class StartMarker { None, CutBottom, Right, OriginCorner, Top, CornerTicks };

using Points = std::initializer_list<std::pair<double, double>>;

// Adds one closed outline to the path without painting it, so that callers can gather several and
// fill or stroke them together.
void Polygon(cairo_t* cr, Points points) {
    bool first = true;
    for (const auto& point : points) {
        if (first) {
            cairo_move_to(cr, point.first, point.second);
        } else {
            cairo_line_to(cr, point.first, point.second);
        }
        first = false;
    }
    cairo_close_path(cr);
}

// The fill takes in anything still waiting on the path, so earlier outlines must have been painted
// by now.
void FillPolygon(cairo_t* cr, Points points) {
    Polygon(cr, points);
    cairo_fill(cr);
}

// What the arrows and markers are placed by.
struct ArtworkFrame {
    // The mat's coloured body, which the feed arrows are placed by.
    RECT body;  // B
    // The cut area, whose corners carry the start markers.
    RECT cut;   // C
    double z;
    double p;   // pixels per inch
    int borderX, borderY;
    // Also false when there is no document, which then gets the sideways arrows and markers.
    bool upright;  // the document's orientation 1
};

// Upright mats get an arrow at the top pointing up, others one at the left pointing left. The base
// is one inch long and the tip 16 * z away: at zoom 0.5 that is 48 pixels by 8.
void DrawStandardArrow(cairo_t* cr, const ArtworkFrame& f) {
    const RECT& b = f.body;
    if (f.upright) {
        // The middle is an integer division, so an odd width loses half a pixel: 601 gives 300.
        const double x0 = (b.right - b.left) / 2 + b.left;
        const double y0 = f.borderX / 2 + b.top + 4 * f.z;
        FillPolygon(cr, {{x0 - f.p / 2, y0}, {x0, y0 - 16 * f.z}, {x0 + f.p / 2, y0}});
    } else {
        const double x0 = f.borderX / 2 + b.left + 8 * f.z;
        const double y0 = (b.bottom - b.top) / 2 + b.top;
        FillPolygon(cr, {{x0, y0 + f.p / 2}, {x0 - 16 * f.z, y0}, {x0, y0 - f.p / 2}});
    }
}

// Same layout as the standard arrow, but two arrows, at one third and two thirds of the edge, each
// with a base of 16 * z.
void DrawTwoSmallArrows(cairo_t* cr, const ArtworkFrame& f) {
    const RECT& b = f.body;
    const double z = f.z;
    if (f.upright) {
        const double y = f.borderX / 2 + b.top + 4 * z;
        // x is the left end of the base, so half its length is taken off to centre it. A body from
        // 0 to 600 at zoom 1 gives 192 and 392, with the tips at 200 and 400.
        for (double x : {(b.right - b.left) / 3 + b.left - 8 * z,
                         b.right - (b.right - b.left) / 3 - 8 * z}) {
            Polygon(cr, {{x, y}, {x + 8 * z, y - 16 * z}, {x + 16 * z, y}});
        }
    } else {
        const double x = f.borderX / 2 + b.left + 8 * z;
        // Here y is the lower end of the base and the arrow extends upwards from it, hence plus 8
        // * z to centre it on the thirds.
        for (double y : {(b.bottom - b.top) / 3 + b.top + 8 * z,
                         b.bottom - (b.bottom - b.top) / 3 + 8 * z}) {
            Polygon(cr, {{x, y}, {x - 16 * z, y - 8 * z}, {x, y - 16 * z}});
        }
    }
    // Paints both arrows at once, since Polygon only collected their outlines.
    cairo_fill(cr);
}

// A seven-point arrow with a stem: the head is 60 * z across and 8 * z deep, and the stem is 30 *
// z across and another 8 * z long. The outline starts at the tip (e, d) and runs once round the
// shape.
void DrawBlockArrow(cairo_t* cr, const ArtworkFrame& f) {
    const RECT& b = f.body;
    const double z = f.z;
    if (f.upright) {
        // The tip lies borderX - 30 * z to the right of the middle. For a border of 40 at zoom 1
        // that is 10 pixels.
        const double e = (b.right - b.left) / 2 + b.left - 30 * z + f.borderX;
        // The gap to the mat's edge is fixed in pixels, unlike the arrow itself.
        const double d = b.top + 4;
        FillPolygon(cr, {{e, d},
                         {e + 30 * z, d + 8 * z},
                         {e + 15 * z, d + 8 * z},
                         {e + 15 * z, d + 16 * z},
                         {e - 15 * z, d + 16 * z},
                         {e - 15 * z, d + 8 * z},
                         {e - 30 * z, d + 8 * z}});
    } else {
        const double e = b.left + 6;
        // The sideways counterpart of the shift above: the tip moves up from the middle by borderY
        // - 30 * z.
        const double d = (b.bottom - b.top) / 2 + b.top + 30 * z - f.borderY;
        FillPolygon(cr, {{e, d},
                         {e + 8 * z, d - 30 * z},
                         {e + 8 * z, d - 15 * z},
                         {e + 16 * z, d - 15 * z},
                         {e + 16 * z, d + 15 * z},
                         {e + 8 * z, d + 15 * z},
                         {e + 8 * z, d + 30 * z}});
    }
}

// 36 pixels wide whatever the zoom.
void DrawNarrowArrow(cairo_t* cr, const ArtworkFrame& f) {
    const RECT& b = f.body;
    const double z = f.z;
    if (f.upright) {
        // Half of the fixed 36 pixels, which puts the tip at the middle. The depth of 16 * z still
        // follows the zoom, so at zoom 0.5 the arrow is 36 wide and 8 deep.
        const double x = (b.right - b.left) / 2 + b.left - 18;
        const double y = f.borderX / 2 + b.top + 4 * z;
        FillPolygon(cr, {{x, y}, {x + 18, y - 16 * z}, {x + 36, y}});
    } else {
        const double x = f.borderX / 2 + b.left + 8 * z;
        // The lower end of the base; the other end is 36 pixels above it.
        const double y = (b.bottom - b.top) / 2 + b.top + 18;
        FillPolygon(cr, {{x, y}, {x - 16 * z, y - 18}, {x, y - 36}});
    }
}

// A right-angled triangle with its corner at (x, y) and legs of s pixels
// running towards dx and dy (each +1 or -1).
void FillCorner(cairo_t* cr, double x, double y, double s, int dx, int dy) {
    // y grows downwards, so dy = -1 runs up the picture. A marker inside a lower left corner
    // therefore takes dx = 1 and dy = -1; with s = 15 its points are (x, y), (x + 15, y) and (x, y
    // - 15).
    FillPolygon(cr, {{x, y}, {x + dx * s, y}, {x, y + dy * s}});
}

// The mat corner of the cutter's origin (0 to 3) marked on the cut area.
void DrawOriginCornerMarker(cairo_t* cr, const ArtworkFrame& f, int brandId) {
    const RECT& c = f.cut;
    const double s = 15 * f.z;
    CQZ_CutterRecord* cutter = GetPrimaryCutter();
    // Without a primary cutter the marker goes where corner 3 puts it.
    const int corner = cutter != nullptr ? cutter->GetOriginCorner() : 3;
    // Brand 36 is treated as corner 0 whatever the cutter reports. In each case the sideways
    // corner is the upright one turned a quarter counter-clockwise: top left becomes bottom left
    // here, and top right becomes top left for corner 1.
    if (brandId == 36 || corner == 0) {
        if (f.upright) return FillCorner(cr, c.left, c.top, s, 1, 1);
        return FillCorner(cr, c.left, c.bottom, s, 1, -1);
    }
    if (corner == 1) {
        if (f.upright) return FillCorner(cr, c.right, c.top, s, -1, 1);
        return FillCorner(cr, c.left, c.top, s, 1, 1);
    }
    if (corner == 2) {
        if (f.upright) return FillCorner(cr, c.left, c.bottom, s, 1, -1);
        return FillCorner(cr, c.right, c.bottom, s, -1, -1);
    }
    // Corner 3 ends here, and so does any value outside 0 to 2.
    if (f.upright) return FillCorner(cr, c.right, c.bottom, s, -1, -1);
    FillCorner(cr, c.right, c.top, s, -1, 1);
}

// Fixed in pixels: a filled tick and an outlined one.
void DrawCornerTicks(cairo_t* cr, const ArtworkFrame& f) {
    const RECT& c = f.cut;
    if (f.upright) {
        // This tick is filled, and so cleared from the path, before the next outline is added;
        // gathered together, both would come out filled.
        FillPolygon(cr, {{c.left, c.top}, {c.left - 10, c.top - 5}, {c.left - 5, c.top - 10}});
        Polygon(cr, {{c.right, c.top}, {c.right + 10, c.top - 5}, {c.right + 5, c.top - 10}});
    } else {
        FillPolygon(cr, {{c.left, c.bottom}, {c.left - 10, c.bottom + 5},
                         {c.left - 5, c.bottom + 10}});
        Polygon(cr, {{c.left, c.top}, {c.left - 10, c.top - 5}, {c.left - 5, c.top - 10}});
    }
    // Only the second tick is still on the path, so it alone is outlined, in the line width of 1
    // that DrawArtworkOnStandardMat sets.
    cairo_stroke(cr);
}

void DrawMarker(cairo_t* cr, StartMarker marker, const ArtworkFrame& f, int brandId) {
    const RECT& c = f.cut;
    switch (marker) {
        case StartMarker::None: break;
        case StartMarker::CutBottom: {
            // Grows with the square of the zoom.
            const double s = f.z * f.p / 2;
            if (f.upright) {
                FillCorner(cr, c.left, c.bottom, s, 1, -1);
            } else {
                FillCorner(cr, c.right, c.bottom, s, -1, -1);
            }
            break;
        }
        case StartMarker::Right:
            if (f.upright) {
                FillCorner(cr, c.right, c.bottom, 15 * f.z, -1, -1);
            } else {
                FillCorner(cr, c.right, c.top, 15 * f.z, -1, 1);
            }
            break;
        // The only marker that uses brandId.
        case StartMarker::OriginCorner: DrawOriginCornerMarker(cr, f, brandId); break;
        case StartMarker::Top:
            if (f.upright) {
                FillCorner(cr, c.right, c.top, 12 * f.z, -1, 1);
            } else {
                FillCorner(cr, c.left, c.top, 12 * f.z, 1, 1);
            }
            break;
        case StartMarker::CornerTicks: DrawCornerTicks(cr, f); break;
    }
}

const CQZ_String kEmpty;

}  // namespace

// One artwork on the standard mat: its colours (RGB), caption, arrow and
// marker.
struct MAT_ARTWORK_LOOK {
    // The looks below are filled in by position, in exactly this order. As all eight are plain
    // integers, swapping two of them still compiles and only shows as wrong colours.
    std::uint32_t mat, gridMinor, gridMajor, ticks, caption, numbers, arrow, marker;
    FeedArrow arrowShape;
    StartMarker markerShape;
    // Any text set here takes precedence over the caption passed to DrawArtworkOnStandardMat. Only
    // the pointer is kept, so it must refer to text that outlives the drawing, such as a literal.
    const char16_t* captionText;  // null: the caption handed to the artwork
    // Looks that list only the eleven members above get the paper colour.
    std::uint32_t background = kPaper;
};

namespace {

using Look = MAT_ARTWORK_LOOK;
constexpr std::uint32_t kBlue = RGB(195, 218, 234), kBlueDark = RGB(114, 162, 197);
constexpr std::uint32_t kSea = RGB(22, 153, 211), kSeaDark = RGB(18, 113, 155);
constexpr std::uint32_t kLilac = RGB(207, 207, 219), kPlum = RGB(109, 95, 118);
constexpr std::uint32_t kMaroon = RGB(120, 0, 0), kCoal = RGB(30, 30, 30);
constexpr std::uint32_t kGrey = RGB(120, 120, 120), kSky = RGB(122, 193, 248);
constexpr std::uint32_t kSlate = RGB(100, 100, 100), kCyan = RGB(153, 207, 219);

constexpr Look kDefaultLook{kBlue,      kBlue,     kBlueDark,         kBlue,
                            kBlueDark,  kBlueDark, kBlueDark,         kBlueDark,
                            FeedArrow::Standard,   StartMarker::CutBottom, u""};
// For mats that share the blue grid, lettering, arrow and marker and differ only in mat colour and
// caption.
constexpr Look SeaLook(std::uint32_t mat, const char16_t* caption) {
    return Look{mat,      kSea,     kSeaDark,           kSea, kSeaDark, kSeaDark, kSeaDark,
                kSeaDark, FeedArrow::Standard, StartMarker::CutBottom, caption};
}
// For mats that differ in nothing but the caption.
constexpr Look SkyLook(const char16_t* caption) {
    return Look{kSky,  kLilac, kPlum, kBlack, kBlack, kBlack, kCoal, kBlack, FeedArrow::Standard,
                StartMarker::Right, caption};
}
// Also the base that DrawBrandedMat copies, so a colour changed here changes those mats as well.
constexpr Look kDovrinLook{kSlate, kGrey,  kBlack, kCoal, kCoal, kBlack, kCoal, kBlack,
                           FeedArrow::Standard, StartMarker::Right, u"Dovrin"};

}  // namespace

// The common path of the artworks that use the standard mat: fill in a style from the look, let
// DrawStandardMat paint it, place the arrow and marker by the rectangles it leaves in the style,
// then let FinishArtwork close the drawing. The arrow and marker come after the mat so that they
// lie on top.
void CQZ_MivoControlMatUI::DrawArtworkOnStandardMat(DRAW_SURFACE* surface, const MAT_ARTWORK_LOOK& look,
                                                    const CQZ_String* caption) {
    // Returns before any state has been saved, so FinishArtwork must not run and the rulers are
    // not redrawn either.
    if (surface == nullptr || surface->context == nullptr) return;
    MAT_ARTWORK_STYLE style;
    style.caption.Assign(u"");
    // The look's own text wins; the caller's caption counts only when the look has none.
    if (look.captionText != nullptr) {
        style.caption.Assign(look.captionText);
    } else if (caption != nullptr) {
        style.caption.AssignString(*caption);
    }
    style.backgroundColor = look.background;
    style.matColor = look.mat;
    style.cutAreaColor = kWhite;
    style.gridMinorColor = look.gridMinor;
    style.gridMajorColor = look.gridMajor;
    style.tickColor = look.ticks;
    style.captionColor = look.caption;
    style.numberColor = look.numbers;
    // Previews are drawn undecorated, which also drops the StandardWhenDecorated arrow below.
    style.decorated = !previewMode;
    // Leaves one saved cairo state open, counted in saveDepth, which FinishArtwork closes. Until
    // then the arrow and marker are drawn in the mat's coordinates.
    DrawStandardMat(style, surface);

    cairo_t* cr = surface->context;
    const PROJECT_DOCUMENT* document = CurrentDocument();
    // Must follow DrawStandardMat: matBodyRect and cutAreaRect are not set in this method, and the
    // style is where they are read from.
    const ArtworkFrame frame{style.matBodyRect, style.cutAreaRect, zoom, kPixelsPerInch * zoom,
                             borderX, borderY,
                             document != nullptr && document->orientation == MAT_VERTICAL};
    // Without a document the brand is 0, so the special cases for brands 35 and 36 do not apply.
    const int brandId = document != nullptr ? document->toolData.matBrandId : 0;
    cairo_set_line_width(cr, 1.0);
    SetDrawSurfaceColor(surface, look.arrow);
    switch (look.arrowShape) {
        case FeedArrow::None: break;
        case FeedArrow::Standard: DrawStandardArrow(cr, frame); break;
        case FeedArrow::StandardWhenDecorated:
            // Left out in previews and for brand 35.
            if (style.decorated && brandId != 35) DrawStandardArrow(cr, frame);
            break;
        case FeedArrow::TwoSmall: DrawTwoSmallArrows(cr, frame); break;
        case FeedArrow::Block: DrawBlockArrow(cr, frame); break;
        case FeedArrow::Narrow: DrawNarrowArrow(cr, frame); break;
    }
    // The arrow and marker share the surface's current colour, so it is set again between the two.
    SetDrawSurfaceColor(surface, look.marker);
    DrawMarker(cr, look.markerShape, frame, brandId);
    FinishArtwork(surface);
}

// Restores the state the mat drawing left saved; the decorations and the
// rulers follow every artwork.
void CQZ_MivoControlMatUI::FinishArtwork(DRAW_SURFACE* surface) {
    // The restore and the count below must stay in step: each cairo_save raised saveDepth by one.
    // A restore without a matching save would put the cairo context into an error state.
    cairo_restore(surface->context);
    --surface->saveDepth;
    // Drawn after the restore, so the scroll offset and other settings of the mat drawing no
    // longer apply to the decorations.
    DrawPageDecorations(surface);
    RenderRulers();
}

void CQZ_MivoControlMatUI::DrawDefaultMat(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, kDefaultLook, nullptr);
}

void CQZ_MivoControlMatUI::DrawMatYeska(DRAW_SURFACE* surface) {
    // A copy, because the shared default look is constant; only the caption differs.
    MAT_ARTWORK_LOOK look = kDefaultLook;
    look.captionText = u"Yeska";
    DrawArtworkOnStandardMat(surface, look, nullptr);
}

void CQZ_MivoControlMatUI::DrawMatKoala(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, SeaLook(RGB(191, 211, 221), u"KOALA"), nullptr);
}

void CQZ_MivoControlMatUI::DrawMatMyDigiDi(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, SeaLook(RGB(240, 240, 240), u"MyDigiDi"), nullptr);
}

void CQZ_MivoControlMatUI::DrawMatVarnow(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, SeaLook(RGB(191, 211, 221), u"Varnow"), nullptr);
}

void CQZ_MivoControlMatUI::DrawMatBlackCat(DRAW_SURFACE* surface) {
    constexpr std::uint32_t kRust = RGB(179, 51, 16);
    // Rust colours the caption and arrow, maroon the ticks, numbers and marker.
    DrawArtworkOnStandardMat(surface,
                             MAT_ARTWORK_LOOK{RGB(232, 71, 16), kLilac, kPlum, kMaroon, kRust, kMaroon,
                                         kRust, kMaroon, FeedArrow::Standard, StartMarker::Right,
                                         u"Black Cat"},
                             nullptr);
}

void CQZ_MivoControlMatUI::DrawMatGazelle(DRAW_SURFACE* surface) {
    // The caption and arrow are white to stand out on the mat colour, while the major grid lines,
    // ticks, numbers and marker are maroon.
    DrawArtworkOnStandardMat(surface,
                             MAT_ARTWORK_LOOK{RGB(205, 66, 97), RGB(185, 155, 163), kMaroon, kMaroon,
                                         kWhite, kMaroon, kWhite, kMaroon, FeedArrow::Standard,
                                         StartMarker::Right, u"Gazelle"},
                             nullptr);
}

void CQZ_MivoControlMatUI::DrawMatSilverBullet(DRAW_SURFACE* surface) {
    // Spelled out instead of using SkyLook because both the mat colour and the arrow colour differ
    // from it.
    DrawArtworkOnStandardMat(surface,
                             MAT_ARTWORK_LOOK{RGB(27, 148, 198), kLilac, kPlum, kBlack, kBlack, kBlack,
                                         kBlack, kBlack, FeedArrow::Standard, StartMarker::Right,
                                         u"Silver Bullet"},
                             nullptr);
}

void CQZ_MivoControlMatUI::DrawMatPexaICraft(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, SkyLook(u"PEXA i-Craft"), nullptr);
}

void CQZ_MivoControlMatUI::DrawMatBrother(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, SkyLook(u"Brother"), nullptr);
}

void CQZ_MivoControlMatUI::DrawMatCricut(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, SkyLook(u"Cricut"), nullptr);
}

void CQZ_MivoControlMatUI::DrawMatDovrin(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface, kDovrinLook, nullptr);
}

void CQZ_MivoControlMatUI::DrawBrandedMat(DRAW_SURFACE* surface, const CQZ_String* caption) {
    MAT_ARTWORK_LOOK look = kDovrinLook;
    // Clears the copied text, since otherwise it would win over the caption passed in.
    look.captionText = nullptr;
    look.arrowShape = FeedArrow::StandardWhenDecorated;
    // The marker's corner is looked up from the primary cutter at each drawing, so the same brand
    // can show it in different places.
    look.markerShape = StartMarker::OriginCorner;
    DrawArtworkOnStandardMat(surface, look, caption != nullptr ? caption : &kEmpty);
}

void CQZ_MivoControlMatUI::DrawMatPazzles(DRAW_SURFACE* surface, const CQZ_String* caption) {
    // The last value, a null caption text, lets the caller's caption through.
    DrawArtworkOnStandardMat(surface,
                             MAT_ARTWORK_LOOK{RGB(230, 230, 230), kCyan, kBlueDark, kCyan, kCyan, kCyan,
                                         kCyan, kCyan, FeedArrow::TwoSmall, StartMarker::Top,
                                         nullptr},
                             caption);
}

void CQZ_MivoControlMatUI::DrawMatCraftRobo(DRAW_SURFACE* surface) {
    DrawArtworkOnStandardMat(surface,
                             MAT_ARTWORK_LOOK{kBlue, kGrey, kBlack, kGrey, kBlack, kBlack, kBlack,
                                         kBlack, FeedArrow::Block, StartMarker::CornerTicks,
                                         u"CraftROBO"},
                             nullptr);
}

void CQZ_MivoControlMatUI::DrawMatSilhouette(DRAW_SURFACE* surface) {
    // The caption names the primary cutter's model.
    const char16_t* caption = u"Silhouette";
    // With no primary cutter the plain brand name set above stays.
    if (const CQZ_CutterRecord* cutter = GetPrimaryCutter()) {
        const int model = cutter->GetModelIndex();
        switch (cutter->GetDeviceKind()) {
            // The only kind for which the model index matters; an index other than 0, 1 or 2 falls
            // back to the plain brand name.
            case 97:
                caption = model == 0   ? u"Silhouette SD"
                          : model == 1 ? u"Silhouette CAMEO"
                          : model == 2 ? u"Silhouette Portrait"
                                       : u"Silhouette";
                break;
            case 98: caption = u"Silhouette CAMEO 3"; break;
            case 99: caption = u"Silhouette CAMEO 4"; break;
            case 100: caption = u"Silhouette Curio"; break;
            default: caption = u""; break;
        }
    }
    constexpr std::uint32_t kIron = RGB(80, 80, 80);
    DrawArtworkOnStandardMat(surface,
                             MAT_ARTWORK_LOOK{RGB(220, 220, 220), kGrey, kBlack, kIron, kIron, kIron,
                                         kIron, kIron, FeedArrow::Block, StartMarker::CornerTicks,
                                         caption},
                             nullptr);
}

// The caption parameter is unnamed because it is ignored; the look brings its own text.
void CQZ_MivoControlMatUI::DrawMatSkyCut(DRAW_SURFACE* surface, const CQZ_String*) {
    MAT_ARTWORK_LOOK look{RGB(84, 196, 207), kLilac, kPlum, kWhite, kWhite, kWhite, kWhite, kWhite,
                     FeedArrow::Narrow, StartMarker::None, u""};
    // Replaces the default paper colour around the mat.
    look.background = RGB(234, 234, 234);
    DrawArtworkOnStandardMat(surface, look, nullptr);
}

// Does by hand what DrawStandardMat does for the others, because the rounder corners and cake
// circles are its own. It therefore has to open the saved state itself before it can end with
// FinishArtwork.
void CQZ_MivoControlMatUI::DrawMatLunett(DRAW_SURFACE* surface, std::int32_t variant) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr) return;
    constexpr std::uint32_t kInk = RGB(64, 104, 163);
    const double z = zoom, p = kPixelsPerInch * zoom;
    // Comes before the scroll offset is applied, so the paper is laid down in the surface's own
    // coordinates.
    FillDrawSurface(surface, kPaper);
    cairo_save(cr);
    // Counts the save above, which FinishArtwork undoes together with this count.
    ++surface->saveDepth;
    // From here to FinishArtwork all coordinates are those of the unscrolled page.
    cairo_translate(cr, -scrollX, -scrollY);
    // The mat rectangle is moved by the margins, not shrunk: both left and right gain marginLeft,
    // and both top and bottom gain marginTop.
    const RECT b{matRect.left + marginLeft, matRect.top + marginTop, matRect.right + marginLeft,
                 matRect.bottom + marginTop};
    // One pixel larger all round; drawn first in black, it shows as a rim around the mat.
    const RECT grown{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
    // The outline shows also in previews.
    DrawSurfaceRoundRect(surface, grown, 45, kBlack);
    DrawSurfaceRoundRect(surface, b, 45, RGB(158, 188, 231));
    const RECT c{b.left + borderX + edgeX, b.top + borderY + edgeY, b.right - borderX - edgeX,
                 b.bottom - borderY - edgeY};
    FillDrawSurfaceRect(surface, c, RGB(242, 244, 241));
    const CQZ_String caption =
        CQZ_String::InitFromWide(variant == 2 ? u"Brevik Lunett 2" : u"Brevik Lunett");
    DrawMatCaptions(caption, RECT{grown.left + 15, grown.top + 4, grown.right - 15, grown.bottom - 4},
                    kInk, surface);
    constexpr std::uint32_t kLight = RGB(225, 225, 225), kMid = RGB(164, 164, 164);
    DrawGrid(c, kLight, kMid, surface);
    DrawCakeCircles(c, kLight, kMid, surface);
    DrawReachableArea(c, kMid, surface);
    // As high as the cut area but wider by edgeX on both sides, so it takes in the left and right
    // edge bands. edgeRectY is the reverse and takes in the top and bottom bands.
    const RECT edgeRectX{b.left + borderX, b.top + borderY + edgeY, b.right - borderX,
                         b.bottom - borderY - edgeY};
    const RECT edgeRectY{b.left + borderX + edgeX, b.top + borderY, b.right - borderX - edgeX,
                         b.bottom - borderY};
    DrawEdgeTicks(edgeRectX, edgeRectY, kInk, p, surface);
    DrawEdgeNumbers(edgeRectX, edgeRectY, kBlack, p, surface);

    const PROJECT_DOCUMENT* document = CurrentDocument();
    // The same rule as in ArtworkFrame: without a document the mat counts as sideways.
    const bool upright = document != nullptr && document->orientation == MAT_VERTICAL;
    SetDrawSurfaceColor(surface, kInk);
    if (upright) {
        const int w = (b.right - b.left) / 3;
        const double y = borderX / 2 + b.top + 4 * z;
        // x is the left end of a base one inch (96 * z) long. A body from 0 to 900 at zoom 1 gives
        // bases starting at 260 and 560, with tips at 308 and 608.
        for (double x : {b.left + w - 40 * z, b.right - w - 40 * z}) {
            Polygon(cr, {{x, y}, {x + p / 2, y - 16 * z}, {x + p, y}});
        }
    } else {
        const int h = (b.bottom - b.top) / 3;
        const double x = borderX / 2 + b.left + 6 * z;
        // y is the lower end of a base 80 * z long, so adding 40 * z centres each arrow on a third
        // of the height.
        for (double y : {b.top + h + 40 * z, b.bottom - h + 40 * z}) {
            Polygon(cr, {{x, y}, {x - 16 * z, y - 40 * z}, {x, y - 80 * z}});
        }
    }
    // Paints both arrows and empties the path before FillCorner adds the marker's triangle.
    cairo_fill(cr);
    if (upright) {
        FillCorner(cr, c.left, c.top, 25 * z, 1, 1);
    } else {
        FillCorner(cr, c.left, c.bottom, 25 * z, 1, -1);
    }
    // c is in page coordinates, so the shade has to be drawn before FinishArtwork removes the
    // scroll offset.
    DrawCutAreaShade(c, surface);
    FinishArtwork(surface);
}
