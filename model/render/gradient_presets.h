#pragma once
// The gradient presets: a process-wide list of collections, of which the one
// of kind 0 holds the two built-in ramps and the user's ".grad" files. The
// main window makes it at start-up; the gradient dialog, the fill button and
// the preset strip read it. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/render/gradient.h"

struct GRADIENT_PRESETS {
    std::vector<std::unique_ptr<CQZ_MivoGradient>> gradients;
    CQZ_MivoGradient* selected = nullptr;  // one of `gradients`, or null
    int32_t kind = 0;                      // 0: the main collection

    // "BW Linear" (selected) and "BW Radial", both black to white.
    void AddBuiltIns();
    // Appends every readable "*.grad" file of the folder (extension in any
    // case) in name order; unreadable files are skipped. Always true.
    bool LoadFolder(const CQZ_FilePath& folder);
};

// A new empty collection of kind 0 appended to the list, or null when the
// list already holds one.
GRADIENT_PRESETS* CreateGradientPresets();
// The first collection of kind 0, or null.
GRADIENT_PRESETS* FindGradientPresets();
// Frees every collection (at exit).
void DestroyGradientPresets();
