// The Trace Image dialog's trace, its placement and what becomes of it: the
// object added to the page or the SVG file.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "dialogs/trace/trace_dialog_settings.h"
#include "dialogs/trace/trace_pipeline.h"
#include "foundation/prefs/preferences.h"
#include "foundation/system/color.h"
#include "geometry/units.h"
#include "importexport/exporters/svg_exporter.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "raster/trace/trace_bitmap4.h"
#include "raster/trace/trace_bitmap4_color.h"
#include "resources/resource_ids.h"
#include "shapeops/object_break_apart.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Red as the traced outlines show it: RGB (1, 0, 0) with the CMYK form
// given beside it.
CQZ_Color TraceRed(bool withCmyk) {
    CQZ_Color red = MakeRgbColor(1.0, 0.0, 0.0);
    if (withCmyk) ConvertRgbToCmyk(1.0, 0.0, 0.0, red.cyan, red.magenta, red.yellow, red.black);
    return red;
}

// The lowest byte is red and the third is blue, so 0x000080FF gives red 1.0, green 128 / 255
// (about 0.502) and blue 0.
CQZ_Color ColorOfColorRef(uint32_t colorref) {
    return MakeRgbColor((colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                        ((colorref >> 16) & 0xFF) / 255.0);
}

CQZ_String StringOrDefault(uint32_t id, const char16_t* fallback) {
    CQZ_String text;
    if (!text.LoadResource(id)) text = CQZ_String(fallback);
    return text;
}

// Paths inside another path of the outline (holes, and islands in holes)
// are dropped: solid shapes remain.
void Blackout(CQZ_MivoObject& object) {
    // A single path has nothing to lie inside, so there is no hole to look for and the outline
    // stays untouched.
    if (object.outline.paths.size() < 2) return;
    object.outline.ClassifyHoles();
    object.outline.RemoveHoles();
    object.ApplyIdentityPathTransform(TRANSFORM_NONE);
}

}  // namespace

// Only the single-outline branch of TraceImage comes here; a colour-layer result keeps the colours
// its tracer gave it. A preview gets just a red stroke and leaves the fill fields alone. A final
// trace stores the same colour for stroke and fill, though fillType is then set to 0.
void CQZ_TracePipeline::StyleTraced(CQZ_MivoObject& traced) const {
    if (params->previewOnly != 0) {
        traced.strokeType = 1;
        traced.SetStrokeColor(TraceRed(false));
        return;
    }
    const CQZ_Color colour = params->mode == TRACE_MODE_SINGLE_COLOR
                                 ? ColorOfColorRef(uint32_t(params->pickedColor))
                                 : TraceRed(true);
    traced.SetStrokeColor(colour);
    traced.SetFillColor(colour);
    traced.strokeType = 1;
    traced.fillType = 0;
}

// Turns outlines measured in pixels of the prepared bitmap into their place on the page. Scale
// works on the outlines themselves, while Translate takes inches. BuildResult positions the
// optional picture by the same offsets, so a change here needs the matching change there.
void CQZ_TracePipeline::PlaceTraced(CQZ_MivoObject& traced) const {
    // A scale of zero or less counts as 1, which keeps the divisions below valid.
    const double f = sourceScale > 0.0 ? sourceScale : 1.0;
    if (params->previewOnly != 0) {
        // The preview's picture has one design unit per pixel.
        if (CropActive()) {
            // Dividing by the units per inch cancels the conversion inside Translate: a crop
            // starting at pixel 36 moves the outline by 36 design units.
            traced.Translate(cropLeft / INTERNAL_UNITS_PER_INCH, cropTop / INTERNAL_UNITS_PER_INCH,
                             TRANSFORM_COMMIT);
        }
        return;
    }
    const double rx = resolutionX > 0 ? resolutionX : 72;
    const double ry = resolutionY > 0 ? resolutionY : 72;
    // Dividing by f goes back from prepared pixels to file pixels, and dividing by the resolution
    // gives inches. With f = 0.5 and 300 pixels per inch, 150 prepared pixels stand for 300 file
    // pixels and come out one inch long.
    traced.Scale(INTERNAL_UNITS_PER_INCH / rx / f, INTERNAL_UNITS_PER_INCH / ry / f,
                 TRANSFORM_COMMIT);
    if (renderedObject != nullptr) {
        double left = 0.0, top = 0.0;
        renderedObject->GetPosition(left, top);
        traced.Translate(left, top, TRANSFORM_COMMIT);
    }
    if (CropActive()) {
        // The crop corner is cut to whole file pixels, just as fileEdge does in BuildResult, so
        // outlines and cropped picture shift equally. With f = 0.5 at 300 pixels per inch,
        // cropLeft 75 becomes file pixel 150, a shift of 0.5 inch.
        const int32_t left = static_cast<int32_t>(cropLeft / f);
        const int32_t top = static_cast<int32_t>(cropTop / f);
        traced.Translate(left / rx, top / ry, TRANSFORM_COMMIT);
    }
}

// Returns a new object that belongs to the caller, or null when there are no parameters or the
// tracer gives no result. BuildResult accepts that null and reports it.
CQZ_MivoObject* CQZ_TracePipeline::TraceImage() {
    if (params == nullptr) return nullptr;
    // The tracers see the crop only through the parameters, so it is copied in before either of
    // them runs.
    params->regionLeft = cropLeft;
    params->regionTop = cropTop;
    params->regionRight = cropRight;
    params->regionBottom = cropBottom;
    // One traced unit per pixel of the prepared bitmap.
    params->outputFactor = 72.0;

    CQZ_MivoObject* traced = nullptr;
    if (params->mode == TRACE_MODE_COLOR_LAYERS) {
        CQZ_TraceBitmap4Color tracer;
        if (tracer.TraceColors(prepared, *params) != TRACE_DONE) {
            // A tracer that stops early may already hold an object, and nobody else would free it;
            // deleting null does nothing.
            delete tracer.result;
            return nullptr;
        }
        traced = tracer.result;
    } else {
        CQZ_TraceBitmap4 tracer;
        if (tracer.TraceImage(prepared, *params) != TRACE_DONE) {
            delete tracer.result;
            return nullptr;
        }
        traced = tracer.result;
        if (traced == nullptr) return nullptr;
        StyleTraced(*traced);
        // Holes go before the outline is split, otherwise they would be broken out as pieces of
        // their own.
        if (params->blackout != 0) Blackout(*traced);
        if (params->breakApart != 0) {
            // The folder gives the traced object a parent before it is split, and the folder
            // becomes the result. The pointer handed to the break-apart is not used again after
            // Run.
            auto* folder = new CQZ_MivoObjectGroupFolder;
            folder->AddChild(traced);
            CQZ_MivoObjectUtilsBreakApart breakApart;
            breakApart.AddObject(traced, LEAVES_ALL);
            breakApart.Run();
            traced = folder;
        }
    }
    if (traced == nullptr) return nullptr;
    // Placement comes last, so a folder of pieces is scaled and moved as one object.
    PlaceTraced(*traced);
    return traced;
}

// Takes ownership of the traced object. The first trace replaces resultObject, while later ones
// (traceCount of 1 or more) are added to it and get no picture layer, whatever addImageLayer says.
bool CQZ_TracePipeline::BuildResult(CQZ_MivoObject* traced) {
    if (traced == nullptr) {
        ReportError(u"Error", u"An error occurred while trying to autotrace the image.");
        return false;
    }
    if (traceCount >= 1) {
        // A continued trace joins the outlines traced before.
        if (resultObject == nullptr) {
            // InsertResult clears resultObject once the page has the object, so a continued trace
            // can find nothing to join.
            resultObject = new CQZ_MivoObjectGroup;
        } else if (!IsGroupLikeType(resultObject->type)) {
            // A lone object cannot take the new trace as a child, so it is first wrapped in a
            // group; the third trace then finds that group and joins it directly.
            auto* group = new CQZ_MivoObjectGroup;
            group->AddChild(resultObject);
            resultObject = group;
        }
        resultObject->AddChild(traced);
        return true;
    }
    // Frees the traced object if the picture below cannot be loaded.
    std::unique_ptr<CQZ_MivoObject> owned(traced);
    if (params != nullptr && params->addImageLayer != 0) {
        const double f = sourceScale > 0.0 ? sourceScale : 1.0;
        const bool resampled = f != 1.0;
        // Maps a crop edge from the prepared bitmap to the file, dropping the fraction: with f =
        // 0.4, edge 101 gives 252.5 and so 252.
        auto fileEdge = [&](int32_t edge) {
            return resampled ? static_cast<int32_t>(edge / f) : edge;
        };
        const bool cropped = CropActive();
        const std::array<int32_t, 4> crop = {fileEdge(cropLeft), fileEdge(cropTop),
                                             fileEdge(cropRight), fileEdge(cropBottom)};
        auto image = std::make_unique<CQZ_MivoObjectImage>();
        // Without a crop the whole file is loaded. A failure leaves the earlier resultObject as it
        // was.
        if (!image->LoadFromFile(sourcePath, cropped ? &crop : nullptr)) return false;
        if (renderedObject != nullptr) {
            double left = 0.0, top = 0.0;
            renderedObject->GetPosition(left, top);
            image->Translate(left, top, TRANSFORM_COMMIT);
        }
        if (cropped) {
            const double rx = resolutionX > 0 ? resolutionX : 72;
            const double ry = resolutionY > 0 ? resolutionY : 72;
            image->Translate(crop[0] / rx, crop[1] / ry, TRANSFORM_COMMIT);
        }
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        group->SetPcGroup(true);
        image->name = StringOrDefault(res::IDS_TRACE_PRINT_LAYER, u"Print");
        image->StoreAltName(image->name);
        group->AddChild(image.release());
        // The plain pointer stays usable after the group has taken the object over, and the naming
        // below relies on it.
        CQZ_MivoObject* cut = owned.release();
        group->AddChild(cut);
        // The group must take the traced object's names before that object is renamed as the cut
        // layer.
        group->name = cut->name;
        group->StoreAltName(cut->GlyphFields().altName);
        cut->name = StringOrDefault(res::IDS_TOOL_KIND_CUT, u"Cut");
        cut->StoreAltName(cut->name);
        cut->fillType = 0;
        cut->SetCutDrawType(kTracePrintAndCutCut);
        if (renderedObject != nullptr) {
            double width = 0.0, height = 0.0, left = 0.0, top = 0.0;
            renderedObject->GetSize(width, height);
            renderedObject->GetPosition(left, top);
            group->SetSize(width, height);
            group->SetPosition(left, top);
        }
        // The old result is deleted only here, when nothing that can fail is left.
        delete resultObject;
        resultObject = group.release();
        return true;
    }
    delete resultObject;
    resultObject = owned.release();
    return true;
}

// Only a file traced with a picture layer gets the quarter-point placement, which replaces
// TRACE_PLACE_KEEP; the flag for modes other than colour layers is added to either.
uint32_t CQZ_TracePipeline::PlacementFlags() const {
    uint32_t flags = TRACE_PLACE_KEEP;
    if (params != nullptr && params->addImageLayer != 0 && sourceKind == TRACE_SOURCE_FILE)
        flags = TRACE_PLACE_AT_QUARTER_POINT;
    if (params != nullptr && params->mode != TRACE_MODE_COLOR_LAYERS)
        flags |= TRACE_PLACE_NOT_COLOR_LAYERS;
    return flags;
}

std::u16string CQZ_TracePipeline::SourceName() const {
    if (sourceKind == TRACE_SOURCE_OBJECT) return kTraceSelectionName;
    return sourcePath.GetFileName(FILE_NAME_WHOLE);
}

bool CQZ_TracePipeline::InsertResult(CQZ_MivoWorkspaceUI& workspace) {
    if (resultObject == nullptr) return false;
    const uint32_t flags = PlacementFlags();
    // BuildResult marks the cut outline itself when it adds a picture, so only results without
    // that layer are marked as a whole.
    if (params == nullptr || params->addImageLayer == 0)
        resultObject->SetCutDrawType(kTracePrintAndCutCut);
    const std::u16string name = SourceName();
    resultObject->name = CQZ_String(name.c_str());
    resultObject->StoreAltName(resultObject->name);
    // The page keeps no background-trace mark yet: the result is an
    // ordinary object of the page.
    if (!workspace.AddObjectToPage(resultObject, flags, 0.0, 0.0)) return false;
    // Ownership has passed to the page. After a refusal the pointer is kept instead.
    resultObject = nullptr;
    return true;
}

bool CQZ_TracePipeline::ExportResultSvg(const CQZ_FilePath& path) {
    if (resultObject == nullptr) return false;
    // A copy goes into the file's page: the result stays ours for a trace
    // that continues afterwards.
    std::unique_ptr<CQZ_MivoObject> copy(resultObject->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    if (copy == nullptr) return false;
    copy->ApplyIdentityPathTransform(TRANSFORM_NONE);
    double width = 0.0, height = 0.0;
    copy->GetSize(width, height);
    PROJECT_DOCUMENT document;
    document.orientation = MAT_HORIZONTAL;
    // Sizes are in inches and the mat in thousandths of an inch. Rounding up keeps the mat from
    // being smaller than the outline: 2.5004 inches gives 2501.
    document.matWidth = static_cast<int32_t>(std::ceil(width * 1000.0));
    document.matHeight = static_cast<int32_t>(std::ceil(height * 1000.0));
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    // The page takes the copy over in the next call, so its address is kept for the positioning
    // and naming that follow.
    CQZ_MivoObject* placed = copy.get();
    if (!page->AddObject(copy.release(), ADD_OBJECT_NONE, nullptr)) return false;
    // The mat is exactly as large as the object, so the object has to start at its corner to fit.
    placed->SetPosition(0.0, 0.0);
    const std::u16string name = SourceName();
    placed->name = CQZ_String(name.c_str());
    placed->StoreAltName(placed->name);
    EXPORTER_OPTIONS options;
    options.resolution = CQZ_Preferences::Global().svg_dpi == 1 ? 90.0 : 72.0;
    CQZ_MivoObjectExporterSvg exporter;
    return exporter.Export(&document, page, path, options);
}
