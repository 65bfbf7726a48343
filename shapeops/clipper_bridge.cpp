// Booleans of two objects and the union of many through Clipper.
#include "shapeops/clipper_bridge.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"

namespace {

void AppendIds(std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void StoreSortedIds(CQZ_MivoObjectShape* shape, std::vector<std::uint32_t> z,
                    std::vector<std::uint32_t> z2) {
    std::sort(z.begin(), z.end());
    z.erase(std::unique(z.begin(), z.end()), z.end());
    std::sort(z2.begin(), z2.end());
    z2.erase(std::unique(z2.begin(), z2.end()), z2.end());
    shape->SetLibraryIds(std::move(z), std::move(z2));
}

void SetStatus(OFFSET_PARAMS& params, CLIPPER_BRIDGE_STATUS* status) {
    if (status != nullptr) *status = params.status;
}

// The closed polygons of an object, normalised, kept in the record when
// asked and used from there.
const ClipperLib::Paths& NormalizedInput(const ClipperLib::Paths& closed, bool keep,
                                         std::unique_ptr<ClipperLib::Paths>& kept,
                                         ClipperLib::Paths& local) {
    // Only a kept list leaves the bridge strictly simple: the boolean that
    // follows resolves touching points again, and strict simplicity costs
    // time that grows with the square of a contour's points.
    local = NormalizeClipperPolygons(closed, keep);
    if (!keep) return local;
    if (kept == nullptr) kept = std::make_unique<ClipperLib::Paths>();
    *kept = std::move(local);
    return *kept;
}

// True when the polygons' even-odd area is empty.
bool EnclosesNothing(const ClipperLib::Paths& closed) {
    return closed.empty() || NormalizeClipperPolygons(closed, false).empty();
}

// The result lists of an executed tree: closed contours of every level in
// depth-first order, the top-level open paths.
void SplitTree(const ClipperLib::PolyTree& tree, ClipperLib::Paths& closed,
               ClipperLib::Paths& open) {
    ClipperLib::ClosedPathsFromPolyTree(tree, closed);
    ClipperLib::OpenPathsFromPolyTree(const_cast<ClipperLib::PolyTree&>(tree), open);
}

// What an operation keeps of two objects' open lines when neither has an
// area: the lines of the operands it keeps, whole (the lines of two objects
// meet at points, which take no length away).
ClipperLib::Paths LinesWithoutAreas(int operation, const ClipperLib::Paths& first,
                                    const ClipperLib::Paths& second) {
    ClipperLib::Paths kept;
    const bool keepFirst = operation == CLIPPER_PAIR_UNION ||
                           operation == CLIPPER_PAIR_EXCLUSIVE_OR ||
                           operation == CLIPPER_PAIR_FIRST_MINUS_SECOND ||
                           operation == CLIPPER_PAIR_FIRST_MINUS_SECOND_AGAIN;
    const bool keepSecond = operation == CLIPPER_PAIR_UNION ||
                            operation == CLIPPER_PAIR_EXCLUSIVE_OR ||
                            operation == CLIPPER_PAIR_SECOND_MINUS_FIRST ||
                            operation == CLIPPER_PAIR_SECOND_LINES_OUTSIDE_FIRST;
    if (keepFirst) kept.insert(kept.end(), first.begin(), first.end());
    if (keepSecond) kept.insert(kept.end(), second.begin(), second.end());
    std::erase_if(kept, [](const ClipperLib::Path& line) { return line.size() < 2; });
    return kept;
}

}  // namespace

CQZ_MivoObjectShape* ClipperBooleanPair(CQZ_MivoObject* first, CQZ_MivoObject* second,
                                        int operation, bool refit, CLIPPER_BRIDGE_STATUS* status) {
    OFFSET_PARAMS params;
    params.refitResult = refit;
    CQZ_MivoObjectShape* shape = ClipperBooleanPair(first, second, operation, params);
    SetStatus(params, status);
    FreeOffsetParams(params);
    return shape;
}

CQZ_MivoObjectShape* ClipperBooleanPair(CQZ_MivoObject* first, CQZ_MivoObject* second,
                                        int operation, OFFSET_PARAMS& params) {
    params.status = CLIPPER_BRIDGE_OK;
    if (first == nullptr || second == nullptr) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return nullptr;
    }
    std::vector<std::uint32_t> z = first->ZIds();
    std::vector<std::uint32_t> z2 = first->Z2Ids();
    AppendIds(z, second->ZIds());
    AppendIds(z2, second->Z2Ids());

    ClipperLib::Paths firstClosed, firstOpen, secondClosed, secondOpen;
    const bool closedAsPolygons = params.closedAsPolygons;
    bool inRange = ObjectToClipperPaths(first, firstClosed, firstOpen, params);
    // Operation 5 cuts the second object's whole outline as lines.
    params.closedAsPolygons = operation != CLIPPER_PAIR_SECOND_LINES_OUTSIDE_FIRST;
    inRange = inRange && ObjectToClipperPaths(second, secondClosed, secondOpen, params);
    params.closedAsPolygons = closedAsPolygons;
    if (!inRange) {
        params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
        return nullptr;
    }
    const bool firstHasClosed = !firstClosed.empty();
    // Without open lines the pass itself resolves each operand's overlaps
    // and self-intersections by the even-odd rule, so an operand goes in as
    // it was converted: normalising it first would be a second pass over the
    // same polygons. Open lines need the normalised areas (whether there is
    // any area decides how the lines are kept), and a kept list is handed
    // back normalised.
    const bool asConverted = firstOpen.empty() && secondOpen.empty();
    ClipperLib::Paths firstLocal, secondLocal;
    const ClipperLib::Paths& firstArea =
        asConverted && !params.keepSubjectInput
            ? firstClosed
            : NormalizedInput(firstClosed, params.keepSubjectInput, params.subjectInput,
                              firstLocal);
    const ClipperLib::Paths& secondArea =
        asConverted && !params.keepClipInput
            ? secondClosed
            : NormalizedInput(secondClosed, params.keepClipInput, params.clipInput, secondLocal);
    if (firstArea.empty() && secondArea.empty() && firstOpen.empty() && secondOpen.empty()) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return nullptr;
    }

    using namespace ClipperLib;
    if (firstArea.empty() && secondArea.empty()) {
        // Lines alone: nothing cuts them, and Clipper drops a horizontal
        // open path that no area crosses.
        Paths open = LinesWithoutAreas(operation, firstOpen, secondOpen);
        std::unique_ptr<CQZ_MivoObjectShape> shape(ClipperPathsToShape({}, open, params));
        StoreSortedIds(shape.get(), std::move(z), std::move(z2));
        first->CopyPropertiesTo(shape.get(), COPY_STROKE | COPY_FILL);
        return shape.release();
    }
    Clipper clipper;
    ClipType type = ctUnion;
    auto subjects = [&](const Paths& closed, const Paths& openA, const Paths* openB) {
        clipper.AddPaths(closed, ptSubject, true);
        clipper.AddPaths(openA, ptSubject, false);
        if (openB != nullptr) clipper.AddPaths(*openB, ptSubject, false);
    };
    bool known = true;
    switch (operation) {
    case CLIPPER_PAIR_UNION:
        subjects(firstArea, firstOpen, &secondOpen);
        clipper.AddPaths(secondArea, ptClip, true);
        break;
    case CLIPPER_PAIR_INTERSECTION:
    case CLIPPER_PAIR_EXCLUSIVE_OR:
        type = operation == CLIPPER_PAIR_INTERSECTION ? ctIntersection : ctXor;
        if (firstHasClosed) {
            subjects(secondArea, firstOpen, &secondOpen);
            clipper.AddPaths(firstArea, ptClip, true);
        } else {
            subjects({}, firstOpen, &secondOpen);
            clipper.AddPaths(secondArea, ptClip, true);
        }
        break;
    case CLIPPER_PAIR_SECOND_MINUS_FIRST:
        type = ctDifference;
        subjects(secondArea, secondOpen, nullptr);
        clipper.AddPaths(firstArea, ptClip, true);
        break;
    case CLIPPER_PAIR_FIRST_MINUS_SECOND:
    case CLIPPER_PAIR_FIRST_MINUS_SECOND_AGAIN:
        type = ctDifference;
        subjects(firstArea, firstOpen, nullptr);
        clipper.AddPaths(secondArea, ptClip, true);
        break;
    case CLIPPER_PAIR_SECOND_LINES_OUTSIDE_FIRST:
        type = ctDifference;
        subjects({}, secondOpen, nullptr);
        clipper.AddPaths(firstArea, ptClip, true);
        break;
    default: known = false; break;
    }
    Paths closed, open;
    if (known) {
        PolyTree tree;
        clipper.Execute(type, tree, pftEvenOdd, pftEvenOdd);
        SplitTree(tree, closed, open);
    }
    // Operands whose polygons enclose nothing (an outline that doubles back
    // on itself) are no operands, as when they were normalised first.
    if (asConverted && closed.empty() && EnclosesNothing(firstArea) &&
        EnclosesNothing(secondArea)) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return nullptr;
    }
    std::unique_ptr<CQZ_MivoObjectShape> shape(ClipperPathsToShape(closed, open, params));
    StoreSortedIds(shape.get(), std::move(z), std::move(z2));
    first->CopyPropertiesTo(shape.get(), COPY_STROKE | COPY_FILL);
    return shape.release();
}

namespace {

// The union of closed areas alone (no open line anywhere), each list taken
// by the even-odd rule, in one pass. The largest list goes in as it was
// converted, the clip by the even-odd rule, and so does a lone other one as
// the subject; several others are normalised first, each then winding +1
// inside and 0 outside, so that their union is the subject's positive
// winding. Normalising a list costs a pass over it, which the largest one,
// and for two objects both, are spared.
void UniteAreasOnly(std::vector<ClipperLib::Paths>& areas, ClipperLib::PolyTree& tree) {
    using namespace ClipperLib;
    std::erase_if(areas, [](const Paths& area) { return area.empty(); });
    auto points = [](const Paths& area) {
        size_t count = 0;
        for (const Path& polygon : area) count += polygon.size();
        return count;
    };
    size_t largest = 0;
    for (size_t i = 1; i < areas.size(); ++i) {
        if (points(areas[i]) > points(areas[largest])) largest = i;
    }
    Clipper clipper;
    PolyFillType subjectFill = pftEvenOdd;
    if (!areas.empty()) clipper.AddPaths(areas[largest], ptClip, true);
    for (size_t i = 0; i < areas.size(); ++i) {
        if (i == largest) continue;
        if (areas.size() == 2) {
            clipper.AddPaths(areas[i], ptSubject, true);
        } else {
            clipper.AddPaths(NormalizeClipperPolygons(areas[i], false), ptSubject, true);
            subjectFill = pftPositive;
        }
    }
    clipper.Execute(ctUnion, tree, subjectFill, pftEvenOdd);
}

}  // namespace

bool UniteObjectOutlines(const std::vector<CQZ_MivoObject*>& objects, const OFFSET_PARAMS& params,
                         ClipperLib::Paths& outClosed, ClipperLib::Paths& outOpen) {
    using namespace ClipperLib;
    std::vector<Paths> converted;
    converted.reserve(objects.size());
    Paths lines;
    for (CQZ_MivoObject* object : objects) {
        Paths closed, open;
        if (!ObjectToClipperPaths(object, closed, open, params)) return false;
        converted.push_back(std::move(closed));
        lines.insert(lines.end(), std::make_move_iterator(open.begin()),
                     std::make_move_iterator(open.end()));
    }
    outClosed.clear();
    outOpen.clear();
    if (lines.empty()) {
        PolyTree tree;
        UniteAreasOnly(converted, tree);
        SplitTree(tree, outClosed, outOpen);
        return true;
    }
    Paths areas;
    for (const Paths& closed : converted) {
        Paths area = NormalizeClipperPolygons(closed, false);
        areas.insert(areas.end(), std::make_move_iterator(area.begin()),
                     std::make_move_iterator(area.end()));
    }
    if (areas.empty()) {
        // Lines alone stay whole (Clipper drops a horizontal open path that
        // no area crosses).
        std::erase_if(lines, [](const Path& line) { return line.size() < 2; });
        outOpen = std::move(lines);
        return true;
    }
    // Each normalised area winds +1 inside and 0 outside (outer contours one
    // way, holes the other), so the union of them all is their positive
    // winding: one pass instead of a pass per object over a growing result.
    Clipper clipper;
    clipper.AddPaths(areas, ptSubject, true);
    clipper.AddPaths(lines, ptSubject, false);
    PolyTree tree;
    clipper.Execute(ctUnion, tree, pftPositive, pftPositive);
    SplitTree(tree, outClosed, outOpen);
    return true;
}

CQZ_MivoObjectShape* UnionObjectsWithClipper(const std::vector<CQZ_MivoObject*>& objects,
                                             bool refit, CLIPPER_BRIDGE_STATUS* status) {
    OFFSET_PARAMS params;
    params.refitResult = refit;
    if (objects.size() < 2 || objects.front() == nullptr) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        SetStatus(params, status);
        return nullptr;
    }
    std::vector<std::uint32_t> z, z2;
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        AppendIds(z, object->ZIds());
        AppendIds(z2, object->Z2Ids());
    }
    ClipperLib::Paths closed, open;
    if (!UniteObjectOutlines(objects, params, closed, open)) {
        params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
        SetStatus(params, status);
        return nullptr;
    }
    std::unique_ptr<CQZ_MivoObjectShape> shape(ClipperPathsToShape(closed, open, params));
    StoreSortedIds(shape.get(), std::move(z), std::move(z2));
    objects.front()->CopyPropertiesTo(shape.get(), COPY_STROKE | COPY_FILL);
    SetStatus(params, status);
    return shape.release();
}

void NormalizeOutlineWithClipper(CQZ_MivoObject* object, OFFSET_PARAMS& params) {
    params.status = CLIPPER_BRIDGE_OK;
    if (object == nullptr) return;
    ClipperLib::Paths closed, open;
    if (!ObjectToClipperPaths(object, closed, open, params)) {
        params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
        return;
    }
    std::unique_ptr<CQZ_MivoObjectShape> shape(
        ClipperPathsToShape(NormalizeClipperPolygons(closed), open, params));
    object->SetPathList(&shape->outline, CLONE_NONE);
}
