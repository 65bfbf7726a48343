#pragma once
// Showing a glyph's outline through a matrix while keeping what the matrix's
// linear part made of it. A glyph that the layout only moves (its matrix
// differs in the translation alone) is shown again without measuring its
// curves and nodes again: their boxes are kept in the linear frame and
// moved by the translation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "geometry/math/point_2d.h"
#include "geometry/path/path_node.h"
#include "model/text/matrix_bits.h"

class CQZ_MivoPathList;
class BEZIER_PATH;

class SHOWN_OUTLINE {
public:
    // As the list's ApplyMatrix: every node from each path's first anchor on
    // shows stored x matrix (the sums in the path's order), line ends near
    // zero become zero, and each path and the list take their boxes. The
    // node box is the path's node box. The curve box takes the first
    // anchor, the line ends and the curves' extents, found on the stored
    // nodes mapped by the linear part and then moved by the translation
    // (the lower corner snapped to zero near zero). What is found in the
    // linear frame is found again only when a node mapped by the linear part
    // or a node's kind differs from when it was last found. A path whose
    // revision and the matrix's linear part are those of its last showing is
    // not read at all: its nodes show the kept linear values moved by the
    // translation.
    void Show(CQZ_MivoPathList& list, const MATRIX_3X3& matrix);

private:
    // A node mapped by the matrix's linear part, and its kind.
    struct LINEAR_NODE {
        POINT_2D at{0.0, 0.0};
        PATH_NODE_KIND kind = NODE_ANCHOR;
    };
    // The matrix's linear part, which maps a node's stored pair as the path
    // maps it: (m00 x + m10 y), the sums in that order.
    struct LINEAR_PART {
        double m00 = 0.0, m10 = 0.0, m01 = 0.0, m11 = 0.0;
        static LINEAR_PART Of(const MATRIX_3X3& matrix) {
            return LINEAR_PART{matrix.m[0][0], matrix.m[1][0], matrix.m[0][1], matrix.m[1][1]};
        }
        // Bit for bit, as the kept values were mapped.
        bool SameAs(const LINEAR_PART& other) const {
            return ((BitsOf(m00) ^ BitsOf(other.m00)) | (BitsOf(m10) ^ BitsOf(other.m10)) |
                    (BitsOf(m01) ^ BitsOf(other.m01)) | (BitsOf(m11) ^ BitsOf(other.m11))) == 0;
        }
        POINT_2D Map(const PATH_NODE& node) const {
            return POINT_2D{m00 * node.storedX + m10 * node.storedY,
                            m01 * node.storedX + m11 * node.storedY};
        }
    };
    // A box of the linear frame and whether it holds anything.
    struct KEPT_BOX {
        BOX_2D box{0.0, 0.0, 0.0, 0.0};
        bool any = false;
        void Take(const BOX_2D& other);
    };
    // A path's node box and curve box.
    struct SHOWN_BOXES {
        BOX_2D nodes{0.0, 0.0, 0.0, 0.0};
        BOX_2D curves{0.0, 0.0, 0.0, 0.0};
    };
    struct PATH_KEPT {
        std::vector<LINEAR_NODE> nodes;       // from the first anchor on
        std::vector<std::uint32_t> lineEnds;  // the nodes that end a line
        KEPT_BOX others;                      // the first anchor and the curves' nodes
        KEPT_BOX lines;                       // the line ends
        KEPT_BOX curves;                      // the curves' extents
        // The path's node box and curve box in the linear frame, and whether
        // every kept value is finite: then, away from zero, where nothing is
        // snapped, the shown boxes are these moved by the translation.
        SHOWN_BOXES whole;
        bool finite = false;
        std::uint64_t revision = 0;  // of the path when last shown; 0 for none
        LINEAR_PART linearPart;      // of the matrix then
        size_t first = 0;            // the path's first anchor
    };
    static void ShowPath(BEZIER_PATH& path, const MATRIX_3X3& matrix, PATH_KEPT& kept);
    // Maps every node from the first anchor on, keeping what changed in the
    // linear frame; true when nothing did.
    static bool MapNodes(BEZIER_PATH& path, const LINEAR_PART& linearPart, double tx, double ty,
                         PATH_KEPT& kept);
    // Only moves the kept nodes: the path did not change since it was last shown.
    static void MoveNodes(BEZIER_PATH& path, double tx, double ty, const PATH_KEPT& kept);
    // Aborts unless reading the path again would find what is kept: a
    // writer of its stored nodes forgot to mark it changed (debug builds).
    static void CheckKeptAgrees(const BEZIER_PATH& path, const PATH_KEPT& kept);
    // Walks the kept nodes' segments as the path walks its own: a handle
    // after a node starts a cubic of three nodes, and the walk stops where
    // fewer remain.
    static void FindShape(PATH_KEPT& kept);
    // The path's boxes (and its line ends snapped near zero) for the kept
    // shape moved by (tx, ty).
    static void ShowBoxes(BEZIER_PATH& path, double tx, double ty, const PATH_KEPT& kept);
    // The boxes built from the kept parts one by one, snapping near zero.
    static SHOWN_BOXES StepBoxes(double tx, double ty, const PATH_KEPT& kept);
    // The boxes from their parts in the order a path's boxes take them: the
    // node box from the first anchor's and the curves' nodes, grown by the
    // line ends; the curve box from the first anchor, grown by the line ends
    // and then by the curves' extents. A part is null when there is none.
    static SHOWN_BOXES Assemble(const BOX_2D& others, const BOX_2D& first, const BOX_2D* lines,
                                const BOX_2D* curves);
    // Aborts unless the kept boxes moved whole are the boxes built step by
    // step (debug builds).
    static void CheckBoxesAgree(const BEZIER_PATH& path, const SHOWN_BOXES& whole,
                                const SHOWN_BOXES& steps);

    std::vector<PATH_KEPT> paths_;
};
