// CUT_SORTER_BOX_INDEX answers supersets: every box that may enclose (or lie
// in) a query box by the paths' box test, found by a plain scan, must be among
// its answers, for boxes of every size, far-off and odd ones included.
#include "cutter/sort/sorter_box_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "cutter/sort/cut_sorter_entry.h"
#include "geometry/path/bezier_path.h"

namespace {

bool Holds(const BOX_2D& outer, const BOX_2D& inner, double margin) {
    return outer.x0 - margin <= inner.x0 && outer.y0 - margin <= inner.y0 &&
           outer.x1 + margin >= inner.x1 && outer.y1 + margin >= inner.y1;
}

// The box test a path makes before it is tested as the container of another:
// the box holds the other, or each of its sides lies within the margin of the
// other's (and so, widened by the margin, holds it).
bool MayEnclose(const BOX_2D& outer, const BOX_2D& inner, double margin) {
    if (Holds(outer, inner, 0.0)) return true;
    return Holds(outer, inner, margin) && std::fabs(outer.x0 - inner.x0) <= margin &&
           std::fabs(outer.y0 - inner.y0) <= margin && std::fabs(outer.x1 - inner.x1) <= margin &&
           std::fabs(outer.y1 - inner.y1) <= margin;
}

}  // namespace

TEST(SorterBoxIndex, AnswersEveryHolderAndEveryHeldBox) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> position(-3000.0, 3000.0);
    std::uniform_real_distribution<double> exponent(0.0, 12.0);
    std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>> entries;
    std::vector<BOX_2D> boxes;
    for (int i = 0; i < 400; ++i) {
        const double x = position(random);
        const double y = position(random);
        const double w = std::exp2(exponent(random));
        const double h = std::exp2(exponent(random));
        boxes.push_back(BOX_2D{x, y, x + w, y + h});
    }
    // Edges of the number range, a box that is not one, and a point.
    boxes.push_back(BOX_2D{-1e300, -1e300, 1e300, 1e300});
    boxes.push_back(BOX_2D{1e18, 1e18, 1e18 + 1e6, 1e18 + 1e6});
    boxes.push_back(BOX_2D{std::nan(""), 0, 10, 10});
    boxes.push_back(BOX_2D{5, 5, 5, 5});
    CUT_SORTER_BOX_INDEX index;
    for (const BOX_2D& box : boxes) {
        entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
        index.Insert(entries.back().get(), box);
    }
    // Some leave again.
    for (std::size_t i = 0; i < boxes.size(); i += 5) index.Remove(entries[i].get(), boxes[i]);
    const auto present = [](std::size_t i) { return i % 5 != 0; };

    for (std::size_t q = 0; q < boxes.size(); ++q) {
        SCOPED_TRACE(q);
        std::vector<CQZ_MivoCutObjectSorterEntry*> holders;
        std::vector<CQZ_MivoCutObjectSorterEntry*> held;
        index.FindHolders(boxes[q], 20.0, holders);
        index.FindHeld(boxes[q], 20.0, held);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto answered = [&](const std::vector<CQZ_MivoCutObjectSorterEntry*>& v) {
                return std::find(v.begin(), v.end(), entries[i].get()) != v.end();
            };
            if (!present(i)) {
                EXPECT_FALSE(answered(holders) || answered(held)) << i;
                continue;
            }
            if (MayEnclose(boxes[i], boxes[q], 20.0)) {
                EXPECT_TRUE(answered(holders)) << i;
            }
            if (MayEnclose(boxes[q], boxes[i], 20.0)) {
                EXPECT_TRUE(answered(held)) << i;
            }
        }
    }
}

// Among many overlapping boxes, as in a page of overlapping letters, the
// answers are the boxes that pass the box test and no others: the nesting
// makes its exact test on each answer, and most neighbours that a widened box
// would hold have a side too far off to pass.
TEST(SorterBoxIndex, AmongOverlappingBoxesAnswersOnlyThoseThatPass) {
    std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>> entries;
    std::vector<BOX_2D> boxes;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 60; ++column) {
            const double x = column * 4.8, y = row * 9.6;
            const double w = 8 + (column % 7) * 3, h = 12 + (row % 5) * 4;
            boxes.push_back(BOX_2D{x, y, x + w, y + h});
        }
    }
    boxes.push_back(BOX_2D{-10, -10, 400, 300});  // holds them all
    CUT_SORTER_BOX_INDEX index;
    for (const BOX_2D& box : boxes) {
        entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
        index.Insert(entries.back().get(), box);
    }
    for (std::size_t q = 0; q < boxes.size(); q += 7) {
        SCOPED_TRACE(q);
        std::vector<CQZ_MivoCutObjectSorterEntry*> holders;
        std::vector<CQZ_MivoCutObjectSorterEntry*> held;
        index.FindHolders(boxes[q], 20.0, holders);
        index.FindHeld(boxes[q], 20.0, held);
        std::size_t holding = 0, lying = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto answered = [&](const std::vector<CQZ_MivoCutObjectSorterEntry*>& v) {
                return std::count(v.begin(), v.end(), entries[i].get());
            };
            const bool holds = MayEnclose(boxes[i], boxes[q], 20.0);
            const bool lies = MayEnclose(boxes[q], boxes[i], 20.0);
            EXPECT_EQ(answered(holders), holds ? 1 : 0) << i;
            EXPECT_EQ(answered(held), lies ? 1 : 0) << i;
            holding += holds;
            lying += lies;
        }
        EXPECT_EQ(holders.size(), holding);
        EXPECT_EQ(held.size(), lying);
    }
}

// The nesting trusts the index to answer every neighbour a path's own box
// test lets through, and, on a crowded page, no other: the answers for each
// box are the paths whose box test passes, in either direction.
TEST(SorterBoxIndex, AnswersWhatThePathsBoxTestPasses) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-6.0, 6.0);
    std::uniform_real_distribution<double> side(2.0, 40.0);
    std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>> entries;
    std::vector<std::unique_ptr<BEZIER_PATH>> paths;
    CUT_SORTER_BOX_INDEX index;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 40; ++column) {
            const double x = column * 4.8 + jitter(random), y = row * 9.6 + jitter(random);
            auto path = std::make_unique<BEZIER_PATH>();
            path->closed = 1;
            path->curveBounds = BOX_2D{x, y, x + side(random), y + side(random)};
            entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
            index.Insert(entries.back().get(), path->curveBounds);
            paths.push_back(std::move(path));
        }
    }
    std::size_t passing = 0, nearButNotHeld = 0;
    for (std::size_t q = 0; q < paths.size(); ++q) {
        SCOPED_TRACE(q);
        std::vector<CQZ_MivoCutObjectSorterEntry*> holders;
        std::vector<CQZ_MivoCutObjectSorterEntry*> held;
        index.FindHolders(paths[q]->curveBounds, 20.0, holders);
        index.FindHeld(paths[q]->curveBounds, 20.0, held);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const auto answered = [&](const std::vector<CQZ_MivoCutObjectSorterEntry*>& v) {
                return std::count(v.begin(), v.end(), entries[i].get());
            };
            const bool holds = paths[i]->MayEnclosePath(*paths[q]);
            const bool lies = paths[q]->MayEnclosePath(*paths[i]);
            EXPECT_EQ(answered(holders), holds ? 1 : 0) << i;
            EXPECT_EQ(answered(held), lies ? 1 : 0) << i;
            passing += holds;
            nearButNotHeld += holds && !Holds(paths[i]->curveBounds, paths[q]->curveBounds, 0.0);
        }
    }
    // Both halves of the test are met: boxes that hold and boxes that are near.
    EXPECT_GT(passing, 2 * paths.size());
    EXPECT_GT(nearButNotHeld, paths.size());
}

// Crowded pages of every kind: the index's cell ranges are cut to the cells
// a box that passes the box test can be filed in, so each answer must still
// hold every box a plain scan of all pairs finds, on pages far from the
// origin (where the box test's sums round), on boxes snapped to the cell
// edges and with sides of whole cells, and with a margin of none.
TEST(SorterBoxIndex, CrowdedPagesAnswerEveryBoxAnAllPairsScanFinds) {
    struct PAGE_KIND {
        const char* name;
        double origin;    // where the page lies
        double spread;    // how far apart boxes lie
        double smallest;  // side range
        double largest;
        double snap;  // corners and sides in whole steps of this; 0 for none
        double margin;
    };
    const PAGE_KIND kinds[] = {
        {"overlapping letters", 0.0, 300.0, 8.0, 30.0, 0.0, 20.0},
        {"letters far off", 1e9 + 0.3, 300.0, 8.0, 30.0, 0.0, 20.0},
        {"very far off", 3.5e14, 2000.0, 8.0, 300.0, 0.0, 20.0},
        {"where a margin rounds away", 5.1e16, 500.0, 8.0, 200.0, 0.0, 20.0},
        {"where a margin rounds away, negative", -6.04e16, 500.0, 8.0, 200.0, 0.0, 20.0},
        {"on the cell edges", 0.0, 400.0, 16.0, 64.0, 4.0, 20.0},
        {"whole cells, no margin", -512.0, 400.0, 16.0, 128.0, 16.0, 0.0},
        {"negative, mixed sizes", -5000.0, 600.0, 0.5, 500.0, 0.0, 20.0},
        {"tiny boxes", 0.0, 40.0, 0.0, 2.0, 0.0, 20.0},
    };
    for (const PAGE_KIND& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> place(0.0, kind.spread);
        std::uniform_real_distribution<double> side(kind.smallest, kind.largest);
        const auto snapped = [&kind](double v) {
            return kind.snap > 0.0 ? std::round(v / kind.snap) * kind.snap : v;
        };
        std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>> entries;
        std::vector<BOX_2D> boxes;
        CUT_SORTER_BOX_INDEX index;
        for (int i = 0; i < 700; ++i) {
            const double x = kind.origin + snapped(place(random));
            const double y = kind.origin + snapped(place(random));
            const BOX_2D box{x, y, x + snapped(side(random)), y + snapped(side(random))};
            boxes.push_back(box);
            entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
            index.Insert(entries.back().get(), box);
        }
        // Boxes exactly a margin beyond a neighbour on each side.
        for (int i = 0; i < 100; ++i) {
            const BOX_2D& b = boxes[static_cast<std::size_t>(i)];
            const BOX_2D box{b.x0 - kind.margin, b.y0 - kind.margin, b.x1 + kind.margin,
                             b.y1 + kind.margin};
            boxes.push_back(box);
            entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
            index.Insert(entries.back().get(), box);
        }
        std::size_t found = 0;
        for (std::size_t q = 0; q < boxes.size(); ++q) {
            std::vector<CQZ_MivoCutObjectSorterEntry*> holders;
            std::vector<CQZ_MivoCutObjectSorterEntry*> held;
            index.FindHolders(boxes[q], kind.margin, holders);
            index.FindHeld(boxes[q], kind.margin, held);
            std::sort(holders.begin(), holders.end());
            std::sort(held.begin(), held.end());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                CQZ_MivoCutObjectSorterEntry* e = entries[i].get();
                if (Holds(boxes[i], boxes[q], kind.margin)) ++found;
                if (MayEnclose(boxes[i], boxes[q], kind.margin)) {
                    EXPECT_TRUE(std::binary_search(holders.begin(), holders.end(), e))
                        << "box " << i << " holds box " << q;
                }
                if (MayEnclose(boxes[q], boxes[i], kind.margin)) {
                    EXPECT_TRUE(std::binary_search(held.begin(), held.end(), e))
                        << "box " << i << " lies in box " << q;
                }
            }
        }
        // The pages are crowded: far more boxes that hold a box widened by
        // the margin than each box holding itself.
        EXPECT_GT(found, 2 * boxes.size());
    }
}

namespace {

// Checks the answers of one index for one query box against what is filed:
// every filed entry that passes the box test (and every odd one) is answered
// once, and no entry that is not filed is answered at all.
void ExpectAnswersOf(const CUT_SORTER_BOX_INDEX& index, const BOX_2D& query, double margin,
                     const std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>>& entries,
                     const std::vector<BOX_2D>& boxes, const std::vector<bool>& filed) {
    std::vector<CQZ_MivoCutObjectSorterEntry*> holders;
    std::vector<CQZ_MivoCutObjectSorterEntry*> held;
    index.FindHolders(query, margin, holders);
    index.FindHeld(query, margin, held);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto answers = [&](const std::vector<CQZ_MivoCutObjectSorterEntry*>& v) {
            return std::count(v.begin(), v.end(), entries[i].get());
        };
        if (!filed[i]) {
            EXPECT_EQ(answers(holders) + answers(held), 0) << "entry " << i << " is not filed";
            continue;
        }
        const bool odd = !IsProperBox(boxes[i]);
        if (odd || MayEnclose(boxes[i], query, margin)) {
            EXPECT_EQ(answers(holders), 1) << "entry " << i << " holds the query";
        }
        if (odd || MayEnclose(query, boxes[i], margin)) {
            EXPECT_EQ(answers(held), 1) << "entry " << i << " lies in the query";
        }
    }
}

}  // namespace

// Many boxes filed in one cell, taken out again from the newest, from the
// oldest and from the middle of the cell: after each few removals the cell
// answers exactly the boxes left in it, and the places freed hold the boxes
// filed next.
TEST(SorterBoxIndex, OneCrowdedCellAnswersWhatIsLeftInIt) {
    const struct {
        const char* name;
        std::size_t (*nextToGo)(std::size_t left);  // of the entries left, in filing order
    } orders[] = {
        {"newest first", [](std::size_t left) { return left - 1; }},
        {"oldest first", [](std::size_t) { return std::size_t{0}; }},
        {"from the middle", [](std::size_t left) { return left / 2; }},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>> entries;
        std::vector<BOX_2D> boxes;
        std::vector<bool> filed;
        CUT_SORTER_BOX_INDEX index;
        // All in the cell at the origin of the smallest level: lower corners
        // inside it, sides no larger than it.
        for (int i = 0; i < 300; ++i) {
            const double x = (i * 7 % 16) * 0.9, y = (i * 11 % 16) * 0.9;
            const double w = 1 + i % 15, h = 1 + (i * 3) % 15;
            boxes.push_back(BOX_2D{x, y, std::min(x + w, 16.0), std::min(y + h, 16.0)});
            entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
            filed.push_back(true);
            index.Insert(entries.back().get(), boxes.back());
        }
        std::vector<std::size_t> left(entries.size());
        for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
        while (left.size() > 1) {
            for (int k = 0; k < 37 && left.size() > 1; ++k) {
                const std::size_t at = order.nextToGo(left.size());
                index.Remove(entries[left[at]].get(), boxes[left[at]]);
                filed[left[at]] = false;
                left.erase(left.begin() + static_cast<long>(at));
            }
            for (std::size_t q = 0; q < boxes.size(); q += 13) {
                SCOPED_TRACE(q);
                ExpectAnswersOf(index, boxes[q], 2.0, entries, boxes, filed);
            }
        }
        // New entries take the freed places and are answered; none of the
        // entries that left comes back with them.
        for (int i = 0; i < 150; ++i) {
            const double x = 100 + (i % 10) * 3.0, y = 100 + (i / 10) * 3.0;
            boxes.push_back(BOX_2D{x, y, x + 2 + i % 5, y + 2 + i % 3});
            entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
            filed.push_back(true);
            index.Insert(entries.back().get(), boxes.back());
        }
        for (std::size_t q = 0; q < boxes.size(); q += 11) {
            SCOPED_TRACE(q);
            ExpectAnswersOf(index, boxes[q], 2.0, entries, boxes, filed);
        }
    }
}

// Entries filed, taken out and filed again under new boxes at random, as a
// list's entries are when their boxes change, with boxes crowded into few
// cells, spread over many, of every level, and odd: each query answers what
// is filed at the time and nothing that left.
TEST(SorterBoxIndex, ChurnOfFilingAndRemovalAnswersWhatIsFiled) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto randomBox = [&]() -> BOX_2D {
        const double kind = unit(random);
        if (kind < 0.05) return BOX_2D{5, 5, 1, 1};  // inside out
        if (kind < 0.08) return BOX_2D{0, std::nan(""), 3, 3};
        const double spread = kind < 0.5 ? 30.0 : 2000.0;
        const double x = -spread / 2 + spread * unit(random),
                     y = -spread / 2 + spread * unit(random);
        const double side = std::exp2(10.0 * unit(random) * unit(random));
        return BOX_2D{x, y, x + side, y + side * (0.5 + unit(random))};
    };
    std::vector<std::unique_ptr<CQZ_MivoCutObjectSorterEntry>> entries;
    std::vector<BOX_2D> boxes;
    std::vector<bool> filed;
    for (int i = 0; i < 250; ++i) {
        entries.push_back(std::make_unique<CQZ_MivoCutObjectSorterEntry>());
        boxes.push_back(randomBox());
        filed.push_back(false);
    }
    CUT_SORTER_BOX_INDEX index;
    for (int step = 0; step < 4000; ++step) {
        const std::size_t i = random() % entries.size();
        if (filed[i]) {
            index.Remove(entries[i].get(), boxes[i]);
            filed[i] = false;
            if (random() % 2 == 0) {  // filed again, elsewhere
                boxes[i] = randomBox();
                index.Insert(entries[i].get(), boxes[i]);
                filed[i] = true;
            }
        } else {
            boxes[i] = randomBox();
            index.Insert(entries[i].get(), boxes[i]);
            filed[i] = true;
        }
        if (step % 200 == 199) {
            for (std::size_t q = 0; q < entries.size(); q += 9) {
                SCOPED_TRACE(step);
                if (IsProperBox(boxes[q]))
                    ExpectAnswersOf(index, boxes[q], 20.0, entries, boxes, filed);
            }
        }
    }
}
