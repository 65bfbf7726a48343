// The boolean operations of the Path menu on Clipper.
#include "shapeops/object_bool_op.h"

#include <polyclipping/clipper.hpp>

#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "shapeops/clipper_outline.h"
#include "shapeops/simplify_outlines.h"

namespace {

constexpr double kRefitTolerance = 0.1;

// The even-odd area of the object's outline (every path taken as closed).
// One plain Clipper pass: SimplifyPolygons' strictly simple output costs
// time quadratic in a path's length, which long outlines cannot afford.
ClipperLib::Paths EvenOddAreaOf(CQZ_MivoObject& object) {
    ClipperLib::Paths closed, open;
    OutlineToClipper(object, true, closed, open);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(closed, ClipperLib::ptSubject, true);
    ClipperLib::Paths area;
    clipper.Execute(ClipperLib::ctUnion, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return area;
}

// The area every outline below and including the object encloses.
ClipperLib::Paths OperandArea(CQZ_MivoObject* object) {
    std::vector<CQZ_MivoObject*> pieces;
    CollectPathObjectsOf(object, pieces);
    ClipperLib::Clipper clipper;
    for (CQZ_MivoObject* piece : pieces) {
        clipper.AddPaths(EvenOddAreaOf(*piece), ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths area;
    clipper.Execute(ClipperLib::ctUnion, area, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return area;
}

ClipperLib::Paths Combine(ClipperLib::ClipType kind, const ClipperLib::Paths& subject,
                          const ClipperLib::Paths& clip) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    clipper.Execute(kind, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// A shape of the area with the look of `like`; null for an area too small
// to hold two nodes.
CQZ_MivoObject* ResultShape(const ClipperLib::Paths& area, CQZ_MivoObject* like, bool refit) {
    std::unique_ptr<CQZ_MivoObjectShape> shape(ShapeFromClipper(area, {}, nullptr));
    if (shape == nullptr || shape->outline.CountNodes() < 2) return nullptr;
    if (like != nullptr) like->CopyPropertiesTo(shape.get(), kCopyAppearance);
    if (refit) RefitObjectOutlines({shape.get()}, kRefitTolerance);
    return shape.release();
}

struct OPERANDS {
    CQZ_MivoObject* front;
    CQZ_MivoObject* back;
};

}  // namespace

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::Union(std::uint32_t flags) {
    std::vector<CQZ_MivoObject*> pieces;
    CollectPathObjects(pieces);
    if (pieces.empty()) {
        errorCode = OBJECT_UTILS_NOTHING_TO_DO;
        return nullptr;
    }
    if (pieces.size() == 1 && (flags & BOOL_OP_SINGLE_COPY) != 0) {
        return pieces.front()->CreateOutlineObject(OUTLINE_OBJECT_NONE);
    }
    if (pieces.size() < 2) return nullptr;
    CQZ_MivoObject* giver = pieces.front();
    for (CQZ_MivoObject* piece : pieces) {
        if (piece->paintOrder < giver->paintOrder) giver = piece;
    }
    anchorSource = sources.front();
    ClipperLib::Clipper clipper;
    for (CQZ_MivoObject* piece : pieces) {
        clipper.AddPaths(EvenOddAreaOf(*piece), ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    CQZ_MivoObject* shape = ResultShape(united, giver, (flags & BOOL_OP_SIMPLIFY) != 0);
    if (shape == nullptr) return nullptr;
    shape->name = (flags & BOOL_OP_ANCHOR_NAME) != 0 ? anchorSource->name : CQZ_String(u"<Union>");
    if ((flags & BOOL_OP_REPLACE_SOURCES) != 0) ReplaceSources(shape);
    return shape;
}

namespace {

// The two leaves, front first by paint order (the first leaf on a tie).
bool TwoOperands(CQZ_MivoObjectUtilsBase& operation, OPERANDS& out) {
    if (operation.leaves.size() != 2) {
        operation.errorCode = OBJECT_UTILS_WRONG_LEAF_COUNT;
        return false;
    }
    CQZ_MivoObject* first = operation.leaves[0];
    CQZ_MivoObject* second = operation.leaves[1];
    out =
        second->paintOrder > first->paintOrder ? OPERANDS{second, first} : OPERANDS{first, second};
    return true;
}

// How one piece combines with the other operand's area.
struct PIECE_RUN {
    ClipperLib::ClipType kind;
    bool areaIsSubject;  // the operand's area is the subject, the piece the clip
};

// Every piece of `pieces` combined with `area` into a container named
// `name`; null when no piece gave a result and the result is placed.
CQZ_MivoObject* RunPieces(CQZ_MivoObjectUtilsBoolOp& operation, CQZ_MivoObject* piecesOf,
                          const ClipperLib::Paths& area, PIECE_RUN run, CQZ_MivoObject* styleGiver,
                          const char16_t* name, bool group, std::uint32_t flags) {
    std::vector<CQZ_MivoObject*> pieces;
    CollectPathObjectsOf(piecesOf, pieces);
    if (pieces.empty()) return nullptr;
    // Held until it is handed on: Clipper may throw part-way.
    std::unique_ptr<CQZ_MivoObject> container(
        group ? static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectGroup) : new CQZ_MivoObjectGroupFolder);
    container->name = CQZ_String(name);
    for (CQZ_MivoObject* piece : pieces) {
        const ClipperLib::Paths own = EvenOddAreaOf(*piece);
        const ClipperLib::Paths combined =
            run.areaIsSubject ? Combine(run.kind, area, own) : Combine(run.kind, own, area);
        CQZ_MivoObject* result = ResultShape(combined, styleGiver != nullptr ? styleGiver : piece,
                                             (flags & BOOL_OP_SIMPLIFY) != 0);
        if (result != nullptr) container->AddChild(result);
    }
    if ((flags & BOOL_OP_REPLACE_SOURCES) == 0) return container.release();
    if (container->children.empty() || !operation.ReplaceSources(container.get())) return nullptr;
    return container.release();
}

}  // namespace

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::Intersection(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.back;
    return RunPieces(*this, operands.back, OperandArea(operands.front),
                     {ClipperLib::ctIntersection, true},
                     (flags & BOOL_OP_FRONT_STYLE) != 0 ? operands.front : nullptr,
                     u"<Intersection>", (flags & BOOL_OP_GROUP) != 0, flags);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::FrontMinusBack(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.front;
    return RunPieces(*this, operands.front, OperandArea(operands.back),
                     {ClipperLib::ctDifference, false}, nullptr, u"<F-B>", false, flags);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::BackMinusFront(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.back;
    return RunPieces(*this, operands.back, OperandArea(operands.front),
                     {ClipperLib::ctDifference, false}, nullptr, u"<B-F>",
                     (flags & BOOL_OP_GROUP) != 0, flags);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::Exclude(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.front;
    const ClipperLib::Paths either =
        Combine(ClipperLib::ctXor, OperandArea(operands.front), OperandArea(operands.back));
    CQZ_MivoObject* shape = ResultShape(either, operands.front, (flags & BOOL_OP_SIMPLIFY) != 0);
    if (shape == nullptr) return nullptr;
    shape->name = CQZ_String(u"<Exclude>");
    if ((flags & BOOL_OP_REPLACE_SOURCES) != 0 && !ReplaceSources(shape)) {
        delete shape;
        return nullptr;
    }
    return shape;
}

namespace {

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

// What is left of a piece once the cutter's area is taken away.
struct PIECE_REST {
    bool reached = false;                     // the cutter meets the piece at all
    std::unique_ptr<CQZ_MivoObject> shape;    // null when nothing is left
};

// The piece less the cutter's area: its area, or with open lines its
// outline taken as lines.
PIECE_REST PieceLessCutter(CQZ_MivoObject* piece, const ClipperLib::Paths& cutter, bool lines) {
    PIECE_REST rest;
    if (!lines) {
        const ClipperLib::Paths own = EvenOddAreaOf(*piece);
        rest.reached = !Combine(ClipperLib::ctIntersection, own, cutter).empty();
        if (rest.reached)
            rest.shape.reset(ResultShape(Combine(ClipperLib::ctDifference, own, cutter), nullptr, false));
        return rest;
    }
    ClipperLib::Paths closed, open;
    OutlineToClipper(*piece, false, closed, open);
    for (ClipperLib::Path& ring : closed) {
        if (!ring.empty()) ring.push_back(ring.front());
        open.push_back(std::move(ring));
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(open, ClipperLib::ptSubject, false);
    clipper.AddPaths(cutter, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    rest.reached = tree.Total() != 0;
    if (!rest.reached) return rest;
    clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths kept;
    ClipperLib::OpenPathsFromPolyTree(tree, kept);
    JoinTouchingLines(kept);
    rest.shape.reset(ShapeFromClipper({}, kept, nullptr));
    return rest;
}

}  // namespace

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::SubtractFromEach(std::uint32_t flags) {
    if (leaves.size() < 2) {
        errorCode = OBJECT_UTILS_WRONG_LEAF_COUNT;
        return nullptr;
    }
    CQZ_MivoObject* cutter = leaves[1]->paintOrder > leaves[0]->paintOrder ? leaves[1] : leaves[0];
    const ClipperLib::Paths cutterArea = OperandArea(cutter);
    const bool place = (flags & BOOL_OP_REPLACE_SOURCES) != 0;
    const bool lines = (flags & BOOL_OP_OPEN_LINES) != 0;
    std::unique_ptr<CQZ_MivoObject> top(place ? nullptr : new CQZ_MivoObjectGroupFolder);
    const std::vector<CQZ_MivoObject*> targets = leaves;
    for (CQZ_MivoObject* leaf : targets) {
        if (leaf == cutter) continue;
        anchorSource = leaf;
        std::vector<CQZ_MivoObject*> pieces;
        CollectPathObjectsOf(leaf, pieces);
        if (pieces.empty()) continue;
        std::unique_ptr<CQZ_MivoObject> folder;
        if (pieces.size() > 1) {
            folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
            folder->name = leaf->name;
        }
        std::unique_ptr<CQZ_MivoObject> single;
        bool reached = false;
        for (CQZ_MivoObject* piece : pieces) {
            PIECE_REST rest = PieceLessCutter(piece, cutterArea, lines);
            reached = reached || rest.reached;
            if (rest.shape == nullptr || rest.shape->outline.paths.empty()) continue;
            piece->CopyPropertiesTo(rest.shape.get(), kCopyAppearanceAndName);
            if (folder != nullptr) {
                folder->AddChild(rest.shape.release());
            } else {
                single = std::move(rest.shape);
            }
        }
        // A leaf the cutter does not reach stays as it is, curves and all.
        if (!reached) continue;
        CQZ_MivoObject* result = folder != nullptr ? folder.get() : single.get();
        const bool empty = result == nullptr || (folder != nullptr && folder->children.empty());
        if (!empty && (flags & BOOL_OP_SIMPLIFY) != 0) {
            std::vector<CQZ_MivoObject*> refit;
            CollectPathObjectsOf(result, refit);
            RefitObjectOutlines(refit, kRefitTolerance);
        }
        if (place) {
            if (empty) {
                if (leaf->parent != nullptr) leaf->parent->RemoveChild(leaf, true, nullptr);
            } else if (ReplaceObject(leaf, result)) {
                folder.release();
                single.release();
            }
        } else if (!empty) {
            top->AddChild(result);
            folder.release();
            single.release();
        }
    }
    return top.release();
}
