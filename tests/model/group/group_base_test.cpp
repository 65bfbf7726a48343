/*
 * Checks that a group answers for its children: a query merges what they report into one value and
 * a code of uniform, mixed or empty, and a setter goes down to them and returns whether all
 * accepted. The tests fill a group with leaves and nested groups through AddLeaf, make the leaves
 * alike or different, and compare code and value. Groups delete their children, so the leaves are
 * made with new and the tests don't free them.
 */
#include "model/group/group_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/style_types.h"
#include "model/render/gradient.h"
#include "tests/model/object/appearance_fakes.h"

namespace {

using appearance_fakes::FakePen;
using appearance_fakes::Rgb;

// A leaf that counts the queries it answers and can be made to answer mixed.
class CountingLeaf : public CQZ_MivoObject {
public:
    int GetFillType(int& result) override {
        ++asked;
        // The base call writes the real fill type, and only the returned code is replaced. A test
        // can thus pair a true value with whatever code it wants the group to meet.
        CQZ_MivoObject::GetFillType(result);
        return answer;
    }
    int asked = 0;
    int answer = QUERY_UNIFORM;
};

// Records, when deleted, whether it was still linked to a parent.
class WatchedLeaf : public CQZ_MivoObject {
public:
    explicit WatchedLeaf(std::string* log) : log_(log) {}
    // A derived destructor's body runs before the base part is destroyed, so parent can still be
    // read here.
    ~WatchedLeaf() override { *log_ += parent == nullptr ? "unlinked;" : "linked;"; }

private:
    // Borrowed: the string has to outlive the leaf, which writes to it while being deleted.
    std::string* log_;
};

// Makes the child, hands it to the group and returns a pointer for the test to work with. The
// group owns the child from then on. Child can also be a container, which is how nested groups are
// made.
template <typename Child = CQZ_MivoObject>
Child* AddLeaf(CQZ_MivoObject& group) {
    auto* child = new Child;
    group.AddChild(child);
    return child;
}

// A merged query on the group: its answer and what it wrote, as a number
// (a colour as its colour value, a record as its kind or id, -1 for none).
struct Answer {
    // One of the QUERY_ codes. The value is a double whatever the query yields, so one table can
    // hold colours, flags, sizes and ids.
    int code;
    double value;
};

// The parameter converts integers to double on the way in. Writing Answer{code, v} with an int
// variable would be a narrowing conversion and would not compile.
Answer MakeAnswer(int code, double value) {
    return Answer{code, value};
}

// The query as a case's question: the answer and the value it wrote.
template <typename Value>
std::function<Answer(CQZ_MivoObject&)> Ask(int (CQZ_MivoObject::*query)(Value&)) {
    // Only the member pointer is captured, by value, so the function may outlive this call. For a
    // virtual query the call through the pointer still picks the override of the object it is
    // given, so a group runs its own.
    return [query](CQZ_MivoObject& object) {
        Value value{};
        const int code = (object.*query)(value);
        return MakeAnswer(code, static_cast<double>(value));
    };
}

TEST(GroupBase, MergedQueriesAnswerUniformThenMixedAtTheFirstDifference) {
    const FakePen pen(4, Rgb(0, 0, 1));
    // Same colour as the first pen but another id, so only the id can make the GetPen row mixed.
    const FakePen otherPen(5, Rgb(0, 0, 1));
    CQZ_MivoGradient ramp;
    CQZ_MivoGradient radial;
    radial.type = GRADIENT_RADIAL;
    // One row for each query. An empty setUp means that the leaves' defaults are what is expected,
    // such as a miter of 10. The vary step must leave a leaf different from what setUp gave it.
    // firstValue belongs to the first child and is expected before and after vary, so it must not
    // be the varied value.
    struct Case {
        const char* query;
        std::function<void(CQZ_MivoObject&)> setUp;  // on every child
        std::function<void(CQZ_MivoObject&)> vary;   // on the last child only
        std::function<Answer(CQZ_MivoObject&)> ask;
        double firstValue;
    } cases[] = {
        {"GetFillColor", [](CQZ_MivoObject& o) { o.SetFillColor(Rgb(1, 0, 0)); },
         [](CQZ_MivoObject& o) { o.SetFillColor(Rgb(1, 0, 0.5)); },
         [](CQZ_MivoObject& g) {
             // The colour value keeps red in the lowest byte: pure red gives 255, and pure blue
             // 255 * 65536 = 16711680, as in the pen row below.
             CQZ_Color c{};
             const int code = g.GetFillColor(c);
             return MakeAnswer(code, c.ToColorRef());
         },
         255},
        {"GetFillType", [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_NONE); },
         [](CQZ_MivoObject& o) { o.SetFillType(FILL_TYPE_GRADIENT); },
         [](CQZ_MivoObject& g) {
             // Starts at -1 so that a query which writes nothing cannot pass for the expected 0.
             int v = -1;
             const int code = g.GetFillType(v);
             return MakeAnswer(code, v);
         },
         0},
        {"GetStrokeColor (pens)",
         [&](CQZ_MivoObject& o) {
             // With a pen as stroke type the colour comes from the pen, so the row expects the
             // pen's blue although no stroke colour was set on these leaves.
             o.SetStrokeType(STROKE_TYPE_PEN);
             o.SetPen(&pen);
         },
         [](CQZ_MivoObject& o) {
             o.SetStrokeType(STROKE_TYPE_COLOR);
             o.SetStrokeColor(Rgb(1, 0, 0));
         },
         [](CQZ_MivoObject& g) {
             CQZ_Color c{};
             const int code = g.GetStrokeColor(c);
             return MakeAnswer(code, c.ToColorRef());
         },
         16711680},
        {"GetStrokeType", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.SetStrokeType(STROKE_TYPE_NONE); },
         [](CQZ_MivoObject& g) {
             int v = -1;
             const int code = g.GetStrokeType(v);
             return MakeAnswer(code, v);
         },
         1},
        {"GetStrokeWidth", [](CQZ_MivoObject& o) { o.SetStrokeWidth(2.0); },
         [](CQZ_MivoObject& o) { o.SetStrokeWidth(2.5); },
         [](CQZ_MivoObject& g) {
             double v = -1;
             const int code = g.GetStrokeWidth(v);
             return MakeAnswer(code, v);
         },
         2.0},
        {"GetFillAlpha", [](CQZ_MivoObject& o) { o.SetFillAlpha(0.5); },
         [](CQZ_MivoObject& o) { o.SetFillAlpha(0.25); },
         [](CQZ_MivoObject& g) {
             double v = -1;
             const int code = g.GetFillAlpha(v);
             return MakeAnswer(code, v);
         },
         0.5},
        {"GetStrokeAlpha", [](CQZ_MivoObject&) {}, [](CQZ_MivoObject& o) { o.SetStrokeAlpha(0.0); },
         [](CQZ_MivoObject& g) {
             double v = -1;
             const int code = g.GetStrokeAlpha(v);
             return MakeAnswer(code, v);
         },
         1.0},
        {"GetStrokeCap", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.SetStrokeCap(STROKE_CAP_SQUARE); },
         [](CQZ_MivoObject& g) {
             int v = -1;
             const int code = g.GetStrokeCap(v);
             return MakeAnswer(code, v);
         },
         0},
        {"GetStrokeJoin", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.SetStrokeJoin(STROKE_JOIN_ROUND); },
         [](CQZ_MivoObject& g) {
             int v = -1;
             const int code = g.GetStrokeJoin(v);
             return MakeAnswer(code, v);
         },
         0},
        {"GetStrokeMiter", [](CQZ_MivoObject&) {}, [](CQZ_MivoObject& o) { o.SetStrokeMiter(4.0); },
         [](CQZ_MivoObject& g) {
             double v = -1;
             const int code = g.GetStrokeMiter(v);
             return MakeAnswer(code, v);
         },
         10.0},
        {"GetCutDrawType", [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_SCORE); },
         [](CQZ_MivoObject& o) { o.SetCutDrawType(CUT_DRAW_TYPE_CREASING); },
         [](CQZ_MivoObject& g) {
             int v = -1;
             const int code = g.GetCutDrawType(v);
             return MakeAnswer(code, v);
         },
         2},
        {"GetGradient", [&](CQZ_MivoObject& o) { o.SetGradient(&ramp, nullptr); },
         [&](CQZ_MivoObject& o) { o.SetGradient(&radial, nullptr); },
         [](CQZ_MivoObject& g) {
             CQZ_MivoGradient* v = nullptr;
             const int code = g.GetGradient(v);
             // A missing record becomes -1, so it can't be mistaken for the linear type 0 or for a
             // pen's id.
             return MakeAnswer(code, v == nullptr ? -1.0 : v->type);
         },
         0},
        {"GetPen", [&](CQZ_MivoObject& o) { o.SetPen(&pen); },
         [&](CQZ_MivoObject& o) { o.SetPen(&otherPen); },
         [](CQZ_MivoObject& g) {
             CQZ_PenRecord* v = nullptr;
             const int code = g.GetPen(v);
             return MakeAnswer(code, v == nullptr ? -1.0 : v->GetUniqueId());
         },
         4},
        {"style", [](CQZ_MivoObject& o) { o.style = STYLE_BLACKOUT; },
         [](CQZ_MivoObject& o) { o.style = STYLE_NORMAL; }, Ask(&CQZ_MivoObject::GetStyle), 2},
        {"shadow size", [](CQZ_MivoObject& o) { o.shadowSize = 0.1; },
         [](CQZ_MivoObject& o) { o.shadowSize = 0.2; }, Ask(&CQZ_MivoObject::GetShadowSize), 0.1},
        {"style amount", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.EditRare().styleAmount = 3; },
         Ask(&CQZ_MivoObject::GetStyleAmount), 1.0},
        {"shadow type", [](CQZ_MivoObject&) {}, [](CQZ_MivoObject& o) { o.shadowType = 2; },
         Ask(&CQZ_MivoObject::GetShadowType), 1},
        {"fill rule", [](CQZ_MivoObject& o) { o.fillRule = 1; },
         [](CQZ_MivoObject& o) { o.fillRule = 0; }, Ask(&CQZ_MivoObject::GetFillRule), 1},
        {"blend mode", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.EditRare().blendMode = 4; }, Ask(&CQZ_MivoObject::GetBlendMode),
         0},
        {"weld", [](CQZ_MivoObject& o) { o.weld = true; },
         [](CQZ_MivoObject& o) { o.weld = false; }, Ask(&CQZ_MivoObject::GetWeld), 1},
        {"tool number", [](CQZ_MivoObject& o) { o.toolIndex = 2; },
         [](CQZ_MivoObject& o) { o.toolIndex = 1; }, Ask(&CQZ_MivoObject::GetToolIndex), 2},
        {"option A", [](CQZ_MivoObject& o) { o.optionA = true; },
         [](CQZ_MivoObject& o) { o.optionA = false; }, Ask(&CQZ_MivoObject::GetOptionA), 1},
        {"option B", [](CQZ_MivoObject&) {}, [](CQZ_MivoObject& o) { o.optionB = true; },
         Ask(&CQZ_MivoObject::GetOptionB), 0},
        {"width mode", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.EditRare().widthMode = 1; }, Ask(&CQZ_MivoObject::GetWidthMode),
         0},
        {"preset width", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.EditRare().presetWidth = 4; },
         Ask(&CQZ_MivoObject::GetPresetWidth), 3.0},
        {"height mode", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.EditRare().heightMode = 1; },
         Ask(&CQZ_MivoObject::GetHeightMode), 0},
        {"preset height", [](CQZ_MivoObject&) {},
         [](CQZ_MivoObject& o) { o.EditRare().presetHeight = 4; },
         Ask(&CQZ_MivoObject::GetPresetHeight), 3.0},
    };
    // Each row gets a new group, so nothing set for one query leaks into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // A mixed selection: a leaf, a nested group of two leaves, a leaf.
        CQZ_MivoObjectGroup group;
        CQZ_MivoObject* first = AddLeaf(group);
        auto* nested = AddLeaf<CQZ_MivoObjectGroup>(group);
        AddLeaf(*nested);
        AddLeaf(*nested);
        CQZ_MivoObject* last = AddLeaf(group);
        // Only the leaves are prepared, not the nested group, so the nested group has to get its
        // answer from its own children.
        for (CQZ_MivoObject* leaf : {first, nested->children[0], nested->children[1], last}) {
            c.setUp(*leaf);
        }
        Answer answer = c.ask(group);
        EXPECT_EQ(answer.code, QUERY_UNIFORM);
        EXPECT_EQ(answer.value, c.firstValue);

        c.vary(*last);
        answer = c.ask(group);
        EXPECT_EQ(answer.code, QUERY_MIXED);
        // A mixed answer still hands out the first child's value.
        EXPECT_EQ(answer.value, c.firstValue);

        c.vary(*nested->children[1]);  // mixed inside the nested group
        EXPECT_EQ(c.ask(*nested).code, QUERY_MIXED);
        EXPECT_EQ(c.ask(group).code, QUERY_MIXED);
    }
}

TEST(GroupBase, EmptyGroupAnswersEmptyAndKeepsItsOwnCopies) {
    CQZ_MivoObjectGroup group;
    EXPECT_TRUE(group.HasChildObjects());
    // An unlikely start value shows whether the query writes. The queries differ here: fill type
    // leaves the argument alone, alpha hands out the group's own copy, and gradient and pen set
    // the pointer to null.
    int type = -7;
    EXPECT_EQ(group.GetFillType(type), QUERY_EMPTY);
    EXPECT_EQ(type, -7);  // not written
    CQZ_Color colour{};
    EXPECT_EQ(group.GetStrokeColor(colour), QUERY_EMPTY);
    double alpha = -1;
    EXPECT_EQ(group.GetFillAlpha(alpha), QUERY_EMPTY);
    EXPECT_EQ(alpha, 1.0);
    CQZ_MivoGradient ramp;
    // Points at a real gradient beforehand, so a null afterwards must have been written by the
    // query. The pen below is prepared in the same way.
    CQZ_MivoGradient* gradient = &ramp;
    EXPECT_EQ(group.GetGradient(gradient), QUERY_EMPTY);
    EXPECT_EQ(gradient, nullptr);
    FakePen stale(1, Rgb(0, 0, 0));
    CQZ_PenRecord* pen = &stale;
    EXPECT_EQ(group.GetPen(pen), QUERY_EMPTY);
    EXPECT_EQ(pen, nullptr);

    // A leaf refuses a width of 0 and an alpha of -1, but here there is no child to refuse.
    EXPECT_TRUE(group.SetStrokeWidth(0.0));  // Pass-all: true without children
    EXPECT_TRUE(group.SetStrokeMiter(-1.0));
    EXPECT_TRUE(group.SetStrokeAlpha(-1.0));
    EXPECT_TRUE(group.SetGradient(nullptr, nullptr));
    // The group keeps this value itself. The query then hands out 0.3, though its code still says
    // empty.
    EXPECT_TRUE(group.SetFillAlpha(0.3));
    EXPECT_EQ(group.GetFillAlpha(alpha), QUERY_EMPTY);
    EXPECT_EQ(alpha, 0.3);
}

TEST(GroupBase, FirstMixedChildEndsTheQueryWithItsValue) {
    CQZ_MivoObjectGroup group;
    auto* first = AddLeaf<CountingLeaf>(group);
    auto* second = AddLeaf<CountingLeaf>(group);
    first->SetFillType(FILL_TYPE_GRADIENT);
    // The first child alone settles the result, so the second must not be asked at all. Its
    // counter staying at 0 is the proof.
    first->answer = QUERY_MIXED;
    int type = -1;
    EXPECT_EQ(group.GetFillType(type), QUERY_MIXED);
    EXPECT_EQ(type, FILL_TYPE_GRADIENT);
    EXPECT_EQ(second->asked, 0);

    // A child answering "nothing to report" counts like a uniform one.
    first->answer = QUERY_EMPTY;
    // Matches the type that the second leaf has by default, so the values agree and the first
    // child's code is all that is being tried.
    first->SetFillType(FILL_TYPE_COLOR);
    EXPECT_EQ(group.GetFillType(type), QUERY_UNIFORM);
    // The counter runs on over both queries. It was 0 after the first, so this 1 is from the
    // second.
    EXPECT_EQ(second->asked, 1);
}

TEST(GroupBase, EmptyContainersAmongTheChildrenAreNotAsked) {
    CQZ_MivoObjectGroup group;
    // One empty container comes before the leaf and another kind after it, so skipping is tried
    // both when the first value is taken and when later ones are compared.
    AddLeaf<CQZ_MivoObjectGroup>(group);
    CQZ_MivoObject* leaf = AddLeaf(group);
    AddLeaf<CQZ_MivoObjectGroupFolder>(group);
    leaf->SetFillColor(Rgb(0, 1, 0));
    CQZ_Color colour{};
    EXPECT_EQ(group.GetFillColor(colour), QUERY_UNIFORM);
    EXPECT_EQ(colour.green, 1.0);

    // With nothing but empty containers inside, the group answers as an empty one does and hands
    // out its own alpha.
    CQZ_MivoObjectGroup onlyEmpty;
    AddLeaf<CQZ_MivoObjectGroup>(onlyEmpty);
    onlyEmpty.SetFillAlpha(0.75);
    double alpha = 0;
    EXPECT_EQ(onlyEmpty.GetFillAlpha(alpha), QUERY_EMPTY);
    EXPECT_EQ(alpha, 0.75);
}

// Two colours agree when they have the same model and the same components for that model. RGB goes
// by the first three numbers and CMYK by the next four; for grey neither set counts. The first row
// differs in the model alone and is already mixed, and the last one differs only in the eighth
// number.
TEST(GroupBase, ColoursAndNumbersAgreeOnlyWhenHeldAlike) {
    struct Case {
        const char* what;
        CQZ_Color a, b;
        int expected;
    } cases[] = {
        {"equal RGB, models 0 and 1",
         {0.5, 0.5, 0.5, 0, 0, 0, 0.5, 1, COLOR_MODEL_CMYK},
         {0.5, 0.5, 0.5, 0, 0, 0, 0.5, 1, COLOR_MODEL_RGB},
         QUERY_MIXED},
        {"RGB master, other CMYK",
         {1, 0, 0, 0, 1, 1, 0, 1, COLOR_MODEL_RGB},
         {1, 0, 0, 0, 0, 0, 0, 1, COLOR_MODEL_RGB},
         QUERY_UNIFORM},
        {"CMYK master, other RGB",
         {1, 0, 0, 0, 1, 1, 0, 1, COLOR_MODEL_CMYK},
         {0, 0, 0, 0, 1, 1, 0, 1, COLOR_MODEL_CMYK},
         QUERY_UNIFORM},
        {"grey model: no component",
         {1, 1, 1, 0, 0, 0, 0, 1, COLOR_MODEL_GREY},
         {0, 0, 0, 0, 0, 0, 0, 1, COLOR_MODEL_GREY},
         QUERY_UNIFORM},
        {"eighth component",
         {1, 0, 0, 0, 0, 0, 0, 1, COLOR_MODEL_RGB},
         {1, 0, 0, 0, 0, 0, 0, 0.5, COLOR_MODEL_RGB},
         QUERY_MIXED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectGroup group;
        AddLeaf(group)->StoreFillColor(c.a);
        AddLeaf(group)->StoreFillColor(c.b);
        CQZ_Color colour{};
        EXPECT_EQ(group.GetFillColor(colour), c.expected);
        // The colour handed out is the first child's, model included.
        EXPECT_EQ(colour.model, c.a.model);
    }

    CQZ_MivoObjectGroup group;
    // NaN is not equal even to itself, so two leaves holding the same NaN count as different. It
    // is written to the field directly rather than through the setter.
    AddLeaf(group)->strokeWidth = std::nan("");
    AddLeaf(group)->strokeWidth = std::nan("");
    double width = 0;
    EXPECT_EQ(group.GetStrokeWidth(width), QUERY_MIXED);
}

TEST(GroupBase, RecordQueriesHandOutALaterRecordWhenTheFirstChildHasNone) {
    CQZ_MivoGradient ramp;
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* first = AddLeaf(group);
    CQZ_MivoObject* second = AddLeaf(group);
    // Not null at the start, so that the null expected below has to come from the query.
    CQZ_MivoGradient* gradient = &ramp;
    EXPECT_EQ(group.GetGradient(gradient), QUERY_UNIFORM);  // neither has one
    EXPECT_EQ(gradient, nullptr);

    second->SetGradient(&ramp, nullptr);
    EXPECT_EQ(group.GetGradient(gradient), QUERY_MIXED);
    // Each leaf holds its own copy of the gradient, so the pointer tells which child it came from.
    // The code is mixed because only one child has a gradient, yet the caller still gets one to
    // show.
    EXPECT_EQ(gradient, second->Rare().gradient.get());

    first->SetGradient(&ramp, nullptr);
    // The two copies are separate objects and still agree, so gradients are compared by what they
    // hold and not by address.
    EXPECT_EQ(group.GetGradient(gradient), QUERY_UNIFORM);
    EXPECT_EQ(gradient, first->Rare().gradient.get());
    // Setting null removes the gradient. This is the earlier case turned round: now the first
    // child has one and the later child has none.
    second->SetGradient(nullptr, nullptr);
    EXPECT_EQ(group.GetGradient(gradient), QUERY_MIXED);
    EXPECT_EQ(gradient, first->Rare().gradient.get());

    // Pens agree by their unique id, whatever their colour.
    const FakePen pen(1, Rgb(1, 0, 0));
    const FakePen sameId(1, Rgb(0, 1, 0));
    first->SetPen(&pen);
    second->SetPen(&sameId);
    CQZ_PenRecord* found = nullptr;
    EXPECT_EQ(group.GetPen(found), QUERY_UNIFORM);
    // With equal ids the first child's pen is handed out, although the second has another colour.
    EXPECT_EQ(found, first->Rare().pen.get());
}

// Works on a direct leaf and on one inside a nested group, so each setter has to pass through two
// levels. The steps build on one another: the stroke type left by the swap still holds when the
// pen and stroke colour are set near the end.
TEST(GroupBase, SettersReachEveryChildAndAnswerForAll) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* leaf = AddLeaf(group);
    auto* nested = AddLeaf<CQZ_MivoObjectGroup>(group);
    CQZ_MivoObject* inner = AddLeaf(*nested);

    // A refused width changes nothing: both leaves keep their 1.0. A refused alpha, further down,
    // is stored as 0 although the answer is false.
    EXPECT_FALSE(group.SetStrokeWidth(0.0));  // every child refuses
    EXPECT_EQ(leaf->strokeWidth, 1.0);
    EXPECT_EQ(inner->strokeWidth, 1.0);
    EXPECT_TRUE(group.SetStrokeWidth(2.0));
    EXPECT_EQ(inner->strokeWidth, 2.0);

    EXPECT_FALSE(group.SetFillAlpha(-1.0));  // stored as 0 by each child
    EXPECT_EQ(group.fillAlpha, -1.0);        // the group's own copy as given
    EXPECT_EQ(leaf->fillAlpha, 0.0);
    EXPECT_EQ(inner->fillAlpha, 0.0);

    // Reset so that the count covers the next call alone. The direct leaf marks itself and the
    // group; the inner leaf marks itself, the nested group and the group again.
    SetChangeCounter(0);
    group.SetFillColor(Rgb(0, 0, 1));
    // Two leaves, each marking itself and its ancestors: 2 + 3.
    EXPECT_EQ(GetChangeCounter(), 5u);
    EXPECT_EQ(inner->FillColor().blue, 1.0);

    CQZ_MivoGradient ramp;
    // The gradient's end point is taken from this box, so its x is 20 in the leaf, however large
    // the leaf itself is.
    const BOX_2D box{0, 0, 20, 10};
    EXPECT_TRUE(group.SetGradient(&ramp, &box));
    ASSERT_NE(inner->Rare().gradient, nullptr);
    // The leaves must not share one gradient, or editing it in one would change the other.
    EXPECT_NE(inner->Rare().gradient.get(), leaf->Rare().gradient.get());
    EXPECT_EQ(inner->Rare().gradient->geometry.base.end.x, 20.0);
    // The end point is given in inches and stored in 1/96 inch, so 1 becomes 96.
    group.UpdateGradient(0, 0, 1, 0);
    EXPECT_EQ(inner->Rare().gradient->geometry.base.end.x, 96.0);

    group.SetFillType(FILL_TYPE_COLOR);
    group.SetStrokeType(STROKE_TYPE_NONE);
    // The two types must differ beforehand, or the swap would not show. Fill turns from colour to
    // none and stroke from none to colour, in the nested leaf as well.
    group.SwapFillAndStroke();
    int type = -1;
    EXPECT_EQ(group.GetFillType(type), QUERY_UNIFORM);
    EXPECT_EQ(type, FILL_TYPE_NONE);
    EXPECT_EQ(group.GetStrokeType(type), QUERY_UNIFORM);
    EXPECT_EQ(type, STROKE_TYPE_COLOR);

    group.SetCutDrawType(CUT_DRAW_TYPE_DRAW);
    group.SetStrokeCap(STROKE_CAP_ROUND);
    group.SetStrokeJoin(STROKE_JOIN_ROUND);
    EXPECT_TRUE(group.SetStrokeMiter(3.0));
    EXPECT_TRUE(group.SetStrokeAlpha(0.5));
    const FakePen pen(2, Rgb(1, 0, 1));
    group.SetPen(&pen);
    // Comes after SetPen to show that a stroke colour does not drop the pen. The loop finds both:
    // the pen is still there, and green is 1 while the pen's own colour has 0.
    group.SetStrokeColor(Rgb(0, 1, 1));
    for (CQZ_MivoObject* o : {leaf, inner}) {
        EXPECT_EQ(o->cutDrawType, CUT_DRAW_TYPE_DRAW);
        EXPECT_EQ(o->strokeCap, STROKE_CAP_ROUND);
        EXPECT_EQ(o->strokeJoin, STROKE_JOIN_ROUND);
        EXPECT_EQ(o->strokeMiter, 3.0);
        EXPECT_EQ(o->strokeAlpha, 0.5);
        ASSERT_NE(o->Rare().pen, nullptr);
        EXPECT_EQ(o->StrokeColor().green, 1.0);
    }
}

TEST(GroupBase, DestroyingAGroupUnlinksEachChildBeforeDeletingIt) {
    std::string log;
    // On the heap, so that it can be deleted before the log is read.
    auto* group = new CQZ_MivoObjectGroup;
    AddLeaf(*group);
    group->AddChild(new WatchedLeaf(&log));
    group->AddChild(new WatchedLeaf(&log));
    delete group;
    // Two entries mean that each watched leaf was deleted exactly once, with its parent link
    // already cleared. A link left in place would have been logged as "linked;".
    EXPECT_EQ(log, "unlinked;unlinked;");
}

}  // namespace
