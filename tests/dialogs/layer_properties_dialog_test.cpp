// Layer Properties: one object's name, colour and flags as one step; several
// objects keep their names and take only what the user changed; OK without
// a change adds no step; and the dialog checks.
#include <gtest/gtest.h>

#include "model/object/object.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DIALOG_RUN;
using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

// Opens the real dialog through window_->OnLayerProperties and checks what it leaves behind on the
// page. RunDialog takes two callbacks: the first opens the dialog, the second works its controls
// while it is open. The tests then compare the objects, the State() text and the number of
// recorded actions, all held by the fixture. Each test calls Add before opening the dialog. A null
// argument means the dialog works on the selection, a non-null one names the object itself.
class LayerPropertiesTest : public DialogsTest {
protected:
    CQZ_MivoObject* Named(const char16_t* name) {
        CQZ_MivoObject* shape = undo_test::Rect(1, 1, 2, 2);
        shape->name = CQZ_String(name);
        return shape;
    }
    static std::u16string Name(CQZ_MivoObject* object) {
        return std::u16string(object->name.view());
    }
};

TEST_F(LayerPropertiesTest, OneObjectTakesNameAndFlagsAsOneStep) {
    CQZ_MivoObject* shape = Named(u"Star");
    Add({shape});
    const DIALOG_RUN run = RunDialog([&] { window_->OnLayerProperties(shape); },
                                     [&](DialogDriver& dialog) {
                                         EXPECT_EQ(dialog.Text(res::IDC_LAYER_NAME), u"Star");
                                         EXPECT_TRUE(dialog.Enabled(res::IDC_LAYER_NAME));
                                         EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_LAYER_SHOW),
                                                   BST_CHECKED);
                                         dialog.SetText(res::IDC_LAYER_NAME, u"Moon");
                                         dialog.Check(res::IDC_LAYER_LOCK, true);
                                         dialog.Click(IDOK);
                                     });
    EXPECT_EQ(run.captions, std::vector<std::u16string>{u"Layer Properties"});
    // The object is looked up through the page and not through `shape`, so the check follows
    // whatever the page holds after the step, and again after Undo.
    EXPECT_EQ(Name(Page().root->children.back()), u"Moon");
    EXPECT_TRUE(Page().root->children.back()->locked);
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastActionName(), u"Layer Properties");
    // Locking through the dialog leaves the selection alone.
    EXPECT_EQ(Selection().GetObjects().size(), 1u);
    // A single Undo has to bring back both the name and the lock flag, which shows that they were
    // recorded together.
    Undo();
    EXPECT_EQ(Name(Page().root->children.back()), u"Star");
    EXPECT_FALSE(Page().root->children.back()->locked);
}

TEST_F(LayerPropertiesTest, SeveralObjectsShowMixedAndKeepTheirNames) {
    CQZ_MivoObject* a = Named(u"One");
    CQZ_MivoObject* b = Named(u"Two");
    Add({a, b});
    b->locked = true;  // differing flags: the box shows "not all"
    // OK without a change: no step, nothing changed.
    const std::string before = State();
    RunDialog([&] { window_->OnLayerProperties(nullptr); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_LAYER_NAME), u"<Mixed>");
                  EXPECT_FALSE(dialog.Enabled(res::IDC_LAYER_NAME));
                  // A mixed box reads as unchecked, just like a box where no object is locked. OK
                  // therefore has to tell an untouched box from a cleared one, or b would lose its
                  // lock here.
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_LAYER_LOCK), BST_UNCHECKED);
                  dialog.Click(IDOK);
              });
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(b->locked);
    // Hiding all of them: one step; the names stay.
    RunDialog([&] { window_->OnLayerProperties(nullptr); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_LAYER_SHOW, false);
                  dialog.Click(IDOK);
              });
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(b->locked);
    EXPECT_EQ(Name(a), u"One");
    EXPECT_EQ(Name(b), u"Two");
    // The count covers both runs: zero from the OK without a change, one from hiding. The direct
    // write to b->locked is no action.
    EXPECT_EQ(Actions(), 1);
}

TEST_F(LayerPropertiesTest, NothingSelectedOpensNothingAndCancelChangesNothing) {
    CQZ_MivoObject* shape = Named(u"Star");
    Add({shape});
    Page().ClearSelection();
    const DIALOG_RUN none = RunDialog([&] { window_->OnLayerProperties(nullptr); },
                                      [](DialogDriver&) {});
    EXPECT_EQ(none.dialogs, 0);
    // The selection is still empty here, so the dialog opens only because the object is passed in.
    RunDialog([&] { window_->OnLayerProperties(shape); },
              [&](DialogDriver& dialog) {
                  dialog.SetText(res::IDC_LAYER_NAME, u"Moon");
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(Name(shape), u"Star");
    EXPECT_EQ(Actions(), 0);
}

TEST_F(LayerPropertiesTest, PassesTheDialogChecks) {
    CQZ_MivoObject* shape = Named(u"Star");
    Add({shape});
    // The opener fetches the object from the page on every call, so it keeps no pointer between
    // runs.
    dialog_harness::DialogChecks({"layer_properties",
                                  [&] { window_->OnLayerProperties(Page().root->children.back()); },
                                  [&] { return State(); }, res::IDC_LAYER_NAME, u"Ebene \u00e4"});
}

}  // namespace
