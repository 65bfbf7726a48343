/*
 * Checks what a page hands to the boolean operation service when a drawn stroke is welded on or
 * used to erase. The recording operation notes its sources and options without changing an
 * outline, so the tests see which objects were picked and in what order. A weld stops at one
 * object, while an erase gathers its targets into a single run and then drops empty groups. The
 * stroke does not become a layer, so the tests delete it themselves and leave the added layers
 * alone.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/kinds/image.h"
#include "page_test_support.h"

using service_fakes::RecordingUndoAction;
using namespace page_test;
using service_fakes::RecordingBooleanOperations;

TEST_F(PageTest, WeldingJoinsTheStrokeToTheFirstTouchedLeafFromTheBottom) {
    RecordingBooleanOperations operations;
    services.Install(&MODEL_SERVICES::booleanOperationFactory, &operations);
    // Lowest in the page but far from the stroke, so the search has to pass over it. It is also
    // selected, to show that a weld clears the selection.
    CQZ_MivoObject* far = NewRect(500, 500, 600, 600);
    CQZ_MivoObject* lower = NewRect(0, 0, 50, 50);
    CQZ_MivoObject* upper = NewRect(10, 10, 60, 60);
    auto* group = Contain<CQZ_MivoObjectGroup>({lower, upper});
    CQZ_MivoObject* onTop = NewRect(0, 0, 60, 60);
    AddLayers(far, group, onTop);
    Selection().Add(far, false, false);

    CQZ_MivoObject* stroke = NewRect(40, 40, 55, 55);
    // The stroke covers 40 to 55 and meets lower, upper and onTop. The answer is 1 because the
    // search ends at the first leaf found, so onTop is not joined.
    EXPECT_EQ(page->WeldStroke(stroke), 1);
    EXPECT_TRUE(Selection().objects.empty());
    EXPECT_EQ(stroke->paintOrder, 9999999);
    // The group comes first from the bottom; inside it the top child first.
    ASSERT_EQ(operations.runs.size(), 1u);
    EXPECT_EQ(operations.runs[0].operation, "union");
    EXPECT_EQ(operations.runs[0].option, 39);
    // The object comes before the stroke here; an erase passes the stroke first.
    EXPECT_EQ(operations.runs[0].sources, (Objects{upper, stroke}));
    delete stroke;
}

TEST_F(PageTest, WeldingFindsNothingOnHiddenLockedOrDistantLayers) {
    RecordingBooleanOperations operations;
    services.Install(&MODEL_SERVICES::booleanOperationFactory, &operations);
    CQZ_MivoObject* hidden = NewRect(0, 0, 50, 50);
    CQZ_MivoObject* locked = NewRect(0, 0, 50, 50);
    CQZ_MivoObject* distant = NewRect(500, 500, 600, 600);
    AddLayers(hidden, locked, distant);
    hidden->visible = false;
    locked->locked = true;
    // The stroke lies inside both hidden and locked, so their flags alone keep them out; distant
    // is the one ruled out by its place.
    CQZ_MivoObject* stroke = NewRect(10, 10, 20, 20);
    EXPECT_EQ(page->WeldStroke(stroke), 0);
    EXPECT_TRUE(operations.runs.empty());
    EXPECT_EQ(page->WeldStroke(nullptr), 0);
    delete stroke;
}

TEST_F(PageTest, ErasingTakesEveryShownLeafTheStrokeMeetsAndPrunesEmptiedGroups) {
    struct Case {
        bool keepMode;
        int option;
    } cases[] = {{false, 15}, {true, 7}};
    // The keep mode changes the option passed on and nothing else: the targets, their order and
    // the pruning are the same in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepMode);
        RecordingBooleanOperations operations;
        services.Install(&MODEL_SERVICES::booleanOperationFactory, &operations);
        // A page for each case, since erasing takes a layer away and the next case needs the full
        // five.
        PAGE_DATA fresh(&document);
        CQZ_MivoObject* inside = NewRect(0, 0, 50, 50);
        CQZ_MivoObject* hiddenInside = NewRect(0, 0, 50, 50);
        hiddenInside->visible = false;
        auto* group = Contain<CQZ_MivoObjectGroup>({inside, hiddenInside});
        auto* emptied = new CQZ_MivoObjectGroup;  // left empty, as an erase may leave one
        CQZ_MivoObject* image = new CQZ_MivoObjectImage;
        CQZ_MivoObject* layer = NewRect(20, 20, 80, 80);
        CQZ_MivoObject* untouched = NewRect(500, 500, 600, 600);
        for (CQZ_MivoObject* o : Objects{group, emptied, image, layer, untouched}) {
            fresh.AddObject(o, ADD_OBJECT_NONE, nullptr);
        }

        CQZ_MivoObject* stroke = NewRect(30, 30, 40, 40);
        RecordingUndoAction action;
        // The two are inside and layer. hiddenInside shares the box of inside but is not shown,
        // the image gives no source, and untouched lies away from the stroke.
        EXPECT_EQ(fresh.EraseWithStroke(stroke, c.keepMode, &action), 2);
        ASSERT_EQ(operations.runs.size(), 1u);
        EXPECT_EQ(operations.runs[0].operation, "erase");
        EXPECT_EQ(operations.runs[0].option, c.option);
        EXPECT_EQ(operations.runs[0].sources, (Objects{stroke, inside, layer}));
        EXPECT_EQ(stroke->paintOrder, 9999999);
        // The emptied group went, recorded in the action.
        ASSERT_EQ(action.layers.size(), 1u);
        EXPECT_EQ(action.layers[0].object, emptied);
        // The group stays because it still has its children. Pruning goes by an empty child list,
        // so the image, which has no children either but is no group, stays too.
        EXPECT_EQ(fresh.root->children, (Objects{group, image, layer, untouched}));
        delete stroke;
    }
}

TEST_F(PageTest, WithoutBooleanOperationsNothingIsWeldedOrErased) {
    CQZ_MivoObject* layer = NewRect(0, 0, 50, 50);
    AddLayers(layer);
    Selection().Add(layer, false, false);
    CQZ_MivoObject* stroke = NewRect(10, 10, 20, 20);
    EXPECT_EQ(page->WeldStroke(stroke), 0);
    EXPECT_EQ(page->EraseWithStroke(stroke, false, nullptr), 0);
    // A weld that cannot run must leave the selection as it was; clearing it belongs to a weld
    // that finds its object.
    EXPECT_EQ(Selection().objects, (Objects{layer}));
    delete stroke;
}
