#pragma once
// POSTSCRIPT_PATH: the current path of a graphics state, as the painting
// callbacks receive it. Points are stored in device space, mapped through
// the matrix in force when each was added. A point with curveFlag 0 is a
// line to it (or a subpath's start); a point with curveFlag 1 starts a cubic
// curve made of it and the next two points.
//
// Every point counts against the object budget of the context that made the
// path, so a program that builds or copies huge paths ends at the budget
// instead of exhausting memory.
#include <cstdint>
#include <memory>
#include <vector>

class CQZ_PostscriptVM_Account;

struct POSTSCRIPT_PATH_POINT {
    double x;
    double y;
    uint8_t curveFlag;
};

struct POSTSCRIPT_SUBPATH {
    std::vector<POSTSCRIPT_PATH_POINT> points;
    uint8_t closed = 0;  // a close operator ran on it; the closing point is present
};

struct POSTSCRIPT_PATH {
    POSTSCRIPT_PATH();
    ~POSTSCRIPT_PATH();
    POSTSCRIPT_PATH(const POSTSCRIPT_PATH&) = delete;
    POSTSCRIPT_PATH& operator=(const POSTSCRIPT_PATH&) = delete;

    std::vector<std::unique_ptr<POSTSCRIPT_SUBPATH>> subpaths;
    // 0 outside a compound path; the receiver may change it while it holds
    // the path, the interpreter never reads it.
    int32_t compoundCount = 0;
    // How a fill of the path counts its inside: 1 by non-zero winding (a
    // fill, a glyph), 0 even-odd ("eofill").
    uint8_t nonZeroWinding = 1;
    // New at construction and at every clearing; copies share it.
    uint32_t pathId;
    // The subpath that line and curve operators extend; null after clearing
    // and before the first moveto.
    POSTSCRIPT_SUBPATH* current = nullptr;

    // Where the points count (the active account at construction).
    CQZ_PostscriptVM_Account* account;
    int64_t pointCount = 0;
};

// Starts a subpath holding the single point and makes it current.
void StartSubpath(POSTSCRIPT_PATH& path, double x, double y);
// Appends one point with curveFlag 0 to the current subpath (none: nothing).
void AppendLinePoint(POSTSCRIPT_PATH& path, double x, double y);
// Appends three points flagged 1, 1, 0 to the current subpath.
void AppendCurvePoints(POSTSCRIPT_PATH& path, double x1, double y1, double x2, double y2, double x3,
                       double y3);
// Deletes every subpath, forgets the current one, takes a new id.
void ClearPath(POSTSCRIPT_PATH& path);
// Makes the target a deep copy of the source (subpaths, flags, closed bytes,
// id, the current subpath); the target's compoundCount stays.
void CopyPath(const POSTSCRIPT_PATH& source, POSTSCRIPT_PATH& target);
// Whether every coordinate of the path is finite.
bool PathIsFinite(const POSTSCRIPT_PATH& path);

// The next path id of the active account (a process-wide counter outside
// any context).
uint32_t NextPostscriptPathId();
