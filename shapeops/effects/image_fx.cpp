// The image effects: the selection's pictures through one filter each.
#include "shapeops/effects/image_fx.h"

#include <algorithm>
#include <vector>

#include "editing/selection/selection_set.h"
#include "geometry/units.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_brightness.h"
#include "raster/filters/filter_grayscale.h"
#include "raster/filters/filter_halftone.h"
#include "raster/filters/pixel_access.h"

IMAGE_FX_ENTRY::IMAGE_FX_ENTRY() = default;
IMAGE_FX_ENTRY::~IMAGE_FX_ENTRY() = default;

CQZ_MivoImageFx::CQZ_MivoImageFx() = default;
CQZ_MivoImageFx::~CQZ_MivoImageFx() = default;

bool CQZ_MivoImageFx::SetSource(SELECTION_SET* selection, int /*flags*/) {
    if (selection == nullptr) return true;
    // A copy: collecting must not depend on the list staying as it is.
    const std::vector<CQZ_MivoObject*> objects = selection->GetObjects();
    for (CQZ_MivoObject* object : objects) Collect(object);
    return true;
}

void CQZ_MivoImageFx::Collect(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object);
    if (image == nullptr) {
        for (CQZ_MivoObject* child : object->children) Collect(child);
        return;
    }
    const BOX_2D& box = image->GetBounds();
    const BOX_2D inches{box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                        box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
    if (entryCount == 0) {
        sourceBounds = inches;
    } else {
        sourceBounds = BOX_2D{std::min(sourceBounds.x0, inches.x0), std::min(sourceBounds.y0, inches.y0),
                              std::max(sourceBounds.x1, inches.x1), std::max(sourceBounds.y1, inches.y1)};
    }
    ++entryCount;
    entries[image] = std::make_unique<IMAGE_FX_ENTRY>();
}

bool CQZ_MivoImageFx::Apply() {
    for (auto& [object, entry] : entries) {
        entry->previewObject.reset();
        entry->spare = std::move(entry->picture);
    }
    for (auto& [object, entry] : entries) ApplyToImage(object, *entry);
    return true;
}

bool CQZ_MivoImageFx::CommitResults() {
    for (auto& [object, entry] : entries) {
        if (entry->picture == nullptr) continue;
        object->SetPicture(*entry->picture, SET_PICTURE_STORE);
    }
    return true;
}

const CQZ_Image* CQZ_MivoImageFx::SourcePicture(CQZ_MivoObjectImage* object,
                                                IMAGE_FX_ENTRY& entry) {
    if (entry.sourceRead) return entry.source.get();
    entry.sourceRead = true;
    auto picture = std::make_unique<CQZ_Image>();
    if (!object->LoadImage(*picture) || !picture->HasPixels()) return nullptr;
    // Grey pictures become colour ones: every filter writes those whole,
    // and the object stores 32 bits anyway.
    if (picture->bitsPerPixel == 8 && !picture->ExpandTo32Bits()) return nullptr;
    entry.source = std::move(picture);
    return entry.source.get();
}

std::unique_ptr<CQZ_Image> CQZ_MivoImageFx::MakeTarget(const CQZ_Image& source,
                                                       IMAGE_FX_ENTRY& entry) {
    std::unique_ptr<CQZ_Image> target = std::move(entry.spare);
    if (target == nullptr) target = std::make_unique<CQZ_Image>();
    target->palette.reset();
    target->width = source.width;
    target->height = source.height;
    target->bitsPerPixel = source.bitsPerPixel;
    target->resolutionX = source.resolutionX;
    target->resolutionY = source.resolutionY;
    // Not cleared: the sources are of depths every filter writes whole.
    target->pixels.resize(source.ExpectedBytes());
    return target;
}

namespace {

// A reduced copy for the preview: each pixel the picture's pixel at the
// middle of its block (straight colour, 32 bits). Reading one pixel a block
// keeps a preview of a large picture close to the cost of the filter
// itself; the committed picture is the whole one.
CQZ_Image PreviewCopy(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height) {
    CQZ_Image copy;
    copy.width = std::max<std::uint32_t>(width, 1);
    copy.height = std::max<std::uint32_t>(height, 1);
    copy.bitsPerPixel = 32;
    copy.resolutionX = picture.resolutionX;
    copy.resolutionY = picture.resolutionY;
    copy.pixels.resize(copy.ExpectedBytes());
    const std::size_t inBytes = picture.bitsPerPixel / 8u;
    const double stepX = double(picture.width) / copy.width;
    const double stepY = double(picture.height) / copy.height;
    std::vector<std::size_t> columns(copy.width);
    for (std::uint32_t x = 0; x < copy.width; ++x)
        columns[x] = std::min(picture.width - 1, static_cast<std::uint32_t>((x + 0.5) * stepX)) *
                     inBytes;
    std::uint8_t* out = copy.pixels.data();
    for (std::uint32_t y = 0; y < copy.height; ++y) {
        const std::uint32_t row =
            std::min(picture.height - 1, static_cast<std::uint32_t>((y + 0.5) * stepY));
        const std::uint8_t* line = &picture.pixels[std::size_t(row) * picture.RowBytes()];
        for (std::uint32_t x = 0; x < copy.width; ++x, out += 4) {
            const std::uint8_t* p = line + columns[x];
            if (inBytes == 1) {
                out[0] = out[1] = out[2] = p[0];
                out[3] = 255;
            } else {
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
                out[3] = inBytes == 4 ? p[3] : 255;
            }
        }
    }
    return copy;
}

}  // namespace

void CQZ_MivoImageFx::TakeResult(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry,
                                 std::unique_ptr<CQZ_Image> target) {
    // The preview shows a display copy of the picture's size on the page,
    // as the image object itself would (no files are written for it), under
    // the source object's placement: its picture size stays the full one,
    // so the copy covers the source's frame.
    std::uint32_t width = 0, height = 0;
    object->ThumbnailSize(target->width, target->height, width, height);
    auto preview = std::make_unique<CQZ_MivoObjectImage>();
    const bool reduced = width != target->width || height != target->height;
    const bool shown = reduced ? preview->SetPicture(PreviewCopy(*target, width, height),
                                                     SET_PICTURE_DISPLAY)
                               : preview->SetPicture(*target, SET_PICTURE_DISPLAY);
    if (shown) {
        preview->pictureWidth = target->width;
        preview->pictureHeight = target->height;
        preview->BuildFrameOutline();
        preview->ApplyTransform(object->transform, TRANSFORM_NONE);
        entry.previewObject = std::move(preview);
    }
    entry.picture = std::move(target);
}

namespace {

// The source's alpha in a 32-bit target: what was see-through stays so.
void KeepSourceAlpha(const CQZ_Image& source, CQZ_Image& target) {
    if (source.bitsPerPixel == 32) image_filter_detail::CarryAlpha(source, target);
}

}  // namespace

bool CQZ_MivoImageFxBlackWhite::ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) {
    const CQZ_Image* source = SourcePicture(object, entry);
    if (source == nullptr) return false;
    CQZ_ImageFilterBlackWhite filter;
    filter.SetSetting(filter.threshold, settings.threshold);
    filter.ditherMode = settings.ditherMode;
    filter.matrixSize = settings.matrixSize;
    filter.patternType = settings.patternType;
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source, entry);
    if (!filter.ApplyTo(*source, *target)) return false;
    TakeResult(object, entry, std::move(target));
    return true;
}

bool CQZ_MivoImageFxBrightness::ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) {
    const CQZ_Image* source = SourcePicture(object, entry);
    if (source == nullptr) return false;
    CQZ_ImageFilterBrightness filter;
    filter.displayName = u"Brightness/Contrast";
    filter.contrast = 0;
    filter.midpoint = 127;
    if (settings.brightness != 0) filter.SetSetting(filter.brightness, settings.brightness);
    // The dialog edits the contrast beside the brightness: it reaches the
    // filter too, so that the slider the user moves does what it says.
    if (settings.contrast != 0) filter.SetSetting(filter.contrast, settings.contrast);
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source, entry);
    if (!filter.ApplyTo(*source, *target)) return false;
    TakeResult(object, entry, std::move(target));
    return true;
}

bool CQZ_MivoImageFxGrayscale::ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) {
    const CQZ_Image* source = SourcePicture(object, entry);
    if (source == nullptr) return false;
    CQZ_ImageFilterGrayscale filter;
    filter.method = settings.method;
    filter.shades = settings.shades;
    filter.ditherMode = settings.ditherMode;
    filter.matrixSize = settings.matrixSize;
    filter.patternType = settings.patternType;
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source, entry);
    if (!filter.ApplyTo(*source, *target)) return false;
    // The average makes the picture opaque; the other methods keep its alpha.
    if (settings.method == GRAY_AVERAGE) KeepSourceAlpha(*source, *target);
    TakeResult(object, entry, std::move(target));
    return true;
}

bool CQZ_MivoImageFxHalftone::ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) {
    const CQZ_Image* source = SourcePicture(object, entry);
    if (source == nullptr) return false;
    CQZ_ImageFilterHalftone filter;
    filter.halftoneMode = settings.halftoneMode;
    filter.diffusionKernel = settings.diffusionKernel;
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source, entry);
    // The filter keeps the source's alpha itself.
    if (!filter.ApplyTo(*source, *target)) return false;
    TakeResult(object, entry, std::move(target));
    return true;
}
