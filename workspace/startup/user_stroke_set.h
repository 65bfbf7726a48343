#pragma once
// The user's stroke set as the program keeps it while no design library
// provides one: the built-in dash styles (solid, 6/6, 6/3, 5/2, 4/4, 2/2),
// then every style the user's projects bring in during this run. Objects
// point to its patterns as their custom strokes, so without a set a
// project read and saved again would lose its dash patterns.
#include <memory>
#include <mutex>
#include <vector>

#include "model/object/dash_pattern.h"
#include "model/services/user_stroke_set.h"

class CQZ_MivoUserStrokeSet : public CQZ_UserStrokeSet {
public:
    CQZ_MivoUserStrokeSet();

    DASH_PATTERN* Find(const DASH_PATTERN& pattern) override;
    DASH_PATTERN* Add(const DASH_PATTERN& pattern) override;
    DASH_PATTERN* PatternAt(int index) override;

private:
    std::mutex mutex_;  // one set for every reader, on whichever thread it runs
    // Patterns never move or go while the program runs: objects point to them.
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns_;
};

// Installs the program's set unless a stroke set is installed already.
void InstallUserStrokeSet();
