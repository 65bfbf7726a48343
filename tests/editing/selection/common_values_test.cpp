// The values the side bar shows for the whole selection: the status rules
// (0 the objects agree, 1 none has a value, 2 they differ) over trees of
// shapes, groups, folders and empty groups, the record comparisons (pens,
// pattern fills, presets, lattices, rhinestones, line fills) and the setters.
#include <functional>
#include <string>

#include "editing/selection/shape_operation_services.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "model/group/group_folder.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/lattice_settings.h"
#include "model/object/style_types.h"
#include "model/render/gradient.h"
#include "selection_test_support.h"
#include "tests/model/object/appearance_fakes.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/services/pattern_fill_fake.h"

namespace {

using namespace selection_test;
using appearance_fakes::FakePen;
using appearance_fakes::Rgb;
using attachment_fakes::FakeLineFill;
using attachment_fakes::FakePreset;
using service_fakes::FakePatternFill;

// Checks what a selection reports as the common value of its objects, and that its setters reach
// them. A case builds shapes or nested containers, adds them to the page as layers, selects the
// top-level ones and then compares the returned status, the out value or a mixed flag with the
// expected ones. Table loops call SetUp again for each case, so that one case's objects do not
// count in the next. Comparisons the selection hands to outside services go to a recording double,
// installed for one test and taken out again. This constant is a value that no case expects a
// getter to write, so finding it afterwards shows that out was left alone.
constexpr int kUntouched = 99;

// Writes the field directly, so the test data does not depend on the setters. The shapes share one
// box because position plays no part in these queries.
CountingShape* Filled(int fillType) {
    CountingShape* shape = Rect(0, 0, 1, 1);
    shape->fillType = fillType;
    return shape;
}

// Returns the base type, so a folder can be listed beside shapes and groups or nested in another
// container.
CQZ_MivoObject* Folder(std::initializer_list<CQZ_MivoObject*> children) {
    return Contain<CQZ_MivoObjectGroupFolder>(children);
}

// A selection made of top-level objects the case builds.
using Build = std::function<Objects()>;

struct IntCase {
    std::string name;
    // A function rather than a ready list: the objects are made only when their case runs, after
    // SetUp has prepared the page they go to.
    Build build;
    int status;
    int out;  // kUntouched: out is not written
};

class CommonValuesTest : public SelectionTest {
public:
    // Adds the case's objects as layers and selects them in order.
    void SelectBuilt(const Objects& objects) {
        for (CQZ_MivoObject* object : objects) AddLayers(object);
        Reselect(objects);
    }
    // On a fresh page, one shape per label, given its record by `give`
    // unless the label is empty (0 or null), all selected in order.
    template <typename Label>
    void SelectShapesWith(const std::vector<Label>& labels,
                          const std::function<void(CountingShape*, Label)>& give) {
        // Called once per case from inside a loop, so it starts over; shapes from the previous
        // case would otherwise still be selected.
        SetUp();
        Objects objects;
        for (const Label& label : labels) {
            CountingShape* shape = Rect(0, 0, 1, 1);
            // The label is tested as a bool, so 0, 0.0 and a null pointer mean no record. The
            // shape is still added, since objects without a record are part of what is tested.
            if (label) give(shape, label);
            objects.push_back(shape);
        }
        SelectBuilt(objects);
    }
};

TEST_F(CommonValuesTest, FillTypeStatusOverMixedTrees) {
    const std::vector<IntCase> cases = {
        {"nothing listed", [] { return Objects{}; }, QUERY_EMPTY, kUntouched},
        {"two shapes agree",
         [] {
             return Objects{Filled(1), Filled(1)};
         },
         QUERY_UNIFORM, 1},
        {"two shapes differ",
         [] {
             return Objects{Filled(1), Filled(0)};
         },
         QUERY_MIXED, FILL_TYPE_MIXED},
        {"a group answers for its agreeing children",
         [] {
             // The group is asked first and answers 2 for both children; that answer is then
             // compared with the shape's 2.
             return Objects{Contain({Filled(2), Filled(2)}), Filled(2)};
         },
         QUERY_UNIFORM, 2},
        {"a group whose children differ, alone",
         [] {
             return Objects{Contain({Filled(1), Filled(0)})};
         },
         QUERY_MIXED, FILL_TYPE_MIXED},
        {"a group whose children differ, after an agreeing shape",
         [] {
             return Objects{Filled(1), Contain({Filled(1), Filled(0)})};
         },
         QUERY_MIXED, FILL_TYPE_MIXED},
        {"a folder of a group of shapes, beside a shape",
         [] {
             // Answers are combined level by level: the group gives 3, the folder joins it with
             // its own shape's 3, and the selection joins that with the last shape.
             return Objects{Folder({Contain({Filled(3), Filled(3)}), Filled(3)}), Filled(3)};
         },
         QUERY_UNIFORM, 3},
        {"a folder whose nested child differs",
         [] {
             // The inner group already answers mixed, and the folder has to pass that up rather
             // than offer its first child's 3.
             return Objects{Folder({Contain({Filled(3), Filled(1)})}), Filled(3)};
         },
         QUERY_MIXED, FILL_TYPE_MIXED},
        {"an empty group alone has no value", [] { return Objects{Contain({})}; }, QUERY_EMPTY,
         kUntouched},
        {"an empty group before a shape is passed over",
         [] {
             // The empty group must not be taken as the first value. The 0 that follows is a real
             // fill type, so the status is uniform and not empty.
             return Objects{Contain({}), Filled(0)};
         },
         QUERY_UNIFORM, 0},
        {"an empty group between differing shapes",
         [] {
             // The shapes on both sides are compared with each other, 0 against 1, although an
             // object without a value stands between them.
             return Objects{Filled(0), Contain({}), Filled(1)};
         },
         QUERY_MIXED, FILL_TYPE_MIXED},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SelectBuilt(c.build());
        // Set afresh for each case, because the cases without a value expect to find it unchanged.
        int out = kUntouched;
        EXPECT_EQ(Selection().GetCommonFillType(out), c.status);
        EXPECT_EQ(out, c.out);
    }
}

TEST_F(CommonValuesTest, EachIntRowWritesItsFamilysMixedValue) {
    // Pairs one property's setter with its getter so that one loop can test them all. The setter
    // is handed 0 or 1 and may translate it: layer style turns 1 into style 2.
    struct Row {
        std::string name;
        std::function<void(CQZ_MivoObject*, int)> set;
        std::function<int(SELECTION_SET&, int&)> get;
        int mixedValue;
    };
    const std::vector<Row> rows = {
        {"stroke type", [](CQZ_MivoObject* o, int v) { o->strokeType = v; },
         [](SELECTION_SET& s, int& out) { return s.GetCommonStrokeType(out); }, STROKE_TYPE_MIXED},
        {"cut/draw type", [](CQZ_MivoObject* o, int v) { o->SetCutDrawType(v); },
         [](SELECTION_SET& s, int& out) { return s.GetCommonCutDrawType(out); },
         CUT_DRAW_TYPE_MIXED},
        {"layer style", [](CQZ_MivoObject* o, int v) { o->SetStyle(v == 0 ? 0 : 2, false); },
         [](SELECTION_SET& s, int& out) { return s.GetCommonLayerStyle(out); }, STYLE_MIXED},
        {"shadow type", [](CQZ_MivoObject* o, int v) { o->SetShadowType(v, false); },
         [](SELECTION_SET& s, int& out) { return s.GetCommonShadowType(out); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        CountingShape* a = Rect(0, 0, 1, 1);
        CountingShape* b = Rect(2, 0, 3, 1);
        CountingShape* c = Rect(4, 0, 5, 1);
        row.set(a, 0);
        row.set(b, 0);
        // The third shape is the odd one out; it stays unselected until the agreeing pair has been
        // checked.
        row.set(c, 1);
        AddLayers(a, b, c);
        Select({a, b});
        int out = kUntouched;
        EXPECT_EQ(row.get(Selection(), out), QUERY_UNIFORM);
        EXPECT_EQ(out, 0);
        // Select adds to what is already listed, so the getter now sees 0, 0 and 1. Had it
        // replaced the selection, c alone would be uniform.
        Select({c});
        EXPECT_EQ(row.get(Selection(), out), QUERY_MIXED);
        EXPECT_EQ(out, row.mixedValue);
    }
}

TEST_F(CommonValuesTest, ColoursCompareTheirMasterModelAndAlpha) {
    CQZ_Color red = Rgb(1, 0, 0);
    CQZ_Color redOtherCmyk = red;
    redOtherCmyk.cyan = 0.5;  // not the master model: not compared
    CQZ_Color redAsCmyk = red;
    // Changes the model alone and leaves every component equal, so a mixed answer can come only
    // from comparing the models.
    redAsCmyk.model = COLOR_MODEL_CMYK;
    CQZ_Color translucentRed = red;
    translucentRed.alpha = 0.5;
    struct Case {
        std::string name;
        CQZ_Color second;
        int status;
    };
    const std::vector<Case> cases = {
        {"same RGB, other CMYK values", redOtherCmyk, QUERY_UNIFORM},
        {"same components, other model", redAsCmyk, QUERY_MIXED},
        {"other alpha", translucentRed, QUERY_MIXED},
        {"other colour", Rgb(0, 1, 0), QUERY_MIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CountingShape* a = Rect(0, 0, 1, 1);
        CountingShape* b = Rect(2, 0, 3, 1);
        a->StoreFillColor(red);
        b->StoreFillColor(c.second);
        // Fill and stroke get the same pair of colours, so one expected status serves both
        // getters.
        a->StoreStrokeColor(red);
        b->StoreStrokeColor(c.second);
        AddLayers(a, b);
        Select({a, b});
        CQZ_Color out{};
        // When colours differ, out keeps the first object's colour. The int getters above instead
        // write a special mixed value.
        EXPECT_EQ(Selection().GetCommonFillColor(out), c.status);
        EXPECT_TRUE(out.IsEqual(red)) << "the first object's colour stays";
        EXPECT_EQ(Selection().GetCommonStrokeColor(out), c.status);
    }
}

// The mixed flag is a field of the selection set that several getters share, so it has a meaning
// only right after a call that writes it.
TEST_F(CommonValuesTest, TheMixedFlagIsSetOnlyByKeepAspectRatio) {
    CountingShape* a = Rect(0, 0, 1, 1);
    CountingShape* b = Rect(2, 0, 3, 1);
    a->SetKeepAspectRatio(false);
    b->SetKeepAspectRatio(true);
    AddLayers(a, b);
    EXPECT_TRUE(Selection().GetKeepAspectRatio()) << "nothing listed";
    EXPECT_FALSE(Selection().mixed);
    Select({a, b});
    EXPECT_FALSE(Selection().GetKeepAspectRatio()) << "the first object's flag";
    EXPECT_TRUE(Selection().mixed);
    double width = 0;
    // The flag is still true from the aspect ratio query, so false here shows that this getter
    // cleared it.
    Selection().GetCommonStrokeWidth(width);
    EXPECT_FALSE(Selection().mixed) << "the stroke width getter clears it";
    // Set by hand first: from false, a getter that clears the flag could not be told from one that
    // leaves it alone.
    Selection().mixed = true;
    int cutDraw = 0;
    Selection().GetCommonCutDrawType(cutDraw);
    EXPECT_TRUE(Selection().mixed) << "the cut/draw getter leaves it";
}

TEST_F(CommonValuesTest, ClipModeNeedsGroupsOnly) {
    CQZ_MivoObject* group = Contain({Rect(0, 0, 1, 1)});
    CQZ_MivoObject* otherGroup = Contain({Rect(2, 0, 3, 1)});
    CountingShape* path = Rect(4, 0, 5, 1);
    AddLayers(group, otherGroup, path);
    Select({group, otherGroup});
    int mode = kUntouched;
    EXPECT_EQ(Selection().GetCommonClipMode(mode), QUERY_UNIFORM);
    // Adds the path to the two groups. One object that is no group makes the whole answer empty,
    // not mixed, even though the groups agree.
    Select({path});
    EXPECT_EQ(Selection().GetCommonClipMode(mode), QUERY_EMPTY);
}

TEST_F(CommonValuesTest, RotateTypeAndCustomStroke) {
    CountingShape* a = Rect(0, 0, 1, 1);
    CountingShape* b = Rect(2, 0, 3, 1);
    AddLayers(a, b);
    // These getters return their answer directly and have no status. With nothing selected they
    // give 0 and null.
    EXPECT_EQ(Selection().GetCommonRotateType(), 0);
    EXPECT_EQ(Selection().GetCommonCustomStroke(), nullptr);
    Select({a, b});
    // The other shape keeps its default, which differs from 1, so the answer is 2 for "they
    // differ". Once both hold 1, that value itself comes back.
    b->SetRotateType(1);
    EXPECT_EQ(Selection().GetCommonRotateType(), 2);
    a->SetRotateType(1);
    EXPECT_EQ(Selection().GetCommonRotateType(), 1);
    // Objects share the patterns of the user's stroke set: identity counts.
    DASH_PATTERN shared{};
    DASH_PATTERN equalCopy{};
    a->EditRare().customStroke = &shared;
    b->EditRare().customStroke = &equalCopy;
    // The two patterns have equal contents but different addresses, so they count as different.
    // Null is also the answer for an empty selection, so a caller cannot tell the two apart.
    EXPECT_EQ(Selection().GetCommonCustomStroke(), nullptr);
    b->EditRare().customStroke = &shared;
    EXPECT_EQ(Selection().GetCommonCustomStroke(), &shared);
}

// Pens and pattern fills: "-" for none, otherwise an id (pens) or a setting
// (fills); equal labels are equal records held as separate copies.
struct RecordCase {
    std::string name;
    std::vector<int> records;  // 0: none
    int status;
    int out;  // the label out points at, 0 for null
};

// When records differ, out is the first record found, not necessarily the first object's: {0, 7}
// is mixed and still points at 7. Objects that all lack a record agree with each other, so that
// row is uniform with a null out.
const std::vector<RecordCase> kRecordCases = {
    {"no object has one", {0, 0}, QUERY_UNIFORM, 0},
    {"equal copies", {7, 7}, QUERY_UNIFORM, 7},
    {"different records", {7, 8}, QUERY_MIXED, 7},
    {"none, then one", {0, 7}, QUERY_MIXED, 7},
    {"one, then none", {7, 0}, QUERY_MIXED, 7},
    {"equal, then none", {7, 7, 0}, QUERY_MIXED, 7},
};

TEST_F(CommonValuesTest, PensAreTheSamePenByUniqueId) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        SelectShapesWith<int>(c.records, [](CountingShape* shape, int id) {
            // Each shape gets a pen of its own, so equal ids must match across separate records.
            // The colour follows the id, 0.7 for 7 and 0.8 for 8.
            shape->EditRare().pen = std::make_unique<FakePen>(id, Rgb(id / 10.0, 0, 0));
        });
        CQZ_PenRecord* out = nullptr;
        EXPECT_EQ(Selection().GetCommonPen(out), c.status);
        EXPECT_EQ(out == nullptr ? 0 : out->GetUniqueId(), c.out);
    }
    CQZ_PenRecord* out = nullptr;
    Selection().Clear();
    // An empty selection has its own status, unlike selected shapes without pens, which are
    // uniform.
    EXPECT_EQ(Selection().GetCommonPen(out), QUERY_EMPTY);
}

TEST_F(CommonValuesTest, PatternFillsCompareByTheirSettingsInEitherOrder) {
    // The page outlives the test body and releases its fills' references.
    static int references = 0;
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        SelectShapesWith<int>(c.records, [](CountingShape* shape, int setting) {
            // The fill is a local that ends with this call, yet its setting is read back from the
            // selection later, so the shape has to hold a copy.
            FakePatternFill fill(setting, CQZ_FilePath(), &references);
            shape->SetPatternFill(&fill);
        });
        CQZ_PatternFillRecord* out = nullptr;
        EXPECT_EQ(Selection().GetCommonPatternFill(out), c.status);
        // The cast relies on the stored copies being FakePatternFill as well, which holds because
        // no other kind is given to a shape here.
        EXPECT_EQ(out == nullptr ? 0 : static_cast<FakePatternFill*>(out)->setting, c.out);
    }
}

TEST_F(CommonValuesTest, CutMaterialPresetsCompareActionAndName) {
    struct Case {
        std::string name;
        std::vector<const char*> presets;  // null: none
        int status;
    };
    // In the last row the first and last objects agree again, so a difference found in the middle
    // must not be overwritten by a later match.
    const std::vector<Case> cases = {
        {"none on either", {nullptr, nullptr}, QUERY_UNIFORM},
        {"same preset", {"Vinyl", "Vinyl"}, QUERY_UNIFORM},
        {"other preset", {"Vinyl", "Card"}, QUERY_MIXED},
        {"preset, then none", {"Vinyl", nullptr}, QUERY_MIXED},
        {"none, then a preset", {nullptr, "Vinyl"}, QUERY_MIXED},
        {"a preset between two without", {nullptr, "Vinyl", nullptr}, QUERY_MIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectShapesWith<const char*>(c.presets, [](CountingShape* shape, const char* name) {
            // The action is the same for each preset, so between two presets the name alone
            // decides.
            FakePreset preset(PRESET_ACTION_CUT, name);
            shape->SetCutMaterialPreset(&preset);
        });
        // The caller's record starts as a draw preset: without presets the
        // later objects must not be compared with its action.
        FakePreset out(PRESET_ACTION_DRAW, "caller");
        EXPECT_EQ(Selection().GetCommonCutMaterialPreset(out), c.status);
    }
}

// Unlike pens, a missing lattice is no difference: objects without one are skipped, and {0, 0.4,
// 0.4} is not mixed. The settings handed back are those of the first object that has some.
TEST_F(CommonValuesTest, LatticeSettingsFromTheFirstObjectThatHasThem) {
    struct Case {
        std::string name;
        std::vector<double> gaps;  // 0: no lattice
        bool mixed;
        double outGap;
    };
    const std::vector<Case> cases = {
        {"equal settings", {0.3, 0.3}, false, 0.3},
        {"the spacing differs", {0.3, 0.4}, true, 0.3},
        {"the first has none, the others agree", {0, 0.4, 0.4}, false, 0.4},
        {"the first has none, the others differ", {0, 0.4, 0.5}, true, 0.4},
        {"none has any", {0, 0}, false, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectShapesWith<double>(c.gaps, [](CountingShape* shape, double gap) {
            shape->EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();
            shape->Rare().latticeSettings->gap = gap;
        });
        LATTICE_SETTINGS out;
        // A gap that no case sets, so the last row can show that out is left alone when no object
        // has a lattice.
        out.gap = -1.0;
        bool mixed = false;
        Selection().GetCommonLattice(out, mixed);
        EXPECT_EQ(mixed, c.mixed);
        EXPECT_EQ(out.gap, c.outGap);
    }
}

TEST_F(CommonValuesTest, RhinestoneSettingsOfTheLeavesBelowGroups) {
    // Both shapes of a comparison start from the same Init values, so the stone size set
    // afterwards is where they can differ.
    const auto withStones = [](double size) {
        CountingShape* shape = Rect(0, 0, 1, 1);
        shape->EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>();
        shape->Rare().rhinestoneSettings->Init();
        shape->Rare().rhinestoneSettings->stoneSize = size;
        return shape;
    };
    struct Case {
        std::string name;
        std::function<Objects()> build;
        bool mixed;
    };
    const std::vector<Case> cases = {
        {"agreeing leaves in a group and alone",
         [&] {
             return Objects{Contain({withStones(3), Rect(0, 0, 1, 1)}), withStones(3)};
         },
         false},
        {"a leaf deep in a folder differs",
         [&] {
             // The differing leaf sits two containers down; the query must descend to it and
             // compare its 4 with the 3 outside.
             return Objects{withStones(3), Folder({Contain({withStones(4)})})};
         },
         true},
        {"leaves without stones are passed over",
         [&] {
             return Objects{Rect(0, 0, 1, 1), withStones(2), Rect(0, 0, 1, 1)};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SelectBuilt(c.build());
        RHINESTONE_SETTINGS out;
        out.Init();
        // The query reports through this flag and has no status, so it starts at false for each
        // case.
        bool mixed = false;
        Selection().GetCommonRhinestone(out, mixed);
        EXPECT_EQ(mixed, c.mixed);
    }
}

// Compares line fills by their keep flag and counts the objects it is asked
// about, logging each comparison.
class RecordingShapeServices : public CQZ_SelectionShapeServices {
public:
    // True means that the two differ, the opposite of what an equality test would return.
    bool CompareLineFillSettings(const CQZ_LineFillSettingsRecord& first,
                                 const CQZ_LineFillSettingsRecord& second) override {
        comparisons.push_back({first.GetKeepFlag(), second.GetKeepFlag()});
        return first.GetKeepFlag() != second.GetKeepFlag();
    }
    int CountStones(const std::vector<CQZ_MivoObject*>& objects) override {
        int stones = 0;
        for (CQZ_MivoObject* object : objects) {
            // Ten for each object that carries settings and none for the others, so the total
            // tells how many objects had stones when the count was taken.
            stones += object->GetRhinestoneSettings() != nullptr ? 10 : 0;
        }
        // Logged even when the total is 0, so a test can tell which objects were passed in.
        counted.push_back(objects);
        return stones;
    }
    std::vector<std::pair<int, int>> comparisons;
    std::vector<Objects> counted;
};

TEST_F(CommonValuesTest, LineFillsCompareThroughTheShapeOperations) {
    RecordingShapeServices services;
    // The selection code keeps using this pointer beyond the call, and the object is a local, so
    // the test must set it back to null before it ends.
    SetSelectionShapeServices(&services);
    const auto withFill = [](uint8_t keep) {
        CountingShape* shape = Rect(0, 0, 1, 1);
        shape->EditRare().lineFillSettings = std::make_unique<FakeLineFill>(keep);
        return shape;
    };
    // The first leaf has none: the later ones compare with the first that has.
    CQZ_MivoObject* group = Contain({Rect(0, 0, 1, 1), withFill(1)});
    CountingShape* agreeing = withFill(1);
    CountingShape* differing = withFill(0);
    AddLayers(group, agreeing, differing);
    Select({group, agreeing});
    // Starts with a keep flag that no shape here uses, so reading 1 afterwards shows that the
    // record was replaced by a shape's.
    std::unique_ptr<CQZ_LineFillSettingsRecord> out = std::make_unique<FakeLineFill>(7);
    bool mixed = false;
    Selection().GetCommonLineFill(out, mixed);
    EXPECT_FALSE(mixed);
    EXPECT_EQ(out->GetKeepFlag(), 1);
    // Three leaves but one comparison: the bare leaf never reaches the services, and the first
    // fill found is not compared with itself.
    EXPECT_EQ(services.comparisons, (std::vector<std::pair<int, int>>{{1, 1}}));

    // Added to the selection, this fill has flag 0 against the first one's 1, which the services
    // report as a difference.
    Select({differing});
    Selection().GetCommonLineFill(out, mixed);
    EXPECT_TRUE(mixed);

    // Without the shape operations no field can be compared: mixed.
    SetSelectionShapeServices(nullptr);
    // The flag is still true from the call before; without this reset the check below would hold
    // even if the getter wrote nothing.
    mixed = false;
    CountingShape* another = withFill(1);
    AddLayers(another);
    // Starts a new selection of two shapes with equal fills, so the differing one cannot be the
    // cause of a mixed answer.
    Reselect({agreeing, another});
    Selection().GetCommonLineFill(out, mixed);
    EXPECT_TRUE(mixed);
}

TEST_F(CommonValuesTest, RhinestonesAreCountedAfterTheyAreApplied) {
    RecordingShapeServices services;
    SetSelectionShapeServices(&services);
    CountingShape* a = Rect(0, 0, 1, 1);
    CountingShape* b = Rect(2, 0, 3, 1);
    AddLayers(a, b);
    Select({a, b});
    RHINESTONE_SETTINGS settings;
    settings.Init();
    // Neither 20 nor 0, so both results below must have been written by the call.
    int count = -1;
    EXPECT_TRUE(Selection().ApplyRhinestoneAndCount(&settings, &count));
    // Two shapes at ten stones each. Neither had settings beforehand, so counting before applying
    // would give 0.
    EXPECT_EQ(count, 20);
    EXPECT_EQ(services.counted, (std::vector<Objects>{{a, b}}));
    // Null settings remove the stones: nothing is left to count.
    EXPECT_TRUE(Selection().ApplyRhinestoneAndCount(nullptr, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(a->GetRhinestoneSettings(), nullptr);
    SetSelectionShapeServices(nullptr);
}

TEST_F(CommonValuesTest, SettersReachEveryListedObject) {
    CountingShape* a = Rect(0, 0, 1, 1);
    CountingShape* inGroup = Rect(2, 0, 3, 1);
    CQZ_MivoObject* group = Contain({inGroup});
    // A control that is on the page but not selected; the setters must leave it as it was.
    CountingShape* unlisted = Rect(4, 0, 5, 1);
    AddLayers(a, group, unlisted);
    Select({a, group});

    Selection().SetCutDrawType(CUT_DRAW_TYPE_DRAW);
    Selection().SetCutDrawType(CUT_DRAW_TYPE_MIXED);  // ignored by the objects
    int cutDraw = 0;
    EXPECT_EQ(Selection().GetCommonCutDrawType(cutDraw), QUERY_UNIFORM);
    EXPECT_EQ(cutDraw, CUT_DRAW_TYPE_DRAW);
    // The same variable is reused, so reading cut here, after draw was stored in it, shows that
    // this shape was asked and had kept its own type.
    EXPECT_EQ(unlisted->GetCutDrawType(cutDraw), QUERY_UNIFORM);
    EXPECT_EQ(cutDraw, CUT_DRAW_TYPE_CUT);

    const FakePen pen(5, Rgb(0, 0, 1));
    Selection().SetPen(&pen);
    CQZ_PenRecord* common = nullptr;
    // A uniform answer covers the shape inside the group too: had only the first object received
    // the pen, the status would be mixed.
    EXPECT_EQ(Selection().GetCommonPen(common), QUERY_UNIFORM);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->GetUniqueId(), 5);

    LATTICE_SETTINGS lattice;
    EXPECT_TRUE(Selection().SetLattice(&lattice));
    EXPECT_NE(a->GetLatticeSettings(), nullptr);
    // Null takes the lattice off again; it does not mean "leave unchanged".
    EXPECT_TRUE(Selection().SetLattice(nullptr));
    EXPECT_EQ(a->GetLatticeSettings(), nullptr);
}

TEST_F(CommonValuesTest, OneGradientSpansTheWholeSelection) {
    CountingShape* left = Rect(0, 0, 1, 1);
    CountingShape* right = Rect(2, 0, 3, 1);
    AddLayers(left, right);
    Select({left, right});
    CQZ_MivoGradient gradient;
    gradient.AddStop(0.0f, Rgb(1, 0, 0), 1.0f);
    gradient.AddStop(1.0f, Rgb(0, 0, 1), 1.0f);
    // No bounds are passed here, so the selection fits the gradient to its own extent, x from 0 to
    // 3 across both squares.
    Selection().SetGradient(&gradient);

    CQZ_MivoGradient* leftGradient = nullptr;
    CQZ_MivoGradient* rightGradient = nullptr;
    ASSERT_EQ(left->GetGradient(leftGradient), QUERY_UNIFORM);
    ASSERT_EQ(right->GetGradient(rightGradient), QUERY_UNIFORM);
    ASSERT_NE(leftGradient, nullptr);
    ASSERT_NE(rightGradient, nullptr);
    EXPECT_NE(leftGradient, rightGradient) << "each object keeps its own copy";
    EXPECT_TRUE(leftGradient->Equals(*rightGradient)) << "fitted to the same bounds";
    CQZ_MivoGradient* common = nullptr;
    EXPECT_EQ(Selection().GetCommonGradient(common), QUERY_UNIFORM);

    // Fitted to one object's bounds alone, the geometry differs.
    CQZ_MivoGradient alone;
    alone.CopyFrom(gradient);
    // Fits the right square's gradient to the left square's box on purpose. The colour stops are
    // copied unchanged, so only the geometry can make the two unequal.
    const BOX_2D leftBounds = left->GetBounds();
    right->SetGradient(&alone, &leftBounds);
    // Fetched again, because the earlier pointer may refer to a record that SetGradient has
    // replaced.
    ASSERT_EQ(right->GetGradient(rightGradient), QUERY_UNIFORM);
    EXPECT_FALSE(leftGradient->Equals(*rightGradient));
    EXPECT_EQ(Selection().GetCommonGradient(common), QUERY_MIXED);
}

}  // namespace
