/*
 * Turns a source object's outline into separate dash pieces by walking each path segment against a
 * list of alternating dash and gap lengths. BuildDashSegments loads that list, empties the old
 * outline and hands each source path to AddDashPath, which sends straight segments to DashLine and
 * curves to DashCurve. Both share the entry index, the length left of the entry and the drawing
 * flag, so an unfinished entry can run on into the next segment. Appearance and cut settings are
 * copied last.
 */
#include "model/object/dash_object.h"

#include <cmath>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/segment_walk.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/dash_pattern.h"

namespace {

// Lengths of almost nothing would cut a path into countless pieces; past
// this many the rest of the outline is left undashed.
constexpr int32_t kMaxDashPieces = 200000;

// Rounds both coordinates to float and widens them again; curves are measured and split on these
// rounded points.
POINT_2D SinglePrecision(const POINT_2D& point) {
    return POINT_2D{static_cast<float>(point.x), static_cast<float>(point.y)};
}

}  // namespace

// The pieces this dash may still add.
struct CQZ_MivoObjectDash::Walk {
    int32_t piecesLeft;

    // Each finished entry costs one piece, gaps as well as dashes, so the walk ends even when the
    // lengths are tiny.
    bool TakePiece() {
        if (piecesLeft <= 0) return false;
        --piecesLeft;
        return true;
    }
};

CQZ_MivoObject* CQZ_MivoObjectDash::CreateInstance() {
    return new CQZ_MivoObjectDash;
}

bool CQZ_MivoObjectDash::IsSelected() {
    return source != nullptr ? source->IsSelected() : selected;
}

// The flag flips on each step while the index wraps, so dashes stay on even indexes only because
// the count is even.
void CQZ_MivoObjectDash::NextEntry() {
    drawing = !drawing;
    patternIndex = patternIndex + 1 < patternCount ? patternIndex + 1 : 0;
    remaining = pattern[patternIndex];
}

void CQZ_MivoObjectDash::AddDashPath(const BEZIER_PATH& path) {
    patternIndex = 0;
    remaining = pattern[0];
    drawing = true;
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    if (nodes.empty() || patternCount <= 0) return;
    // Bounds are brought up to date once, at the end.
    CQZ_MivoPathListOwner* listOwner = outline.owner;
    outline.owner = nullptr;
    // The limit covers the whole outline, not one path: with 1500 pieces already there, 198500 are
    // left.
    Walk walk{kMaxDashPieces - static_cast<int32_t>(outline.paths.size())};
    WalkSegmentsFrom(nodes, 0, [&](const PATH_SEGMENT& segment) {
        const POINT_2D start = segment.start->Position();
        outline.MoveTo(start.x, start.y, END_PATH_NONE);
        if (segment.cubic) {
            const POINT_2D points[4] = {start, segment.handle1->Position(),
                                        segment.handle2->Position(), segment.end->Position()};
            DashCurve(walk, points);
        } else {
            DashLine(walk, start, segment.end->Position());
        }
        // False asks the walk to stop, so later segments don't each add a stray starting point.
        return walk.piecesLeft > 0;
    });
    outline.EndCurrentPath(END_PATH_NONE);
    outline.owner = listOwner;
    outline.RefreshBounds();
}

// With a dash of 3 and a gap of 2, a line of length 9 draws 0 to 3 and 5 to 8, then leaves 1 of
// the gap for the next segment.
void CQZ_MivoObjectDash::DashLine(Walk& walk, POINT_2D start, POINT_2D end) {
    float length = static_cast<float>((end - start).Length());
    // Strictly less: an entry that ends exactly at the segment's end goes through the loop, so the
    // next entry starts at its full length.
    if (length < remaining) {
        if (drawing) outline.LineTo(end.x, end.y);
        remaining -= length;
        return;
    }
    POINT_2D point = start;
    while (length > 0.0f && walk.TakePiece()) {
        const POINT_2D ahead = end - point;
        const double distance = ahead.Length();
        // The direction is taken anew from the current point, and the test prevents a division by
        // zero when the rounded length outlasts the real distance.
        if (distance != 0.0) point += ahead * (remaining / distance);
        if (drawing) {
            outline.LineTo(point.x, point.y);  // the dash ends here
        } else {
            outline.MoveTo(point.x, point.y, END_PATH_DETECT_CLOSED);  // the gap ends here
        }
        length = static_cast<float>(length - remaining);
        NextEntry();
        if (remaining > length) {
            if (drawing) outline.LineTo(end.x, end.y);
            remaining -= length;
            return;
        }
    }
}

void CQZ_MivoObjectDash::DashCurve(Walk& walk, const POINT_2D (&points)[4]) {
    CUBIC_SEGMENT curve{SinglePrecision(points[0]), SinglePrecision(points[1]),
                        SinglePrecision(points[2]), SinglePrecision(points[3]), 0.0};
    double length = ApproximateCubicLength(curve);
    const auto addWhole = [this](const CUBIC_SEGMENT& c) {
        if (outline.currentPath != nullptr) {
            outline.currentPath->CurveTo(c.P1.x, c.P1.y, c.P2.x, c.P2.y, c.P3.x, c.P3.y);
        }
    };
    while (length > 0.0 && walk.TakePiece()) {
        double t = 0.0;
        if (!CubicParameterAtLength(curve, remaining, t, false)) {
            // The entry outlasts the curve: what is left of it is dropped.
            if (drawing) addWhole(curve);
            NextEntry();
            return;
        }
        CUBIC_SEGMENT first{};
        CUBIC_SEGMENT second{};
        SplitCubicBezierAt(curve, first, second, t);
        if (drawing) {
            addWhole(first);
        } else {
            outline.MoveTo(first.P3.x, first.P3.y, END_PATH_DETECT_CLOSED);
        }
        // The length is counted down from the first estimate; the second half isn't measured
        // again.
        length -= remaining;
        NextEntry();
        curve = second;
        if (remaining > length) {
            if (drawing) addWhole(curve);
            remaining -= length;
            return;
        }
    }
}

bool BuildDashSegments(CQZ_MivoObjectDash* dash, CQZ_MivoObject* source) {
    dash->owner = source;
    dash->source = source;
    if (source == nullptr) return false;
    const DASH_PATTERN* stroke = source->GetCustomStroke();
    if (stroke == nullptr) return false;
    dash->patternIndex = 0;
    dash->patternCount = 0;
    // The lengths up to the first 0; a length that is not a positive number
    // ends them too, as it could never be walked.
    for (int i = 0; i < kDashPatternMaxLengths; ++i) {
        const double length = stroke->lengths[i];
        if (i > 0 && length == 0.0) break;
        if (!(length > 0.0) || !std::isfinite(length)) break;
        dash->pattern[dash->patternCount++] = length;
    }
    // Lengths 4, 1, 2 become 4, 1, 2, 2. An odd count is at most 9, so the repeat fits.
    if (dash->patternCount % 2 != 0) {
        dash->pattern[dash->patternCount] = dash->pattern[dash->patternCount - 1];
        ++dash->patternCount;
    }
    dash->CQZ_MivoObject::Reset();
    for (const BEZIER_PATH* path : source->GetPathList(PATH_LIST_ALL)->paths) {
        dash->AddDashPath(*path);
    }
    dash->cutDrawType = source->cutDrawType;
    dash->toolIndex = source->toolIndex;
    if (source->Rare().cutMaterialPreset) {
        // The dash gets a preset of its own, made by the source's preset so that the kind matches,
        // then filled.
        dash->EditRare().cutMaterialPreset.reset(source->Rare().cutMaterialPreset->CreateDefault());
        dash->Rare().cutMaterialPreset->CopyFrom(*source->Rare().cutMaterialPreset);
    }
    source->CopyAppearanceTo(dash);
    // The pieces end and turn as the source's stroke does.
    dash->SetStrokeCap(source->strokeCap);
    dash->SetStrokeJoin(source->strokeJoin);
    dash->SetStrokeMiter(source->strokeMiter);
    return true;
}
