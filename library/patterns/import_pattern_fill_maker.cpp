// The importers' picture fills as pattern fills.
#include "library/patterns/import_pattern_fill_maker.h"

#include <algorithm>
#include <cmath>

#include "importexport/framework/import_pattern_fills.h"
#include "library/patterns/pattern_fill.h"

namespace {

class CQZ_LibraryPatternFillMaker : public CQZ_ImportPatternFillMaker {
public:
    CQZ_PatternFillPtr MakePatternFill(const CQZ_FilePath& picture,
                                       const IMPORT_PATTERN_PLACEMENT& placement) override {
        CQZ_PatternFillPtr owned(new PATTERN_FILL);
        auto* fill = static_cast<PATTERN_FILL*>(owned.get());
        if (!fill->SetFromFile(picture)) return nullptr;
        // A tile is the picture at its own resolution, times the scale; a
        // scale from a file that is not a positive number keeps the size.
        const double scale =
            std::isfinite(placement.scale) && placement.scale > 0.0 ? placement.scale : 1.0;
        fill->tileWidth = fill->imageWidth / std::max(1, fill->imageDpiX) * scale;
        fill->tileHeight = fill->imageHeight / std::max(1, fill->imageDpiY) * scale;
        fill->rotation = std::isfinite(placement.rotation) ? placement.rotation : 0.0;
        fill->originX = std::isfinite(placement.offsetX) ? placement.offsetX : 0.0;
        fill->originY = std::isfinite(placement.offsetY) ? placement.offsetY : 0.0;
        fill->sourceType = 1;  // a file
        return owned;
    }
};

}  // namespace

void InstallImportPatternFills() {
    static CQZ_LibraryPatternFillMaker maker;
    InstallImportPatternFillMaker(&maker);
}
