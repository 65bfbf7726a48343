#pragma once
// A canvas group: a mat template of the design library placed on a page. Its
// canvas settings give the template's size, position, angle and fill; it
// remembers the library file it was made from. A page keeps at most one.
#include "foundation/files/file_path.h"
#include "model/document/canvas_settings.h"
#include "model/group/group.h"

class CQZ_MivoObjectCanvas : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectCanvas() { type = OBJECT_TYPE_CANVAS; }

    // Takes the settings and places the group by them. The angle applied
    // before is turned back first, so applying the same settings again
    // leaves the group where it is. Always true.
    virtual bool ApplyCanvasSettings(const CANVAS_SETTINGS& settings);

    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectCanvas; }

    CQZ_FilePath canvasPath;         // "srcpath": the template's library file
    CANVAS_SETTINGS canvasSettings;  // the keep-proportions flag stays the group's own
    double appliedAngle = 0.0;       // the canvas angle now applied as a rotation
};
