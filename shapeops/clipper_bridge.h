#pragma once
// The one way from design objects to Clipper and back: an outline becomes
// integer polygons (internal units times 100, closed polygons and open
// polylines kept apart), Clipper unites, cuts or offsets them, and the result
// comes back as a new shape of straight paths, re-fitted with curves once at
// the end when asked.
//
// An outline with a coordinate that is not finite or that does not fit the
// 32-bit integer range after scaling gives no result (status
// CLIPPER_OUT_OF_RANGE). Clipper's own exceptions and std::bad_alloc pass
// through; the commands catch them at their boundary.
#include <polyclipping/clipper.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/object/path_list_flags.h"

class BEZIER_PATH;
class CQZ_MivoObject;
class CQZ_MivoObjectShape;

// Internal units times this are Clipper's integer units.
inline constexpr double kClipperBridgeScale = 100.0;
// The tolerance results are re-fitted at.
inline constexpr double kClipperRefitTolerance = 0.1;

// Why an entry point gave no result.
enum CLIPPER_BRIDGE_STATUS : std::int32_t {
    CLIPPER_BRIDGE_OK = 0,
    CLIPPER_BRIDGE_NOTHING = 1,       // no input paths or an empty result
    CLIPPER_BRIDGE_OUT_OF_RANGE = 2,  // a coordinate not finite or beyond the integer range
};

// Offset corner styles (any other value is a miter).
enum OFFSET_JOIN : std::uint32_t {
    OFFSET_JOIN_SQUARE = 0,
    OFFSET_JOIN_ROUND = 1,
    OFFSET_JOIN_MITER = 2,
};

// The parameters of every boolean, union, normalisation and offset. Lives on
// the caller's stack; the kept inputs are released by FreeOffsetParams or
// when the record goes.
struct OFFSET_PARAMS {
    std::uint32_t joinType = OFFSET_JOIN_MITER;
    bool outerOnly = false;    // holes are dropped (the outline is reclassified first)
    bool refitResult = false;  // results re-fitted at kClipperRefitTolerance
    double miterLimit = 10.0;
    double distance = 1.0;            // internal units; positive grows closed outlines
    bool useStoredPositions = false;  // flatten from the stored node positions
    bool closedAsPolygons = true;     // false: every path becomes an open polyline
    std::int32_t outlineMode = 0;     // offset: 0 alone, 1 with the source outline, 2 a band
    bool keepSubjectInput = false;    // ClipperBooleanPair keeps the first object's polygons
    bool keepClipInput = false;       // ... and the second's
    std::unique_ptr<ClipperLib::Paths> subjectInput;
    std::unique_ptr<ClipperLib::Paths> clipInput;
    PATH_LIST_FLAGS pathSelector = PATH_LIST_ALL;
    // Set by the entry points: why nothing came back.
    CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_OK;
};

void FreeOffsetParams(OFFSET_PARAMS& params);

// Operation codes of ClipperBooleanPair.
enum CLIPPER_PAIR_OPERATION : int {
    CLIPPER_PAIR_UNION = 0,
    CLIPPER_PAIR_INTERSECTION = 1,
    CLIPPER_PAIR_SECOND_MINUS_FIRST = 2,
    CLIPPER_PAIR_FIRST_MINUS_SECOND = 3,
    CLIPPER_PAIR_EXCLUSIVE_OR = 4,
    CLIPPER_PAIR_SECOND_LINES_OUTSIDE_FIRST = 5,  // the second's outline as open lines
    CLIPPER_PAIR_FIRST_MINUS_SECOND_AGAIN = 6,    // as 3
};

// --- Entry points ---------------------------------------------------------------
// A new shape owned by the caller, or null (status says why when asked).

// The two objects combined by the operation; the result carries the sorted
// union of their id lists and the first object's fill and stroke.
CQZ_MivoObjectShape* ClipperBooleanPair(CQZ_MivoObject* first, CQZ_MivoObject* second,
                                        int operation, bool refit,
                                        CLIPPER_BRIDGE_STATUS* status = nullptr);
CQZ_MivoObjectShape* ClipperBooleanPair(CQZ_MivoObject* first, CQZ_MivoObject* second,
                                        int operation, OFFSET_PARAMS& params);
// Every object united (each one's own outline by the even-odd rule); null for
// fewer than two objects.
CQZ_MivoObjectShape* UnionObjectsWithClipper(const std::vector<CQZ_MivoObject*>& objects,
                                             bool refit, CLIPPER_BRIDGE_STATUS* status = nullptr);
// The object's outline replaced by its even-odd area (and its open lines);
// unchanged when the outline is out of range.
void NormalizeOutlineWithClipper(CQZ_MivoObject* object, OFFSET_PARAMS& params);
// The object's outline offset by params.distance.
CQZ_MivoObjectShape* OffsetObjectWithClipper(CQZ_MivoObject* object, OFFSET_PARAMS& params);
// The sources prepared for one offset: united closed polygons (simplified
// and cleaned), open polylines and the gathered id lists. False without a
// source or when an outline is out of range (params.status).
bool UniteSourcesForOffset(const std::vector<CQZ_MivoObject*>& sources, OFFSET_PARAMS& params,
                           ClipperLib::Paths& outClosed, ClipperLib::Paths& outOpen,
                           std::vector<std::uint32_t>& outZ, std::vector<std::uint32_t>& outZ2);
CQZ_MivoObjectShape* OffsetPreparedPaths(const ClipperLib::Paths& closed,
                                         const ClipperLib::Paths& open,
                                         const std::vector<std::uint32_t>& z,
                                         const std::vector<std::uint32_t>& z2,
                                         OFFSET_PARAMS& params);

// --- Conversions ------------------------------------------------------------------

// The object's effective outline appended as closed polygons and open
// polylines. False, with nothing appended, when a coordinate is out of range.
bool ObjectToClipperPaths(CQZ_MivoObject* object, ClipperLib::Paths& outClosed,
                          ClipperLib::Paths& outOpen, const OFFSET_PARAMS& params);
// One path flattened into integer points (repeated points dropped; with
// closedAsPolygons, a trailing copy of the first point too). False when a
// node is out of range.
bool PathToClipperPolygon(const BEZIER_PATH& path, ClipperLib::Path& outPoints,
                          const OFFSET_PARAMS& params);
// The even-odd area of polygons as simple polygons (outer contours
// counter-clockwise in Clipper's sense, holes the other way), by default
// strictly simple (no two contours touching at a point). Strict simplicity
// costs time that grows with the square of a contour's points; an input to a
// further boolean does without it, as that boolean resolves touching points
// again.
ClipperLib::Paths NormalizeClipperPolygons(const ClipperLib::Paths& closed,
                                           bool strictlySimple = true);
// Every object's outline converted and all united in one Clipper pass, each
// object's closed polygons by the even-odd rule: closed contours of every
// level and the open lines outside every area. Polygons are normalised first
// only where the pass cannot take them as converted (with open lines, and
// all but the largest of three or more objects). False when an outline is
// out of range.
bool UniteObjectOutlines(const std::vector<CQZ_MivoObject*>& objects, const OFFSET_PARAMS& params,
                         ClipperLib::Paths& outClosed, ClipperLib::Paths& outOpen);
// A new shape of the closed and open lists (always made); re-fitted once when
// params.refitResult.
CQZ_MivoObjectShape* ClipperPathsToShape(const ClipperLib::Paths& closed,
                                         const ClipperLib::Paths& open,
                                         const OFFSET_PARAMS& params);
// Null for an empty list.
CQZ_MivoObjectShape* ClosedPathsToShape(const ClipperLib::Paths& closed,
                                        const OFFSET_PARAMS& params);
// Appends one sequence (at least one point) to the shape's outline as a
// straight path, closed or open.
void ClipperPathToPath(const ClipperLib::Path& points, CQZ_MivoObjectShape* shape,
                       const OFFSET_PARAMS& params, bool close);
// Re-fits the shape's whole outline once (params.refitResult), then sets its
// transform to the identity.
void FinishClipperShape(CQZ_MivoObjectShape* shape, const OFFSET_PARAMS& params);
