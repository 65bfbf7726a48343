#pragma once
// The user stroke set of the design library: the dash patterns a user has made,
// which objects share as their custom stroke, and the line styles the side
// bar lists. The design library installs it; without one, objects read from
// binary records get no custom stroke.
struct DASH_PATTERN;

class CQZ_UserStrokeSet {
public:
    virtual ~CQZ_UserStrokeSet() = default;
    // A pattern of the set with the same flag, count and lengths as the
    // normalised one, or null.
    virtual DASH_PATTERN* Find(const DASH_PATTERN& pattern) = 0;
    // Adds a copy of the normalised pattern to the set, which owns it.
    virtual DASH_PATTERN* Add(const DASH_PATTERN& pattern) = 0;
    // The pattern at the index, or null when the set has fewer.
    virtual DASH_PATTERN* PatternAt(int index) = 0;
    // The number of patterns, counted through PatternAt unless the set
    // knows it.
    virtual int Count() {
        int count = 0;
        while (PatternAt(count) != nullptr) ++count;
        return count;
    }
    // Writes the user's own patterns to the set's file; false when the set
    // has no file or it could not be written.
    virtual bool Save() { return false; }
};
