#pragma once
// A dash object: the dashed copy of an object's outline that stands in for
// the object when it has a custom stroke. It belongs to its source object
// and is rebuilt, never edited.
#include <cstdint>

#include "model/kinds/shape.h"

class CQZ_MivoObjectDash : public CQZ_MivoObjectShape {
public:
    // Room for ten lengths and the one repeated to make an odd count even.
    static constexpr int kMaxPatternLengths = 11;

    CQZ_MivoObjectDash() { type = OBJECT_TYPE_DASH; }

    CQZ_MivoObject* CreateInstance() override;
    // A dash is selected with its source.
    bool IsSelected() override;

    // Dashes one path into this object's outline. The pattern starts afresh
    // with a dash; every segment of the path starts a new piece, so a dash
    // that runs round a corner is two paths meeting there.
    void AddDashPath(const BEZIER_PATH& path);

    CQZ_MivoObject* source = nullptr;  // not owned
    int32_t patternIndex = 0;
    int32_t patternCount = 0;
    double pattern[kMaxPatternLengths] = {};  // dash, gap, dash, ... (internal units)
    double remaining = 0.0;                   // left of the current entry
    bool drawing = false;                     // inside a dash, not a gap

private:
    struct Walk;
    void DashLine(Walk& walk, POINT_2D start, POINT_2D end);
    void DashCurve(Walk& walk, const POINT_2D (&points)[4]);
    // The next entry of the pattern, dash and gap swapped.
    void NextEntry();
};

// Fills the dash object from the source's custom stroke and effective
// outline, and gives it the source's appearance and cut settings. False,
// leaving the dash empty, without a source or a custom stroke.
bool BuildDashSegments(CQZ_MivoObjectDash* dash, CQZ_MivoObject* source);
