// Attachments (rhinestones, lattice, line fill, pierce marks, pattern fill)
// and the object the cut model cuts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/group/group.h"
#include "model/kinds/path_object.h"
#include "model/kinds/pattern.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_object.h"
#include "model/object/object_counters.h"
#include "model/object/cut_substitute_key.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/services/attachment_builder_fake.h"
#include "tests/model/services/pattern_fill_fake.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using attachment_fakes::FakeLineFill;
using service_fakes::FakeBuilder;
using service_fakes::FakePatternFill;

// The four kinds that exclude each other, each set with building.
enum Kind { RHINESTONE, LATTICE, LINE_FILL, PIERCE };

// Fixture with a 10 by 10 shape, one set of settings for each kind and a fake builder installed as
// the attachment builder service, whose log tells which kinds were built. The member order
// matters: builder_ is constructed before scoped_, which takes its address, and object_ is
// declared later still, so it is destroyed while the builder is in place.
class AttachmentTest : public ::testing::Test {
protected:
    AttachmentTest() : scoped_(&MODEL_SERVICES::attachmentBuilder, &builder_) {
        object_.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
        rhinestones_.Init();
    }

    // Sets one kind with building switched on and returns the setter's own answer.
    bool Set(CQZ_MivoObject& object, Kind kind) {
        switch (kind) {
        case RHINESTONE: return object.SetRhinestoneSettings(&rhinestones_, true);
        case LATTICE: return object.SetLatticeSettings(&lattice_, true);
        case LINE_FILL: return object.SetLineFillSettings(&lineFill_, true, nullptr);
        case PIERCE: return object.SetPierceSettings(&interval_, true);
        }
        return false;
    }

    // Which kinds the object has, as settings and as attached objects.
    static std::string Held(CQZ_MivoObject& object) {
        // A kind counts as held if either its settings or its object is there, so a setter that
        // cleared just one of the two would show up. The letters come in the fixed order R, L, F,
        // P, whatever was set first, and an empty string means none.
        std::string held;
        if (object.Rare().rhinestoneSettings || object.Rare().rhinestoneObject) held += "R";
        if (object.Rare().latticeSettings || object.Rare().latticeObject) held += "L";
        if (object.Rare().lineFillSettings || object.Rare().lineFillObject) held += "F";
        if (object.Rare().pierceSettings || object.Rare().pierceObject) held += "P";
        return held;
    }

    FakeBuilder builder_;
    ScopedModelServices scoped_;
    CQZ_MivoObjectShape object_;
    RHINESTONE_SETTINGS rhinestones_{};
    LATTICE_SETTINGS lattice_;
    FakeLineFill lineFill_{0};
    double interval_ = 0.25;
};

}  // namespace

TEST_F(AttachmentTest, KindsExcludeEachOther) {
    // Indexed by Kind, so the letters must keep the order of the enum. The loops run all 16
    // ordered pairs, a kind followed by itself included.
    const char* letters = "RLFP";
    for (Kind first : {RHINESTONE, LATTICE, LINE_FILL, PIERCE}) {
        for (Kind second : {RHINESTONE, LATTICE, LINE_FILL, PIERCE}) {
            SCOPED_TRACE(std::string(1, letters[first]) + " then " + letters[second]);
            CQZ_MivoObjectShape object;
            object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
            ASSERT_TRUE(Set(object, first));
            EXPECT_EQ(Held(object), std::string(1, letters[first]));
            ASSERT_TRUE(Set(object, second));
            EXPECT_EQ(Held(object), std::string(1, letters[second]));
        }
    }
}

TEST_F(AttachmentTest, SettersKeepCopiesBuildWhenAskedAndDropOnNull) {
    lattice_.gap = 0.7;
    lattice_.directions = LATTICE_VERTICAL;
    EXPECT_TRUE(object_.SetLatticeSettings(&lattice_, false));
    ASSERT_NE(object_.GetLatticeSettings(), nullptr);
    // Another address with equal values: the object does not depend on the caller's settings after
    // the call.
    EXPECT_NE(object_.GetLatticeSettings(), &lattice_);
    EXPECT_EQ(object_.GetLatticeSettings()->gap, 0.7);
    EXPECT_EQ(object_.GetLatticeSettings()->directions, LATTICE_VERTICAL);
    EXPECT_EQ(object_.Rare().latticeObject, nullptr);
    // Its own settings again, with building: the copy is taken first.
    EXPECT_TRUE(object_.SetLatticeSettings(object_.GetLatticeSettings(), true));
    EXPECT_EQ(object_.GetLatticeSettings()->gap, 0.7);
    ASSERT_NE(object_.Rare().latticeObject, nullptr);
    EXPECT_EQ(object_.Rare().latticeObject->owner, &object_);
    // Null drops the settings together with the attached object and returns true, even though
    // building was asked for.
    EXPECT_TRUE(object_.SetLatticeSettings(nullptr, true));
    EXPECT_EQ(Held(object_), "");

    // Just the address is of use here. The extra argument belongs to the one build it was given
    // for: the later rebuild logs a plain entry, so the object does not hold on to the pointer.
    int marker = 0;
    EXPECT_TRUE(object_.SetLineFillSettings(&lineFill_, true, &marker));
    EXPECT_EQ(builder_.log.back(), "linefill+extra");
    object_.RebuildLineFill();
    EXPECT_EQ(builder_.log.back(), "linefill");

    EXPECT_TRUE(object_.SetPierceSettings(&interval_, true));
    EXPECT_EQ(*object_.GetPierceSettings(), 0.25);
    EXPECT_EQ(builder_.intervals.back(), 0.25);

    object_.outline.Clear();  // no outline to lay stones on
    // False reports the failed build, not refused settings. The pierce object set before is gone
    // all the same, so a failed build does not bring the earlier kind back.
    EXPECT_FALSE(object_.SetRhinestoneSettings(&rhinestones_, true));
    EXPECT_EQ(object_.Rare().rhinestoneObject, nullptr);
    EXPECT_NE(object_.GetRhinestoneSettings(), nullptr);  // the settings stay
    EXPECT_EQ(object_.Rare().pierceObject, nullptr);
    EXPECT_TRUE(object_.SetRhinestoneSettings(nullptr, false));
    EXPECT_EQ(object_.GetRhinestoneSettings(), nullptr);
}

// The setters return true although nothing is stored and the builder is never called, so true is
// no proof that an attachment exists.
TEST_F(AttachmentTest, AnObjectWithAPathObjectTakesNone) {
    object_.EditRare().pathObject = std::make_unique<CQZ_MivoObjectPath>();
    for (Kind kind : {RHINESTONE, LATTICE, LINE_FILL, PIERCE}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(Set(object_, kind));
        EXPECT_EQ(Held(object_), "");
    }
    EXPECT_TRUE(builder_.log.empty());
}

TEST_F(AttachmentTest, RemovalByFlagsCountsEachAttachedObjectChildrenFirst) {
    CQZ_MivoObjectGroup group;
    auto* child = new CQZ_MivoObjectShape;
    child->outline.AddRectangle(BOX_2D{0, 0, 1, 1});
    // The child has to know its parent after this call; the count of 2 at the end depends on that
    // link.
    group.AddChild(child);
    ASSERT_TRUE(Set(*child, PIERCE));
    group.EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();  // settings only
    EXPECT_TRUE(group.HasAttachments());
    EXPECT_FALSE(group.HasRhinestoneObject());

    SetChangeCounter(0);
    // The flag limits the removal to one kind: the lattice settings go while the child's pierce
    // object stays. The second call is also made on the group and still reaches the child.
    group.RemoveAttachments(REMOVE_LATTICE);
    EXPECT_EQ(group.Rare().latticeSettings, nullptr);
    EXPECT_EQ(GetChangeCounter(), 0u);  // no attached object existed
    EXPECT_NE(child->Rare().pierceObject, nullptr);
    group.RemoveAttachments(REMOVE_PIERCE);
    EXPECT_EQ(child->Rare().pierceObject, nullptr);
    EXPECT_FALSE(child->Rare().pierceSettings.has_value());
    EXPECT_EQ(GetChangeCounter(), 2u);  // the child and its parent marked
    EXPECT_FALSE(group.HasAttachments());
}

// The edit state picks one of three outcomes: 0 leaves the lattice as it is, 1 moves the existing
// lattice to the object's place and resets the state to 0, and 3 has the builder make it again.
TEST_F(AttachmentTest, LatticeRebuildFollowsTheEditState) {
    ASSERT_TRUE(Set(object_, LATTICE));
    CQZ_MivoObject* first = object_.Rare().latticeObject.get();

    object_.editState = 0;
    object_.RebuildLattice();
    EXPECT_EQ(object_.Rare().latticeObject.get(), first);

    // The object is now shifted by (1, 0.5), so left and top can match below only if the lattice
    // has moved as well.
    object_.Translate(1.0, 0.5, TRANSFORM_COMMIT);
    object_.editState = 1;  // being moved: the lattice only follows
    object_.RebuildLattice();
    EXPECT_EQ(object_.Rare().latticeObject.get(), first);
    EXPECT_EQ(object_.editState, 0);
    EXPECT_NEAR(first->GetLeft(), object_.GetLeft(), 1e-9);
    EXPECT_NEAR(first->GetTop(), object_.GetTop(), 1e-9);

    object_.editState = 3;
    // Counting log entries is the reliable check for a new build. Comparing with first would not
    // do, since a new lattice may be given the address of the freed one.
    const std::size_t builds = builder_.log.size();
    object_.RebuildLattice();
    EXPECT_EQ(builder_.log.size(), builds + 1);
    EXPECT_NE(object_.Rare().latticeObject, nullptr);
}

TEST_F(AttachmentTest, RebuildingEveryAttachmentOfALeaf) {
    ASSERT_TRUE(Set(object_, PIERCE));
    // Put in directly, because SetLatticeSettings would have removed the pierce marks. The object
    // now has two kinds at once, and the log shows the order of rebuilding: lattice, then pierce.
    object_.EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();
    builder_.log.clear();
    object_.RebuildAllAttachments(REBUILD_NONE);
    EXPECT_EQ(builder_.log, (std::vector<std::string>{"lattice", "pierce"}));

    // Rhinestone settings without an object: an empty one is made and kept.
    CQZ_MivoObjectShape stones;
    // This shape has no outline. SetRhinestoneSettings on such a shape returns false and leaves no
    // object, whereas the rebuild does attach one.
    stones.EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>();
    stones.RebuildAllAttachments(REBUILD_NONE);
    ASSERT_NE(stones.Rare().rhinestoneObject, nullptr);
    EXPECT_EQ(stones.Rare().rhinestoneObject->type, OBJECT_TYPE_RHINESTONE);
    EXPECT_TRUE(stones.HasRhinestoneObject());
}

TEST_F(AttachmentTest, PatternFillIsAPatternObjectOfItsOwn) {
    // Counts the live fill records that share it. With the pattern set there are three: fill
    // itself, the object's copy and the lattice's copy. Setting the object's own fill again must
    // leave the number at 3.
    int references = 0;
    {
        const FakePatternFill fill(5, CQZ_FilePath(), &references);
        ASSERT_TRUE(Set(object_, LATTICE));
        EXPECT_TRUE(object_.SetPatternFill(&fill));
        ASSERT_NE(object_.GetPatternObject(), nullptr);
        EXPECT_EQ(object_.GetPatternObject()->owner, &object_);
        CQZ_PatternFillRecord* found = nullptr;
        EXPECT_EQ(object_.QueryPatternFill(found), QUERY_UNIFORM);
        ASSERT_NE(found, nullptr);
        EXPECT_NE(found, &fill);
        EXPECT_FALSE(found->IsDifferent(fill));
        EXPECT_NE(object_.Rare().latticeObject->GetPatternObject(), nullptr);  // the lattice too
        EXPECT_EQ(references, 3);
        // Its own fill again.
        EXPECT_TRUE(object_.SetPatternFill(found));
        // found pointed at the record that was set again and may be stale now. It is not read
        // before the next query overwrites it, with null once there is no fill.
        EXPECT_EQ(references, 3);
        EXPECT_EQ(object_.fillType, FILL_TYPE_COLOR);  // the fill type is left alone

        // This also ends the copies' use of references. The fixture's object_ outlives the test
        // body, so a copy left in it would hold the address of a local variable that is gone.
        EXPECT_TRUE(object_.SetPatternFill(nullptr));
        EXPECT_EQ(object_.QueryPatternFill(found), QUERY_EMPTY);
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(references, 1);
    }
}

namespace {

// Carries nothing but a link to its parent key, which it does not own and which must outlive it.
// Two keys without a parent differ by address alone.
class Key : public CQZ_CutSubstituteKey {
public:
    explicit Key(const CQZ_CutSubstituteKey* parentKey = nullptr) : parent_(parentKey) {}
    const CQZ_CutSubstituteKey* GetParentKey() const override { return parent_; }

private:
    const CQZ_CutSubstituteKey* parent_;
};

// The pieces of one GetCutObject case; built afresh per case.
struct CutScene {
    // The setUp lambdas link these members by plain address, and object does not own the results
    // or the substitute it is pointed at. Keeping all four in one scene makes the pointers valid
    // for the whole case; copying a scene would leave them aimed at the first one.
    CQZ_MivoObjectShape object;
    CQZ_MivoObjectShape weldResult;
    CQZ_MivoObjectShape clipResult;
    CQZ_MivoObjectShape weldSubstitute;

    // An empty dash is enough, because GetCutObject is judged by the pointer it returns and not by
    // what the dash contains. The object that receives the dash owns it.
    static void GiveDash(CQZ_MivoObject& o) {
        o.EditRare().dashObject = std::make_unique<CQZ_MivoObjectDash>();
    }
};

}  // namespace

// The cases fix which candidate wins. A weld result goes before the weld substitute, and a welded
// object with neither gives null. A clip result goes before the dash of the object it was clipped
// from, so a dashed weld result with a clip result answers the clip result. The dash of the object
// finally chosen then stands in for it. A skip flag drops just its own cut type: type 4 under the
// flag for type 3 still answers itself.
TEST(CutObject, TheObjectCutInPlaceOfEachObject) {
    // The values index the expected array below, so both must keep the same order.
    enum Answer { SELF, NONE, OWN_DASH, WELD_RESULT, WELD_DASH, CLIP, CLIP_DASH, SUBSTITUTE };
    struct Case {
        const char* what;
        std::function<void(CutScene&)> setUp;
        CUT_OBJECT_FLAGS flags;
        Answer expected;
        // True where the answer leaves its owner and the caller has to delete it. A weld result
        // keeps its dash even when CUT_OBJECT_DETACH is given.
        bool detached;
    } cases[] = {
        {"plain", [](CutScene&) {}, CUT_OBJECT_NONE, SELF, false},
        {"printcut_cut, flag 2", [](CutScene& s) { s.object.cutDrawType = 3; },
         CUT_OBJECT_SKIP_PRINTCUT_CUT, NONE, false},
        {"printcut_cut, flags 0", [](CutScene& s) { s.object.cutDrawType = 3; }, CUT_OBJECT_NONE,
         SELF, false},
        {"printcut_print, flag 4", [](CutScene& s) { s.object.cutDrawType = 4; },
         CUT_OBJECT_SKIP_PRINTCUT_PRINT, NONE, false},
        {"printcut_print, flag 2", [](CutScene& s) { s.object.cutDrawType = 4; },
         CUT_OBJECT_SKIP_PRINTCUT_CUT, SELF, false},
        {"own dash", [](CutScene& s) { CutScene::GiveDash(s.object); }, CUT_OBJECT_NONE, OWN_DASH,
         false},
        {"own dash detached", [](CutScene& s) { CutScene::GiveDash(s.object); }, CUT_OBJECT_DETACH,
         OWN_DASH, true},
        {"welded alone", [](CutScene& s) { s.object.weld = true; }, CUT_OBJECT_NONE, NONE, false},
        {"welded with a substitute",
         [](CutScene& s) {
             s.object.weld = true;
             s.object.EditRare().weldSubstitute = &s.weldSubstitute;
         },
         CUT_OBJECT_NONE, SUBSTITUTE, false},
        {"weld result",
         [](CutScene& s) {
             s.object.weld = true;
             s.object.EditRare().weldResult = &s.weldResult;
             s.object.EditRare().weldSubstitute = &s.weldSubstitute;
         },
         CUT_OBJECT_NONE, WELD_RESULT, false},
        {"weld result's dash",
         [](CutScene& s) {
             s.object.weld = true;
             s.object.EditRare().weldResult = &s.weldResult;
             CutScene::GiveDash(s.weldResult);
         },
         CUT_OBJECT_DETACH, WELD_DASH, false},
        {"weld result's clip result",
         [](CutScene& s) {
             s.object.weld = true;
             s.object.EditRare().weldResult = &s.weldResult;
             s.weldResult.EditRare().clipResult = &s.clipResult;
             CutScene::GiveDash(s.weldResult);
         },
         CUT_OBJECT_NONE, CLIP, false},
        {"weld result's clip result's dash",
         [](CutScene& s) {
             s.object.weld = true;
             s.object.EditRare().weldResult = &s.weldResult;
             s.weldResult.EditRare().clipResult = &s.clipResult;
             CutScene::GiveDash(s.clipResult);
         },
         CUT_OBJECT_NONE, CLIP_DASH, false},
        {"outside with a clip result",
         [](CutScene& s) {
             s.object.outsideArea = true;
             s.object.EditRare().clipResult = &s.clipResult;
             CutScene::GiveDash(s.object);
         },
         CUT_OBJECT_NONE, CLIP, false},
        {"outside with a dashed clip result, detached",
         [](CutScene& s) {
             s.object.outsideArea = true;
             s.object.EditRare().clipResult = &s.clipResult;
             CutScene::GiveDash(s.clipResult);
         },
         CUT_OBJECT_DETACH, CLIP_DASH, true},
        {"outside without a clip result", [](CutScene& s) { s.object.outsideArea = true; },
         CUT_OBJECT_NONE, NONE, false},
        {"outside, own dash",
         [](CutScene& s) {
             s.object.outsideArea = true;
             CutScene::GiveDash(s.object);
         },
         CUT_OBJECT_NONE, OWN_DASH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CutScene scene;
        c.setUp(scene);
        // Nothing but the object is selected by hand, so a selected flag on a result or a dash
        // must have been passed on by GetCutObject.
        scene.object.selected = true;
        // The addresses are taken before the call, since detaching empties the slot they are read
        // from.
        CQZ_MivoObject* ownDash = scene.object.Rare().dashObject.get();
        CQZ_MivoObject* weldDash = scene.weldResult.Rare().dashObject.get();
        CQZ_MivoObject* clipDash = scene.clipResult.Rare().dashObject.get();
        CQZ_MivoObject* const expected[] = {
            &scene.object, nullptr,           ownDash,  &scene.weldResult,
            weldDash,      &scene.clipResult, clipDash, &scene.weldSubstitute};
        CQZ_MivoObject* answer = scene.object.GetCutObject(c.flags, nullptr);
        EXPECT_EQ(answer, expected[c.expected]);
        if (answer != nullptr) {
            // Only the weld substitute is answered without the selected flag.
            EXPECT_EQ(answer->selected, c.expected != SUBSTITUTE);
        }
        if (c.detached) {
            // Neither slot may still hold the answer before it is deleted, or the scene's
            // destructor would free it a second time.
            EXPECT_NE(scene.object.Rare().dashObject.get(), answer);
            EXPECT_NE(scene.clipResult.Rare().dashObject.get(), answer);
            delete answer;
        }
    }
}

TEST(CutObject, SubstitutesByKeyAndParentKey) {
    const Key tile;
    const Key child(&tile);
    const Key other;
    CQZ_MivoObjectShape object;
    auto substitute = std::make_unique<CQZ_MivoObjectShape>();
    // Remembers the address, as the unique_ptr is moved away by the next call.
    CQZ_MivoObject* kept = substitute.get();
    object.SetCutSubstitute(std::move(substitute), &tile);
    EXPECT_EQ(object.GetCutObject(CUT_OBJECT_NONE, &tile), kept);
    EXPECT_EQ(object.GetCutObject(CUT_OBJECT_NONE, &child), kept);  // the parent key's entry
    // This key has neither an entry nor a parent to fall back on, so the object answers itself.
    EXPECT_EQ(object.GetCutObject(CUT_OBJECT_NONE, &other), &object);

    // The new substitute is allocated while the old one still lives, so its address is sure to
    // differ from kept. From here on kept may be compared but not followed.
    object.SetCutSubstitute(std::make_unique<CQZ_MivoObjectShape>(), &tile);  // replaces
    EXPECT_NE(object.GetCutObject(CUT_OBJECT_NONE, &tile), kept);
    object.SetCutSubstitute(std::make_unique<CQZ_MivoObjectShape>(), &other);
    // Null with a key removes that key's entry and leaves the one for other, hence the size of 1.
    // Null without a key empties the whole list.
    object.SetCutSubstitute(nullptr, &tile);
    EXPECT_EQ(object.GetCutObject(CUT_OBJECT_NONE, &tile), &object);
    EXPECT_EQ(object.Rare().cutSubstitutes.size(), 1u);
    object.SetCutSubstitute(nullptr, nullptr);
    EXPECT_TRUE(object.Rare().cutSubstitutes.empty());
}
