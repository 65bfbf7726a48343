/*
 * Checks that a path hands back exactly the colour it was given, whichever way it is copied, reset
 * or freed. Paths with equal colours share one held entry, so all but the fork test read
 * SHARED_COLOUR::HeldCount() first and expect the same count once their paths are gone; a surplus
 * means some path did not let go. SameBits judges each colour read back. The last two tests repeat
 * the round trip on several threads at once and in forked children.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "geometry/path/path_test_support.h"
#include "support/bounded_child.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

CQZ_Color Colour(double r, double g, double b, double c, double m, double y, double k, double a,
                 CQZ_ColorModel model) {
    return CQZ_Color{r, g, b, c, m, y, k, a, model};
}

// Field by field, bit for bit: a negative zero or a NaN must come back as set.
bool SameBits(const CQZ_Color& a, const CQZ_Color& b) {
    // Copying the eight channels into plain arrays keeps any padding bytes inside CQZ_Color out of
    // the memcmp.
    const double x[8] = {a.red, a.green, a.blue, a.cyan, a.magenta, a.yellow, a.black, a.alpha};
    const double y[8] = {b.red, b.green, b.blue, b.cyan, b.magenta, b.yellow, b.black, b.alpha};
    // memcmp tells -0.0 from 0.0 and finds a NaN equal to the same NaN; comparing with == would
    // get both the other way round.
    return a.model == b.model && std::memcmp(x, y, sizeof x) == 0;
}

// The colour a path has when none was set: a CLONE_NONE copy and a path after Clear and Init are
// both expected to read back as this.
const CQZ_Color kWhite = Colour(1, 1, 1, 0, 0, 0, 0, 1, COLOR_MODEL_RGB);

TEST(PathColour, EveryColourComesBackExactlyThroughSetCopyAndReset) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The second case has the same eight channels as kWhite and differs in the model alone, so it
    // fails if a colour is recognised as white by its channels only.
    const struct {
        const char* name;
        CQZ_Color colour;
    } cases[] = {
        {"white as made", kWhite},
        {"white entered as CMYK", Colour(1, 1, 1, 0, 0, 0, 0, 1, COLOR_MODEL_CMYK)},
        {"black", Colour(0, 0, 0, 0, 0, 0, 1, 1, COLOR_MODEL_CMYK)},
        {"negative zero", Colour(-0.0, 0.5, 0.25, 0, 0, 0, 0, 1, COLOR_MODEL_RGB)},
        {"NaN alpha", Colour(0.1, 0.2, 0.3, 0, 0, 0, 0, nan, COLOR_MODEL_HSV)},
        {"out of range", Colour(3.5, -2, 1e300, 0.4, 0.5, 0.6, 0.7, 0.5, COLOR_MODEL_GREY)},
    };
    const std::uint32_t heldBefore = SHARED_COLOUR::HeldCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = PolylinePath({{0, 0}, {10, 0}, {10, 10}});
        path->SetColour(c.colour);
        EXPECT_TRUE(SameBits(path->Colour(), c.colour));

        PathPtr stored(path->CloneStored());
        // CloneStored carries the colour over, while Clone with CLONE_NONE starts again from
        // white.
        EXPECT_TRUE(SameBits(stored->Colour(), c.colour));
        PathPtr plain(path->Clone(CLONE_NONE));
        EXPECT_TRUE(SameBits(plain->Colour(), kWhite));

        // The copy keeps its colour when the source changes or goes.
        path->SetColour(kWhite);
        EXPECT_TRUE(SameBits(stored->Colour(), c.colour));
        path->SetColour(c.colour);
        path.reset();
        EXPECT_TRUE(SameBits(stored->Colour(), c.colour));

        stored->Clear();
        stored->Init();
        EXPECT_TRUE(SameBits(stored->Colour(), kWhite));
    }
    // Every path of the loop is destroyed by the end of its own round, so nothing made here may
    // still be held.
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore);
}

TEST(PathColour, PathsOfOneColourShareItUntilTheLastLetsGo) {
    const std::uint32_t heldBefore = SHARED_COLOUR::HeldCount();
    const CQZ_Color red = Colour(1, 0, 0, 0, 1, 1, 0, 1, COLOR_MODEL_RGB);
    const CQZ_Color blue = Colour(0, 0, 1, 1, 1, 0, 0, 1, COLOR_MODEL_RGB);
    std::vector<PathPtr> paths;
    for (int i = 0; i < 50; ++i) {
        paths.push_back(PolylinePath({{0, 0}, {1, 1}}));
        paths.back()->SetColour(i % 2 == 0 ? red : blue);
    }
    // Fifty paths use two values between them, so the count rises by 2 and not by 50.
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore + 2);
    // Setting a path's own colour again keeps it.
    paths[0]->SetColour(red);
    EXPECT_TRUE(SameBits(paths[0]->Colour(), red));
    // The even paths are the red ones. Freeing all 25 drops the last use of red, which leaves blue
    // as the only entry added.
    for (int i = 0; i < 50; i += 2) paths[i].reset();
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore + 1);
    EXPECT_TRUE(SameBits(paths[1]->Colour(), blue));
    // A colour let go of and set again reads back as the new one, whichever
    // slot it takes.
    const CQZ_Color green = Colour(0, 1, 0, 1, 0, 1, 0, 0.5, COLOR_MODEL_CMYK);
    // Paths 1 and 3 leave blue here while path 5 still uses it, so blue must survive their going.
    paths[1]->SetColour(green);
    paths[3]->SetColour(red);
    EXPECT_TRUE(SameBits(paths[1]->Colour(), green));
    EXPECT_TRUE(SameBits(paths[3]->Colour(), red));
    EXPECT_TRUE(SameBits(paths[5]->Colour(), blue));
    paths.clear();
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore);
}

TEST(PathColour, ManyDistinctColoursEachReadBackAsSet) {
    // Enough colours to fill several of the palette's slot chunks, let go
    // of in part and taken again.
    const std::uint32_t heldBefore = SHARED_COLOUR::HeldCount();
    // Red is i / 1000, so different numbers give different colours and 700 paths need 700 entries.
    const auto ColourNumber = [](int i) {
        return Colour(i / 1000.0, 1 - i / 1000.0, 0.5, 0, 0, 0, i / 2000.0, 1, COLOR_MODEL_RGB);
    };
    std::vector<PathPtr> paths;
    for (int i = 0; i < 700; ++i) {
        paths.push_back(PolylinePath({{0, 0}, {1, 1}}));
        paths.back()->SetColour(ColourNumber(i));
    }
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore + 700);
    // The new numbers run from 1000 to 1699 and cannot match an old one. Path 3 goes from red
    // 0.003 to 1.003 while path 4 must stay at 0.004.
    for (int i = 0; i < 700; i += 3) paths[i]->SetColour(ColourNumber(i + 1000));
    int wrong = 0;
    for (int i = 0; i < 700; ++i) {
        if (!SameBits(paths[i]->Colour(), ColourNumber(i % 3 == 0 ? i + 1000 : i))) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    paths.clear();
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore);
}

TEST(PathColour, PathsMadeAndFreedOnSeveralThreadsKeepTheirColours) {
    const std::uint32_t heldBefore = SHARED_COLOUR::HeldCount();
    constexpr int kThreads = 4;
    constexpr int kRounds = 400;
    // Each thread writes only its own element and the totals are read after the joins, so plain
    // ints are enough.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &mismatches] {
            std::vector<PathPtr> kept;
            for (int i = 0; i < kRounds; ++i) {
                // Only six shades exist, 0 to 0.625, so the threads keep meeting on the same
                // entries. Thread 1 in round 7 gets 8 % 6 = 2, which is 0.25.
                const double shade = ((i + t) % 6) / 8.0;
                const CQZ_Color want =
                    Colour(shade, 0.5, 1 - shade, 0, 0, 0, 0, 1, COLOR_MODEL_RGB);
                PathPtr path = PolylinePath({{0, 0}, {double(i), 1}});
                path->SetColour(want);
                PathPtr copy(path->CloneStored());
                if (!SameBits(copy->Colour(), want)) ++mismatches[t];
                path.reset();
                if (!SameBits(copy->Colour(), want)) ++mismatches[t];
                kept.push_back(std::move(copy));
                // Holding at most 16 copies makes colours be let go throughout the run, in between
                // the other threads' acquiring.
                if (kept.size() > 16) kept.erase(kept.begin());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_EQ(SHARED_COLOUR::HeldCount(), heldBefore);
}

// A child forked while another thread takes and lets go of colours can still
// colour its paths: the fork never leaves it the palette's lock held by a
// thread it does not have.
TEST(PathColour, ForkedChildColoursPathsWhileAnotherThreadWorked) {
    std::atomic<bool> stop{false};
    std::thread worker([&stop] {
        // Each new colour takes the lock twice: to acquire it and to let go
        // of the last one.
        PathPtr path = PolylinePath({{0, 0}, {1, 1}});
        for (int i = 0; !stop; ++i)
            path->SetColour(Colour((i % 97) / 97.0, 0.5, 0.5, 0, 0, 0, 0, 1, COLOR_MODEL_RGB));
    });
    // A fork lands at an arbitrary point of the worker's loop, so one attempt proves little; fifty
    // make it likely that some fall while the lock is taken.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const ChildOutcome outcome = RunBoundedChild(
            MiB(512),
            [] {
                const CQZ_Color teal = Colour(0, 0.5, 0.5, 0, 0, 0, 0, 1, COLOR_MODEL_RGB);
                PathPtr path = PolylinePath({{0, 0}, {1, 1}});
                path->SetColour(teal);
                return SameBits(path->Colour(), teal);
            },
            std::chrono::seconds(20));
        ASSERT_EQ(outcome, ChildOutcome::Accepted) << "attempt " << attempt;
    }
    stop = true;
    worker.join();
}

}  // namespace
