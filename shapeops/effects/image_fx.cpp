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
        entry->picture.reset();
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

std::unique_ptr<CQZ_Image> CQZ_MivoImageFx::MakeTarget(const CQZ_Image& source) {
    auto target = std::make_unique<CQZ_Image>();
    target->width = source.width;
    target->height = source.height;
    target->bitsPerPixel = source.bitsPerPixel;
    target->resolutionX = source.resolutionX;
    target->resolutionY = source.resolutionY;
    target->pixels.assign(source.ExpectedBytes(), 0);
    return target;
}

void CQZ_MivoImageFx::TakeResult(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry,
                                 std::unique_ptr<CQZ_Image> target) {
    // The preview shows the picture itself (no files are written for it)
    // under the source object's placement.
    auto preview = std::make_unique<CQZ_MivoObjectImage>();
    if (preview->SetPicture(*target, SET_PICTURE_DISPLAY)) {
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
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source);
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
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source);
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
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source);
    if (!filter.ApplyTo(*source, *target)) return false;
    KeepSourceAlpha(*source, *target);
    TakeResult(object, entry, std::move(target));
    return true;
}

bool CQZ_MivoImageFxHalftone::ApplyToImage(CQZ_MivoObjectImage* object, IMAGE_FX_ENTRY& entry) {
    const CQZ_Image* source = SourcePicture(object, entry);
    if (source == nullptr) return false;
    CQZ_ImageFilterHalftone filter;
    filter.halftoneMode = settings.halftoneMode;
    filter.diffusionKernel = settings.diffusionKernel;
    std::unique_ptr<CQZ_Image> target = MakeTarget(*source);
    if (!filter.ApplyTo(*source, *target)) return false;
    KeepSourceAlpha(*source, *target);
    TakeResult(object, entry, std::move(target));
    return true;
}
