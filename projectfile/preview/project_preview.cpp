/*
 * Draws the first page of a document into an off-screen surface, saves it as a temporary PNG file
 * and copies that file's bytes into the project's XML. MakeProjectPreview fills the record and
 * picks between the project picture and the mat picture; WritePreviewElement reads the file back.
 * The record's destructor deletes the file, so the record must live until the element is written.
 * A mat picture also needs a renderer installed beforehand.
 */
#include "projectfile/preview/project_preview.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/files/program_folders.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/fitted_drawing.h"
#include "model/document/project_document.h"
#include "model/object/object_types.h"
#include "platform/files/file_system.h"
#include "projectfile/base/mesk_codes.h"
#include "ui/draw/draw_surface.h"

namespace {

// Borrowed, not owned: nothing here deletes it, so whoever installs a renderer must take it out
// again before destroying it.
CQZ_MatPreviewRenderer* g_matPreviewRenderer = nullptr;

constexpr double kMatPreviewScale = 0.5;

// The first page's root, or its children: what the preview shows.
std::vector<CQZ_MivoObject*> PreviewObjects(PROJECT_DOCUMENT* document) {
    std::vector<CQZ_MivoObject*> objects;
    if (document == nullptr || document->pages.empty()) return objects;
    CQZ_MivoObject* root = document->pages.front()->root.get();
    if (root == nullptr || !root->IsVisible()) return objects;
    const std::int32_t type = root->type;
    const bool groupLike = IsGroupLikeType(type) || type == OBJECT_TYPE_ROOT;
    int clip = CLIP_MODE_NONE;
    root->GetClipMode(clip);
    // A group is replaced by its children, but one clipped by a path or mask goes in whole, since
    // its children alone would be drawn without the clip.
    if (groupLike && clip != CLIP_MODE_PATH && clip != CLIP_MODE_MASK) {
        objects = root->children.ToVector();
    } else {
        objects.push_back(root);
    }
    return objects;
}

// A new, empty file in the program's private temporary folder whose name
// no other file has: a fixed name there could be raced or pointed elsewhere.
bool CreateUniquePreviewPath(CQZ_FilePath& path) {
    CQZ_FilePath pattern;
    if (!MakeTempFilePath(pattern, u"meskpreview-XXXXXX.png", true)) return false;
    std::string name = pattern.GetPathUtf8();
    // The call replaces the six X characters in the buffer itself, so the name is copied into a
    // string that can be changed. The 4 is the length of ".png", which has to stay behind them.
    // The file is created in the same step, and its descriptor is not inherited by a program
    // started meanwhile.
    const int fd = mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    path.SetPathUtf8(name);
    return true;
}

bool SaveProjectPicture(PROJECT_DOCUMENT* document, const CQZ_FilePath& path) {
    DRAW_SURFACE surface;
    // Comes before the setup so that the surface can be freed below even when the setup fails.
    InitDrawSurface(&surface);
    bool saved = false;
    if (SetupDrawSurface(&surface, kProjectPreviewSize, kProjectPreviewSize, DRAW_SURFACE_IMAGE)) {
        RenderProjectPreview(PROJECT_PREVIEW_OPTIONS{}, document, &surface);
        saved = SaveDrawSurfacePng(&surface, path.GetPathUtf8());
    }
    FreeDrawSurface(&surface);
    return saved;
}

// The mat at half size, drawn by the mat view. The save runs on a worker
// thread while the window thread repaints, so the document's zoom and the
// view's drawing zoom are left alone: the renderer takes the scale and the
// mat values copied here.
bool SaveMatPicture(PROJECT_DOCUMENT* document, const CQZ_FilePath& path) {
    if (g_matPreviewRenderer == nullptr || document == nullptr) return false;
    // The document keeps thousandths of an inch and the renderer takes inches: 12000 becomes 12.0.
    const double matWidth = document->matWidth / 1000.0;
    const double matHeight = document->matHeight / 1000.0;
    const bool landscape = document->orientation != MAT_VERTICAL;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    g_matPreviewRenderer->RenderPagePreview(&surface, kMatPreviewScale, matWidth, matHeight,
                                            landscape, document);
    const bool saved = SaveDrawSurfacePng(&surface, path.GetPathUtf8());
    FreeDrawSurface(&surface);
    return saved;
}

}  // namespace

void SetMatPreviewRenderer(CQZ_MatPreviewRenderer* renderer) {
    g_matPreviewRenderer = renderer;
}

CQZ_MatPreviewRenderer* GetMatPreviewRenderer() { return g_matPreviewRenderer; }

bool RenderProjectPreview(const PROJECT_PREVIEW_OPTIONS& options, PROJECT_DOCUMENT* document,
                          DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return true;
    cairo_save(surface->context);
    // Counts the cairo_save along with the context; the decrement at the end must match it, so no
    // return may be added between the two.
    ++surface->saveDepth;
    const int w = surface->right - surface->left;
    const int h = surface->bottom - surface->top;
    // The rectangle the objects are fitted into. At 240 x 240 it runs from 4 to 236 on a plain
    // background, and from 10 to 230 inside the frame, which is the default.
    platform::RECT target{4, 4, w - 4, h - 4};
    if (options.framed) {
        FillDrawSurface(surface, platform::RGB(255, 248, 219));
        DrawSurfaceRoundRect(surface, platform::RECT{0, 0, w, h}, 10, platform::RGB(195, 218, 234));
        target = platform::RECT{10, 10, w - 10, h - 10};
        DrawSurfaceRoundRect(surface, target, 8, platform::RGB(255, 255, 255));
    } else {
        cairo_set_source_rgb(surface->context, options.backgroundRed, options.backgroundGreen,
                             options.backgroundBlue);
        cairo_paint(surface->context);
    }
    const std::vector<CQZ_MivoObject*> objects = PreviewObjects(document);
    // An empty document or an invisible root still gives a picture, with the background or frame
    // alone.
    if (!objects.empty()) DrawObjectsFitted(objects, surface, target);
    cairo_restore(surface->context);
    --surface->saveDepth;
    return true;
}

PROJECT_PREVIEW_FILE::~PROJECT_PREVIEW_FILE() {
    // The path is set as soon as the file exists, so a file whose drawing or saving failed is
    // removed here too.
    if (!path.IsEmpty()) platform::RemoveFile(path.GetPathUtf8());
}

bool MakeProjectPreview(PROJECT_DOCUMENT* document, MESK_WRITE_FLAGS writeFlags,
                        PROJECT_PREVIEW_FILE& file) {
    if (!CreateUniquePreviewPath(file.path)) return false;
    if ((writeFlags & MESK_WRITE_PROJECT_PICTURE) != 0) {
        return SaveProjectPicture(document, file.path);
    }
    return SaveMatPicture(document, file.path);
}

void WritePreviewElement(const PROJECT_PREVIEW_FILE& file, CQZ_XmlWriter& writer) {
    if (file.path.IsEmpty()) return;
    std::vector<std::uint8_t> bytes;
    // Reading comes before any output, so a failure leaves no half-written element. The empty file
    // left by a picture that was never saved also ends here.
    if (platform::ReadWholeFile(file.path.GetPathUtf8(), bytes) != 0 || bytes.empty()) return;
    writer << "<preview data=\"";
    writer.WriteBase64(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    writer << "\" />\n";
}
