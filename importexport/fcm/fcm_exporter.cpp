/*
 * Turns a page's cut outlines, or those of one detached object, into the pieces of an FCM file and
 * writes it. Export draws the thumbnail, runs the cut-path processor, traces each resulting object
 * back to its top-level page object and lets BuildPieces fill the piece of that object; WriteFcm
 * then builds the whole file in memory before WriteCutExportFile is called. ExportObject puts its
 * object into a temporary document and goes through the same Export. Geometry comes in at 96 units
 * to the inch and leaves as hundredths of a millimetre from the centre of its piece, so a piece
 * needs its bounds before its paths.
 */
#include "importexport/fcm/fcm_exporter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/codecs/bit_stream.h"
#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/cutexport/cut_export_objects.h"
#include "importexport/fcm/fcm_file.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "projectfile/preview/project_preview.h"
#include "ui/draw/draw_surface.h"

namespace {

// 96 units make an inch, so 96 gives 25.4 and 48 gives 12.7.
double FcmMillimetres(double units) {
    return units / 96.0 * 25.4;
}

// Halves round away from zero, so offsets on both sides of a piece's centre round alike: 0.125 mm
// gives 13 and -0.125 mm gives -13.
std::int32_t FcmHundredths(double millimetres) {
    return static_cast<std::int32_t>(std::lround(millimetres * 100.0));
}

// Type 1 draws, type 3 prints and cuts, and any other value falls back to a plain cut; BuildPieces
// has already turned type 4 away. The open bit is added to whichever was chosen.
std::uint32_t FcmFlags(int cutDrawType, bool closed) {
    std::uint32_t flags = FCM_PATH_CUT;
    if (cutDrawType == 1) flags = FCM_PATH_DRAW;
    if (cutDrawType == 3) flags = FCM_PATH_PRINT_CUT;
    return closed ? flags : flags | FCM_PATH_OPEN;
}

// Path offsets and the centre that WriteFcmPiece stores are both worked out from these bounds, so
// they must not change once paths are added. The reference stays valid while more pieces follow,
// because the file holds its pieces by pointer.
FCM_PIECE& NewFcmPiece(FCM_FILE& file, CQZ_MivoObject* object) {
    FCM_PIECE& piece = file.AddPiece();
    const BOX_2D& b = object->GetBounds();
    piece.x0 = FcmMillimetres(b.x0);
    piece.y0 = FcmMillimetres(b.y0);
    piece.x1 = FcmMillimetres(b.x1);
    piece.y1 = FcmMillimetres(b.y1);
    return piece;
}

// The object itself is entered too, so a top-level leaf maps to itself, which is how Export tells
// it from a leaf inside a group.
void MapFcmDescendants(CQZ_MivoObject* object, CQZ_MivoObject* top,
                       std::unordered_map<const CQZ_MivoObject*, CQZ_MivoObject*>& topOf) {
    topOf[object] = top;
    for (CQZ_MivoObject* child : object->children) MapFcmDescendants(child, top, topOf);
}

// The page's layers are its top-level objects; a folder's children are
// top-level objects of their own.
void MapFcmTops(CQZ_MivoObject* layer,
                std::unordered_map<const CQZ_MivoObject*, CQZ_MivoObject*>& topOf) {
    // The folder gets no entry of its own, and folders within folders are opened in the same way.
    if (layer->type == OBJECT_TYPE_FOLDER) {
        for (CQZ_MivoObject* child : layer->children) MapFcmTops(child, topOf);
        return;
    }
    MapFcmDescendants(layer, layer, topOf);
}

}  // namespace

// A group hands its piece down the recursion, so all outlines below it share one centre. The
// result for a child is ignored: an invisible child is left out and its siblings are still
// written. True does not mean that something was added, since images and objects without a path
// list also answer true.
bool CQZ_MivoObjectExporterFcm::BuildPieces(FCM_FILE& file, CQZ_MivoObject* object,
                                            FCM_PIECE* piece) {
    if (object == nullptr || !object->IsVisible()) return false;
    if (object->type == OBJECT_TYPE_IMAGE) return true;
    if (!object->children.empty()) {
        if (piece == nullptr) piece = &NewFcmPiece(file, object);
        for (CQZ_MivoObject* child : object->children) BuildPieces(file, child, piece);
        return true;
    }
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return true;
    int cutDrawType = 0;
    object->GetCutDrawType(cutDrawType);
    if (cutDrawType == 4) return true;  // printed, never cut
    // Made after the checks above, so a lone object with no outline or with cut type 4 leaves no
    // empty piece behind.
    if (piece == nullptr) piece = &NewFcmPiece(file, object);
    // Everything below is stored relative to this centre. With a piece from 10 to 30 mm, cx is 20
    // and a node at 12 mm is stored as -800.
    const double cx = piece->x0 + (piece->x1 - piece->x0) / 2.0;
    const double cy = piece->y0 + (piece->y1 - piece->y0) / 2.0;
    int style = 0;
    object->GetStyle(style);

    // A rhinestone path is reduced to a circle taken from its bounds; its nodes are not looked at.
    // A path 3 mm wide gives a radius of 1.5 * 100 + 0.5, cut to 150, and the start point holds
    // the circle's centre.
    if (object->GetRhinestoneSettings() != nullptr) {
        for (const BEZIER_PATH* path : list->paths) {
            if (path == nullptr) continue;
            FCM_PATH& dot = piece->AddPath();
            dot.flags = FcmFlags(cutDrawType, path->closed != 0) | FCM_PATH_DOT;
            const BOX_2D& b = path->bounds;
            dot.x0 = FcmMillimetres(b.x0);
            dot.y0 = FcmMillimetres(b.y0);
            dot.x1 = FcmMillimetres(b.x1);
            dot.y1 = FcmMillimetres(b.y1);
            dot.radius = static_cast<std::int32_t>((dot.x1 - dot.x0) / 2.0 * 100.0 + 0.5);
            dot.startX = FcmHundredths((dot.x0 + dot.x1) / 2.0 - cx);
            dot.startY = FcmHundredths((dot.y0 + dot.y1) / 2.0 - cy);
        }
        return true;
    }

    for (const BEZIER_PATH* path : list->paths) {
        if (path == nullptr || path->nodes.size() < 2) continue;
        if ((style == 2 || style == 3) && path->role == 2) continue;  // blackout holes
        FCM_PATH& out = piece->AddPath();
        out.flags = FcmFlags(cutDrawType, path->closed != 0);
        out.x0 = FcmMillimetres(path->bounds.x0);
        out.y0 = FcmMillimetres(path->bounds.y0);
        out.x1 = FcmMillimetres(path->bounds.x1);
        out.y1 = FcmMillimetres(path->bounds.y1);
        auto relative = [cx, cy](const PATH_NODE* node) {
            return std::pair<std::int32_t, std::int32_t>(
                FcmHundredths(FcmMillimetres(node->x) - cx),
                FcmHundredths(FcmMillimetres(node->y) - cy));
        };
        const std::vector<PATH_NODE*>& nodes = path->nodes;
        // The start must be a point on the curve, so control nodes before the first such point are
        // passed over.
        std::size_t i = 0;
        while (i < nodes.size() && (nodes[i] == nullptr || nodes[i]->IsControl())) ++i;
        if (i >= nodes.size()) continue;
        std::tie(out.startX, out.startY) = relative(nodes[i]);
        // A control node opens a cubic of three nodes: two controls and the end point. For nodes
        // P0 C1 C2 P3 P4, P0 is the start, C1 C2 P3 go into a cubic run and P4 into a line run. No
        // closing segment is added for a closed path; the absent open flag tells it.
        for (++i; i < nodes.size(); ++i) {
            if (nodes[i] == nullptr) continue;
            if (nodes[i]->IsControl()) {
                // An unfinished segment ends the path.
                if (i + 2 >= nodes.size() || nodes[i + 1] == nullptr || nodes[i + 2] == nullptr)
                    break;
                FCM_RUN& run = out.RunOfKind(FCM_RUN_CUBICS);
                for (std::size_t k = 0; k < 3; ++k) run.points.push_back(relative(nodes[i + k]));
                i += 2;
            } else {
                out.RunOfKind(FCM_RUN_LINES).points.push_back(relative(nodes[i]));
            }
        }
    }
    return true;
}

// An empty result stands for failure, and WriteFcm refuses a file without a picture, so a failed
// preview fails the export.
std::vector<std::uint8_t> RenderFcmThumbnail(PROJECT_DOCUMENT* document) {
    std::vector<std::uint8_t> bmp;
    if (document == nullptr) return bmp;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    if (SetupDrawSurface(&surface, kFcmThumbnailWidth, kFcmThumbnailHeight, DRAW_SURFACE_IMAGE) &&
        surface.surface != nullptr) {
        RenderProjectPreview(PROJECT_PREVIEW_OPTIONS{}, document, &surface);
        // Cairo may still hold back drawing; the flush brings it into the pixels before they are
        // read directly.
        cairo_surface_flush(surface.surface);
        const unsigned char* data = cairo_image_surface_get_data(surface.surface);
        // MakeFcmThumbnailBmp trusts the size it is given, so the surface must really have that
        // size.
        if (data != nullptr &&
            cairo_image_surface_get_width(surface.surface) == kFcmThumbnailWidth &&
            cairo_image_surface_get_height(surface.surface) == kFcmThumbnailHeight)
            bmp = MakeFcmThumbnailBmp(data, kFcmThumbnailWidth, kFcmThumbnailHeight,
                                      cairo_image_surface_get_stride(surface.surface));
    }
    FreeDrawSurface(&surface);
    return bmp;
}

bool CQZ_MivoObjectExporterFcm::Export(PROJECT_DOCUMENT* document_, PAGE_DATA* page_,
                                       const CQZ_FilePath& path, const EXPORTER_OPTIONS& options_) {
    if (page_ == nullptr) return false;
    document = document_;
    page = page_;
    options = options_;
    if (path.GetPathUtf8().empty()) return false;
    FCM_FILE file;
    // The picture shows the document, not the processed cut paths, so it does not depend on the
    // steps below.
    file.thumbnail = RenderFcmThumbnail(document);
    CUT_PATH_PROCESSOR processor;
    const std::vector<CQZ_MivoObject*> objects =
        ProcessCutExportObjects(processor, page->root.get(), CutExportOptions(document, false));
    // The processor answers leaves (or what it made of them): each goes to
    // the piece of the page object it belongs to, so that a group is one
    // piece.
    std::unordered_map<const CQZ_MivoObject*, CQZ_MivoObject*> topOf;
    if (page->root)
        for (CQZ_MivoObject* layer : page->root->children) MapFcmTops(layer, topOf);
    // Leaves of one group find their common piece here. The pointers hold while the file grows, as
    // pieces do not move.
    std::unordered_map<const CQZ_MivoObject*, FCM_PIECE*> pieceOf;
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoObject* top = object;
        const CQZ_MivoObject* origin = object;
        // An object may be made from one that was itself made from another, so the chain is
        // followed back to the page's own object. The limit of 16 steps also ends a chain that
        // loops.
        for (int depth = 0; depth < 16; ++depth) {
            const auto made = processor.madeFrom.find(origin);
            if (made == processor.madeFrom.end() || made->second == nullptr) break;
            origin = made->second;
        }
        if (const auto found = topOf.find(origin); found != topOf.end()) top = found->second;
        // Either a top-level object itself or one that could not be traced to the page; it gets a
        // piece with its own bounds.
        if (top == object) {
            BuildPieces(file, object, nullptr);
            continue;
        }
        FCM_PIECE*& piece = pieceOf[top];
        if (piece == nullptr) {
            // Checked before the piece is made, so that images and hidden objects do not create
            // one. The map entry then stays null and the next leaf of the same group tries again.
            if (object->type == OBJECT_TYPE_IMAGE || !object->IsVisible()) continue;
            // The bounds are those of the whole top object, not of this leaf, so leaves added
            // later keep their places around the same centre.
            piece = &NewFcmPiece(file, top);
        }
        BuildPieces(file, object, piece);
    }
    const std::u16string stem = path.GetFileName(FILE_NAME_NO_EXTENSION);
    file.name.Assign(stem.c_str());
    CQZ_BitStreamLittleEndian out;
    if (!WriteFcm(file, out)) return false;
    out.Flush();
    const std::vector<std::uint8_t>& bytes = out.Data();
    // The view borrows the stream's bytes, so `out` must live until the call returns.
    return WriteCutExportFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool CQZ_MivoObjectExporterFcm::ExportObject(CQZ_MivoObject* object, const CQZ_FilePath& path,
                                             const EXPORTER_OPTIONS& options_) {
    // An object that still has a parent is refused, because it is about to be put under another
    // root.
    if (object == nullptr || object->parent != nullptr) return false;
    PROJECT_DOCUMENT holder;
    holder.orientation = MAT_HORIZONTAL;
    // A mat that holds the whole object, so that nothing is cropped away.
    const BOX_2D& b = object->GetBounds();
    // In inches, at least 12, with an inch or more to spare: b.x1 = 1200 is 12.5 inches, rounded
    // up to 13, plus 1 makes 14. The mat sizes below hold thousandths, here 14000.
    const double right = std::max(12.0, std::ceil(b.x1 / 96.0) + 1.0);
    const double bottom = std::max(12.0, std::ceil(b.y1 / 96.0) + 1.0);
    holder.matWidth = holder.materialWidth = static_cast<std::int32_t>(right * 1000.0);
    holder.matHeight = holder.materialHeight = static_cast<std::int32_t>(bottom * 1000.0);
    // Moves outwards for objects left of zero: b.x0 = -50 gives floor(-0.52) - 1 = -2, while a
    // positive start keeps 0.
    holder.cutAreaLeft = std::min(0.0, std::floor(b.x0 / 96.0) - 1.0);
    holder.cutAreaTop = std::min(0.0, std::floor(b.y0 / 96.0) - 1.0);
    holder.cutAreaRight = right;
    holder.cutAreaBottom = bottom;
    holder.pages.push_back(std::make_unique<PAGE_DATA>(&holder));
    PAGE_DATA* holderPage = holder.pages.back().get();
    holder.currentPage = holderPage;
    if (!holderPage->AddObject(object, ADD_OBJECT_NONE, nullptr)) return false;
    const bool written = Export(&holder, holderPage, path, options_);
    // The object has to leave the temporary root before the holder and its page are destroyed on
    // return.
    holderPage->root->RemoveChild(object, false, nullptr);
    // Export set these to the local holder and its page, which end with this function.
    document = nullptr;
    page = nullptr;
    return written;
}
