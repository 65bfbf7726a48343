// Showing outlines with their boxes kept in the linear frame: the nodes as
// the paths' own mapping shows them, the boxes of a moved outline as a fresh
// showing finds them, and a changed outline measured again.
#include "model/text/shown_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/path/path_list.h"
#include "geometry/path/segment_walk.h"
#include "model/kinds/node_edit_state.h"
#include "model/kinds/shape.h"
#include "glyph_test_support.h"
#include "model/object/object_matrix.h"
#include "model/text/glyph.h"
#include "support/installed_fonts.h"

namespace {

using namespace glyph_tests;

// A path of lines and curves: a line end a hair off zero (shown as zero), a
// leading handle and a trailing handle that no segment takes.
std::unique_ptr<CQZ_MivoPathList> HandmadeOutline() {
    auto list = std::make_unique<CQZ_MivoPathList>(nullptr);
    auto* path = new BEZIER_PATH;
    path->AppendNode(new PATH_NODE(-4.0, 9.0, NODE_CONTROL));
    path->AppendNode(new PATH_NODE(0.0, 0.0, NODE_ANCHOR));
    path->LineTo(3e-6, 40.0);
    path->CurveTo(10.0, 70.0, 60.0, -30.0, 80.0, 20.0);
    path->LineTo(-2e-6, -1e-6);
    path->AppendNode(new PATH_NODE(5.0, 5.0, NODE_CONTROL));
    list->AddPath(path);
    return list;
}

struct OUTLINE_CASE {
    std::string name;
    std::function<std::unique_ptr<CQZ_MivoPathList>()> make;
};

class ShownOutlineTest : public ::testing::Test {
protected:
    // A copy of a glyph's outline in the test font.
    std::unique_ptr<CQZ_MivoPathList> GlyphOutline(char16_t code) {
        std::unique_ptr<CQZ_MivoObjectGlyph> glyph = LoadGlyph(*font, code);
        auto list = std::make_unique<CQZ_MivoPathList>(nullptr);
        if (glyph) list->CopyFrom(&glyph->outline, CLONE_NONE);
        return list;
    }
    std::vector<OUTLINE_CASE> Outlines() {
        return {{"o", [this] { return GlyphOutline(u'o'); }},
                {"T", [this] { return GlyphOutline(u'T'); }},
                {"g", [this] { return GlyphOutline(u'g'); }},
                {"handmade", [] { return HandmadeOutline(); }}};
    }

    std::unique_ptr<FONT_INFO> font = FontFile(testing_support::kDejaVuSans);
};

const struct {
    const char* name;
    MATRIX_3X3 matrix;
} kMatrices[] = {
    {"identity", MATRIX_3X3::Identity()},
    {"moved", TranslationMatrix(123.5, -40.25)},
    {"scaled and turned",
     MatrixProduct(MatrixProduct(ScalingMatrix(0.37, 1.9),
                                 MATRIX_3X3{{{0.8, -0.6, 0.0}, {0.6, 0.8, 0.0}, {0.0, 0.0, 1.0}}}),
                   TranslationMatrix(-7.125, 512.0))},
    {"skewed", MATRIX_3X3{{{1.0, 0.0, 0.0}, {0.45, 1.0, 0.0}, {3.0, -2.0, 1.0}}}},
};

// Every node's shown pair and every box, in order.
std::vector<double> ShownValues(const CQZ_MivoPathList& list) {
    std::vector<double> values;
    auto box = [&values](const BOX_2D& b) {
        values.insert(values.end(), {b.x0, b.y0, b.x1, b.y1});
    };
    for (const BEZIER_PATH* path : list.paths) {
        for (const PATH_NODE* node : path->nodes) values.insert(values.end(), {node->x, node->y});
        box(path->bounds);
        box(path->curveBounds);
    }
    box(list.bounds);
    box(list.curveBounds);
    return values;
}

// Every node's shown pair, in order.
std::vector<double> NodeValues(const CQZ_MivoPathList& list) {
    std::vector<double> values;
    for (const BEZIER_PATH* path : list.paths) {
        for (const PATH_NODE* node : path->nodes) values.insert(values.end(), {node->x, node->y});
    }
    return values;
}

// The box of a path's shown segments, each cubic sampled at 4097 points.
BOX_2D SampledCurveBox(const BEZIER_PATH& path) {
    BOX_2D box{0, 0, 0, 0};
    bool any = false;
    auto take = [&](POINT_2D p) {
        if (!any) SetBoxToPoint(box, p.x, p.y);
        GrowBox(box, p.x, p.y);
        any = true;
    };
    WalkSegments(path.nodes, [&](const PATH_SEGMENT& s) {
        take(s.start->Position());
        take(s.end->Position());
        if (s.cubic) {
            for (int i = 1; i < 4096; ++i) {
                take(Cubic(s.start->Position(), s.handle1->Position(), s.handle2->Position(),
                           s.end->Position(), i / 4096.0));
            }
        }
        return true;
    });
    return box;
}

TEST_F(ShownOutlineTest, ShowsTheNodesAndNodeBoxesAsThePathsOwnMapping) {
    for (const OUTLINE_CASE& outline : Outlines()) {
        for (const auto& m : kMatrices) {
            SCOPED_TRACE(outline.name + ", " + m.name);
            std::unique_ptr<CQZ_MivoPathList> own = outline.make(), shown = outline.make();
            ASSERT_FALSE(own->paths.empty());
            own->ApplyMatrix(m.matrix);
            SHOWN_OUTLINE showing;
            showing.Show(*shown, m.matrix);
            for (size_t p = 0; p < own->paths.size(); ++p) {
                const BEZIER_PATH &a = *own->paths[p], &b = *shown->paths[p];
                for (size_t i = 0; i < a.nodes.size(); ++i) {
                    EXPECT_EQ(b.nodes[i]->x, a.nodes[i]->x) << p << ":" << i;
                    EXPECT_EQ(b.nodes[i]->y, a.nodes[i]->y) << p << ":" << i;
                }
                EXPECT_EQ(b.bounds.x0, a.bounds.x0);
                EXPECT_EQ(b.bounds.y0, a.bounds.y0);
                EXPECT_EQ(b.bounds.x1, a.bounds.x1);
                EXPECT_EQ(b.bounds.y1, a.bounds.y1);
                // The curves' extents against the curves sampled finely (a
                // step of 1/4096 misses an extreme by curvature x step^2 / 8,
                // below 1e-4 here). The font's curves are quadratics raised
                // to cubics: the extent finder solves a quadratic whose
                // leading term is rounding noise, and places their extremes
                // within a few hundredths of a unit at these sizes, found
                // before or after the translation alike (the path's own
                // boxes miss by up to 0.025 here); a wrong move or a curve
                // left out is off by whole units.
                const BOX_2D sampled = SampledCurveBox(b);
                EXPECT_NEAR(b.curveBounds.x0, sampled.x0, 0.1);
                EXPECT_NEAR(b.curveBounds.y0, sampled.y0, 0.1);
                EXPECT_NEAR(b.curveBounds.x1, sampled.x1, 0.1);
                EXPECT_NEAR(b.curveBounds.y1, sampled.y1, 0.1);
            }
            EXPECT_EQ(shown->bounds.x0, own->bounds.x0);
            EXPECT_EQ(shown->bounds.y1, own->bounds.y1);
        }
    }
}

// A showing that keeps its boxes gives, for a moved outline, what a new
// showing that finds everything again gives: moved far from the origin, then
// so that line ends come within the snapping distance of zero, then away.
TEST_F(ShownOutlineTest, MovingKeepsWhatAFreshShowingFinds) {
    const POINT_2D moves[] = {{-311.75, 0.1}, {0.0, -40.0 + 2e-6}, {-3e-6, 1e-6}, {55.5, 7.25}};
    for (const OUTLINE_CASE& outline : Outlines()) {
        for (const auto& m : kMatrices) {
            std::unique_ptr<CQZ_MivoPathList> kept = outline.make();
            SHOWN_OUTLINE keeping;
            keeping.Show(*kept, m.matrix);
            for (const POINT_2D& move : moves) {
                SCOPED_TRACE(outline.name + ", " + m.name + ", moved by " + std::to_string(move.x) +
                             ", " + std::to_string(move.y));
                const MATRIX_3X3 moved = MatrixProduct(m.matrix, TranslationMatrix(move.x, move.y));
                keeping.Show(*kept, moved);
                std::unique_ptr<CQZ_MivoPathList> fresh = outline.make();
                SHOWN_OUTLINE anew;
                anew.Show(*fresh, moved);
                EXPECT_EQ(ShownValues(*kept), ShownValues(*fresh));
                // The nodes as the paths' own mapping puts them.
                std::unique_ptr<CQZ_MivoPathList> own = outline.make();
                own->ApplyMatrix(moved);
                EXPECT_EQ(NodeValues(*kept), NodeValues(*own));
            }
        }
    }
}

// The first anchor of the list's first path that has nodes on both sides.
PATH_NODE* InnerAnchor(CQZ_MivoPathList& list) {
    for (PATH_NODE* node : list.paths.front()->nodes) {
        if (!node->IsControl() && node->Prev() != nullptr && node->Next() != nullptr) return node;
    }
    return nullptr;
}

// The kept boxes are found again when the stored outline changed between
// two showings, whichever writer changed it: at the same matrix and at one
// that only moves the outline (where its nodes are not read again unless
// the path says it changed).
TEST_F(ShownOutlineTest, AChangedOutlineIsMeasuredAgain) {
    const struct {
        const char* name;
        // False when the outline has nothing to change.
        std::function<bool(CQZ_MivoPathList&)> change;
    } changes[] = {
        {"moved",
         [](CQZ_MivoPathList& list) {
             list.Translate(17.0, -3.5);
             return true;
         }},
        {"scaled",
         [](CQZ_MivoPathList& list) {
             list.BakeMatrix(ScalingMatrix(1.5, 0.25));
             return true;
         }},
        {"a handle made an anchor",
         [](CQZ_MivoPathList& list) {
             BEZIER_PATH& path = *list.paths.front();
             for (PATH_NODE* node : path.nodes) {
                 if (node != path.nodes.front() && node->IsControl()) {
                     node->kind = NODE_ANCHOR;
                     path.MarkStoredChanged();
                     return true;
                 }
             }
             return false;
         }},
        {"a node moved in node editing",
         [](CQZ_MivoPathList& list) {
             PATH_NODE* anchor = InnerAnchor(list);
             if (anchor == nullptr) return false;
             CQZ_MivoObjectShape holder;  // the object the selection names
             NODE_EDIT_STATE state;
             state.SelectNode(&holder, anchor, list.paths.front(), NODE_SELECT_NONE);
             state.MoveSelectedNodes(0.25, -0.5);
             state.ClearSelection();
             return true;
         }},
        {"a node's type",
         [](CQZ_MivoPathList& list) {
             PATH_NODE* anchor = InnerAnchor(list);
             return anchor != nullptr && list.paths.front()->SetNodeType(anchor, NODE_CUSP);
         }},
        {"a node inserted",
         [](CQZ_MivoPathList& list) {
             BEZIER_PATH& path = *list.paths.front();
             const PATH_NODE& first = *path.nodes.front();
             path.InsertNode(1,
                             new PATH_NODE(first.storedX + 9.0, first.storedY - 4.0, NODE_ANCHOR));
             return true;
         }},
        {"a node removed",
         [](CQZ_MivoPathList& list) {
             PATH_NODE* anchor = InnerAnchor(list);
             return anchor != nullptr && RemovePathNode(*list.paths.front(), anchor);
         }},
        {"reversed",
         [](CQZ_MivoPathList& list) {
             list.paths.front()->Reverse();
             return true;
         }},
        {"the nodes replaced",
         [](CQZ_MivoPathList& list) {
             BEZIER_PATH replacement;
             replacement.MoveTo(1.0, 2.0);
             replacement.CurveTo(5.0, 30.0, 20.0, 30.0, 25.0, 2.0);
             replacement.MoveNodesTo(*list.paths.front());
             return true;
         }},
    };
    const MATRIX_3X3 matrix = kMatrices[2].matrix;
    const MATRIX_3X3 moved = MatrixProduct(matrix, TranslationMatrix(-61.5, 18.25));
    for (const OUTLINE_CASE& outline : Outlines()) {
        for (const auto& c : changes) {
            for (const MATRIX_3X3* shownAt : {&matrix, &moved}) {
                SCOPED_TRACE(outline.name + ", " + c.name +
                             (shownAt == &matrix ? ", same matrix" : ", moved"));
                const MATRIX_3X3& then = *shownAt;
                std::unique_ptr<CQZ_MivoPathList> kept = outline.make(), fresh = outline.make();
                // Both shown alike first: node editing works on the shown pairs.
                SHOWN_OUTLINE keeping, earlier;
                for (const MATRIX_3X3* at : {&matrix, shownAt}) {
                    keeping.Show(*kept, *at);
                    earlier.Show(*fresh, *at);
                }
                const std::vector<double> before = ShownValues(*kept);
                if (!c.change(*kept)) continue;
                c.change(*fresh);
                keeping.Show(*kept, then);
                SHOWN_OUTLINE anew;
                anew.Show(*fresh, then);
                EXPECT_EQ(ShownValues(*kept), ShownValues(*fresh));
                EXPECT_NE(ShownValues(*kept), before);
            }
        }
    }
}

}  // namespace
