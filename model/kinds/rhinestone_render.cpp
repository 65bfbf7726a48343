// Drawing a rhinestone object: its stone paths and a tinted stone picture on
// each stone.
#include <algorithm>
#include <cmath>

#include "model/kinds/rhinestone.h"
#include "model/object/color_values.h"
#include "model/render/attached_cut_view.h"
#include "model/render/cairo_outline.h"
#include "model/render/render_flags.h"
#include "model/services/model_services.h"
#include "model/services/stone_library.h"
#include "ui/draw/draw_surface.h"

namespace {

// Draws the stones as one combined cairo path, then sets a picture on each of them.
// RenewStonePictures clones the library's stone for both picture slots, and SetStonePicture tints
// the first clone and fits it to the first stone. The resulting offset is kept, and
// DrawStonePictures uses it to move one shared picture from stone to stone, rendering it at each
// stop. Stones must therefore exist before the pictures are renewed. Pictures are measured in
// inches and stone paths in internal units, 96 to the inch.
constexpr double kUnits = 96.0;
// Fill colours whose channels are all above this count as white under the
// grey stroke, which then draws the stones' edges black.
constexpr int kNearWhiteChannel = 204;
// What the stone pictures are drawn with: their fills and their children.
constexpr RENDER_FLAGS kStonePictureFlags = RENDER_FILL | RENDER_CHILDREN;

int Channel8(double value) {
    // Rounds to the nearest step and caps at 255: 0.5 gives 128, and 1.2 gives 255.
    return std::min(255, static_cast<int>(value * 255.0 + 0.5));
}

bool IsNearWhite(const CQZ_Color& colour) {
    // The limit itself does not count: a channel of 0.8 becomes 204 and is not near white, while
    // 0.81 becomes 207 and is.
    return Channel8(colour.red) > kNearWhiteChannel && Channel8(colour.green) > kNearWhiteChannel &&
           Channel8(colour.blue) > kNearWhiteChannel;
}

bool IsSkippedHole(const CQZ_MivoObject& object, const BEZIER_PATH& path) {
    return (object.style == 2 || object.style == 3) && path.role == PATH_ROLE_HOLE;
}

// The first on-curve node of a path, or null.
const PATH_NODE* FirstOnCurveNode(const BEZIER_PATH& path) {
    for (const PATH_NODE* node : path.nodes) {
        if (!node->IsControl()) return node;
    }
    return nullptr;
}

}  // namespace

void CQZ_MivoObjectRhinestone::TintStonePicture(CQZ_MivoObject& picture) const {
    const int tint[3] = {Channel8(FillColor().red), Channel8(FillColor().green),
                         Channel8(FillColor().blue)};
    for (CQZ_MivoObject* part : picture.children) {
        CQZ_Color colour = part->FillColor();
        // The mix below works on red, green and blue, so a CMYK fill is converted first, in the
        // local copy only.
        if (colour.model == COLOR_MODEL_CMYK) {
            ConvertCmykToRgb(colour.cyan, colour.magenta, colour.yellow, colour.black, colour.red,
                             colour.green, colour.blue);
        }
        int channels[3] = {Channel8(colour.red), Channel8(colour.green), Channel8(colour.blue)};
        // Pure white parts keep their colour. Others take the mean in whole numbers: 101 with a
        // tint of 200 gives 150.
        if (channels[0] != 255 || channels[1] != 255 || channels[2] != 255) {
            for (int c = 0; c < 3; ++c) channels[c] = (channels[c] + tint[c]) / 2;
        }
        part->SetFillColor(
            MakeRgbColor(channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0));
    }
}

POINT_2D CQZ_MivoObjectRhinestone::SizeStonePicture(CQZ_MivoObject& picture,
                                                    bool squareStone) const {
    // The first stone stands for all of them; without one there is nothing to fit to, and the
    // picture keeps its size.
    if (stones.empty()) return POINT_2D{0.0, 0.0};
    const double g = (stones.front().x1 - stones.front().x0) / kUnits;
    const double f = (stones.front().y1 - stones.front().y0) / kUnits;
    double w = 0.0, h = 0.0;
    picture.GetSize(w, h);
    // Written as a negation so that NaN is refused too; a zero side would lead to a division by
    // zero below.
    if (!(w > 0.0) || !(h > 0.0)) return POINT_2D{0.0, 0.0};
    double newWidth = 0.0, newHeight = 0.0;
    if (squareStone) {
        // The diagonal becomes the stone's width, so the corners stay within the circle: a square
        // picture on a 0.2 inch stone gets sides of about 0.141.
        const double diagonal = std::sqrt(w * w + h * h);
        newWidth = g * w / diagonal;
        newHeight = g * h / diagonal;
    } else {
        newWidth = g;
        newHeight = g * h / w;
        // The width is fitted first, and the height takes over if it comes out too tall. A 1 by 2
        // picture on a 0.2 inch stone would be 0.4 high, so it becomes 0.1 by 0.2.
        if (newHeight > f) {
            newHeight = f;
            newWidth = f * w / h;
        }
    }
    picture.SetSize(newWidth, newHeight);
    picture.SetPosition((g - newWidth) / 2.0, f / 2.0 - newHeight / 2.0);
    // Measured from the left middle point where a stone path starts, hence half the height
    // upwards. The 0.1 by 0.2 picture gets (0.05, -0.1).
    return POINT_2D{(g - newWidth) / 2.0, -newHeight / 2.0};
}

void CQZ_MivoObjectRhinestone::SetStonePicture(CQZ_MivoObject* picture, bool squareStone,
                                               bool second) {
    std::unique_ptr<CQZ_MivoObject>& slot = second ? secondStonePicture : stonePicture;
    // Deletes the picture held before. A second picture is only stored, with no tint, size or
    // offset worked out for it.
    slot.reset(picture);
    if (picture == nullptr || second) return;
    TintStonePicture(*picture);
    stoneOffset = SizeStonePicture(*picture, squareStone);
}

void CQZ_MivoObjectRhinestone::RenewStonePictures() {
    CQZ_StoneLibraryService* library = ModelServices().stoneLibrary;
    if (settings.stone == nullptr || library == nullptr) return;
    CQZ_MivoObject* stone = library->GetStoneObject(settings.stone);
    if (stone == nullptr) return;
    const bool square = library->GetStoneName(settings.stone) == u"Stone Sq.svg";
    // Each slot needs its own clone because it owns what it holds, and the tint must not reach the
    // library's object.
    SetStonePicture(stone->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES), square);
    SetStonePicture(stone->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES), square, true);
}

bool CQZ_MivoObjectRhinestone::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                      const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    if (surface == nullptr || surface->context == nullptr ||
        (stonePicture == nullptr && secondStonePicture == nullptr) ||
        (flags & (RENDER_STROKE | RENDER_FILL | RENDER_CUT_VIEW)) == 0) {
        return true;
    }
    cairo_t* cr = surface->context;
    // A caller's colour counts only when both its flag and its pointer are set; otherwise the
    // object's own colour is used.
    const CQZ_Color fill =
        (flags & RENDER_FILL_COLOR_ARG) != 0 && fillArg != nullptr ? *fillArg : FillColor();
    CQZ_Color stroke =
        (flags & RENDER_STROKE_COLOR_ARG) != 0 && strokeArg != nullptr ? *strokeArg : StrokeColor();
    // Display opacity fades only the fill. The stroke stays opaque but is drawn at half the width.
    const bool faded = (flags & RENDER_DISPLAY_OPACITY) != 0;
    const double pathAlpha = faded ? GetDisplayOpacity() : 1.0;
    const double basePixels = faded ? 0.5 : 1.0;
    if (!faded && (flags & RENDER_GREY_STROKE) != 0 && IsNearWhite(fill)) {
        stroke = MakeRgbColor(0.0, 0.0, 0.0);
    }

    cairo_save(cr);
    ++surface->saveDepth;
    cairo_new_path(cr);
    for (const BEZIER_PATH* path : outline.paths) {
        // The middle test also does the work of adding the path's nodes, so the order matters:
        // holes are refused before it, and closing comes after it.
        if (!IsSkippedHole(*this, *path) && AddDrawnNodesToCairo(cr, *path) && path->closed) {
            cairo_close_path(cr);
        }
    }
    if ((flags & RENDER_CUT_VIEW) != 0) {
        SetAttachedCutViewLine(surface, *this, flags, ATTACHED_CUT_VIEW{5.0, basePixels});
        cairo_stroke(cr);
    } else {
        if ((flags & RENDER_RHINESTONE_MODE) != 0) {
            SetSurfaceSourceRgba(surface, fill.red, fill.green, fill.blue, pathAlpha);
            // The path must survive the fill, because the stroke below uses it again.
            cairo_fill_preserve(cr);
        }
        // Dividing by the zoom makes the line thinner in path units as the view is enlarged: an
        // unfaded line at zoom 4 is 0.25 wide.
        cairo_set_line_width(cr, basePixels / GetViewZoom());
        SetSurfaceSourceRgba(surface, stroke.red, stroke.green, stroke.blue, 1.0);
        cairo_stroke(cr);
    }
    if ((flags & (RENDER_OWN_OUTLINE | RENDER_RHINESTONE_MODE | RENDER_GREY_STROKE)) == 0) {
        DrawStonePictures(surface);
    }
    cairo_restore(cr);
    --surface->saveDepth;
    return true;
}

void CQZ_MivoObjectRhinestone::DrawStonePictures(DRAW_SURFACE* surface) {
    const std::size_t firstStones = static_cast<std::size_t>(CountFirstStones());
    for (std::size_t i = 0; i < outline.paths.size(); ++i) {
        const BEZIER_PATH& path = *outline.paths[i];
        const bool fillStone = i >= firstStones;
        CQZ_MivoObject* picture = fillStone ? secondStonePicture.get() : stonePicture.get();
        const POINT_2D& offset = fillStone ? secondStoneOffset : stoneOffset;
        const PATH_NODE* start = FirstOnCurveNode(path);
        if (picture == nullptr || start == nullptr || IsSkippedHole(*this, path)) continue;
        // The node is converted to inches before the offset is added: a start at (96, 54) with
        // offset (0.05, -0.1) puts the picture at (1.05, 0.4625).
        picture->SetPosition(start->x / kUnits + offset.x, start->y / kUnits + offset.y);
        picture->Render(surface, kStonePictureFlags, nullptr, nullptr);
    }
}
