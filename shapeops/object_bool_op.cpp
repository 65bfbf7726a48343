// The boolean operations of the Path menu on Clipper.
#include "shapeops/object_bool_op.h"

#include <polyclipping/clipper.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/clipper_outline.h"
#include "shapeops/object_merge.h"
#include "shapeops/simplify_outlines.h"

namespace {

constexpr double kRefitTolerance = 0.1;

// The object's outline as every boolean takes it, through the bridge (range
// checked, curves flattened as finely as the other operations): closed
// paths, or with allClosed every path, into closed, the others into open. An
// outline beyond the bridge's integer range fails the operation as Clipper
// itself would.
void BridgeOutline(CQZ_MivoObject& object, bool allClosed, ClipperLib::Paths& closed,
                   ClipperLib::Paths& open) {
    OFFSET_PARAMS params;
    ClipperLib::Paths ownClosed, ownOpen;
    const bool inRange = ObjectToClipperPaths(&object, ownClosed, ownOpen, params);
    FreeOffsetParams(params);
    if (!inRange) throw ClipperLib::clipperException("Coordinate outside allowed range");
    for (ClipperLib::Path& ring : ownClosed) {
        if (ring.size() > 2 && ring.front() == ring.back()) ring.pop_back();
        closed.push_back(std::move(ring));
    }
    for (ClipperLib::Path& line : ownOpen) (allClosed ? closed : open).push_back(std::move(line));
}

// The even-odd area of the object's outline (every path taken as closed).
// One plain Clipper pass: SimplifyPolygons' strictly simple output costs
// time quadratic in a path's length, which long outlines cannot afford.
ClipperLib::Paths EvenOddAreaOf(CQZ_MivoObject& object) {
    ClipperLib::Paths closed, open;
    BridgeOutline(object, true, closed, open);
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

struct OPERANDS {
    CQZ_MivoObject* front;
    CQZ_MivoObject* back;
};

// An outline beyond the bridge's integer range fails the operation as
// Clipper itself would: the commands report it and leave the page as it was.
CQZ_MivoObjectShape* ThrowWhenOutOfRange(CQZ_MivoObjectShape* shape, CLIPPER_BRIDGE_STATUS status) {
    if (status == CLIPPER_BRIDGE_OUT_OF_RANGE) {
        delete shape;
        throw ClipperLib::clipperException("Coordinate outside allowed range");
    }
    return shape;
}

CQZ_MivoObjectShape* BridgePair(CQZ_MivoObject* first, CQZ_MivoObject* second, int operation) {
    CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_OK;
    CQZ_MivoObjectShape* shape = ClipperBooleanPair(first, second, operation, false, &status);
    return ThrowWhenOutOfRange(shape, status);
}

CQZ_MivoObjectShape* BridgeUnion(const std::vector<CQZ_MivoObject*>& objects) {
    CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_OK;
    CQZ_MivoObjectShape* shape = UnionObjectsWithClipper(objects, false, &status);
    return ThrowWhenOutOfRange(shape, status);
}

// A bridge result with fewer than two nodes is no result.
std::unique_ptr<CQZ_MivoObject> KeptResult(CQZ_MivoObjectShape* shape) {
    std::unique_ptr<CQZ_MivoObject> result(shape);
    if (result != nullptr && result->outline.CountNodes() < 2) result.reset();
    return result;
}

}  // namespace

CQZ_MivoObject* UnionOfObject(CQZ_MivoObject* object) {
    CQZ_MivoObjectUtilsBoolOp operation;
    operation.AddObject(object, LEAVES_ALL);
    std::vector<CQZ_MivoObject*> pieces;
    operation.CollectPathObjects(pieces);
    if (pieces.empty()) return nullptr;
    return BridgeUnion(pieces);
}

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
    std::unique_ptr<CQZ_MivoObject> shape = KeptResult(BridgeUnion(pieces));
    if (shape == nullptr) return nullptr;
    giver->CopyPropertiesTo(shape.get(), kCopyAppearance);
    shape->name = (flags & BOOL_OP_ANCHOR_NAME) != 0 ? anchorSource->name : CQZ_String(u"<Union>");
    if ((flags & BOOL_OP_SIMPLIFY) != 0) RefitObjectOutlines({shape.get()}, kRefitTolerance);
    if ((flags & BOOL_OP_REPLACE_SOURCES) != 0 && !ReplaceSources(shape.get())) return nullptr;
    return shape.release();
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

// A plain shape without children unites with nothing (a union takes two
// pieces) and merges into a copy of its own outline with its own look, so
// it is its own flat operand. A blackout shape is not: the bridge leaves its
// holes out, its copy (which takes no style) keeps them.
bool ServesAsItsOwnMerge(CQZ_MivoObject* operand) {
    int style = STYLE_NORMAL;
    operand->GetStyle(style);
    return operand->type == OBJECT_TYPE_SHAPE && style != STYLE_BLACKOUT &&
           style != STYLE_SHADOW_BLACKOUT;
}

// An operand as one outline object: a compound one (several paths or
// children) united, or merged when it does not unite, or else itself.
// `owned` holds what was made for it.
CQZ_MivoObject* FlatOperand(CQZ_MivoObject* operand, bool unite,
                            std::unique_ptr<CQZ_MivoObject>& owned) {
    if (operand->children.empty() &&
        (operand->CountPaths(true) <= 1 || ServesAsItsOwnMerge(operand))) {
        return operand;
    }
    if (unite) owned.reset(UnionOfObject(operand));
    if (owned == nullptr) {
        CQZ_MivoObjectUtilsMerge merge;
        merge.AddObject(operand, LEAVES_ALL);
        owned.reset(merge.Merge(0));
    }
    return owned != nullptr ? owned.get() : operand;
}

// One bridge boolean of a piece with the flattened operand.
using PIECE_RUN = std::function<CQZ_MivoObjectShape*(CQZ_MivoObject* flat, CQZ_MivoObject* piece)>;

// Every piece of `piecesOf` combined with the flattened operand into a
// container named `name`; null when there is no piece, or when nothing came
// of them and the result is to be placed.
CQZ_MivoObject* RunPieces(CQZ_MivoObjectUtilsBoolOp& operation, CQZ_MivoObject* piecesOf,
                          CQZ_MivoObject* flat, const PIECE_RUN& run, CQZ_MivoObject* styleGiver,
                          const char16_t* name, bool group, std::uint32_t flags) {
    std::vector<CQZ_MivoObject*> pieces;
    CollectPathObjectsOf(piecesOf, pieces);
    if (pieces.empty()) return nullptr;
    // Held until it is handed on: Clipper may throw part-way.
    std::unique_ptr<CQZ_MivoObject> container(
        group ? static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectGroup)
              : new CQZ_MivoObjectGroupFolder);
    container->name = CQZ_String(name);
    for (CQZ_MivoObject* piece : pieces) {
        std::unique_ptr<CQZ_MivoObject> result = KeptResult(run(flat, piece));
        if (result == nullptr) continue;
        if ((flags & BOOL_OP_SIMPLIFY) != 0) RefitObjectOutlines({result.get()}, kRefitTolerance);
        (styleGiver != nullptr ? styleGiver : piece)
            ->CopyPropertiesTo(result.get(), kCopyAppearance);
        container->AddChild(result.release());
    }
    if ((flags & BOOL_OP_REPLACE_SOURCES) == 0) return container.release();
    if (container->children.empty() || !operation.ReplaceSources(container.get())) return nullptr;
    return container.release();
}

}  // namespace

namespace {

// The open lines of every outline below and including the object.
ClipperLib::Paths OpenLinesBelow(CQZ_MivoObject* object) {
    std::vector<CQZ_MivoObject*> pieces;
    CollectPathObjectsOf(object, pieces);
    ClipperLib::Paths lines;
    for (CQZ_MivoObject* piece : pieces) {
        ClipperLib::Paths closed;
        BridgeOutline(*piece, false, closed, lines);
    }
    return lines;
}

// The even-odd area of the closed paths of every outline below and
// including the object, each outline apart, united; open paths are lines.
ClipperLib::Paths ClosedAreaBelow(CQZ_MivoObject* object) {
    std::vector<CQZ_MivoObject*> pieces;
    CollectPathObjectsOf(object, pieces);
    ClipperLib::Clipper united;
    for (CQZ_MivoObject* piece : pieces) {
        ClipperLib::Paths closed, open;
        BridgeOutline(*piece, false, closed, open);
        ClipperLib::Clipper own;
        own.AddPaths(closed, ClipperLib::ptSubject, true);
        ClipperLib::Paths area;
        own.Execute(ClipperLib::ctUnion, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        united.AddPaths(area, ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths area;
    united.Execute(ClipperLib::ctUnion, area, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return area;
}

// The parts of the lines inside (or with outside, outside) the area.
ClipperLib::Paths LinesCutBy(const ClipperLib::Paths& lines, const ClipperLib::Paths& area,
                             bool outside) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(lines, ClipperLib::ptSubject, false);
    clipper.AddPaths(area, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(outside ? ClipperLib::ctDifference : ClipperLib::ctIntersection, tree,
                    ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths cut;
    ClipperLib::OpenPathsFromPolyTree(tree, cut);
    return cut;
}

// The lines added to a piece's result (which may be none yet).
CQZ_MivoObjectShape* WithLines(CQZ_MivoObjectShape* result, const ClipperLib::Paths& lines) {
    if (lines.empty()) return result;
    if (result == nullptr) return ShapeFromClipper({}, lines, nullptr);
    for (const ClipperLib::Path& line : lines) {
        if (BEZIER_PATH* path = ClipperToPath(line, false)) result->outline.AddPath(path);
    }
    result->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return result;
}

}  // namespace

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::Intersection(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.back;
    std::unique_ptr<CQZ_MivoObject> owned;
    CQZ_MivoObject* front = FlatOperand(operands.front, true, owned);
    // An operand's open lines count where its own area does not hold them
    // (as GEOS keeps the lines of a union): the back's lines are cut by the
    // front's area, the front's by each back piece's area.
    ClipperLib::Paths frontLines = OpenLinesBelow(operands.front);
    const ClipperLib::Paths frontArea =
        frontLines.empty() ? ClipperLib::Paths{} : ClosedAreaBelow(operands.front);
    if (!frontArea.empty()) {
        frontLines = LinesCutBy(frontLines, frontArea, true);
        owned.reset(ShapeFromClipper(frontArea, {}, operands.front));
        front = owned.get();
    } else {
        // Lines alone: the bridge cuts them by each piece's area itself.
        frontLines.clear();
    }
    const ClipperLib::Paths backLines = OpenLinesBelow(operands.back);
    const ClipperLib::Paths backArea =
        backLines.empty() ? ClipperLib::Paths{} : ClosedAreaBelow(operands.back);
    return RunPieces(
        *this, operands.back, front,
        [&](CQZ_MivoObject* flat, CQZ_MivoObject* piece) -> CQZ_MivoObjectShape* {
            // Only pieces with lines, or beside the front's lines, need their area.
            std::optional<ClipperLib::Paths> pieceArea;
            std::unique_ptr<CQZ_MivoObjectShape> cutPiece;
            const ClipperLib::Paths pieceLines =
                backArea.empty() ? ClipperLib::Paths{} : OpenLinesBelow(piece);
            if (!pieceLines.empty()) {
                pieceArea = ClosedAreaBelow(piece);
                const ClipperLib::Paths outside = LinesCutBy(pieceLines, backArea, true);
                if (pieceArea->empty() && outside.empty()) return nullptr;
                cutPiece.reset(ShapeFromClipper(*pieceArea, outside, piece));
            }
            CQZ_MivoObjectShape* result = BridgePair(
                flat, cutPiece != nullptr ? cutPiece.get() : piece, CLIPPER_PAIR_INTERSECTION);
            if (frontLines.empty()) return result;
            if (!pieceArea) pieceArea = ClosedAreaBelow(piece);
            if (pieceArea->empty()) return result;
            return WithLines(result, LinesCutBy(frontLines, *pieceArea, false));
        },
        (flags & BOOL_OP_FRONT_STYLE) != 0 ? front : nullptr, u"<Intersection>",
        (flags & BOOL_OP_GROUP) != 0, flags);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::FrontMinusBack(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.front;
    std::unique_ptr<CQZ_MivoObject> owned;
    CQZ_MivoObject* back = FlatOperand(operands.back, true, owned);
    return RunPieces(
        *this, operands.front, back,
        [](CQZ_MivoObject* flat, CQZ_MivoObject* piece) {
            return BridgePair(piece, flat, CLIPPER_PAIR_FIRST_MINUS_SECOND);
        },
        nullptr, u"<F-B>", false, flags);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::BackMinusFront(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.back;
    std::unique_ptr<CQZ_MivoObject> owned;
    CQZ_MivoObject* front = FlatOperand(operands.front, true, owned);
    const PIECE_RUN run = (flags & BOOL_OP_OPEN_LINES) != 0
                              ? [](CQZ_MivoObject* flat, CQZ_MivoObject* piece) {
                                    return BridgePair(flat, piece,
                                                      CLIPPER_PAIR_SECOND_LINES_OUTSIDE_FIRST);
                                }
                              : [](CQZ_MivoObject* flat, CQZ_MivoObject* piece) {
                                    return BridgePair(flat, piece, CLIPPER_PAIR_SECOND_MINUS_FIRST);
                                };
    return RunPieces(*this, operands.back, front, run, nullptr, u"<B-F>",
                     (flags & BOOL_OP_GROUP) != 0, flags);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBoolOp::Exclude(std::uint32_t flags) {
    OPERANDS operands{};
    if (!TwoOperands(*this, operands)) return nullptr;
    anchorSource = operands.front;
    std::unique_ptr<CQZ_MivoObject> ownedFront, ownedBack;
    CQZ_MivoObject* front = FlatOperand(operands.front, false, ownedFront);
    CQZ_MivoObject* back = FlatOperand(operands.back, false, ownedBack);
    std::unique_ptr<CQZ_MivoObject> shape =
        KeptResult(BridgePair(front, back, CLIPPER_PAIR_EXCLUSIVE_OR));
    if (shape == nullptr) return nullptr;
    if ((flags & BOOL_OP_SIMPLIFY) != 0) RefitObjectOutlines({shape.get()}, kRefitTolerance);
    front->CopyPropertiesTo(shape.get(), kCopyAppearance);
    shape->name = CQZ_String(u"<Exclude>");
    if ((flags & BOOL_OP_REPLACE_SOURCES) != 0 && !ReplaceSources(shape.get())) return nullptr;
    return shape.release();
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

// A shape of the area; null for an area too small to hold two nodes.
CQZ_MivoObject* AreaShape(const ClipperLib::Paths& area) {
    std::unique_ptr<CQZ_MivoObjectShape> shape(ShapeFromClipper(area, {}, nullptr));
    if (shape == nullptr || shape->outline.CountNodes() < 2) return nullptr;
    return shape.release();
}

// What is left of a piece once the cutter's area is taken away.
struct PIECE_REST {
    bool reached = false;                   // the cutter meets the piece at all
    std::unique_ptr<CQZ_MivoObject> shape;  // null when nothing is left
};

// The piece less the cutter's area: its area, or with open lines its
// outline taken as lines.
PIECE_REST PieceLessCutter(CQZ_MivoObject* piece, const ClipperLib::Paths& cutter, bool lines) {
    PIECE_REST rest;
    if (!lines) {
        const ClipperLib::Paths own = EvenOddAreaOf(*piece);
        rest.reached = !Combine(ClipperLib::ctIntersection, own, cutter).empty();
        if (rest.reached)
            rest.shape.reset(AreaShape(Combine(ClipperLib::ctDifference, own, cutter)));
        return rest;
    }
    ClipperLib::Paths closed, open;
    BridgeOutline(*piece, false, closed, open);
    for (ClipperLib::Path& ring : closed) {
        if (!ring.empty()) ring.push_back(ring.front());
        open.push_back(std::move(ring));
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(open, ClipperLib::ptSubject, false);
    clipper.AddPaths(cutter, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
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
