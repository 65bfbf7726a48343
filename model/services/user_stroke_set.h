#pragma once
// The user stroke set of the design library: the dash patterns a user has made,
// which objects share as their custom stroke. The design library installs it;
// without one, objects read from binary records get no custom stroke.
#include <cstdint>

struct DASH_PATTERN;

// A dash pattern as the binary records carry it: the custom flag and the
// lengths dash, gap, dash, gap... (unused ones 0).
struct CQZ_DashLengths {
    bool custom = false;
    double lengths[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

class CQZ_UserStrokeSet {
public:
    virtual ~CQZ_UserStrokeSet() = default;
    // The pattern's flag and lengths; the count of lengths in use.
    virtual int Describe(const DASH_PATTERN& pattern, CQZ_DashLengths& out) = 0;
    // A pattern of the set equal to the normalised lengths, or null.
    virtual DASH_PATTERN* Find(const CQZ_DashLengths& lengths) = 0;
    // Adds the normalised lengths as a new pattern of the set.
    virtual DASH_PATTERN* Add(const CQZ_DashLengths& lengths) = 0;
    // The pattern at the index, or null when the set has fewer.
    virtual DASH_PATTERN* PatternAt(int index) = 0;
};
