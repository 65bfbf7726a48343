/*
 * Exercises the visible, locked and selected flags of model objects and how a group passes calls
 * on to its children. The setter and toggle tests build a small tree in which one child already
 * differs from the other, then read the global change counter to see which objects were really
 * altered. That counter is shared by all objects, so it is set to zero after the tree is built and
 * before the call under test. The last two tests cover selection through an owner and the value a
 * group answers from its children.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_counters.h"

namespace {

// A group holding one visible, unlocked shape and one hidden, locked one.
struct MixedGroup {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* shown = new CQZ_MivoObjectShape;
    CQZ_MivoObject* hidden = new CQZ_MivoObjectShape;

    MixedGroup() {
        group.AddChild(shown);
        group.AddChild(hidden);
        // Written straight to the fields, so the mixed state does not depend on the setters that
        // the tests check.
        hidden->visible = false;
        hidden->locked = true;
    }
};

// The flags are bit fields, so the table reads them through these.
bool VisibleFlagOf(const CQZ_MivoObject& object) {
    return object.visible;
}
bool LockedFlagOf(const CQZ_MivoObject& object) {
    return object.locked;
}

}  // namespace

TEST(ObjectFlags, SettersCountOnlyTheirOwnChangeAndReachEveryChild) {
    struct Case {
        const char* what;
        void (CQZ_MivoObject::*set)(bool);
        bool (*flag)(const CQZ_MivoObject&);
        bool value;
    } cases[] = {
        {"hide", &CQZ_MivoObject::SetVisible, VisibleFlagOf, false},
        {"show", &CQZ_MivoObject::SetVisible, VisibleFlagOf, true},
        {"lock", &CQZ_MivoObject::SetLocked, LockedFlagOf, true},
        {"unlock", &CQZ_MivoObject::SetLocked, LockedFlagOf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MixedGroup tree;
        // One of the two children changes; the group itself changes when
        // its own flag differs.
        const unsigned groupChanges = c.flag(tree.group) != c.value ? 1u : 0u;
        // The group's expected change is worked out before this point, because after the call its
        // flag equals the value. For "hide" the group and the shown child change, giving 2; for
        // "show" the group is already visible and only the hidden child changes, giving 1.
        SetChangeCounter(0);
        (tree.group.*c.set)(c.value);
        EXPECT_EQ(GetChangeCounter(), groupChanges + 1u);
        EXPECT_EQ(c.flag(tree.group), c.value);
        EXPECT_EQ(c.flag(*tree.shown), c.value);
        EXPECT_EQ(c.flag(*tree.hidden), c.value);
    }
}

TEST(ObjectFlags, TogglesInvertEachObjectsOwnFlag) {
    MixedGroup tree;
    SetChangeCounter(0);
    tree.group.ToggleVisible();
    EXPECT_EQ(GetChangeCounter(), 3u);  // always counted, once per object
    EXPECT_FALSE(tree.group.visible);
    EXPECT_FALSE(tree.shown->visible);
    EXPECT_TRUE(tree.hidden->visible);

    tree.group.ToggleLocked();
    EXPECT_TRUE(tree.group.locked);
    EXPECT_TRUE(tree.shown->locked);
    EXPECT_FALSE(tree.hidden->locked);
}

TEST(ObjectFlags, AnAttachedObjectAnswersItsOwnersSelection) {
    CQZ_MivoObjectShape source;
    CQZ_MivoObjectShape attached;
    attached.owner = &source;
    source.selected = true;
    EXPECT_TRUE(attached.IsSelected());
    // Both directions are checked: the object's own flag counts neither when the owner is selected
    // nor when it is not.
    source.selected = false;
    attached.selected = true;
    EXPECT_FALSE(attached.IsSelected());
    EXPECT_TRUE(CQZ_MivoObjectShape().IsSelected() == false);
}

TEST(ObjectFlags, RebuildingAttachmentsAnswersTheLastChild) {
    // A kind whose rebuild answers its own number, so the order shows.
    struct Numbered : CQZ_MivoObjectShape {
        explicit Numbered(int n) : number(n) {}
        int RebuildAllAttachments(REBUILD_FLAGS) override { return number; }
        int number;
    };
    CQZ_MivoObjectGroup group;
    EXPECT_EQ(group.RebuildAllAttachments(REBUILD_NONE), 0);
    group.AddChild(new Numbered(7));
    group.AddChild(new Numbered(3));
    // 3 is the answer of the child added last; a sum would give 10, and the first or the largest
    // would give 7.
    EXPECT_EQ(group.RebuildAllAttachments(REBUILD_NONE), 3);
}
