// The cut path processor: welding, cropping to the cutting area, dashes, what
// it collects, and processors that prepare one design side by side.
#include "cutter/paths/cut_path_processor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "cutter/paths/shapes.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_object.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_types.h"

namespace {

uint8_t WeldOf(CQZ_MivoObject& object) {
    uint8_t weld = 0;
    object.GetWeld(weld);
    return weld;
}

// The processor run with the default options over the objects.
void Process(CUT_PATH_PROCESSOR& processor, std::vector<CQZ_MivoObject*> objects,
             const CUT_PATH_OPTIONS& options = CUT_PATH_OPTIONS{}) {
    // Emptying the processor first lets a test run it again. The call keeps shapeOperations as it
    // was set, which the failed-union test depends on.
    DestroyCutPathProcessor(processor);
    AddCutPathObjects(processor, objects);
    ProcessCutPaths(processor, options);
}

// Every node of the object's outline (internal units).
std::vector<POINT_2D> NodesOf(CQZ_MivoObject* object) {
    std::vector<POINT_2D> points;
    for (const BEZIER_PATH* path : object->GetOwnPathList()->paths) {
        for (const PATH_NODE* node : path->nodes) points.push_back(POINT_2D{node->x, node->y});
    }
    return points;
}

// Shape operations that count their calls and unite nothing.
struct FailingUnion : CQZ_CutShapeOperations {
    // A null result stands for a failed union. The count tells a union that was tried and failed
    // from one that was not tried.
    std::unique_ptr<CQZ_MivoObject> UnionObjects(const std::vector<CQZ_MivoObject*>&,
                                                 bool) override {
        ++unions;
        return nullptr;
    }
    std::unique_ptr<CQZ_MivoObject> CropToRect(CQZ_MivoObject*, const CUT_RECT&,
                                               CUT_CROP_FLAGS) override {
        return nullptr;
    }
    int unions = 0;
};

}  // namespace

TEST(CutPathProcessor, TwoOverlappingWeldedCirclesGiveOneOutlineForTheFirst) {
    // Both radii are 1 inch and the centres lie 1.5 inches apart, less than 2, so the circles
    // overlap.
    auto a = MakeCircle(3, 3, 1), b = MakeCircle(4.5, 3, 1);
    a->SetWeld(1);
    b->SetWeld(1);
    CUT_PATH_PROCESSOR processor;
    Process(processor, {a.get(), b.get()});

    CQZ_MivoObject* united = processor.GetCutObject(a.get(), CUT_OBJECT_NONE);
    ASSERT_NE(united, nullptr);
    EXPECT_NE(united, a.get());
    // The united outline is filed under the first circle; the second must have no cut object, or
    // its shape would be cut twice.
    EXPECT_EQ(processor.GetCutObject(b.get(), CUT_OBJECT_NONE), nullptr);
    ASSERT_EQ(processor.results.size(), 1u);
    EXPECT_EQ(processor.results[0], united);
    // One closed outline around both circles: from x = 2 to 5.5 inches, y 2 to 4;
    // the sweep's grid and the flattening keep it within a unit.
    ASSERT_EQ(united->GetOwnPathList()->paths.size(), 1u);
    const BOX_2D bounds = united->GetBounds();
    EXPECT_NEAR(bounds.x0, 2 * 96, 1.0);
    EXPECT_NEAR(bounds.x1, 5.5 * 96, 1.0);
    EXPECT_NEAR(bounds.y0, 2 * 96, 1.0);
    EXPECT_NEAR(bounds.y1, 4 * 96, 1.0);
    // No node of the outline lies inside either circle (the inner arcs are gone).
    for (const POINT_2D& p : NodesOf(united)) {
        // A point on the united outline is at least one radius, 96 units, from both centres. The
        // right end of the first circle, at x = 4 inches, is just 48 units from the second centre
        // and would fail here.
        EXPECT_GE(std::hypot(p.x - 3 * 96, p.y - 3 * 96), 96 - 1.0);
        EXPECT_GE(std::hypot(p.x - 4.5 * 96, p.y - 3 * 96), 96 - 1.0);
    }
    // The design objects keep their weld flags.
    EXPECT_EQ(WeldOf(*a), 1);
    EXPECT_EQ(WeldOf(*b), 1);
}

TEST(CutPathProcessor, AWeldedShapeAloneIsItsOwnCutObject) {
    auto alone = MakeCircle(3, 3, 1), other = MakeCircle(8, 8, 1);
    alone->SetWeld(1);
    CUT_PATH_PROCESSOR processor;
    Process(processor, {alone.get(), other.get()});
    // The circles are far apart, so the welded one has nothing to unite with. Getting the design
    // object itself back, not a copy, is what this checks.
    EXPECT_EQ(processor.GetCutObject(alone.get(), CUT_OBJECT_NONE), alone.get());
    EXPECT_EQ(processor.GetCutObject(other.get(), CUT_OBJECT_NONE), other.get());
    EXPECT_EQ(WeldOf(*alone), 1);
}

TEST(CutPathProcessor, AFailedUnionLeavesTheClusterWithoutCutObject) {
    auto a = MakeCircle(3, 3, 1), b = MakeCircle(4, 3, 1);
    a->SetWeld(1);
    b->SetWeld(1);
    FailingUnion operations;
    CUT_PATH_PROCESSOR processor;
    // The processor is given a plain pointer, so the operations are declared before it and
    // destroyed after it.
    processor.shapeOperations = &operations;
    Process(processor, {a.get(), b.get()});
    EXPECT_EQ(operations.unions, 1);
    // A failed union does not fall back on the separate circles: neither gets a cut object and
    // nothing reaches results.
    EXPECT_EQ(processor.GetCutObject(a.get(), CUT_OBJECT_NONE), nullptr);
    EXPECT_EQ(processor.GetCutObject(b.get(), CUT_OBJECT_NONE), nullptr);
    EXPECT_TRUE(processor.results.empty());
}

TEST(CutPathProcessor, ShapesAreCroppedToTheCuttingArea) {
    // Itself stands for the design object returned as it is, Cropped for a new object, None for no
    // cut object.
    enum Expect { Itself, Cropped, None };
    const struct {
        const char* label;
        double x0, y0, x1, y1;
        Expect expect;
    } cases[] = {
        {"inside", 1, 1, 3, 3, Itself},
        {"touching the border from inside", 10, 10, 12, 12, Itself},
        {"half outside on the right", 11, 2, 13, 4, Cropped},
        {"half outside at the top", 2, -1, 4, 1, Cropped},
        {"wholly outside", 13, 2, 15, 4, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto shape = MakeShape(c.x0, c.y0, c.x1, c.y1, false);
        CUT_PATH_PROCESSOR processor;
        Process(processor, {shape.get()});
        CQZ_MivoObject* cut = processor.GetCutObject(shape.get(), CUT_OBJECT_NONE);
        switch (c.expect) {
        case Itself: EXPECT_EQ(cut, shape.get()); break;
        case None: EXPECT_EQ(cut, nullptr); break;
        case Cropped: {
            ASSERT_NE(cut, nullptr);
            ASSERT_NE(cut, shape.get());
            // The part inside: the shape's rectangle cut at the area's edges.
            const BOX_2D b = cut->GetBounds();
            // Clamping the shape to the 12 by 12 inch area gives the expected box: 11 to 13 inches
            // in x becomes 11 to 12, or 1056 to 1152 units.
            EXPECT_NEAR(b.x0, std::max(c.x0, 0.0) * 96, 0.1);
            EXPECT_NEAR(b.y0, std::max(c.y0, 0.0) * 96, 0.1);
            EXPECT_NEAR(b.x1, std::min(c.x1, 12.0) * 96, 0.1);
            EXPECT_NEAR(b.y1, std::min(c.y1, 12.0) * 96, 0.1);
            EXPECT_EQ(cut->GetOwnPathList()->paths.size(), 1u);
            break;
        }
        }
        // The design shape keeps its outline.
        EXPECT_EQ(shape->GetBounds().x1, c.x1 * 96);
    }
}

TEST(CutPathProcessor, PassesSwitchedOff) {
    // Reaches past x = 12, so with the crop pass on it would get a cropped object, as the
    // half-outside rows above show.
    auto outside = MakeShape(11, 2, 13, 4, false);
    auto welded = MakeCircle(3, 3, 1);
    // With the weld pass on, a welded circle alone is its own cut object. That pass fills in the
    // result, so without it the lookup gives null.
    welded->SetWeld(1);
    CUT_PATH_OPTIONS options;
    options.cropPass = 0;
    options.weldPass = 0;
    CUT_PATH_PROCESSOR processor;
    Process(processor, {outside.get(), welded.get()}, options);
    EXPECT_EQ(processor.GetCutObject(outside.get(), CUT_OBJECT_NONE), outside.get());
    // Nothing gave the weld object a result: it has no cut object.
    EXPECT_EQ(processor.GetCutObject(welded.get(), CUT_OBJECT_NONE), nullptr);
}

TEST(CutPathProcessor, ACustomStrokeIsCutAsItsDashObject) {
    DASH_PATTERN dashes;
    dashes.lengths[0] = 10;
    dashes.lengths[1] = 5;
    dashes.Normalize();
    auto shape = MakeShape(1, 1, 3, 3, false);
    shape->SetCustomStroke(&dashes, false);
    CUT_PATH_PROCESSOR processor;
    Process(processor, {shape.get()});
    ASSERT_EQ(processor.results.size(), 1u);
    CQZ_MivoObject* dash = processor.results[0];
    EXPECT_EQ(dash->type, OBJECT_TYPE_DASH);
    ASSERT_EQ(processor.detachedDashObjects.size(), 1u);
    // The processor owns the dash through detachedDashObjects, while results holds a plain pointer
    // to it, so the two lists have to be cleared together.
    EXPECT_EQ(processor.detachedDashObjects[0].get(), dash);
    EXPECT_FALSE(shape->Rare().dashObject) << "the design object is left alone";
    EXPECT_EQ(processor.GetCutObject(shape.get(), CUT_OBJECT_NONE), dash);

    // This deletes the dash, so the local pointer must not be used from here on. The lookup then
    // falls back on the design shape.
    ClearCutPathLists(processor);
    EXPECT_TRUE(processor.detachedDashObjects.empty());
    EXPECT_TRUE(processor.results.empty()) << "no result refers to a deleted dash";
    EXPECT_EQ(processor.GetCutObject(shape.get(), CUT_OBJECT_NONE), shape.get());
}

TEST(CutPathProcessor, CollectingSkipsImagesAndPrintPartsButKeepsClipObjects) {
    auto plain = MakeShape(1, 1, 2, 2, false);
    auto print = MakeShape(1, 1, 2, 2, false);
    print->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_PRINT);
    auto clipPrint = MakeShape(1, 1, 2, 2, false);
    clipPrint->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_PRINT);
    // Clip mode outweighs the print type: with the skip flag set, print is left out and clipPrint
    // is still collected.
    clipPrint->SetClipMode(CLIP_MODE_MASK);
    auto image = MakeShape(1, 1, 2, 2, false);
    image->type = OBJECT_TYPE_IMAGE;
    auto hidden = MakeShape(1, 1, 2, 2, false);
    // Hidden objects are left out even under CUT_COLLECT_ALL, so no row expects this one.
    hidden->visible = false;
    auto selected = MakeShape(1, 1, 2, 2, false);
    selected->selected = true;
    CUT_PATH_PROCESSOR processor;
    Process(processor, {plain.get(), print.get(), clipPrint.get(), image.get(), hidden.get(),
                        selected.get()});
    // Vectors compare in order, so the objects must also come back in the order they were added.
    const struct {
        CUT_COLLECT_FLAGS flags;
        std::vector<CQZ_MivoObject*> expected;
    } cases[] = {
        {CUT_COLLECT_ALL, {plain.get(), print.get(), clipPrint.get(), image.get(), selected.get()}},
        {CUT_COLLECT_SKIP_IMAGES | CUT_COLLECT_SKIP_PRINTCUT_PRINT,
         {plain.get(), clipPrint.get(), selected.get()}},
        {CUT_COLLECT_SELECTED_ONLY, {selected.get()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        std::vector<CQZ_MivoObject*> out;
        CollectCutPathObjects(processor, out, c.flags);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(CutPathProcessor, AddingRemovesAdjacentDuplicatesOnceTheListHeldObjects) {
    auto a = MakeShape(1, 1, 2, 2, false), b = MakeShape(3, 3, 4, 4, false);
    CUT_PATH_PROCESSOR processor;
    // The first call finds the list empty and keeps both copies. The second makes it a, a, a, b, b
    // and then removes repeated neighbours, leaving a, b.
    AddCutPathObjects(processor, {a.get(), a.get()});
    EXPECT_EQ(processor.inputObjects.size(), 2u);
    AddCutPathObjects(processor, {a.get(), b.get(), b.get()});
    EXPECT_EQ(processor.inputObjects, (std::vector<CQZ_MivoObject*>{a.get(), b.get()}));
}

TEST(CutPathProcessor, JobReplacementsComeFirstAndGoWithTheirJob) {
    auto shape = MakeShape(1, 1, 2, 2, false);
    CUT_PATH_PROCESSOR processor;
    Process(processor, {shape.get()});
    const CUT_JOB_ID job = NewCutJobId(), origin = NewCutJobId(), other = NewCutJobId();
    auto replacement = MakeShape(1, 1, 1.5, 1.5, false);
    // Taken before the move below, which hands ownership to the processor and leaves the
    // unique_ptr empty.
    CQZ_MivoObject* kept = replacement.get();
    processor.SetJobReplacement(shape.get(), origin, std::move(replacement));
    // The job has no replacement of its own, so the lookup goes on to its origin. An unrelated job
    // gets the design shape.
    EXPECT_EQ(processor.GetCutObject(shape.get(), CUT_OBJECT_NONE, job, origin), kept);
    EXPECT_EQ(processor.GetCutObject(shape.get(), CUT_OBJECT_NONE, origin), kept);
    EXPECT_EQ(processor.GetCutObject(shape.get(), CUT_OBJECT_NONE, other), shape.get());
    // The processor owned the replacement, so kept must not be used once it is dropped.
    processor.DropJobReplacements(origin);
    EXPECT_EQ(processor.CountJobReplacements(), 0u);
    EXPECT_EQ(processor.GetCutObject(shape.get(), CUT_OBJECT_NONE, origin), shape.get());
}

TEST(CutPathProcessor, TwoProcessorsOverOneDesignKeepTheirOwnResults) {
    // From 10 to 14 inches it crosses both the default edge at 12 and the narrow one at 11, so the
    // processors must produce different crops of one shape.
    auto shape = MakeShape(10, 2, 14, 4, false);  // crosses x = 12
    CUT_PATH_OPTIONS narrow;
    narrow.x1 = 11;
    CUT_PATH_PROCESSOR first, second;
    Process(first, {shape.get()});
    Process(second, {shape.get()}, narrow);
    CQZ_MivoObject* firstCut = first.GetCutObject(shape.get(), CUT_OBJECT_NONE);
    CQZ_MivoObject* secondCut = second.GetCutObject(shape.get(), CUT_OBJECT_NONE);
    ASSERT_NE(firstCut, nullptr);
    ASSERT_NE(secondCut, nullptr);
    EXPECT_NE(firstCut, secondCut);
    EXPECT_NEAR(firstCut->GetBounds().x1, 12 * 96, 0.1);
    EXPECT_NEAR(secondCut->GetBounds().x1, 11 * 96, 0.1);

    // Clearing or running one leaves the other's results whole.
    DestroyCutPathProcessor(first);
    // A processor with no results answers with the design object itself, so a non-null answer does
    // not prove that the paths were processed.
    EXPECT_EQ(first.GetCutObject(shape.get(), CUT_OBJECT_NONE), shape.get());
    EXPECT_EQ(second.GetCutObject(shape.get(), CUT_OBJECT_NONE), secondCut);
    EXPECT_NEAR(secondCut->GetBounds().x1, 11 * 96, 0.1);

    // One processor reprocesses on this thread while the other's results are
    // read on a worker thread, as the printer does.
    std::atomic<bool> stop{false};
    // The worker just counts mismatches; the check is made on the main thread after the join.
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!stop.load()) {
            CQZ_MivoObject* cut = second.GetCutObject(shape.get(), CUT_OBJECT_NONE);
            // Walking the nodes reads the cropped outline itself, so the loop does more than
            // compare pointers.
            if (cut != secondCut || NodesOf(cut).empty()) wrong.fetch_add(1);
        }
    });
    // Each pass destroys the first processor's results and crops the same shape again, so state
    // shared between the processors could disturb the reader.
    for (int i = 0; i < 20; ++i) Process(first, {shape.get()});
    // The flag must be set before the join, or the worker would loop for ever. The join must come
    // before second and shape go out of scope, since the worker uses both.
    stop.store(true);
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
}
