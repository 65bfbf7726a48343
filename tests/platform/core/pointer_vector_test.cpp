/*
 * Fills vectors with owned raw pointers and checks that the helpers free each element once, accept
 * null entries and empty lists, and either keep or release the vector's storage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/pointer_vector.h"

namespace {

// Counts its destructions, so a test sees every element released once.
struct Counted {
    explicit Counted(int* count) : destroyed(count) {}
    ~Counted() { ++*destroyed; }
    int* destroyed;
};

TEST(PointerVector, DeleteKeepsCapacityAndDestroyReleasesIt) {
    int destroyed = 0;
    std::vector<Counted*> list;
    DeleteAllPointers(list);
    EXPECT_TRUE(list.empty());

    list.push_back(new Counted(&destroyed));
    list.push_back(nullptr);  // skipped harmlessly
    list.push_back(new Counted(&destroyed));
    // Taken while the list is filled, so the later comparison shows that the storage survived the
    // deletion.
    const size_t capacity = list.capacity();
    DeleteAllPointers(list);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), capacity);
    DeleteAllPointers(list);  // nothing left to release
    EXPECT_EQ(destroyed, 2);

    list.push_back(new Counted(&destroyed));
    DestroyPointerVector(list);
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), 0u);

    std::vector<Counted*> never;
    DestroyPointerVector(never);
    EXPECT_EQ(never.capacity(), 0u);
}

TEST(PointerVector, AppendIfNotNullIgnoresNullAndAnswersFalse) {
    std::vector<int*> list;
    EXPECT_FALSE(AppendIfNotNull(list, static_cast<int*>(nullptr)));
    EXPECT_TRUE(list.empty());
    // The answer is false for a stored pointer as well, so it does not tell whether something was
    // appended; the size does. The list now owns the int, and DestroyPointerVector frees it.
    EXPECT_FALSE(AppendIfNotNull(list, new int(7)));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(*list[0], 7);
    DestroyPointerVector(list);
}

}  // namespace
