// The PDF importer's entry: the reader's callbacks bound to the importer, the
// page run, the placement of the result and the rendered-page form.
#include "importexport/importers/pdf_importer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "foundation/files/file_path.h"
#include "foundation/text/log_file.h"
#include "importexport/framework/import_flags.h"
#include "importexport/framework/import_job.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/pdf_module/pdf_module.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/render/gradient.h"
#include "model/text/font_info.h"

namespace {

// A point is 1/72 inch and an internal unit 1/96 inch, so 72 points become 96 units.
constexpr double kPointsToUnits = 96.0 / 72.0;
// The rendered page's resolution.
constexpr double kRenderedPageDpi = 300.0;

// Gets back the importer that Read passes as job.user, the callbacks' only link to the object.
CQZ_MivoObjectImporterPdf* Self(void* user) {
    return static_cast<CQZ_MivoObjectImporterPdf*>(user);
}

// The limit is exclusive: a difference of exactly 1.0 is no longer near.
bool Near(double a, double b) {
    return std::fabs(a - b) < 1.0;
}

// A clip group whose clip path only repeats the page's extent clips nothing.
void RemovePageFrameClipGroups(CQZ_MivoObject* group) {
    // Measured once before any clip is removed, so all children are compared with the same frame.
    const BOX_2D box = group->GetBounds();
    for (CQZ_MivoObject* child : std::vector<CQZ_MivoObject*>(group->children.begin(),
                                                              group->children.end())) {
        // The clip path sits in the last child, so a clip group needs at least two children to
        // have something to clip.
        if (child->clipMode != CLIP_MODE_PATH || child->children.size() < 2) continue;
        CQZ_MivoObject* folder = child->children.back();
        const BOX_2D clip = folder->GetBounds();
        if (Near(clip.x0, box.x0) && Near(clip.y0, box.y0) && Near(clip.x1, box.x1) &&
            Near(clip.y1, box.y1)) {
            // The mode is cleared before the folder goes, so the group is never in path mode with
            // a drawn child standing in as its clip path.
            child->SetClipMode(CLIP_MODE_NONE);
            folder->RemoveFromParent();
            delete folder;
        }
    }
    // Removing a child changes the parent's list, so the loop runs over a copy of it. Only direct
    // children are looked at; an empty group deeper down stays.
    for (CQZ_MivoObject* child : std::vector<CQZ_MivoObject*>(group->children.begin(),
                                                              group->children.end())) {
        if (child->type == OBJECT_TYPE_GROUP && child->children.empty()) {
            child->RemoveFromParent();
            delete child;
        }
    }
    group->UpdateLayout();
}

// The page count, each load tried in a guard child first.
std::int32_t CountPages(const CQZ_FilePath& path, std::string* error) {
    const PDF_MODULE* pdf = GetPdfModule(error);
    if (pdf == nullptr) return 0;
    const std::string file = path.GetPathUtf8();
    // Apart from the path and the guard the job stays zeroed, so nothing is drawn and no callbacks
    // are given. The read's status is not passed on; callers see only the count, and 0 when there
    // is no module.
    ZV_PDF_READ_JOB job{};
    job.path = file.c_str();
    job.guardInChild = true;
    std::int32_t status = 0;
    return pdf->read(&job, &status);
}

}  // namespace

// Each state owns a gradient from the start, so code that works on a state need not test for a
// missing one.
PDF_IMPORT_STATE::PDF_IMPORT_STATE() : gradient(std::make_unique<CQZ_MivoGradient>()) {}
PDF_IMPORT_STATE::~PDF_IMPORT_STATE() = default;

CQZ_MivoObjectImporterPdf::CQZ_MivoObjectImporterPdf() = default;
CQZ_MivoObjectImporterPdf::~CQZ_MivoObjectImporterPdf() = default;
CQZ_MivoObjectImporterPdf::FONT_CHOICE::FONT_CHOICE() = default;
CQZ_MivoObjectImporterPdf::FONT_CHOICE::~FONT_CHOICE() = default;
CQZ_MivoObjectImporterPdf::FONT_CHOICE::FONT_CHOICE(FONT_CHOICE&&) noexcept = default;

std::int32_t CQZ_MivoObjectImporterPdf::GetPageCount(const CQZ_FilePath& path) {
    // Clears what an earlier call left, so an old message cannot stand beside a new count.
    error.clear();
    return CountPages(path, &error);
}

// For callers without an importer; the reason for a missing module is dropped.
std::int32_t CountPdfPages(const CQZ_FilePath& path) {
    return CountPages(path, nullptr);
}

// Fills the reader's table with lambdas that capture nothing and so convert to plain function
// pointers; the importer comes back in through user. The table is zeroed first, so an entry not
// set here stays null.
void CQZ_MivoObjectImporterPdf::BindCallbacks(ZV_PDF_PAGE_CALLBACKS& c) {
    c = ZV_PDF_PAGE_CALLBACKS{};
    c.SetPageBox = [](const double box[4], std::int32_t rotation, void* user) {
        Self(user)->SetPageBox(box, rotation);
    };
    c.MoveTo = [](double x, double y, void* user) { Self(user)->MoveTo(x, y); };
    c.LineTo = [](double x, double y, void* user) { Self(user)->LineTo(x, y); };
    c.CurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* user) {
        Self(user)->CurveTo(x1, y1, x2, y2, x3, y3);
    };
    c.Rectangle = [](double x, double y, double w, double h, void* user) {
        Self(user)->Rectangle(x, y, w, h);
    };
    c.ClosePath = [](void* user) { Self(user)->ClosePath(); };
    c.Stroke = [](void* user) { Self(user)->Stroke(); };
    c.Clip = [](void* user) { Self(user)->Clip(); };
    c.BeginSoftMask = [](void* user) { Self(user)->BeginSoftMask(); };
    c.EndSoftMask = [](void* user) { Self(user)->EndSoftMask(); };
    c.Fill = [](bool evenOdd, void* user) { Self(user)->Fill(evenOdd); };
    c.EndPath = [](void* user) { Self(user)->EndPath(); };
    c.FillStroke = [](bool evenOdd, void* user) { Self(user)->FillStroke(evenOdd); };
    c.CloseFillStroke = c.FillStroke;
    c.SetBlendMode = [](std::int32_t mode, void* user) { Self(user)->SetBlendMode(mode); };
    c.SetDash = [](const double* lengths, std::int32_t count, void* user) {
        Self(user)->SetDash(lengths, count);
    };
    c.SetStrokeAlpha = [](double alpha, void* user) { Self(user)->SetStrokeAlpha(alpha); };
    c.SetFillAlpha = [](double alpha, void* user) { Self(user)->SetFillAlpha(alpha); };
    c.SetLineWidth = [](double width, void* user) { Self(user)->SetLineWidth(width); };
    c.SetLineCap = [](std::int32_t style, void* user) { Self(user)->SetLineCap(style); };
    c.SetLineJoin = [](std::int32_t style, void* user) { Self(user)->SetLineJoin(style); };
    c.SetMiterLimit = [](double limit, void* user) { Self(user)->SetMiterLimit(limit); };
    c.SetStrokeColor = [](double r, double g, double b, void* user) {
        Self(user)->SetStrokeColor(r, g, b);
    };
    c.SetFillColor = [](double r, double g, double b, void* user) {
        Self(user)->SetFillColor(r, g, b);
    };
    c.ConcatMatrix = [](double a, double b, double cc, double d, double e, double f, void* user) {
        Self(user)->ConcatMatrix(a, b, cc, d, e, f);
    };
    c.SaveState = [](void* user) { Self(user)->SaveState(); };
    c.RestoreState = [](void* user) { Self(user)->RestoreState(); };
    c.PaintShading = [](const ZV_PDF_SHADING* shading, void* user) {
        Self(user)->PaintShading(shading);
    };
    c.SetFillPattern = [](ZV_PDF_PATTERN* pattern, void* user) {
        Self(user)->SetFillPattern(pattern);
    };
    c.DrawImage = [](const ZV_PDF_PICTURE* image, void* user) { Self(user)->DrawImage(image); };
    c.BeginText = [](void* user) { Self(user)->BeginText(); };
    c.EndText = [](void* user) { Self(user)->EndText(); };
    // The one callback here that hands a result back to the reader.
    c.ShowText = [](const ZV_PDF_TEXT* text, void* user) { return Self(user)->ShowText(text); };
    // Passing the line through "%s" keeps percent signs in it from being read as format
    // directives. Without a debug log the line is dropped.
    c.TraceLine = [](const char* line, void*) {
        if (g_debugLog) g_debugLog->Printf("%s", line);
    };
    // Does its work only for ImportFilePages, which sets pageResults_. For a single page the
    // pointer is null and Run finishes the page after the read.
    c.EndPage = [](std::int32_t, std::int32_t pageStatus, void* user) {
        CQZ_MivoObjectImporterPdf* self = Self(user);
        if (self->pageResults_ == nullptr) return;
        // FinishPage has to come before StartPage, which overwrites root_ without freeing it.
        // Result and status are added together so that their indexes match. After the last page
        // one more is left open, which ImportFilePages clears away.
        self->pageResults_->push_back(self->FinishPage());
        self->pageStatuses.push_back(pageStatus);
        self->StartPage();
    };
}

CQZ_MivoObject* CQZ_MivoObjectImporterPdf::ImportFilePage(const CQZ_FilePath& path, int page,
                                                          std::uint32_t importFlags) {
    // Name and flags must be set before Run, because FinishPage uses both.
    fileName_ = CQZ_String(path.GetFileName(FILE_NAME_NO_EXTENSION));
    flags = importFlags;
    CQZ_MivoObject* result = Run(&path, nullptr, page);
    // Set on the returned object and not on the page's root, since the two differ when the page
    // was rendered to an image.
    result->EditRare().sourcePath.Assign(path);
    return result;
}

CQZ_MivoObject* CQZ_MivoObjectImporterPdf::ImportBytesPage(const std::vector<std::uint8_t>& bytes,
                                                           int page, std::uint32_t importFlags,
                                                           const CQZ_String& name) {
    // Bytes have no path to take a name from, so the caller supplies it, and no source path is
    // recorded. The read uses the vector in place.
    fileName_ = name;
    flags = importFlags;
    return Run(nullptr, &bytes, page);
}

// Sets up an empty page with a new root and a stack of one default graphics state. The old
// pointers are overwritten, not freed, so the former page must have been handed over by FinishPage
// or deleted before.
void CQZ_MivoObjectImporterPdf::StartPage() {
    lastFont_ = nullptr;
    clipCounter = maskCounter = 0;
    scale = 1.0;
    states_.clear();
    states_.push_back(std::make_unique<PDF_IMPORT_STATE>());
    root_ = new CQZ_MivoObjectGroup;
    container_ = root_;
    shape_ = nullptr;
    textGroup_ = nullptr;
    rotation_ = 0;
}

CQZ_MivoObject* CQZ_MivoObjectImporterPdf::FinishPage() {
    // From here the root passes to the caller; the members that point into the tree are cleared
    // before the return.
    CQZ_MivoObject* root = root_;
    // A path the page never painted stays where it was begun.
    if (shape_) root->InsertChild(shape_, shapeIndex_);
    shape_ = nullptr;
    // Placement comes before the clip check, so the page frame and the clip paths are compared in
    // their final position and scale.
    PlaceResult(root);
    RemovePageFrameClipGroups(root);
    root->name = fileName_;
    root->StoreAltName(fileName_);
    CQZ_MivoObject* result = root;
    // RenderPageImage takes the root over, so root must not be used after this.
    if (flags & IMPORT_PAGE_OPTION) result = RenderPageImage(root);
    fontChoices_.clear();
    root_ = container_ = shape_ = textGroup_ = nullptr;
    states_.clear();
    return result;
}

// Runs the reader for one page or a list, from a file or from bytes. The drawing happens through
// the callbacks while read runs, so StartPage must have been called before.
std::int32_t CQZ_MivoObjectImporterPdf::Read(const CQZ_FilePath* path,
                                             const std::vector<std::uint8_t>* bytes, int page,
                                             const std::vector<int>* pages) {
    error.clear();
    pdf_ = GetPdfModule(&error);
    // Remains the answer when the module cannot be had, so callers get a status in that case too.
    std::int32_t readStatus = static_cast<std::int32_t>(PdfReadStatus::Unavailable);
    if (pdf_ != nullptr) {
        ZV_PDF_PAGE_CALLBACKS callbacks;
        BindCallbacks(callbacks);
        // The job only points to this string, the page list and the callbacks. All three are
        // locals of this block and outlive the read call.
        const std::string file = path ? path->GetPathUtf8() : std::string();
        std::vector<std::int32_t> pageList;
        if (pages) pageList.assign(pages->begin(), pages->end());
        ZV_PDF_READ_JOB job{};
        job.path = path ? file.c_str() : nullptr;
        job.bytes = bytes ? bytes->data() : nullptr;
        job.byteCount = bytes ? bytes->size() : 0;
        job.page = page;
        job.drawPage = true;
        job.guardInChild = guardInChild;
        job.callbacks = &callbacks;
        job.user = this;
        // An empty vector's data() need not be null, so a missing or empty list is passed as an
        // explicit null with count 0.
        job.pages = pageList.empty() ? nullptr : pageList.data();
        job.pageListCount = static_cast<std::int32_t>(pageList.size());
        pdf_->read(&job, &readStatus);
    }
    pdf_ = nullptr;
    return readStatus;
}

// FinishPage runs whatever the read returned, so the caller gets an object even after a failure,
// possibly an empty one, and has to look at status to tell.
CQZ_MivoObject* CQZ_MivoObjectImporterPdf::Run(const CQZ_FilePath* path,
                                               const std::vector<std::uint8_t>* bytes, int page) {
    StartPage();
    status = Read(path, bytes, page, nullptr);
    return FinishPage();
}

std::vector<CQZ_MivoObject*> CQZ_MivoObjectImporterPdf::ImportFilePages(
    const CQZ_FilePath& path, const std::vector<int>& pages, std::uint32_t importFlags) {
    fileName_ = CQZ_String(path.GetFileName(FILE_NAME_NO_EXTENSION));
    flags = importFlags;
    std::vector<CQZ_MivoObject*> results;
    pageStatuses.clear();
    // While this is set, EndPage collects the finished pages. It is cleared right after the read
    // because it points to a local vector and because single-page imports depend on it being null.
    pageResults_ = &results;
    StartPage();
    status = Read(&path, nullptr, 0, &pages);
    pageResults_ = nullptr;
    // The pages the read never reached (the document could not be loaded).
    while (results.size() < pages.size()) {
        // The page still open becomes the first filler, and another is opened only if one is still
        // wanted. With three pages asked for and one delivered, the first round finishes the open
        // page and starts another, the second finishes that one and stops.
        results.push_back(FinishPage());
        pageStatuses.push_back(status);
        if (results.size() < pages.size()) StartPage();
    }
    // If all pages were delivered, the spare one that EndPage opened is still here. After the loop
    // above has run, root_ is already null.
    if (root_ != nullptr) {
        delete root_;
        // A path not yet painted joins the tree only in FinishPage, so deleting the root does not
        // reach it.
        delete shape_;
        root_ = container_ = shape_ = textGroup_ = nullptr;
        states_.clear();
        fontChoices_.clear();
    }
    for (CQZ_MivoObject* result : results) result->EditRare().sourcePath.Assign(path);
    return results;
}

void CQZ_MivoObjectImporterPdf::PlaceResult(CQZ_MivoObject* root) {
    root->ApplyIdentityPathTransform(TRANSFORM_COMMIT);
    root->UpdateLayout();
    // Points to internal units with the y axis turned down, then the page's
    // "Rotate" (clockwise as shown), then the top-left corner to the origin.
    MATRIX_3X3 place = PdfRowMatrix(kPointsToUnits, 0, 0, -kPointsToUnits, 0, 0);
    // With 90, the point (72, 0) first becomes (96, 0) and then (0, 96): what lay to the right now
    // lies below, a clockwise turn with y down. Values without a case, 0 among them, add no turn.
    switch (rotation_) {
    case 90: place.Multiply(PdfRowMatrix(0, 1, -1, 0, 0, 0)); break;
    case 180: place.Multiply(PdfRowMatrix(-1, 0, 0, -1, 0, 0)); break;
    case 270: place.Multiply(PdfRowMatrix(0, -1, 1, 0, 0, 0)); break;
    default: break;
    }
    if (root->children.empty()) return;
    root->ApplyTransform(place, TRANSFORM_COMMIT);
    root->UpdateLayout();
    // Read after the layout update, so the box includes scale and turn. A box that begins at (-96,
    // 20) is shifted by (96, -20).
    const BOX_2D box = root->GetBounds();
    root->ApplyTransform(PdfRowMatrix(1, 0, 0, 1, -box.x0, -box.y0), TRANSFORM_COMMIT);
    root->UpdateLayout();
}

// Draws the objects in a temporary document and lends the surface to use. It takes root over
// whatever happens: root is deleted when there is nothing to draw or the page refuses it, and
// otherwise goes to the page. False means that use was not called.
bool DrawObjectsOnOwnMat(CQZ_MivoObject* root, double width, double height, double dpi,
                         const std::function<void(cairo_surface_t*)>& use) {
    // Written as !(width > 0) so that a NaN is refused along with zero and negative sizes.
    if (root->children.empty() || !(width > 0) || !(height > 0)) {
        delete root;
        return false;
    }
    PROJECT_DOCUMENT document;
    document.orientation = MAT_VERTICAL;
    // The mat is a square a little larger than the longer side: 8 by 11 gives 11 * 1000 + 1000 =
    // 12000. The limit of 1e9 keeps the conversion to 32 bits in range.
    const double side = std::ceil(std::max(width, height) * 1000.0) + 1000.0;
    document.matWidth = document.matHeight = static_cast<std::int32_t>(std::min(side, 1e9));
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    root->SetPosition(0, 0);
    if (!page->AddObject(root, ADD_OBJECT_NONE, nullptr)) {
        delete root;
        return false;
    }
    BITMAP_RENDERER renderer;
    InitExportImageOptions(&renderer.options);
    renderer.options.resolution_x = renderer.options.resolution_y = dpi;
    renderer.options.image_export = 1;
    // Restricts the bitmap to the objects' own width and height, without the mat's margin.
    renderer.options.use_area = 1;
    renderer.options.area_left = 0;
    renderer.options.area_top = 0;
    renderer.options.area_right = width;
    renderer.options.area_bottom = height;
    renderer.document = &document;
    renderer.page = page;
    const bool drawn = RenderObjectsToBitmap(&renderer) && renderer.surface.surface;
    if (drawn) {
        // Cairo may still hold pending drawing, which must reach the memory before use reads the
        // pixels directly. The surface is lent for that call only, as the renderer is destroyed
        // next.
        cairo_surface_flush(renderer.surface.surface);
        use(renderer.surface.surface);
    }
    DestroyBitmapRenderer(&renderer);
    return drawn;
}

// Replaces the page's objects by one image of them. If nothing could be drawn, the lambda does not
// run and the image is returned with its name but no picture.
CQZ_MivoObject* CQZ_MivoObjectImporterPdf::RenderPageImage(CQZ_MivoObject* root) {
    auto* image = new CQZ_MivoObjectImage;
    image->name = fileName_;
    image->StoreAltName(fileName_);
    double width = 0, height = 0;
    // The size has to be taken now, since root is given away in the next call.
    root->GetSize(width, height);
    DrawObjectsOnOwnMat(root, width, height, kRenderedPageDpi, [image](cairo_surface_t* surface) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int w = cairo_image_surface_get_width(surface);
        const int h = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        if (!data || w <= 0 || h <= 0) return;
        CQZ_Image picture;
        picture.width = static_cast<std::uint32_t>(w);
        picture.height = static_cast<std::uint32_t>(h);
        picture.bitsPerPixel = 32;
        picture.resolutionX = picture.resolutionY = kRenderedPageDpi;
        // Widening w first makes the product a size_t, where an int could overflow on a large
        // page.
        picture.pixels.resize(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            // Source rows may be padded and are stepped by stride; the output rows are packed at w
            // * 4 bytes.
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
            std::uint8_t* out = &picture.pixels[std::size_t(y) * w * 4];
            for (int x = 0; x < w; ++x, out += 4) {
                // Premultiplied native words into straight R, G, B, A.
                const std::uint32_t p = row[x];
                // Alpha is the top byte of the native word, so the shifts work in either byte
                // order.
                const unsigned a = p >> 24;
                // Adding a / 2 rounds to the nearest value: with alpha 128, a stored 64 gives
                // (16320 + 64) / 128 = 128. Alpha 0 is answered first because it would divide by
                // zero, and the limit of 255 keeps the cast from wrapping.
                const auto straight = [a](unsigned v) {
                    return static_cast<std::uint8_t>(
                        a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
                };
                out[0] = straight((p >> 16) & 0xff);
                out[1] = straight((p >> 8) & 0xff);
                out[2] = straight(p & 0xff);
                out[3] = static_cast<std::uint8_t>(a);
            }
        }
        image->SetPicture(picture, SET_PICTURE_STORE | SET_PICTURE_STORE_LATER);
        // One picture pixel is 96 / 300 internal units: the page at true size.
        double iw = 0, ih = 0;
        // Asked after SetPicture, because the scale is relative to the size the picture gave the
        // image. A size of zero skips the scaling, which would divide by it.
        image->GetSize(iw, ih);
        if (iw > 0 && ih > 0)
            image->Scale(w / kRenderedPageDpi / iw, h / kRenderedPageDpi / ih, TRANSFORM_COMMIT);
        image->SetPosition(0, 0);
    });
    return image;
}

// Registers a maker and not an importer, so each request gets a new object without state from an
// earlier import.
void InstallPdfImporter() {
    SetImporterMaker(IMPORTER_PDF, []() -> std::unique_ptr<CQZ_MivoObjectImporter> {
        return std::make_unique<CQZ_MivoObjectImporterPdf>();
    });
}
