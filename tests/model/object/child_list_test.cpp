#include "model/object/child_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Children = std::vector<CQZ_MivoObject*>;

// Distinct stand-ins for children; never dereferenced.
CQZ_MivoObject* Child(std::uintptr_t n) {
    return reinterpret_cast<CQZ_MivoObject*>((n + 1) * 16);
}

void ExpectSame(const CHILD_LIST& list, const Children& expected) {
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    EXPECT_TRUE(list == expected);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]) << i;
    EXPECT_EQ(Children(list.begin(), list.end()), expected);
    EXPECT_EQ(Children(list.rbegin(), list.rend()), Children(expected.rbegin(), expected.rend()));
    if (!expected.empty()) {
        EXPECT_EQ(list.front(), expected.front());
        EXPECT_EQ(list.back(), expected.back());
    }
}

}  // namespace

// Insertions and removals anywhere, in long runs at one place and in jumps,
// keep the list what a vector given the same edits holds (the gap moves,
// grows and is read across).
TEST(ChildList, EditsAnywhereMatchAVector) {
    std::mt19937 random(7);
    CHILD_LIST list;
    Children model;
    std::uintptr_t next = 0;
    int place = 0;
    for (int step = 0; step < 3000; ++step) {
        const int what = static_cast<int>(random() % 10);
        const int size = static_cast<int>(model.size());
        if (what == 0) place = size == 0 ? 0 : static_cast<int>(random() % (size + 1));
        place = std::min(place, size);
        if (what <= 5 || size == 0) {
            // Typing at the place, as a text does.
            list.insert(list.begin() + place, Child(next));
            model.insert(model.begin() + place, Child(next));
            ++next;
            ++place;
        } else if (what <= 7 && place > 0) {
            --place;  // a backspace
            list.erase(list.begin() + place);
            model.erase(model.begin() + place);
        } else if (what == 8) {
            list.push_back(Child(next));
            model.push_back(Child(next++));
        } else {
            const int first = static_cast<int>(random() % size);
            const int last = first + static_cast<int>(random() % (size - first + 1));
            const auto after = list.erase(list.begin() + first, list.begin() + last);
            model.erase(model.begin() + first, model.begin() + last);
            EXPECT_EQ(after - list.begin(), first);
        }
        if (step % 97 == 0) ExpectSame(list, model);
    }
    ExpectSame(list, model);
}

TEST(ChildList, WholeListOperations) {
    CHILD_LIST list{Child(0), Child(1), Child(2), Child(3)};
    list.erase(list.begin() + 1);  // the gap sits in the middle for what follows
    ExpectSame(list, {Child(0), Child(2), Child(3)});

    CHILD_LIST copy = list;
    copy.push_back(Child(4));
    ExpectSame(list, {Child(0), Child(2), Child(3)});
    EXPECT_TRUE(copy != list);

    std::rotate(list.begin(), list.begin() + 1, list.end());
    ExpectSame(list, {Child(2), Child(3), Child(0)});
    EXPECT_EQ(std::find(list.begin(), list.end(), Child(0)) - list.begin(), 2);
    std::sort(list.begin(), list.end());
    ExpectSame(list, {Child(0), Child(2), Child(3)});

    CHILD_LIST other;
    other.swap(list);
    ExpectSame(list, {});
    EXPECT_EQ(other.ToVector(), (Children{Child(0), Child(2), Child(3)}));
    EXPECT_THROW(other.at(3), std::out_of_range);

    other.reserve(100);
    ExpectSame(other, {Child(0), Child(2), Child(3)});
    other.clear();
    ExpectSame(other, {});
    other.insert(other.end(), Child(9));
    ExpectSame(other, {Child(9)});
    other = Children{Child(5), Child(6)};
    ExpectSame(other, {Child(5), Child(6)});
}

// Copies and moves between lists of different capacities and gaps: a copy
// into a roomier list keeps only the new children, a moved-from list is empty
// and usable, and a list assigned to itself keeps its children.
TEST(ChildList, CopiesAndMovesKeepTheirOwnChildren) {
    CHILD_LIST roomy;
    for (std::uintptr_t n = 0; n < 9; ++n) roomy.push_back(Child(n));
    roomy.erase(roomy.begin() + 2, roomy.begin() + 6);  // a gap of four in the middle
    CHILD_LIST small{Child(20), Child(21)};
    roomy = small;
    ExpectSame(roomy, {Child(20), Child(21)});
    roomy.insert(roomy.begin() + 1, Child(22));
    ExpectSame(roomy, {Child(20), Child(22), Child(21)});
    ExpectSame(small, {Child(20), Child(21)});

    CHILD_LIST& alias = roomy;
    roomy = alias;
    ExpectSame(roomy, {Child(20), Child(22), Child(21)});

    CHILD_LIST moved(std::move(roomy));
    ExpectSame(moved, {Child(20), Child(22), Child(21)});
    ExpectSame(roomy, {});  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    roomy.push_back(Child(30));
    ExpectSame(roomy, {Child(30)});

    small = std::move(moved);
    ExpectSame(small, {Child(20), Child(22), Child(21)});
    ExpectSame(moved, {});  // NOLINT(bugprone-use-after-move)
    moved.insert(moved.begin(), Child(31));
    ExpectSame(moved, {Child(31)});

    const CHILD_LIST empty;
    CHILD_LIST fromEmpty = empty;
    ExpectSame(fromEmpty, {});
    fromEmpty.push_back(Child(32));
    ExpectSame(fromEmpty, {Child(32)});
}
