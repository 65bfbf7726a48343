#pragma once
// Picture pattern fills of imported objects (picture fills of archived
// paths, textures of container designs) are the design library's pattern
// records, which this layer cannot make itself: the library installs a maker
// at start-up. Until one is installed, imported objects keep their plain
// fill.
#include "model/object/pattern_fill_record.h"

class CQZ_FilePath;

// Where the picture's tiles lie.
struct IMPORT_PATTERN_PLACEMENT {
    double rotation = 0.0;  // as the file gives it
    // Each tile is the picture's own size (pixels over its resolution)
    // times this.
    double scale = 1.0;
    double offsetX = 0.0;  // inches
    double offsetY = 0.0;
};

class CQZ_ImportPatternFillMaker {
public:
    virtual ~CQZ_ImportPatternFillMaker() = default;
    // A pattern fill of the picture file placed as asked; null when the
    // picture cannot be read.
    virtual CQZ_PatternFillPtr MakePatternFill(const CQZ_FilePath& picture,
                                               const IMPORT_PATTERN_PLACEMENT& placement) = 0;
};

// The maker in force, null until one is installed.
CQZ_ImportPatternFillMaker* ImportPatternFillMaker();
// Installs a maker (null removes it); answers the one it replaces.
CQZ_ImportPatternFillMaker* InstallImportPatternFillMaker(CQZ_ImportPatternFillMaker* maker);
