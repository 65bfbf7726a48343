// The Trace Image dialog's source picture and its prepared bitmap.
#include "dialogs/trace/trace_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "dialogs/trace/trace_dialog_settings.h"
#include "dialogs/trace/trace_selection_picture.h"
#include "model/document/page_data.h"
#include "model/kinds/image.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_closest_color.h"
#include "raster/filters/filter_grayscale.h"
#include "raster/filters/filter_high_pass.h"
#include "raster/filters/filter_median.h"
#include "raster/filters/filter_quantize.h"
#include "raster/image/image_resize.h"
#include "raster/media/media_importer_registry.h"
#include "workspace/window/workspace_ui.h"

namespace {

// A new importer that has decoded the file; null when none reads it.
std::unique_ptr<CQZ_MediaImporter> OpenPicture(const CQZ_FilePath& path) {
    // With no registry there is nothing to ask, so the result is null, the same answer as for a
    // file that no importer takes.
    MEDIA_IMPORTER_REGISTRY* registry = FindMediaImporterRegistry();
    if (registry == nullptr) return nullptr;
    std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(registry, path);
    // Open runs only on an importer that was found. When it fails, the unique_ptr frees the
    // importer on return, so the caller never holds a half-opened one.
    if (importer == nullptr || !importer->Open(path)) return nullptr;
    return importer;
}

// The picture's 32-bit pixels; false when the importer cannot give them.
bool ReadWholePicture(CQZ_MediaImporter& importer, CQZ_Image& out) {
    // Decoding into a local picture leaves `out` untouched when the read fails or gives no pixels.
    CQZ_Image picture;
    if (!importer.ReadImage(0, &picture, nullptr, 32) || !picture.HasPixels()) return false;
    out = std::move(picture);
    return true;
}

// Turns a fraction back into a pixel edge, rounded to the nearest pixel and held within 0..extent.
// For 0.5 of 333 pixels, 166.5 rounds to 167.
int32_t EdgeFromFraction(double fraction, int32_t extent) {
    const double edge = std::lround(fraction * extent);
    return static_cast<int32_t>(std::clamp(edge, 0.0, double(extent)));
}

}  // namespace

CQZ_TracePipeline::CQZ_TracePipeline() = default;

CQZ_TracePipeline::~CQZ_TracePipeline() {
    delete resultObject;
    RemoveRenderedFile();
}

void CQZ_TracePipeline::RemoveRenderedFile() {
    // An empty path stands for no rendered file, so a call without one does nothing.
    if (renderedFile.GetPath().empty()) return;
    renderedFile.DeleteFile();
    renderedFile.SetPath(nullptr);
}

// Decodes into a local picture and changes the members only once that has worked. After a failure
// only loadFailed differs.
bool CQZ_TracePipeline::LoadImageFile(const CQZ_FilePath& path, bool fromSelection) {
    std::unique_ptr<CQZ_MediaImporter> importer = OpenPicture(path);
    CQZ_Image picture;
    if (importer == nullptr || !ReadWholePicture(*importer, picture)) {
        loadFailed = 1;
        return false;
    }
    source = std::move(picture);
    sourceWidth = static_cast<int32_t>(source.width);
    sourceHeight = static_cast<int32_t>(source.height);
    // The pixels are those of the file, not yet resampled. PrepareTraceImage changes the factor
    // when it resizes.
    sourceScale = 1.0;
    int x = 0, y = 0;
    if (importer->GetResolution(&x, &y) && x > 0 && y > 0) {
        resolutionX = x;
        resolutionY = y;
    }
    // Worked out from the members, not from x and y, so the kept resolution counts when the file
    // gives none. 144 dots per inch give 2.0.
    resolutionScaleX = resolutionX / 72.0;
    resolutionScaleY = resolutionY / 72.0;
    sourceKind = fromSelection ? TRACE_SOURCE_OBJECT : TRACE_SOURCE_FILE;
    // A picture file lies where the file puts it, not where an image object
    // rendered before lay.
    if (!fromSelection) renderedObject = nullptr;
    sourcePath.Assign(path);
    loadFailed = 0;
    return true;
}

// Second half of loading: it judges the last LoadImageFile by loadFailed and takes the crop from
// the sizes that call stored, so it has to run after it.
bool CQZ_TracePipeline::AdoptLoadedSource() {
    if (loadFailed != 0) {
        ReportError(u"Invalid Image", u"The image type is not supported.");
        return false;
    }
    if (params == nullptr) return false;
    // With useAlpha off, PrepareTraceImage cannot take its alpha mask branch for this source.
    if (source.GetTag() == 0) params->useAlpha = 0;
    std::memset(params->colorEnabled, 1, sizeof params->colorEnabled);
    // Guards the read of the centre pixel below, which needs a filled buffer.
    if (!source.HasPixels()) return false;
    settingsChanged = true;
    // Byte offset of the middle pixel at four bytes per pixel. In a 5 by 3 picture it is (1 * 5 +
    // 2) * 4 = 28.
    const std::size_t centre =
        (std::size_t(source.height / 2) * source.width + source.width / 2) * 4;
    const uint8_t* pixel = source.pixels.data() + centre;
    // The first byte goes into the lowest bits: bytes 0x10, 0x20, 0x30 become 0x302010.
    // PrepareTraceImage unpacks the colour in the same order.
    params->pickedColor = int32_t(pixel[0] | (pixel[1] << 8) | (pixel[2] << 16));
    cropLeft = 0;
    cropTop = 0;
    cropRight = sourceWidth;
    cropBottom = sourceHeight;
    return true;
}

// Renders the object to a file, loads that file, then adopts it as the source. An object that is
// null or not an image is turned away before loadFailed or the current source is touched.
bool CQZ_TracePipeline::LoadSelectionImage(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_IMAGE) return false;
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object);
    if (image == nullptr) return false;
    CQZ_FilePath file;
    if (!RenderSelectionPicture(*image, file)) {
        loadFailed = 1;
        return false;
    }
    if (!LoadImageFile(file, true)) {
        // The file does not belong to renderedFile yet, so it has to be deleted here.
        file.DeleteFile();
        return false;
    }
    // The previous rendering is no longer the source.
    RemoveRenderedFile();
    // From here on the destructor or the next rendering removes the file, even if adopting the
    // source fails below.
    renderedFile.Assign(file);
    if (!AdoptLoadedSource()) return false;
    sourceKind = TRACE_SOURCE_OBJECT;
    renderedObject = object;
    // A blank 8-bit bitmap of the source's size, with each byte 255, stands in until
    // PrepareTraceImage builds the real one.
    prepared = CQZ_Image();
    prepared.width = source.width;
    prepared.height = source.height;
    prepared.bitsPerPixel = 8;
    prepared.pixels.assign(prepared.ExpectedBytes(), 255);
    return true;
}

bool CQZ_TracePipeline::UseBackgroundImage(CQZ_MivoWorkspaceUI& workspace) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    CQZ_MivoObject* background = nullptr;
    if (page != nullptr) {
        background = page->decorations[0].get();
        if (background == nullptr && page->decorations[1] != nullptr &&
            !page->decorations[1]->children.empty()) {
            background = page->decorations[1]->children.front();
        }
        if (background == nullptr) background = page->decorations[2].get();
    }
    // LoadSelectionImage also refuses a background that is not an image object, which ends in the
    // same message as having none.
    if (background == nullptr || !LoadSelectionImage(background)) {
        loadFailed = 0;  // the previous source stays usable
        ReportError(u"Error", u"No Background set");
        return false;
    }
    backgroundSource = true;
    return true;
}

bool CQZ_TracePipeline::NeedsPreparationJob() const {
    if (params == nullptr) return false;
    const double f = params->resamplePercent / 100.0;
    // The sizes are 64-bit so that their product cannot overflow. An 8000 by 6000 source at 50
    // percent counts 4000 * 3000 = 12,000,000 pixels and needs the job; at 25 percent it counts
    // 3,000,000 and does not.
    const int64_t width = static_cast<int64_t>(source.width * f);
    const int64_t height = static_cast<int64_t>(source.height * f);
    return height * width > kTracePrepareAtOnceLimit ||
           params->mode == TRACE_MODE_COLOR_LAYERS;
}

void CQZ_TracePipeline::StoreCropFractions() {
    // Avoids a division by zero; the fractions stored earlier then stay.
    if (sourceWidth <= 0 || sourceHeight <= 0) return;
    // Has to be stored while the crop and the source size still belong together. A left edge of
    // 100 in 400 pixels gives 0.25, which becomes 50 once the source is 200 wide.
    cropFractions[0] = double(cropLeft) / sourceWidth;
    cropFractions[1] = double(cropTop) / sourceHeight;
    cropFractions[2] = double(cropRight) / sourceWidth;
    cropFractions[3] = double(cropBottom) / sourceHeight;
}

bool CQZ_TracePipeline::CropActive() const {
    const int32_t width = cropRight - cropLeft;
    const int32_t height = cropBottom - cropTop;
    // An empty or inverted rectangle counts as no crop.
    if (width <= 0 || height <= 0) return false;
    // Comparing sizes is enough for a crop kept inside the picture, since one of full size can
    // only start at 0, 0.
    return width != sourceWidth || height != sourceHeight;
}

// Works in a fixed order: reload and resample, optional high pass, reduction to the mode's bitmap,
// optional despeckle. Each step reads what the one before it produced.
void CQZ_TracePipeline::PrepareTraceImage() {
    if (params == nullptr) return;
    const int32_t mode = params->mode;
    // One number whose meaning depends on the mode: a grey level, a colour count or a colour
    // tolerance. A blackLevel of 0.5 gives 127, since 127.5 is cut off.
    int threshold = 0;
    if (mode == TRACE_MODE_MONOCHROME) threshold = static_cast<int>(params->blackLevel * 255);
    if (mode == TRACE_MODE_COLOR_LAYERS) threshold = params->maxColors;
    if (mode == TRACE_MODE_SINGLE_COLOR) threshold = static_cast<int>(params->colorTolerance);

    if (mode == TRACE_MODE_MONOCHROME && params->useAlpha != 0) {
        // The alpha mask is the bitmap; resampling and filters do not apply.
        source.ExtractAlphaMask(8, &prepared, threshold);
        // settingsChanged keeps its value here, so a pending rebuild still happens once the alpha
        // mask is switched off.
        return;
    }

    if (reloadSource) {
        // Starting from the file keeps resample settings from compounding: 50 and then 80 percent
        // give 80 percent of the file, not 40. If the read fails, the source and its crop stay as
        // they are.
        std::unique_ptr<CQZ_MediaImporter> importer = OpenPicture(sourcePath);
        CQZ_Image picture;
        if (importer != nullptr && ReadWholePicture(*importer, picture)) {
            source = std::move(picture);
            const double f = params->resamplePercent / 100.0;
            sourceScale = 1.0;
            if (params->resamplePercent != 100) {
                const uint32_t fileWidth = source.width;
                ResizeImage(source, int(source.width * f), int(source.height * f), false);
                // The factor is recorded only if the width really changed, so sourceScale
                // describes the pixels held and not just the setting.
                if (source.width != fileWidth) sourceScale = f;
            }
            sourceWidth = static_cast<int32_t>(source.width);
            sourceHeight = static_cast<int32_t>(source.height);
            // The old crop edges are pixels of the previous size, so they are rebuilt from the
            // stored fractions.
            cropLeft = EdgeFromFraction(cropFractions[0], sourceWidth);
            cropTop = EdgeFromFraction(cropFractions[1], sourceHeight);
            cropRight = EdgeFromFraction(cropFractions[2], sourceWidth);
            cropBottom = EdgeFromFraction(cropFractions[3], sourceHeight);
            sourceReloaded = true;
        }
    }

    // Points at the picture the filters read. highPassed is declared outside the branch because
    // the pointer may refer to it until the end of the method.
    const CQZ_Image* input = &source;
    CQZ_Image highPassed;
    if (params->highPass != 0) {
        CQZ_Image grey;
        grey.width = source.width;
        grey.height = source.height;
        grey.bitsPerPixel = 8;
        grey.pixels.resize(grey.ExpectedBytes());
        CQZ_ImageFilterGrayscale toGrey;
        toGrey.ApplyTo(source, grey);
        CQZ_ImageFilterHighPass highPass;
        highPass.sigma = params->highPassRadius;
        highPass.ApplyTo(grey, highPassed);
        input = &highPassed;
    }

    // Without a changed setting the old bitmap stays, along with what the preview's mask brush has
    // painted into it.
    if (settingsChanged) {
        CQZ_Image bitmap;
        bitmap.width = input->width;
        bitmap.height = input->height;
        bitmap.resolutionX = input->resolutionX;
        bitmap.resolutionY = input->resolutionY;
        if (mode == TRACE_MODE_COLOR_LAYERS) {
            CQZ_ImageFilterQuantize2 quantize;
            quantize.colorCount = threshold;
            quantize.ApplyTo(*input, bitmap);
            // The palette is new, so earlier choices of layers no longer fit it.
            std::memset(params->colorEnabled, 1, sizeof params->colorEnabled);
        } else {
            bitmap.bitsPerPixel = 8;
            bitmap.pixels.assign(bitmap.ExpectedBytes(), 255);
            if (mode == TRACE_MODE_SINGLE_COLOR) {
                CQZ_ImageFilterClosestColor closest;
                closest.threshold = threshold;
                const uint32_t colour = uint32_t(params->pickedColor);
                // Undoes the packing of the picked colour: 0x302010 gives the bytes 0x10, 0x20,
                // 0x30.
                closest.targetColor = {uint8_t(colour & 0xFF), uint8_t((colour >> 8) & 0xFF),
                                       uint8_t((colour >> 16) & 0xFF)};
                closest.ApplyTo(*input, bitmap);
            } else {
                CQZ_ImageFilterBlackWhite blackWhite;
                blackWhite.threshold = threshold;
                blackWhite.ApplyTo(*input, bitmap);
            }
        }
        // Runs on the reduced bitmap, so it removes specks the reduction left and does not blur
        // the source.
        if (params->despeckle != 0) {
            CQZ_ImageFilterMedian2 median;
            median.Apply(&bitmap);
        }
        prepared = std::move(bitmap);
    }
    settingsChanged = false;
}
