// The point event: a single handler is called whatever the flags, a firing
// from inside a handler makes no nested calls when there are more, and each
// handler gets a point of its own.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/system/point_event.h"

namespace {

struct LISTENER {
    CQZ_PointEvent* event = nullptr;
    std::vector<CQZ_Point<double>> seen;
    bool fireAgain = false;
    bool spoil = false;
    void OnPoint(CQZ_Point<double> point) {
        seen.push_back(point);
        if (spoil) point.x = point.y = -1.0;
        if (fireAgain) {
            fireAgain = false;  // once, so a called-again handler ends
            event->Fire({point.x + 100.0, point.y});
        }
    }
};

std::vector<CQZ_Point<double>> gFree;
void FreeHandler(CQZ_Point<double> point) { gFree.push_back(point); }

TEST(PointEvent, TheTableOfFirings) {
    struct CASE {
        const char* name;
        bool enabled;
        bool firing;
        int handlers;
        bool reenter;
        std::size_t firstCalls;  // of the first handler
        bool answer;
    };
    const CASE cases[] = {
        {"one handler, disabled", false, false, 1, false, 1, true},
        {"one handler, already firing", true, true, 1, false, 1, true},
        {"one handler fires again: called again", true, false, 1, true, 2, true},
        {"two handlers, disabled", false, false, 2, false, 0, false},
        {"two handlers, already firing", true, true, 2, false, 0, false},
        {"two handlers, re-entry dropped", true, false, 2, true, 1, true},
        {"no handler", true, false, 0, false, 0, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_PointEvent event;
        LISTENER first, second;
        first.event = second.event = &event;
        first.fireAgain = c.reenter;
        if (c.handlers >= 1) event.AddHandler(&first, &LISTENER::OnPoint);
        if (c.handlers >= 2) event.AddHandler(&second, &LISTENER::OnPoint);
        event.enabled = c.enabled;
        event.firing = c.firing;
        // The handler fired at first need not be `first`: the order is the
        // handlers' own; count both when there are two.
        const bool answer = event.Fire({1.5, -2.0});
        EXPECT_EQ(answer, c.answer);
        if (c.handlers == 2) {
            EXPECT_EQ(first.seen.size(), c.firstCalls);
            EXPECT_EQ(second.seen.size(), c.firstCalls);
        } else {
            EXPECT_EQ(first.seen.size(), c.firstCalls);
        }
        if (!first.seen.empty()) {
            EXPECT_EQ(first.seen[0].x, 1.5);
            EXPECT_EQ(first.seen[0].y, -2.0);
        }
        EXPECT_EQ(event.firing, c.firing);
    }
}

TEST(PointEvent, AHandlersChangeToItsPointIsNotSeenByTheNext) {
    CQZ_PointEvent event;
    LISTENER first, second;
    first.spoil = second.spoil = true;
    event.AddHandler(&first, &LISTENER::OnPoint);
    event.AddHandler(&second, &LISTENER::OnPoint);
    gFree.clear();
    event.AddHandler(&FreeHandler);
    EXPECT_TRUE(event.Fire({3.25, 4.5}));
    ASSERT_EQ(first.seen.size(), 1u);
    ASSERT_EQ(second.seen.size(), 1u);
    ASSERT_EQ(gFree.size(), 1u);
    for (const CQZ_Point<double>& point : {first.seen[0], second.seen[0], gFree[0]}) {
        EXPECT_EQ(point.x, 3.25);
        EXPECT_EQ(point.y, 4.5);
    }
}

}  // namespace
