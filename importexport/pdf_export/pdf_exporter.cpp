// The PDF exporter: pages, objects as paths, pictures and marks.
#include "importexport/pdf_export/pdf_exporter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "cutter/models/cutter_list.h"
#include "cutter/paths/cut_shape_operations.h"
#include "cutter/regmarks/regmarks.h"
#include "cutter/tiling/tiling_data.h"
#include "foundation/files/file_path.h"
#include "foundation/prefs/preferences.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/shape.h"
#include "model/object/dash_object.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/pen_record.h"
#include "model/render/gradient.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// An inch is kUnits design units and 72 PDF points, so multiplying a design length by this gives
// points at true size.
constexpr double kPointsPerUnit = 72.0 / kUnits;
// A JPEG picture larger than this is decoded and compressed again instead.
constexpr std::size_t kMaxPassThroughBytes = std::size_t(256) << 20;

// The options hold the tiling under another pointer type and the cast checks nothing, so whoever
// fills them must store a CQZ_MivoTilingData or null.
CQZ_MivoTilingData* TilingOf(const EXPORTER_OPTIONS& options) {
    return static_cast<CQZ_MivoTilingData*>(options.tile_list);
}

// False also for an empty path or a file over the limit; WriteImage then decodes the picture
// instead. The size is tested after the whole file has been read.
bool ReadPictureFile(const CQZ_FilePath& path, std::vector<std::uint8_t>& bytes) {
    return !path.IsEmpty() && path.ReadDataVector(bytes) && bytes.size() <= kMaxPassThroughBytes;
}

}  // namespace

// Horizontal design position to page points. The origin is 0 for a whole page and the left edge of
// the tile with its overlap otherwise.
double CQZ_MivoObjectExporterPdf::PageX(double x) const {
    return pointsPerUnit * (x - tileOriginX);
}

// Design y grows downwards and PDF y upwards, hence the subtraction from the page height. On a
// page 792 points high, a point one inch below the origin lands at 720.
double CQZ_MivoObjectExporterPdf::PageY(double y) const {
    return pageHeightPoints - pointsPerUnit * (y - tileOriginY);
}

// Sends a tiling of two or more tiles to ExportTiles and writes everything else as one page. The
// members set here are what WritePage and the methods under it work from, so they must all be set
// before that call.
bool CQZ_MivoObjectExporterPdf::Export(PROJECT_DOCUMENT* documentArg, PAGE_DATA* pageArg,
                                       const CQZ_FilePath& path,
                                       const EXPORTER_OPTIONS& optionsArg) {
    if (pageArg == nullptr || documentArg == nullptr) return false;
    CQZ_MivoTilingData* tiling = TilingOf(optionsArg);
    if (optionsArg.export_tiles != 0 && tiling != nullptr && tiling->tiles.size() >= 2) {
        return ExportTiles(documentArg, pageArg, path, optionsArg);
    }
    document = documentArg;
    page = pageArg;
    options = optionsArg;
    designSpace = dashSegments = options.design_space_compatible != 0;
    if (designSpace) options.resolution = 72.0;
    pointsPerUnit = kPointsPerUnit;
    // The mat is measured in thousandths of an inch: a width of 12000 gives 12 inches and, below,
    // a page 864 points wide. A vertical mat swaps the two sides.
    double width = document->matWidth / 1000.0, height = document->matHeight / 1000.0;
    if (document->orientation == MAT_VERTICAL) std::swap(width, height);
    options.page_width = width;
    options.page_height = height;
    // A null tile tells WriteLeaf not to crop.
    tile = nullptr;
    tileOriginX = tileOriginY = 0.0;
    pageWidthPoints = kPointsPerUnit * kUnits * width;
    pageHeightPoints = kPointsPerUnit * kUnits * height;
    return WritePage(path);
}

// Walks the object tree twice with the same methods, which look at `pass`: 0 embeds pictures and
// fills `images`, 1 draws. The objects must stay the same between the passes, because `images` is
// keyed by their addresses.
bool CQZ_MivoObjectExporterPdf::WritePage(const CQZ_FilePath& path) {
    PDF_OUTPUT pdf;
    output = &pdf;
    images.clear();
    bool written = StartPdfOutput(&pdf);
    if (written) {
        // Pictures become objects of their own before the page's content
        // stream is opened.
        for (pass = 0; pass < 2; ++pass) {
            if (pass == 1 && !StartPdfPage(&pdf, pageWidthPoints, pageHeightPoints)) break;
            if (page->root != nullptr) {
                for (CQZ_MivoObject* layer : page->root->children) WriteObject(layer, false);
            }
            if (options.show_reg_marks != 0) WriteMarks();
        }
        written = FinishPdfOutput(&pdf, path);
    }
    error = pdf.error;
    // `pdf` is local to this call, so the member must not keep its address.
    output = nullptr;
    images.clear();
    return written;
}

void CQZ_MivoObjectExporterPdf::WriteMarks() {
    auto* marks = dynamic_cast<CQZ_MivoRegMarks*>(GetCurrentRegMarks());
    if (marks == nullptr) return;
    // Built once, in the first pass, so that the second pass draws the same mark objects that the
    // first one visited.
    if (pass == 0) marks->BuildMarks(document, page);
    for (CQZ_MivoObjectShape* corner : marks->Corners()) WriteObject(corner, true);
    for (const auto* list : {&marks->segmentsTop, &marks->segmentsBottom, &marks->segmentsLeft,
                             &marks->segmentsRight}) {
        for (const auto& segment : *list) WriteObject(segment.get(), true);
    }
}

// Walks one object for the current pass. A hidden object takes its whole subtree with it. `mark`
// lets a childless object through when only the selection is exported.
void CQZ_MivoObjectExporterPdf::WriteObject(CQZ_MivoObject* object, bool mark) {
    if (object == nullptr || !object->IsVisible()) return;
    if (!object->children.empty()) {
        int clip = CLIP_MODE_NONE;
        object->GetClipMode(clip);
        if (clip == CLIP_MODE_MASK && object->children.size() >= 2 && !designSpace) {
            WriteMasked(object);
            return;
        }
        // A mask reaches this point only in the design-space mode. A clip needs a last child and
        // something to clip, so a group with one child is drawn as a plain group.
        if ((clip == CLIP_MODE_PATH || clip == CLIP_MODE_MASK) && object->children.size() >= 2) {
            WriteClipped(object);
            return;
        }
        for (CQZ_MivoObject* child : object->children) WriteObject(child, false);
        return;
    }
    // Tested on childless objects only; groups are walked whatever their own selection, so
    // selected objects inside them are found.
    if (!mark && options.selected_only != 0 && !object->IsSelected()) return;
    if (object->type == OBJECT_TYPE_IMAGE) {
        if (!designSpace) WriteImage(object);
        return;
    }
    WriteLeaf(object);
}

// The last child's outline clips the others, as the raster export draws
// them. In the design-space mode a mask clips by its outline too.
void CQZ_MivoObjectExporterPdf::WriteClipped(CQZ_MivoObject* group) {
    const CHILD_LIST& children = group->children;
    // In the first pass nothing may be drawn, but the clipped children are still visited below so
    // that their pictures get embedded. The last child gives only its outline and is not visited.
    if (pass == 1) {
        // A PDF clip can only be narrowed, never widened, so the restore is the way back to the
        // earlier clip. The early return below needs its own restore for the same reason.
        PdfSave(output);
        // An empty clip hides everything.
        if (!AppendClipPath(children.back())) {
            PdfEndPath(output);
            PdfRestore(output);
            return;
        }
        PdfClip(output);
    }
    for (std::size_t i = 0; i + 1 < children.size(); ++i) WriteObject(children[i], false);
    if (pass == 1) PdfRestore(output);
}

// The last child, as drawn, is a luminosity mask over the others, as the
// raster export draws it in grey as their alpha.
void CQZ_MivoObjectExporterPdf::WriteMasked(CQZ_MivoObject* group) {
    const CHILD_LIST& children = group->children;
    // The mask is recorded between the begin and end calls and then acts on what follows until the
    // restore, so the last child has to be written first. It is visited in the first pass too, as
    // its pictures are really drawn.
    if (pass == 1) {
        PdfSave(output);
        PdfBeginSoftMask(output);
    }
    // Drawn whatever the selection, as a clip path is.
    WriteObject(children.back(), true);
    if (pass == 1) PdfEndSoftMask(output);
    for (std::size_t i = 0; i + 1 < children.size(); ++i) WriteObject(children[i], false);
    if (pass == 1) PdfRestore(output);
}

// Adds the outlines of an object, or of a whole group by recursion, to the current path without
// painting. The result tells whether anything was added.
bool CQZ_MivoObjectExporterPdf::AppendClipPath(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    if (!object->children.empty()) {
        // A clipped group gives its content's outline, as the PNG export
        // draws it.
        int clip = CLIP_MODE_NONE;
        object->GetClipMode(clip);
        const CHILD_LIST& children = object->children;
        // With a path clip the last child is itself the clip shape and not content, so it is left
        // out.
        const std::size_t count = children.size() - (clip == CLIP_MODE_PATH ? 1 : 0);
        bool any = false;
        // The call stands before `|| any` on purpose: the other way round, the first success would
        // skip the outlines of all later children.
        for (std::size_t i = 0; i < count; ++i) any = AppendClipPath(children[i]) || any;
        return any;
    }
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return false;
    int style = 0;
    object->GetStyle(style);
    return AppendPaths(*list, style);
}

// The first pass embeds the picture and remembers its reference under the object; the second looks
// it up and places it. An object missing from `images` is one whose picture could not be embedded.
void CQZ_MivoObjectExporterPdf::WriteImage(CQZ_MivoObject* object) {
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object);
    if (image == nullptr) return;
    if (pass == 0) {
        PDF_IMAGE_REF ref;
        std::vector<std::uint8_t> bytes;
        // A JPEG picture goes in as its own bytes; any other is decoded.
        if (image->pictureFormat == PICTURE_FORMAT_JPEG &&
            ReadPictureFile(image->picturePath, bytes) &&
            SniffPictureFormat(bytes) == PictureFormat::Jpeg) {
            ref = EmbedPdfJpeg(output, bytes);
        }
        // Reached by other formats, by JPEG files that cannot be used, and by those whose direct
        // embedding failed.
        if (ref.index < 0) {
            CQZ_Image picture;
            if (image->LoadImage(picture)) ref = EmbedPdfPicture(output, picture);
        }
        // A picture that cannot be embedded is left out; the page goes on.
        if (ref.index >= 0) images[object] = ref;
        return;
    }
    const auto found = images.find(object);
    if (found == images.end()) return;
    const PDF_IMAGE_REF& ref = found->second;
    // The image's unit square to the picture's pixels (rows from the top),
    // through the image matrix into the design, then onto the page.
    const double w = ref.width, h = ref.height;
    const MATRIX_3X3& m = image->imageMatrix;
    const double k = pointsPerUnit;
    // PDF draws an image in a unit square whose origin is the bottom left, so the last two numbers
    // place the bottom left pixel corner (0, h), and the second column of the square runs upwards.
    // An unrotated picture of 200 by 100 pixels at half a point per pixel gets 100, 0, 0, 50 and
    // then that corner.
    const double matrix[6] = {
        k * m.m[0][0] * w,
        -k * m.m[0][1] * w,
        -k * m.m[1][0] * h,
        k * m.m[1][1] * h,
        PageX(m.m[1][0] * h + m.m[2][0]),
        PageY(m.m[1][1] * h + m.m[2][1]),
    };
    PdfDrawImage(output, ref, matrix);
}

// Draws an object without children, cut to the tile when there is one. The first pass has nothing
// to do here, as paths need no embedding.
void CQZ_MivoObjectExporterPdf::WriteLeaf(CQZ_MivoObject* object) {
    std::unique_ptr<CQZ_MivoObject> cropped;
    if (pass == 0) return;
    if (tile != nullptr) {
        CQZ_CutShapeOperations* operations = GetCutShapeOperations();
        cropped = operations != nullptr ? operations->CropToRect(object, tileRect, CUT_CROP_TILE)
                                        : nullptr;
        // Without a cropped copy the object is left off this tile, and the export goes on.
        if (cropped == nullptr) return;
        // The object now points into the cropped copy, so `cropped` has to live until WritePaths
        // returns.
        object = !cropped->children.empty() ? cropped->children.front() : cropped.get();
    }
    WritePaths(object);
}

// Sets colours, line and fill first and appends the path last, because PDF allows no such state
// changes between building a path and painting it. Save and restore keep them from reaching the
// next object, so each return after the save must restore.
void CQZ_MivoObjectExporterPdf::WritePaths(CQZ_MivoObject* object) {
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr || list->paths.empty()) return;
    PdfSave(output);
    // 0 means no stroke, 1 the object's stroke colour and 2 the pen's colour, with the stroke
    // colour standing in when there is no pen record.
    int strokeType = object->strokeType;
    if (strokeType == 1) {
        PdfStrokeColor(output, object->StrokeColor().red, object->StrokeColor().green,
                       object->StrokeColor().blue);
    } else if (strokeType == 2) {
        const CQZ_Color pen =
            object->Rare().pen != nullptr ? object->Rare().pen->GetColor() : object->StrokeColor();
        PdfStrokeColor(output, pen.red, pen.green, pen.blue);
    }
    PdfLineWidth(output, object->strokeWidth * pointsPerUnit);
    // Caps, joins and dashes as the raster export strokes (PDF's own defaults
    // are butt caps, miter joins and a limit of 10).
    if (strokeType != 0 &&
        (object->strokeCap != 0 || object->strokeJoin != 0 || object->strokeMiter != 10.0))
        PdfLineShape(output, object->strokeCap, object->strokeJoin, object->strokeMiter);
    // Dashes take one of two ways: here as a PDF dash pattern on the whole path, or further down
    // as separate segments when `dashSegments` is set. Doing both would dash the segments again.
    if (strokeType != 0 && !dashSegments && object->HasCustomStroke()) {
        const DASH_PATTERN& pattern = *object->Rare().customStroke;
        // The clamp keeps the count within the fixed array below.
        const int count = std::clamp(pattern.count, 0, kDashPatternMaxLengths);
        double lengths[kDashPatternMaxLengths];
        for (int i = 0; i < count; ++i) lengths[i] = pattern.lengths[i] * pointsPerUnit;
        PdfDash(output, lengths, count);
    }
    // Faded as the raster export fades it.
    if (object->fillAlpha < 1.0 || object->strokeAlpha < 1.0)
        PdfOpacity(output, object->fillAlpha, object->strokeAlpha);
    int fillType = object->fillType;
    // Both cases force a plain fill, even on an object whose own fill type is 0.
    if (designSpace || object->GetRhinestoneSettings() != nullptr) fillType = 1;
    if (fillType == 1) {
        PdfFillColor(output, object->FillColor().red, object->FillColor().green,
                     object->FillColor().blue);
    } else if (fillType == 3) {
        // A gradient that paints nothing is treated as no fill, so the path is then only stroked,
        // or ended unpainted.
        if (!SetGradientFill(*object)) fillType = 0;
    }
    // Owns the segments that `list` points to from here on, so it must last until the painting is
    // done.
    std::unique_ptr<CQZ_MivoObjectDash> dash;
    if (dashSegments && object->HasCustomStroke()) {
        dash = std::make_unique<CQZ_MivoObjectDash>();
        BuildDashSegments(dash.get(), object);
        list = dash->GetPathList(PATH_LIST_ALL);
        if (list == nullptr || list->paths.empty()) {
            PdfRestore(output);
            return;
        }
    }
    int style = 0;
    object->GetStyle(style);
    const bool stroke = strokeType != 0, fill = fillType != 0;
    // With "fill_closed_only" the open paths are not filled: stroked after
    // the rest, or not drawn without a stroke.
    if (fill && CQZ_Preferences::Global().fill_closed_only &&
        std::any_of(list->paths.begin(), list->paths.end(),
                    [](const BEZIER_PATH* path) { return path != nullptr && path->closed == 0; })) {
        if (AppendPaths(*list, style, 0)) {
            if (stroke)
                PdfFillStrokeEvenOdd(output);
            else
                PdfFillEvenOdd(output);
        }
        if (stroke && AppendPaths(*list, style, 1)) PdfStroke(output);
        PdfRestore(output);
        return;
    }
    // All paths are appended before one painting call, so the even-odd rule sees them together and
    // a path inside another cuts a hole. Painting them one by one would fill the hole.
    const bool any = AppendPaths(*list, style);
    if (any) {
        if (stroke && fill) {
            PdfFillStrokeEvenOdd(output);
        } else if (stroke) {
            PdfStroke(output);
        } else if (fill) {
            PdfFillEvenOdd(output);
        } else {
            PdfEndPath(output);
        }
    }
    PdfRestore(output);
}

// Appends the list's paths to the current PDF path and returns whether a starting point was
// written. `open` filters them: 0 takes closed paths, 1 open ones, and a negative value both.
bool CQZ_MivoObjectExporterPdf::AppendPaths(const CQZ_MivoPathList& list, int style, int open) {
    bool any = false;
    for (BEZIER_PATH* path : list.paths) {
        if (path == nullptr || ((style == 2 || style == 3) && path->role == 2)) continue;
        if (open >= 0 && (path->closed == 0) != (open == 1)) continue;
        const std::vector<PATH_NODE*>& nodes = path->nodes;
        // Handles before the first real point have no start to curve from, so they are skipped; a
        // path of handles alone adds nothing.
        size_t i = 0;
        while (i < nodes.size() && nodes[i]->IsControl()) ++i;
        if (i >= nodes.size()) continue;
        PdfMoveTo(output, PageX(nodes[i]->x), PageY(nodes[i]->y));
        any = true;
        // Each step uses one node for a line or three for a curve. Point, handle, handle, point,
        // point becomes a move, a curve and a line.
        for (++i; i < nodes.size();) {
            if (!nodes[i]->IsControl()) {
                PdfLineTo(output, PageX(nodes[i]->x), PageY(nodes[i]->y));
                ++i;
                continue;
            }
            // Two handles and an end point; a group cut short ends the path.
            if (i + 2 >= nodes.size() || !nodes[i + 1]->IsControl() || nodes[i + 2]->IsControl()) {
                break;
            }
            PdfCurveTo(output, PageX(nodes[i]->x), PageY(nodes[i]->y), PageX(nodes[i + 1]->x),
                       PageY(nodes[i + 1]->y), PageX(nodes[i + 2]->x), PageY(nodes[i + 2]->y));
            i += 3;
        }
        // Also reached after a group cut short, so a closed path is closed from the last point
        // that was written.
        if (path->closed != 0) PdfClosePath(output);
    }
    return any;
}

// The gradient as the raster export draws it: its drawn geometry, the
// stops' colours, and their opacities as a soft mask of the same ramp; a
// gradient fill without its gradient falls back to the plain colour, as
// there; one without stops paints nothing, as its cairo pattern does.
bool CQZ_MivoObjectExporterPdf::SetGradientFill(const CQZ_MivoObject& object) {
    const CQZ_MivoGradient* gradient = object.Rare().gradient.get();
    if (gradient == nullptr) {
        PdfFillColor(output, object.FillColor().red, object.FillColor().green,
                     object.FillColor().blue);
        return true;
    }
    if (gradient->stops.empty()) return false;
    const GRADIENT_POINTS& drawn = gradient->geometry.drawn;
    const bool radial = gradient->type == GRADIENT_RADIAL;
    // A linear gradient uses the first four numbers only; a radial one replaces all six with its
    // two circles.
    double coords[6] = {PageX(drawn.start.x), PageY(drawn.start.y), PageX(drawn.end.x),
                        PageY(drawn.end.y), 0.0, 0.0};
    // A radial gradient's circles in their frame on the page: an ellipse's
    // frame goes with the shading.
    const auto onPage = [&](const POINT_2D& p) { return POINT_2D{PageX(p.x), PageY(p.y)}; };
    // The points go to the page before the frame is worked out, so that the frame already includes
    // the scale and the flipped y axis.
    const RADIAL_GRADIENT_FRAME frame = RadialGradientFrame(
        GRADIENT_POINTS{onPage(drawn.start), onPage(drawn.end), onPage(drawn.radius1),
                        onPage(drawn.radius2), onPage(drawn.radius2Across)},
        gradient->elliptical);
    const bool framed = radial && frame.Framed();
    if (radial) {
        const double c[6] = {frame.innerX, frame.innerY, frame.innerRadius,
                             frame.outerX, frame.outerY, frame.outerRadius};
        std::copy(c, c + 6, coords);
    }
    std::vector<PDF_SHADING_STOP> stops;
    stops.reserve(gradient->stops.size());
    std::vector<PDF_SHADING_STOP> opacities;
    bool faded = false;
    for (const auto& stop : gradient->stops) {
        stops.push_back({stop->offset, stop->color.ToColorRef()});
        const double opacity = std::clamp(static_cast<double>(stop->opacity), 0.0, 1.0);
        // The opacity becomes a grey with equal channels, which a luminosity mask reads back as
        // alpha: 0.5 gives 128, or 0x808080.
        const auto grey = static_cast<std::uint32_t>(std::lround(opacity * 255));
        opacities.push_back({stop->offset, grey | grey << 8 | grey << 16});
        faded = faded || opacity < 1.0;
    }
    const double* shadingFrame = framed ? frame.matrix : nullptr;
    // The mask is written only if some stop is not fully opaque, and it shares the fill's
    // coordinates and frame so that both ramps coincide.
    if (faded) PdfSoftMaskShading(output, radial, coords, opacities, shadingFrame);
    PdfFillShading(output, radial, coords, stops, shadingFrame);
    return true;
}

// Writes each tile to its own file. A failed tile does not stop the others: its zero-based index
// goes into `failedTiles` and the result becomes false.
bool CQZ_MivoObjectExporterPdf::ExportTiles(PROJECT_DOCUMENT* documentArg, PAGE_DATA* pageArg,
                                            const CQZ_FilePath& path,
                                            const EXPORTER_OPTIONS& optionsArg) {
    failedTiles.clear();
    CQZ_MivoTilingData* tiling = TilingOf(optionsArg);
    if (pageArg == nullptr || optionsArg.export_tiles == 0 || tiling == nullptr) return false;
    const std::u16string folder = path.GetFolder(FOLDER_TRAILING_SEPARATOR);
    const std::u16string name = path.GetFileName(FILE_NAME_WHOLE);
    bool all = true;
    for (size_t i = 0; i < tiling->tiles.size(); ++i) {
        CQZ_FilePath target(path);
        // The first tile keeps the given path. The second gets the name with "_T02.pdf" added,
        // since the suffix counts from one; from the hundredth on it simply grows to three digits.
        if (i >= 1) {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "_T%02d.pdf", static_cast<int>(i + 1));
            std::u16string text = folder + name;
            // The suffix is plain ASCII, so each char is one UTF-16 unit as it stands.
            for (const char* c = suffix; *c != 0; ++c) text.push_back(static_cast<char16_t>(*c));
            target = CQZ_FilePath(text);
        }
        if (!ExportTile(static_cast<int>(i), documentArg, pageArg, target, optionsArg)) {
            failedTiles.push_back(static_cast<int>(i));
            all = false;
        }
    }
    return all;
}

// Sets the same members as Export, but for one tile, and then shares WritePage with it. An index
// out of range or an empty tile slot gives false before anything is changed.
bool CQZ_MivoObjectExporterPdf::ExportTile(int index, PROJECT_DOCUMENT* documentArg,
                                           PAGE_DATA* pageArg, const CQZ_FilePath& path,
                                           const EXPORTER_OPTIONS& optionsArg) {
    CQZ_MivoTilingData* tiling = TilingOf(optionsArg);
    if (tiling == nullptr || pageArg == nullptr || documentArg == nullptr || index < 0 ||
        static_cast<size_t>(index) >= tiling->tiles.size() ||
        tiling->tiles[static_cast<size_t>(index)] == nullptr) {
        return false;
    }
    document = documentArg;
    page = pageArg;
    options = optionsArg;
    designSpace = dashSegments = options.design_space_compatible != 0;
    if (designSpace) options.resolution = 72.0;
    // True size, as the whole page: 72 points per inch whatever the units.
    pointsPerUnit = kPointsPerUnit;
    // A borrowed pointer into the tiling. While it is set, WriteLeaf crops to `tileRect`.
    tile = tiling->tiles[static_cast<size_t>(index)].get();
    // The page holds the tile with its overlaps, in design directions.
    tileRect = CUT_RECT{tile->left, tile->top, tile->right, tile->bottom};
    // The overlap is added on both sides: a tile 8 inches wide with an overlap of 0.5 makes a page
    // of 9 inches, or 648 points. Fractions of a design unit are dropped.
    if (tiling->columnOverlapOn) {
        const auto overlap = static_cast<std::int32_t>(tiling->columnOverlap * kUnits);
        tileRect.left -= overlap;
        tileRect.right += overlap;
    }
    if (tiling->rowOverlapOn) {
        const auto overlap = static_cast<std::int32_t>(tiling->rowOverlap * kUnits);
        tileRect.top -= overlap;
        tileRect.bottom += overlap;
    }
    // Puts the top left corner of the widened rectangle at the top left of the page: PageX gives 0
    // there and PageY the full page height.
    tileOriginX = tileRect.left;
    tileOriginY = tileRect.top;
    // The options receive the tile's size without overlaps, while the page itself is sized from
    // the widened rectangle below.
    options.page_width = (tile->right - tile->left) / kUnits;
    options.page_height = (tile->bottom - tile->top) / kUnits;
    pageWidthPoints = pointsPerUnit * (tileRect.right - tileRect.left);
    pageHeightPoints = pointsPerUnit * (tileRect.bottom - tileRect.top);
    const bool written = WritePage(path);
    // Cleared so that no pointer into the caller's tiling outlives this call.
    tile = nullptr;
    tileOriginX = tileOriginY = 0.0;
    return written;
}
