// Weld and erase with Clipper.
#include "shapeops/boolean_operation.h"

#include <algorithm>

#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/pick_flags.h"
#include "shapeops/clipper_outline.h"

namespace {

// Puts the result in the source's place (or deletes the source when there is
// none); a source outside any tree is left to its owner.
void ReplaceSource(CQZ_MivoObject* source, CQZ_MivoObject* result) {
    CQZ_MivoObject* parent = source->parent;
    if (parent == nullptr) {
        delete result;
        return;
    }
    if (result != nullptr && parent->ReplaceChild(source, result)) {
        delete source;
        return;
    }
    delete result;
    parent->RemoveChild(source, true, nullptr);
}

// Lines that go on where another ends are one line: a closed outline opened
// at its start and cut comes out with its first and last piece apart.
void JoinTouchingLines(ClipperLib::Paths& lines) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < lines.size() && !joined; ++i) {
            for (size_t j = 0; j < lines.size() && !joined; ++j) {
                if (i == j || lines[i].empty() || lines[j].empty() ||
                    !(lines[i].back() == lines[j].front())) {
                    continue;
                }
                lines[i].insert(lines[i].end(), lines[j].begin() + 1, lines[j].end());
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
}

}  // namespace

int CQZ_ClipperBooleanOperation::CollectLeaves(CQZ_MivoObject* object) {
    if (object == nullptr) return 0;
    const size_t before = sources.size();
    object->CollectLeaves(sources, LEAVES_ALL);
    return static_cast<int>(sources.size() - before);
}

void CQZ_ClipperBooleanOperation::Union(int option) {
    if (sources.size() < 2) return;
    CQZ_MivoObject* lowest = *std::min_element(
        sources.begin(), sources.end(),
        [](CQZ_MivoObject* a, CQZ_MivoObject* b) { return a->paintOrder < b->paintOrder; });
    ClipperLib::Clipper clipper;
    for (CQZ_MivoObject* source : sources) {
        clipper.AddPaths(AreaOf(*source), ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    CQZ_MivoObjectShape* result = ShapeFromClipper(united, {}, lowest);
    if (result == nullptr) return;
    if ((option & BOOLEAN_KEEP_NAME) == 0) result->name = CQZ_String();
    if ((option & BOOLEAN_REPLACE_SOURCES) == 0) {
        delete result;
        return;
    }
    for (CQZ_MivoObject* source : sources) {
        if (source != lowest && source->parent != nullptr) {
            source->parent->RemoveChild(source, true, nullptr);
        }
    }
    ReplaceSource(lowest, result);
    sources.clear();
}

void CQZ_ClipperBooleanOperation::Erase(int option) {
    if (sources.size() < 2) return;
    auto cutterAt = std::max_element(
        sources.begin(), sources.end(),
        [](CQZ_MivoObject* a, CQZ_MivoObject* b) { return a->paintOrder < b->paintOrder; });
    CQZ_MivoObject* cutter = *cutterAt;
    ClipperLib::Paths cutterArea, ignored;
    OutlineToClipper(*cutter, true, cutterArea, ignored);
    const bool openLines = (option & BOOLEAN_OPEN_LINES) != 0;
    for (CQZ_MivoObject* source : sources) {
        if (source == cutter) continue;
        ClipperLib::Paths closed, open;
        OutlineToClipper(*source, !openLines, closed, open);
        if (openLines) {
            // Every outline is a line: closed ones are opened at their start.
            for (ClipperLib::Path& polygon : closed) {
                polygon.push_back(polygon.front());
                open.push_back(std::move(polygon));
            }
            closed.clear();
        }
        ClipperLib::Clipper clipper;
        clipper.AddPaths(closed, ClipperLib::ptSubject, true);
        clipper.AddPaths(open, ClipperLib::ptSubject, false);
        clipper.AddPaths(cutterArea, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        // A source the cutter does not reach keeps its curves.
        clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd,
                        ClipperLib::pftNonZero);
        if (tree.Total() == 0) continue;
        clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftEvenOdd,
                        ClipperLib::pftNonZero);
        ClipperLib::Paths keptClosed, keptOpen;
        ClipperLib::ClosedPathsFromPolyTree(tree, keptClosed);
        ClipperLib::OpenPathsFromPolyTree(tree, keptOpen);
        JoinTouchingLines(keptOpen);
        if ((option & BOOLEAN_REPLACE_SOURCES) == 0) continue;
        ReplaceSource(source, ShapeFromClipper(keptClosed, keptOpen, source));
    }
    sources.clear();
}
