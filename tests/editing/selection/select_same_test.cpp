// Select same: on one page of groups, folders, hidden and locked objects,
// each command selects the objects sharing the reference appearance; a group
// that agrees as a whole is selected whole where the command allows it.
#include <memory>
#include <string>

#include "model/group/group_folder.h"
#include "model/object/appearance_types.h"
#include "model/render/gradient.h"
#include "selection_test_support.h"
#include "tests/model/object/appearance_fakes.h"

namespace {

using namespace selection_test;
using appearance_fakes::FakePen;
using appearance_fakes::Rgb;

const CQZ_Color kRed = Rgb(1, 0, 0);
const CQZ_Color kBlue = Rgb(0, 0, 1);

CountingShape* Colour(const CQZ_Color& fill, const CQZ_Color& stroke) {
    CountingShape* shape = Rect(0, 0, 1, 1);
    shape->fillType = FILL_TYPE_COLOR;
    shape->StoreFillColor(fill);
    shape->strokeType = STROKE_TYPE_COLOR;
    shape->StoreStrokeColor(stroke);
    return shape;
}

CountingShape* NoFill() {
    CountingShape* shape = Rect(0, 0, 1, 1);
    shape->fillType = FILL_TYPE_NONE;
    shape->strokeType = STROKE_TYPE_NONE;
    return shape;
}

CountingShape* WithGradient(const CQZ_MivoGradient& gradient) {
    CountingShape* shape = Rect(0, 0, 1, 1);
    shape->SetGradient(&gradient, nullptr);
    shape->fillType = FILL_TYPE_GRADIENT;
    return shape;
}

CountingShape* WithPen(int id) {
    CountingShape* shape = Rect(0, 0, 1, 1);
    const FakePen pen(id, kBlue);
    shape->SetPen(&pen);
    shape->strokeType = STROKE_TYPE_PEN;
    return shape;
}

// The page:
//   redGroup      group of two red shapes (red stroke)
//   mixedGroup    group of a red and a blue shape
//   folder        folder of a red shape and an unfilled, unstroked one
//   hiddenRed, lockedRed
//   blue          blue fill, red stroke
//   gradients     group of two shapes with equal gradients
//   pens          group of two shapes with pen 3
class SelectSameTest : public SelectionTest {
public:
    void SetUp() override {
        SelectionTest::SetUp();
        gradient.AddStop(0.0f, kRed, 1.0f);
        gradient.AddStop(1.0f, kBlue, 1.0f);
        redA = Colour(kRed, kRed);
        redB = Colour(kRed, kRed);
        redGroup = Contain({redA, redB});
        mixedRed = Colour(kRed, kBlue);
        mixedBlue = Colour(kBlue, kBlue);
        mixedGroup = Contain({mixedRed, mixedBlue});
        folderRed = Colour(kRed, kBlue);
        folderNone = NoFill();
        folder = Contain<CQZ_MivoObjectGroupFolder>({folderRed, folderNone});
        hiddenRed = Colour(kRed, kRed);
        lockedRed = Colour(kRed, kRed);
        blue = Colour(kBlue, kRed);
        gradientA = WithGradient(gradient);
        gradientB = WithGradient(gradient);
        gradients = Contain({gradientA, gradientB});
        penA = WithPen(3);
        penB = WithPen(3);
        pens = Contain({penA, penB});
        AddLayers(redGroup, mixedGroup, folder, hiddenRed, lockedRed, blue, gradients, pens);
        hiddenRed->SetVisible(false);
        lockedRed->SetLocked(true);
    }

    CQZ_MivoGradient gradient;
    CQZ_MivoObject *redGroup, *mixedGroup, *folder, *gradients, *pens;
    CountingShape *redA, *redB, *mixedRed, *mixedBlue, *folderRed, *folderNone, *hiddenRed,
        *lockedRed, *blue, *gradientA, *gradientB, *penA, *penB;
};

TEST_F(SelectSameTest, PageCommandsSelectTheMatchingObjects) {
    CQZ_MivoGradient otherGradient;
    otherGradient.AddStop(0.0f, kBlue, 1.0f);
    const FakePen pen3(3, kRed);  // another copy, the same pen
    const FakePen pen4(4, kBlue);
    struct Case {
        std::string name;
        std::function<void(SELECTION_SET&, PAGE_DATA*)> command;
        Objects expected;
    };
    const std::vector<Case> cases = {
        {"fill colour: an agreeing group whole, the parts of the others",
         [](SELECTION_SET& s, PAGE_DATA* p) { s.SelectSameFillColor(kRed, p); },
         {redGroup, mixedRed, folderRed}},
        {"no fill", [](SELECTION_SET& s, PAGE_DATA* p) { s.SelectSameNoFill(p); }, {folderNone}},
        {"gradient: the group is never taken whole",
         [&](SELECTION_SET& s, PAGE_DATA* p) { s.SelectSameGradient(&gradient, p); },
         {gradientA, gradientB}},
        {"another gradient",
         [&](SELECTION_SET& s, PAGE_DATA* p) { s.SelectSameGradient(&otherGradient, p); },
         {}},
        {"pen: the same pen by id",
         [&](SELECTION_SET& s, PAGE_DATA* p) { s.SelectSamePen(&pen3, p); },
         {penA, penB}},
        {"another pen", [&](SELECTION_SET& s, PAGE_DATA* p) { s.SelectSamePen(&pen4, p); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select({blue});  // the commands start from an empty selection
        c.command(Selection(), page.get());
        EXPECT_EQ(Selection().objects, c.expected);
        ExpectInvariants(Selection(), Root());
    }
}

TEST_F(SelectSameTest, StrokeCommandsWalkOneLayerAtATime) {
    // As the mat view does: clear, then each layer of the page in order.
    Selection().Clear();
    for (CQZ_MivoObject* layer : Root()->children) Selection().SelectSameStrokeColor(kRed, layer);
    EXPECT_EQ(Selection().objects, (Objects{redGroup, blue}));

    Selection().Clear();
    for (CQZ_MivoObject* layer : Root()->children) Selection().SelectSameNoStroke(layer);
    EXPECT_EQ(Selection().objects, (Objects{folderNone}));
    ExpectInvariants(Selection(), Root());
}

}  // namespace
