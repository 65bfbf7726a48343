#pragma once
// The cut settings choices that last for the program's run (never written to
// disk): how colours and layers make jobs and whether tiles are cut. The
// panes write them; the dialog reads them when it builds the jobs.
#include <cstdint>

struct CUT_DIALOG_CHOICES {
    std::int32_t colourGrouping = 0;  // 0 all colours in one job, 1 a job per colour
    std::int32_t colourByStroke = 0;  // 0 group by fill colour, 1 by stroke colour
    std::int32_t layerGrouping = 0;   // 0 single job, 1 separate jobs
    std::int32_t layerOrder = 0;      // 0 by location, 1 by preset
    std::uint8_t useLayerPresets = 0;
    std::uint8_t cutTiles = 0;
};

// The one set of the process (zero at start).
CUT_DIALOG_CHOICES& CutDialogChoices();
