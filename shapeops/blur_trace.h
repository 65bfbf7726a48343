#pragma once
// CQZ_MivoObjectUtilsBlurTrace: objects as one soft, rounded outline. Their
// silhouettes are drawn into a bitmap of one pixel per internal unit with a
// margin of 50 pixels, blurred and traced back into paths, all in memory.
// The Shadow Layer dialog's "Fabric Outline" makes its offset's source so.
#include <cstdint>
#include <memory>

#include "shapeops/object_utils_base.h"

class CQZ_Image;

class CQZ_MivoObjectUtilsBlurTrace : public CQZ_MivoObjectUtilsBase {
public:
    // The traced outline of every leaf as one new shape (the caller's),
    // placed over the sources; null without a source, when the bitmap
    // cannot be made or the trace fails.
    CQZ_MivoObject* Run();
    // The leaves' silhouettes in black on white, blurred: an 8-bit grey
    // picture of the sources' bounds plus 50 pixels on every side. Null
    // without a source or when the picture cannot be made.
    std::unique_ptr<CQZ_Image> RenderBlurredSilhouettes();

    // Internal-unit position of the bitmap's top-left pixel.
    std::int32_t originX = 0, originY = 0;
    // The sources' bounds, internal units.
    double right = 0.0, left = 0.0, bottom = 0.0, top = 0.0;
};
