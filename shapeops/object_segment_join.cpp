// Join Paths: open pieces whose ends meet become one path.
#include "shapeops/object_segment_join.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/object/object.h"

namespace {

// Two end points meet when both coordinates differ by less than this
// (internal units).
constexpr double kEndTolerance = 0.8;

bool Meet(const PATH_NODE* a, const PATH_NODE* b) {
    return std::fabs(a->x - b->x) < kEndTolerance && std::fabs(a->y - b->y) < kEndTolerance;
}

PATH_NODE* CopyNode(const PATH_NODE* node) {
    auto* copy = new PATH_NODE(node->x, node->y, node->kind);
    copy->nodeType = node->nodeType;
    return copy;
}

// A candidate entry already joined into another path.
constexpr size_t kTaken = SIZE_MAX;

struct PIECE {
    BEZIER_PATH* path;
    CQZ_MivoObject* owner;  // null once the path was taken into another
};

// Appends c's nodes [first, last) to the end of p, in order or reversed.
void AppendNodes(BEZIER_PATH& p, const BEZIER_PATH& c, size_t first, size_t last, bool reversed) {
    if (!reversed) {
        for (size_t i = first; i < last; ++i) p.AppendNode(CopyNode(c.nodes[i]));
    } else {
        for (size_t i = last; i > first; --i) p.AppendNode(CopyNode(c.nodes[i - 1]));
    }
}

// Inserts c's nodes [first, last) at the start of p, keeping their order or
// reversed.
void PrependNodes(BEZIER_PATH& p, const BEZIER_PATH& c, size_t first, size_t last, bool reversed) {
    size_t at = 0;
    if (!reversed) {
        for (size_t i = first; i < last; ++i) p.InsertNode(at++, CopyNode(c.nodes[i]));
    } else {
        for (size_t i = last; i > first; --i) p.InsertNode(at++, CopyNode(c.nodes[i - 1]));
    }
}

// Joins c to p when one of their ends meet; false when none does.
bool JoinPair(BEZIER_PATH& p, const BEZIER_PATH& c) {
    const PATH_NODE* ps = p.nodes.front();
    const PATH_NODE* pe = p.nodes.back();
    const PATH_NODE* cs = c.nodes.front();
    const PATH_NODE* ce = c.nodes.back();
    const size_t n = c.nodes.size();
    if (Meet(pe, cs)) {
        AppendNodes(p, c, 1, n, false);
    } else if (Meet(ps, ce)) {
        PrependNodes(p, c, 0, n - 1, false);
    } else if (Meet(pe, ce)) {
        AppendNodes(p, c, 0, n - 1, true);
    } else if (Meet(ps, cs)) {
        PrependNodes(p, c, 1, n, true);
    } else {
        return false;
    }
    // Whichever end the last piece of a ring came in at, the ring closes:
    // an outline drawn piece by piece must come out fillable.
    if (p.nodes.size() > 2 && Meet(p.nodes.front(), p.nodes.back())) p.Close();
    return true;
}

// Deletes the objects, one sweep per parent: removing thousands of
// emptied pieces one by one would re-measure their layer each time.
void RemoveFromParents(const std::vector<CQZ_MivoObject*>& objects) {
    std::unordered_map<CQZ_MivoObject*, std::unordered_set<CQZ_MivoObject*>> byParent;
    std::vector<CQZ_MivoObject*> parents;
    for (CQZ_MivoObject* object : objects) {
        if (object->parent == nullptr) continue;
        auto [entry, added] = byParent.try_emplace(object->parent);
        if (added) parents.push_back(object->parent);
        entry->second.insert(object);
    }
    for (CQZ_MivoObject* parent : parents) parent->RemoveChildren(byParent[parent], true);
}

}  // namespace

int JoinSegmentsPass(std::vector<CQZ_MivoObject*>& objects) {
    if (objects.size() < 2) return 0;
    std::vector<PIECE> pieces;
    for (CQZ_MivoObject* object : objects) {
        for (BEZIER_PATH* path : object->outline.paths) {
            if (path->closed == 0 && path->nodes.size() >= 2) pieces.push_back({path, object});
        }
    }
    std::vector<size_t> candidates(pieces.size());
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
    std::vector<CQZ_MivoObject*> emptied;
    int joins = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (pieces[p].owner == nullptr) continue;
        bool grown = false;
        for (size_t& c : candidates) {
            if (c == kTaken || c == p || pieces[p].path->closed != 0) continue;
            PIECE& candidate = pieces[c];
            if (!JoinPair(*pieces[p].path, *candidate.path)) continue;
            CQZ_MivoObject* giver = candidate.owner;
            giver->outline.RemovePath(candidate.path);
            if (giver->outline.paths.empty()) {
                emptied.push_back(giver);
            } else if (giver != pieces[p].owner) {
                giver->UpdatePathBounds();
                giver->MarkModified();
            }
            candidate.owner = nullptr;
            c = kTaken;
            grown = true;
            ++joins;
        }
        candidates.erase(std::remove(candidates.begin(), candidates.end(), kTaken),
                         candidates.end());
        if (grown) {
            pieces[p].owner->UpdatePathBounds();
            pieces[p].owner->MarkModified();
        }
    }
    // One sweep over the list: a drawing of thousands of pieces empties
    // thousands of objects in one pass.
    const std::unordered_set<CQZ_MivoObject*> gone(emptied.begin(), emptied.end());
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](CQZ_MivoObject* object) { return gone.count(object) != 0; }),
                  objects.end());
    RemoveFromParents(emptied);
    return joins;
}

void JoinOpenPaths(std::vector<BEZIER_PATH*>& paths) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t p = 0; p < paths.size(); ++p) {
            for (size_t c = 0; c < paths.size(); ++c) {
                BEZIER_PATH* grown = paths[p];
                if (grown->closed != 0 || grown->nodes.size() < 2) break;
                if (c == p) continue;
                BEZIER_PATH* candidate = paths[c];
                if (candidate->closed != 0 || candidate->nodes.size() < 2) continue;
                if (!JoinPair(*grown, *candidate)) continue;
                delete candidate;
                paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(c));
                if (c < p) --p;
                c = static_cast<size_t>(-1);  // the grown path's ends moved: start over
                joined = true;
            }
        }
    }
}

void CQZ_MivoObjectUtilsPathSegmentJoin::JoinSegments() {
    std::vector<CQZ_MivoObject*> objects;
    CollectEndObjects(objects, LEAVES_ALL);
    while (JoinSegmentsPass(objects) != 0) {
    }
    std::vector<CQZ_MivoObject*> points;
    for (CQZ_MivoObject* object : objects) {
        if (object->outline.paths.size() == 1 && object->outline.paths.front()->nodes.size() < 2)
            points.push_back(object);
    }
    RemoveFromParents(points);
}
