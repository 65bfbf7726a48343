// Weld and erase with Clipper.
#include "shapeops/boolean_operation.h"

#include <algorithm>
#include <cstdint>

#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/pick_flags.h"
#include "shapeops/clipper_outline.h"
#include "shapeops/object_bool_op.h"

namespace {

static_assert(static_cast<std::uint32_t>(BOOLEAN_REPLACE_SOURCES) == BOOL_OP_REPLACE_SOURCES &&
                  static_cast<std::uint32_t>(BOOLEAN_OPEN_LINES) == BOOL_OP_OPEN_LINES,
              "the eraser's option bits are the subtraction's flags");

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
    // The cutter goes first: the subtraction takes the front of its first two.
    auto cutterAt = std::max_element(
        sources.begin(), sources.end(),
        [](CQZ_MivoObject* a, CQZ_MivoObject* b) { return a->paintOrder < b->paintOrder; });
    std::iter_swap(sources.begin(), cutterAt);
    CQZ_MivoObjectUtilsBoolOp subtraction;
    subtraction.leaves = sources;
    sources.clear();
    // The option's bits are the subtraction's flags; without replacing, the
    // folder of results it hands back is not wanted.
    delete subtraction.SubtractFromEach(static_cast<std::uint32_t>(option));
}
