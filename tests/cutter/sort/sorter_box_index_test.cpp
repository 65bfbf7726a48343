// CUT_SORTER_BOX_INDEX answers supersets: every box that holds (or lies in)
// a query box, found by a plain scan, must be among its answers, for boxes of
// every size, far-off and odd ones included.
#include "cutter/sort/sorter_box_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "cutter/sort/cut_sorter_entry.h"

namespace {

bool Holds(const BOX_2D& outer, const BOX_2D& inner, double margin) {
    return outer.x0 - margin <= inner.x0 && outer.y0 - margin <= inner.y0 &&
           outer.x1 + margin >= inner.x1 && outer.y1 + margin >= inner.y1;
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
            if (Holds(boxes[i], boxes[q], 20.0)) {
                EXPECT_TRUE(answered(holders)) << i;
            }
            if (Holds(boxes[q], boxes[i], 20.0)) {
                EXPECT_TRUE(answered(held)) << i;
            }
        }
    }
}

// Among many overlapping boxes, as in a page of overlapping letters, the
// answers are the boxes that pass the box test and no others: the nesting
// makes its exact test on each answer.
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
            const bool holds = Holds(boxes[i], boxes[q], 20.0);
            const bool lies = Holds(boxes[q], boxes[i], 20.0);
            EXPECT_EQ(answered(holders), holds ? 1 : 0) << i;
            EXPECT_EQ(answered(held), lies ? 1 : 0) << i;
            holding += holds;
            lying += lies;
        }
        EXPECT_EQ(holders.size(), holding);
        EXPECT_EQ(held.size(), lying);
    }
}
