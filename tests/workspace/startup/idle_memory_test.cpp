// The outline engine's kept work memory goes back once the loop has been idle,
// and a release already armed is not armed twice.
#include <gtest/gtest.h>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "platform/winsys/headless/headless.h"
#include "workspace/startup/idle_memory.h"

namespace {

void ConvertASquare() {
    livarot::Path path;
    path.AddMoveTo(0, 0);
    path.AddLineTo(100, 0);
    path.AddLineTo(100, 100);
    path.AddLineTo(0, 100);
    path.AddClose();
    path.Flatten(0.05);
    livarot::Shape raw, result;
    path.AddEdgesToShape(&raw);
    ASSERT_EQ(result.ConvertToShape(&raw, livarot::FillRule::OddEven), livarot::SHAPE_OK);
}

TEST(IdleMemory, KeptSweepMemoryIsReleasedAfterTheLoopIdles) {
    ConvertASquare();
    ASSERT_GT(livarot::SpareSweepMemory(), 0u);
    NoteMessageLoopIdle();
    NoteMessageLoopIdle();  // already armed: one timer, one release
    // Work done while armed keeps its buffers until the timer fires.
    ConvertASquare();
    EXPECT_GT(livarot::SpareSweepMemory(), 0u);
    EXPECT_TRUE(platform::headless::PumpUntil([] { return livarot::SpareSweepMemory() == 0; },
                                              4 * kIdleMemoryReleaseMilliseconds));
    // With nothing kept, idling arms nothing and a later batch of work re-arms.
    NoteMessageLoopIdle();
    ConvertASquare();
    NoteMessageLoopIdle();
    EXPECT_TRUE(platform::headless::PumpUntil([] { return livarot::SpareSweepMemory() == 0; },
                                              4 * kIdleMemoryReleaseMilliseconds));
}

}  // namespace
