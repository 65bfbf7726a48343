// Nesting on crowded pages: many overlapping shapes, rings with holes, shapes
// inside shapes and boxes that touch. The sorter's nest must be the one a
// plain walk gives that tests every pair with BEZIER_PATH::EnclosesPath and
// no index: each path goes down through the first path (in the order they
// came) that encloses it, then takes in every path beside it that it
// encloses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/cutter/sort/sorter_fixture.h"

using namespace sorter_test;

namespace {

// A closed polygon of the points: a many-sided circle, or a star.
PATH_POINTS Ring(const std::string& label, double cx, double cy, double radius, int sides,
                 double dent) {
    PATH_POINTS outline{label, {}};
    for (int i = 0; i < sides; ++i) {
        const double angle = std::numbers::pi + 2.0 * std::numbers::pi * i / sides;
        const double r = (i % 2 == 1) ? radius * (1.0 - dent) : radius;
        outline.points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return outline;
}

// The objects of a crowded page, each a list of paths, from the seed.
std::vector<std::vector<PATH_POINTS>> CrowdedPage(unsigned seed, int objects) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(100.0, 500.0);
    std::uniform_real_distribution<double> size(6.0, 60.0);
    std::uniform_int_distribution<int> shape(0, 4);
    std::vector<std::vector<PATH_POINTS>> page;
    for (int i = 0; i < objects; ++i) {
        const std::string name = "s" + std::to_string(i);
        const double x = place(random);
        const double y = place(random);
        const double r = size(random);
        switch (shape(random)) {
        case 0:  // a glyph-like ring: an outline and its hole in one object
            page.push_back(
                {Ring(name, x, y, r, 32, 0.0), Ring(name + "h", x, y, r * 0.5, 20, 0.1)});
            break;
        case 1:  // a star with a smaller one inside, as two objects
            page.push_back({Ring(name, x, y, r, 40, 0.4)});
            page.push_back({Ring(name + "i", x + r * 0.05, y, r * 0.3, 18, 0.0)});
            break;
        case 2:  // squares that touch along a side, and one inside the first
            page.push_back({Square(name, x, y, x + r, y + r)});
            page.push_back({Square(name + "t", x + r, y, x + 2 * r, y + r)});
            page.push_back({Square(name + "i", x + 1, y + 1, x + r - 1, y + r - 1)});
            break;
        case 3:  // a square sharing its box with a circle
            page.push_back({Square(name, x - r, y - r, x + r, y + r)});
            page.push_back({Ring(name + "c", x, y, r, 24, 0.0)});
            break;
        default:  // a small dot among the others
            page.push_back({Ring(name, x, y, r * 0.2, 12, 0.0)});
            break;
        }
    }
    return page;
}

// The reference nest: every path in the order the objects and their paths
// came, nested by the all-pairs rule above.
class ReferenceNest {
public:
    explicit ReferenceNest(const std::vector<std::vector<PATH_POINTS>>& page) {
        for (const auto& object : page) {
            for (const PATH_POINTS& given : object) {
                auto path = std::make_unique<BEZIER_PATH>();
                path->MoveTo(given.points[0].first, given.points[0].second);
                for (std::size_t i = 1; i < given.points.size(); ++i) {
                    path->LineTo(given.points[i].first, given.points[i].second);
                }
                path->Close();
                path->GetCurveBounds(path->curveBounds);
                paths.push_back(std::move(path));
                labels.push_back(given.label);
            }
        }
        members.resize(paths.size() + 1);
        for (std::size_t i = 0; i < paths.size(); ++i) Insert(i);
    }

    // Each path as "label(members...)", members in label order.
    std::string Describe() const { return DescribeList(0); }

private:
    bool Encloses(std::size_t outer, std::size_t inner) const {
        return paths[outer]->EnclosesPath(*paths[inner]);
    }

    void Insert(std::size_t path) {
        std::size_t list = 0;
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (const std::size_t other : members[list]) {
                if (Encloses(other, path)) {
                    list = other + 1;
                    deeper = true;
                    break;
                }
            }
        }
        std::vector<std::size_t> kept;
        for (const std::size_t other : members[list]) {
            if (Encloses(path, other)) {
                members[path + 1].push_back(other);
            } else {
                kept.push_back(other);
            }
        }
        kept.push_back(path);
        members[list] = kept;
    }

    std::string DescribeList(std::size_t list) const {
        std::vector<std::string> parts;
        for (const std::size_t path : members[list]) {
            parts.push_back(labels[path] + "(" + DescribeList(path + 1) + ")");
        }
        std::sort(parts.begin(), parts.end());
        return Joined(parts);
    }

    std::vector<std::unique_ptr<BEZIER_PATH>> paths;
    std::vector<std::string> labels;
    // Index 0 the page's own list, index i + 1 the members of path i.
    std::vector<std::vector<std::size_t>> members;
};

std::string DescribeSorted(SortFixture& fixture,
                           const std::vector<CQZ_MivoCutObjectSorterEntry*>& entries) {
    std::vector<std::string> parts;
    for (CQZ_MivoCutObjectSorterEntry* entry : entries) {
        const PATH_NODE* start = entry->path != nullptr && !entry->path->nodes.empty()
                                     ? entry->path->nodes.front()
                                     : nullptr;
        const auto found =
            start != nullptr ? fixture.labels.find({start->x, start->y}) : fixture.labels.end();
        const std::string label = found != fixture.labels.end() ? found->second : "?";
        parts.push_back(label + "(" + DescribeSorted(fixture, entry->MemberEntries()) + ")");
    }
    std::sort(parts.begin(), parts.end());
    return Joined(parts);
}

// Every path comes after the paths nested inside it.
void ExpectMembersCutFirst(const std::vector<std::string>& order, const std::string& nest) {
    std::vector<std::string> seen;
    std::vector<std::vector<std::string>> open{{}};
    std::string label;
    for (const char c : nest) {
        if (c == '(') {
            open.back().push_back(label);
            open.emplace_back();
            label.clear();
        } else if (c == ')') {
            const std::vector<std::string> inner = open.back();
            open.pop_back();
            const std::string holder = open.back().back();
            const auto at = [&](const std::string& l) {
                return std::find(order.begin(), order.end(), l) - order.begin();
            };
            for (const std::string& member : inner) {
                EXPECT_LT(at(member), at(holder)) << member << " inside " << holder;
            }
        } else if (c != ' ') {
            label += c;
        }
    }
}

}  // namespace

// The budget of kept test outlines changes nothing but memory: with room
// for every outline, and with room for two, so that nearly every test makes
// its outlines again.
TEST(CutOrderCrowdedNesting, NestsAsTheAllPairsRuleOnRandomCrowdedPages) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::vector<std::string> roomyOrder;
        for (const std::size_t budget : {std::size_t{100000}, std::size_t{2}}) {
            SCOPED_TRACE(seed);
            SCOPED_TRACE(budget);
            const std::vector<std::vector<PATH_POINTS>> page = CrowdedPage(seed, 150);
            const ReferenceNest reference(page);
            SortFixture fixture;
            fixture.sorter.outlineBudget.Limit(budget);
            for (const auto& object : page) fixture.Add(object);
            const std::vector<std::string> order =
                fixture.Order(SORT_MODE_ROWS_UP, SORT_INNER_FIRST);
            if (roomyOrder.empty()) {
                roomyOrder = order;
            } else {
                EXPECT_EQ(order, roomyOrder);
            }
            // The nesting let every outline go when it ended.
            EXPECT_EQ(fixture.sorter.outlineBudget.Count(), 0u);
            const std::string nest = DescribeSorted(fixture, fixture.sorter.mainList.Entries());
            // Enough paths nest that the page tests what it means to, and every
            // path is cut once.
            const std::size_t outermost = fixture.sorter.mainList.Entries().size();
            EXPECT_LT(outermost * 4, order.size() * 3);
            EXPECT_EQ(static_cast<std::ptrdiff_t>(order.size()),
                      std::count(nest.begin(), nest.end(), '('));
            EXPECT_EQ(nest, reference.Describe());
            ExpectMembersCutFirst(order, nest);
        }
    }
}
