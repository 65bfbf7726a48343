// The mat background: the choice of the brand artwork by the document's
// matBrandId, the standard mat that the artworks are built on, the dashed
// rectangle the primary cutter reaches, and the page's decoration objects.
#include <cairo.h>

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"

using platform::RECT;

namespace {

// Multiplied by zoom this gives the pixels of one inch on the view: 96 at zoom 1, 48 at zoom 0.5.
constexpr double kPixelsPerInch = 96.0;
// A dark grey that fills the whole surface while no document is open; with three equal channels
// the byte order of the colour plays no part.
constexpr std::uint32_t kNoDocumentColor = platform::RGB(30, 30, 30);

// How an id draws its mat.
enum class MatArtwork {
    // Must stay the first enumerator: its value 0 is what a table row left without an initialiser
    // gets, so such a row falls back to the default mat. Ids outside the table get it too.
    Default,
    Branded,     // DrawBrandedMat with the caption of the table
    CutterName,  // DrawBrandedMat with the selected cutter's name
    BlackCat,
    Brother,
    Cricut,
    CraftRobo,
    Yeska,
    Varnow,
    Gazelle,
    PexaICraft,
    Koala,
    MyDigiDi,
    Pazzles,
    Silhouette,
    Lunett1,
    Lunett2,
    SilverBullet,
    SkyCut,
    Dovrin,
};

// One row of the table. The caption is handed on only for Branded, Pazzles and SkyCut; the other
// artworks never see it, so their rows leave it null.
struct BrandEntry {
    MatArtwork artwork;
    const char16_t* caption;
};

// The ids without a brand of their own show this caption on the generic mat.
constexpr const char16_t* kGenericCaption = u"Vinyl Cutter";
// Sizes the table and bounds the lookup in DrawMatBackground, so a new id needs both a new last
// row and a higher number here. Raising the number alone compiles and gives the new id the default
// mat; adding the row alone does not compile.
constexpr int kLastBrandId = 106;

// Indexed by brand id, 0 to kLastBrandId.
constexpr BrandEntry kBrands[kLastBrandId + 1] = {
    {MatArtwork::Default, nullptr},                          // 0
    {MatArtwork::Branded, kGenericCaption},                  // 1
    {MatArtwork::Branded, u"ANAgraph Express"},              // 2
    {MatArtwork::Branded, u"APD"},                           // 3
    {MatArtwork::Branded, u"ArtSign"},                       // 4
    {MatArtwork::Branded, u"Arthur"},                        // 5
    {MatArtwork::Branded, u"ASC365"},                        // 6
    {MatArtwork::Branded, u"Bascocut"},                      // 7
    {MatArtwork::Branded, u"BDF"},                           // 8
    {MatArtwork::BlackCat, nullptr},                         // 9
    {MatArtwork::Branded, u"Blacksail"},                     // 10
    {MatArtwork::Branded, kGenericCaption},                  // 11
    {MatArtwork::Brother, nullptr},                          // 12
    {MatArtwork::Branded, u"Calortrans"},                    // 13
    {MatArtwork::Branded, u"Copam"},                         // 14
    {MatArtwork::Branded, u"Cotek"},                         // 15
    {MatArtwork::Branded, u"CutOK"},                         // 16
    {MatArtwork::Default, nullptr},                          // 17
    {MatArtwork::Cricut, nullptr},                           // 18
    {MatArtwork::CraftRobo, nullptr},                        // 19
    {MatArtwork::Branded, u"Croc-Cut"},                      // 20
    {MatArtwork::Branded, u"CUYI"},                          // 21
    {MatArtwork::Branded, u"DGI"},                           // 22
    {MatArtwork::Branded, u"Dika"},                          // 23
    {MatArtwork::Branded, u"Dragon"},                        // 24
    {MatArtwork::Branded, u"EasySign"},                      // 25
    {MatArtwork::Yeska, nullptr},                            // 26
    {MatArtwork::Branded, kGenericCaption},                  // 27
    {MatArtwork::Branded, u"FlyCut"},                        // 28
    {MatArtwork::Branded, u"Focusbinding"},                  // 29
    {MatArtwork::Varnow, nullptr},                           // 30
    {MatArtwork::Branded, u"Galaxy"},                        // 31
    {MatArtwork::Gazelle, nullptr},                          // 32
    {MatArtwork::CutterName, nullptr},                       // 33
    {MatArtwork::Branded, u"Graphtec/CraftROBO"},            // 34
    {MatArtwork::Branded, u"PEXA"},                          // 35
    {MatArtwork::Branded, u"PEXA Laser"},                    // 36
    {MatArtwork::PexaICraft, nullptr},                       // 37
    {MatArtwork::Branded, u"PEXA RXII"},                     // 38
    {MatArtwork::Branded, u"PEXA RXII-CR"},                  // 39
    {MatArtwork::Branded, u"Gerber"},                        // 40
    {MatArtwork::Branded, u"Gercutter"},                     // 41
    {MatArtwork::Branded, u"Goldcut"},                       // 42
    {MatArtwork::Branded, u"Gota de Tinta"},                 // 43
    {MatArtwork::Branded, u"HefeiKaxing"},                   // 44
    {MatArtwork::Branded, u"Helo"},                          // 45
    {MatArtwork::Branded, u"HighLight"},                     // 46
    {MatArtwork::Branded, u"Ravelo"},                        // 47
    {MatArtwork::Branded, u"Ioline"},                        // 48
    {MatArtwork::Branded, u"Janome"},                        // 49
    {MatArtwork::Branded, u"Jinka"},                         // 50
    {MatArtwork::Branded, u"KASA"},                          // 51
    {MatArtwork::Branded, u"Katana"},                        // 52
    {MatArtwork::Branded, u"KingCut"},                       // 53
    {MatArtwork::Branded, u"KNK"},                           // 54
    {MatArtwork::Koala, nullptr},                            // 55
    {MatArtwork::Branded, u"LIYU"},                          // 56
    {MatArtwork::Branded, u"Marsh"},                         // 57
    {MatArtwork::Default, nullptr},                          // 58
    {MatArtwork::Branded, u"MOMO"},                          // 59
    {MatArtwork::Branded, u"Moriah"},                        // 60
    {MatArtwork::Branded, u"MUSE"},                          // 61
    {MatArtwork::Branded, u"Mutoh"},                         // 62
    {MatArtwork::Branded, u"MyCut"},                         // 63
    {MatArtwork::MyDigiDi, nullptr},                         // 64
    {MatArtwork::Branded, u"OmniSign Plus"},                 // 65
    {MatArtwork::Pazzles, u"Pazzles"},                       // 66
    {MatArtwork::Pazzles, u"Pazzles Vue"},                   // 67
    {MatArtwork::Branded, u"Creation PCut"},                 // 68
    {MatArtwork::Branded, u"PixMax"},                        // 69
    {MatArtwork::Branded, u"Polaris"},                       // 70
    {MatArtwork::Branded, u"PowerCut"},                      // 71
    {MatArtwork::Branded, kGenericCaption},                  // 72
    {MatArtwork::Branded, u""},                              // 73
    {MatArtwork::Branded, u"ProCut Creation"},               // 74
    {MatArtwork::Branded, u"Rabbit"},                        // 75
    {MatArtwork::Branded, u"Ramtin"},                        // 76
    {MatArtwork::Branded, u"Redsail"},                       // 77
    {MatArtwork::Branded, u"Refine"},                        // 78
    {MatArtwork::Branded, u"Rheinstern"},                    // 79
    {MatArtwork::Branded, u"ROHS"},                          // 80
    {MatArtwork::Branded, u"Roland"},                        // 81
    {MatArtwork::Branded, u"Saga"},                          // 82
    {MatArtwork::Branded, u"Secabo"},                        // 83
    {MatArtwork::Branded, u"SignKey"},                       // 84
    {MatArtwork::Branded, u"SignMax"},                       // 85
    {MatArtwork::Branded, u"SignWarehouse"},                 // 86
    {MatArtwork::Silhouette, nullptr},                       // 87
    {MatArtwork::Silhouette, nullptr},                       // 88
    {MatArtwork::Silhouette, nullptr},                       // 89
    {MatArtwork::Silhouette, nullptr},                       // 90
    {MatArtwork::Lunett1, nullptr},                          // 91
    {MatArtwork::Lunett2, nullptr},                          // 92
    {MatArtwork::SilverBullet, nullptr},                     // 93
    {MatArtwork::SkyCut, u"SkyCut"},                         // 94
    {MatArtwork::Branded, u"SSK"},                           // 95
    {MatArtwork::Branded, u"STM Robotics"},                  // 96
    {MatArtwork::Branded, u"Summa"},                         // 97
    {MatArtwork::Branded, kGenericCaption},                  // 98
    {MatArtwork::Branded, u"UKCutter"},                      // 99
    {MatArtwork::Dovrin, nullptr},                           // 100
    {MatArtwork::Branded, u"VEVOR"},                         // 101
    {MatArtwork::Branded, u"VicSign"},                       // 102
    {MatArtwork::Branded, u"VinylExpress"},                  // 103
    {MatArtwork::Branded, u"VinylExpress Panther"},          // 104
    {MatArtwork::Branded, u"VinylExpress Rogue"},            // 105
    {MatArtwork::Branded, u"Vinyl Systems"},                 // 106
};

// Moves each side inwards by dx or dy; negative amounts grow the rectangle. {10, 10, 110, 60} with
// -1, -1 becomes {9, 9, 111, 61}. Nothing stops the sides from crossing when the amounts exceed
// half the size.
RECT Inset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

}  // namespace

// Paints the artwork picked by the document's brand id over the whole surface, then the print
// margins on top. A missing surface or context, or held surfaces, end it before anything is drawn,
// and without a document there is only the plain fill.
void CQZ_MivoControlMatUI::DrawMatBackground(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return;
    // Held surfaces are one-pixel stand-ins that the first paint makes again
    // and draws whole: the start-up's layout resized and scrolled the mat
    // some ten times before that paint, drawing the artwork each time.
    if (surfacesHeld) return;
    PROJECT_DOCUMENT* document = CurrentDocument();
    if (document == nullptr) {
        FillDrawSurface(surface, kNoDocumentColor);
        return;
    }
    // The id comes from the document and is not bound to the table, so it is checked before use as
    // an index.
    const int id = document->toolData.matBrandId;
    // Both ends are tested because the id is signed: -1 and 107 take the default mat, 0 and 106
    // are the first and last rows read. The row is copied, which is cheap as it holds an
    // enumerator and a pointer to a literal.
    const BrandEntry brand =
        id >= 0 && id <= kLastBrandId ? kBrands[id] : BrandEntry{MatArtwork::Default, nullptr};
    // A brand text lives only for the drawing.
    const CQZ_String caption = CQZ_String::InitFromWide(brand.caption);
    // The switch has no default case, so a compiler that warns about unhandled enumerators points
    // here when an artwork is added. An enumerator without a case would draw no background at all.
    switch (brand.artwork) {
        case MatArtwork::Default: DrawDefaultMat(surface); break;
        case MatArtwork::Branded: DrawBrandedMat(surface, &caption); break;
        // Passes the member holding the cutter's name instead of the local caption, so the text
        // follows the selected cutter and not the table.
        case MatArtwork::CutterName: DrawBrandedMat(surface, &cutterName); break;
        case MatArtwork::BlackCat: DrawMatBlackCat(surface); break;
        case MatArtwork::Brother: DrawMatBrother(surface); break;
        case MatArtwork::Cricut: DrawMatCricut(surface); break;
        case MatArtwork::CraftRobo: DrawMatCraftRobo(surface); break;
        case MatArtwork::Yeska: DrawMatYeska(surface); break;
        case MatArtwork::Varnow: DrawMatVarnow(surface); break;
        case MatArtwork::Gazelle: DrawMatGazelle(surface); break;
        case MatArtwork::PexaICraft: DrawMatPexaICraft(surface); break;
        case MatArtwork::Koala: DrawMatKoala(surface); break;
        case MatArtwork::MyDigiDi: DrawMatMyDigiDi(surface); break;
        // Two ids share this artwork and differ only in the caption: 66 shows "Pazzles" and 67
        // "Pazzles Vue".
        case MatArtwork::Pazzles: DrawMatPazzles(surface, &caption); break;
        case MatArtwork::Silhouette: DrawMatSilhouette(surface); break;
        // Both Lunett artworks share one method; the number tells it which of the two to draw.
        case MatArtwork::Lunett1: DrawMatLunett(surface, 1); break;
        case MatArtwork::Lunett2: DrawMatLunett(surface, 2); break;
        case MatArtwork::SilverBullet: DrawMatSilverBullet(surface); break;
        case MatArtwork::SkyCut: DrawMatSkyCut(surface, &caption); break;
        case MatArtwork::Dovrin: DrawMatDovrin(surface); break;
    }
    // The margins come after the artwork, which would otherwise paint over them. Previews leave
    // them out whatever the preference says.
    if (!previewMode && CQZ_Preferences::Global().doc_show_print_margins) {
        cairo_save(surface->context);
        // saveDepth counts the open cairo_save calls of the surface, so it has to move with every
        // save and restore; a change to one without the other leaves the count wrong for later
        // drawing.
        ++surface->saveDepth;
        // Applied inside the save, so that the transform ends with the margins and does not add up
        // with that of the next drawing.
        ApplyViewTransform(surface);
        DrawPrintMargins(surface, nullptr);
        cairo_restore(surface->context);
        --surface->saveDepth;
    }
}

// Draws from back to front: background, mat, cut area, captions, grid, circles, reachable area,
// ticks and numbers. The style is read for colours and caption and written with the rectangles. On
// return one cairo_save is still open with the scroll translation in force and saveDepth one
// higher, which the calling artwork has to pair with a restore. With no context it returns early,
// leaving nothing saved and the rectangles untouched.
void CQZ_MivoControlMatUI::DrawStandardMat(MAT_ARTWORK_STYLE& style, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr) return;
    const double p = kPixelsPerInch * zoom;
    // Fills before the translation is set, so the background covers the surface whatever the
    // scroll position.
    FillDrawSurface(surface, style.backgroundColor);
    cairo_save(cr);
    ++surface->saveDepth;
    // From here on coordinates are those of the unscrolled mat, and cairo takes the scroll off.
    // The rectangles stored in the style therefore must not have the scroll subtracted again while
    // this translation holds.
    cairo_translate(cr, -scrollX, -scrollY);

    // The body is the mat's extent in pixels plus a border and an edge band on both sides. At zoom
    // 1 with an extent of 12 inches, a border of 10 and an edge of 20 it is 1152 + 20 + 40 = 1212
    // pixels wide, and the insets below bring it back to 1152 for the cut area.
    const RECT body{
        matRect.left + marginLeft, matRect.top + marginTop,
        marginLeft + static_cast<int>(p * matExtentX + matRect.left + 2 * borderX + 2 * edgeX),
        marginTop + static_cast<int>(p * matExtentY + matRect.top + 2 * borderY + 2 * edgeY)};
    style.matBodyRect = body;
    // One pixel larger on every side: drawn in black under the mat, it leaves a one-pixel outline
    // once the mat covers its middle.
    const RECT grown = Inset(body, -1, -1);
    if (style.decorated) {
        DrawSurfaceRoundRect(surface, grown, 10, 0);
        DrawSurfaceRoundRect(surface, body, 10, style.matColor);
    }
    PAGE_DATA* page = CurrentPage();
    if (CQZ_Preferences::Global().use_mat_bg_color && page != nullptr) {
        // Written into the style and not a local, so the artwork also finds the page colour there
        // after the call.
        style.cutAreaColor = page->color.ToColorRef();
    }
    const RECT cutArea = Inset(body, borderX + edgeX, borderY + edgeY);
    FillDrawSurfaceRect(surface, cutArea, style.cutAreaColor);
    // Only the border is taken off at the left and right, so this rectangle reaches edgeX past the
    // cut area on both sides, while its top and bottom match the cut area. edgeRectY does the same
    // the other way round.
    style.edgeRectX = Inset(body, borderX, borderY + edgeY);
    style.edgeRectY = Inset(body, borderX + edgeX, borderY);
    if (style.decorated) DrawMatCaptions(style.caption, grown, style.captionColor, surface);
    // Takes the sides of each edge rectangle that touch the cut area, which gives the same box as
    // cutArea above.
    style.cutAreaRect = RECT{style.edgeRectY.left, style.edgeRectX.top, style.edgeRectY.right,
                             style.edgeRectX.bottom};
    DrawGrid(style.cutAreaRect, style.gridMinorColor, style.gridMajorColor, surface);
    DrawCakeCircles(style.cutAreaRect, style.gridMinorColor, style.gridMajorColor, surface);
    DrawReachableArea(style.cutAreaRect, style.gridMajorColor, surface);
    // The grid, circles and reachable area above are drawn in previews too; only ticks and numbers
    // depend on the flag here.
    if (style.decorated) {
        DrawEdgeTicks(style.edgeRectX, style.edgeRectY, style.tickColor, p, surface);
        DrawEdgeNumbers(style.edgeRectX, style.edgeRectY, style.numberColor, p, surface);
    }
    // The state stays saved for the artwork's arrow and marker.
}

// Outlines the document's cut limits, given in inches from the corner of the cut area c. The
// surface must not be null, as it is read before the checks; DrawStandardMat has tested it by
// then.
void CQZ_MivoControlMatUI::DrawReachableArea(const RECT& c, std::uint32_t color,
                                             DRAW_SURFACE* surface) {
    const PROJECT_DOCUMENT* document = CurrentDocument();
    cairo_t* cr = surface->context;
    if (document == nullptr || cr == nullptr) return;
    const double p = kPixelsPerInch * zoom;
    // The limits run along the mat's width; a mat shown upright turns them.
    const double left = document->cutAreaLeft, right = document->cutAreaRight;
    const double top = document->cutAreaTop, bottom = document->cutAreaBottom;
    // With landscape off, top and bottom become the horizontal limits and left and right the
    // vertical ones. Limits of left 1, right 11, top 0.5 and bottom 23.5 at 96 pixels per inch
    // then span x from 48 to 2256 and y from 96 to 1056, counted from the corner of c.
    const double a = landscape ? left : top, b = landscape ? right : bottom;
    const double c1 = landscape ? top : left, d = landscape ? bottom : right;
    const int x1 = static_cast<int>(a * p + c.left), x2 = static_cast<int>(b * p + c.left);
    const int y1 = static_cast<int>(c1 * p + c.top), y2 = static_cast<int>(d * p + c.top);
    // The four sides in order round the box, each as start x, start y, end x, end y.
    const int sides[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    const double dash[2] = {2.0, 2.0};
    SetDrawSurfaceColor(surface, color);
    cairo_set_line_width(cr, 1.0);
    // Every side starts a dash of its own.
    for (const auto& side : sides) {
        cairo_set_dash(cr, dash, 2, 0.0);
        cairo_move_to(cr, side[0], side[1]);
        cairo_line_to(cr, side[2], side[3]);
        cairo_stroke(cr);
    }
    // Turns dashing off again. This method saves no cairo state, so the edge ticks drawn next on
    // the same context would otherwise come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// Renders the page's decoration objects through the view transform. They stay owned by the page;
// empty slots are passed over.
void CQZ_MivoControlMatUI::DrawPageDecorations(DRAW_SURFACE* surface) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || surface == nullptr || surface->context == nullptr) return;
    // Runs from the last slot to the first, so slot 0 is painted last and lies on top where
    // decorations overlap.
    for (int i = PAGE_DATA::kDecorationCount - 1; i >= 0; --i) {
        CQZ_MivoObject* decoration = page->decorations[i].get();
        if (decoration == nullptr) continue;
        // Each decoration gets a saved state of its own, so the transform is not applied on top of
        // the previous one and graphics state set while rendering does not reach the next.
        cairo_save(surface->context);
        ++surface->saveDepth;
        ApplyViewTransform(surface);
        decoration->Render(surface, RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN, nullptr,
                           nullptr);
        cairo_restore(surface->context);
        --surface->saveDepth;
    }
}
