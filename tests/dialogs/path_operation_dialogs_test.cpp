// The Path menu's Simplify and Path Offset dialogs run from the main window
// on the headless display: what each leaves on the page, and that OK is one
// undo step that undoes to the original while Cancel records nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/object/appearance_types.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/text/group_text.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/text/glyph_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "tests/workspace/window/outline_measure.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/document_undo.h"
#include "dialogs/install/dialog_factory.h"
#include "dialogs/paths/path_offset_dialog.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;
using testing_support::TempDir;

namespace {

using Command = void (CQZ_MivoWorkspaceUI::*)();

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
using outline_measure::ExpectOutline;
using outline_measure::Measure;
using outline_measure::OUTLINE_MEASURE;
using outline_measure::PathArea;

class PathOperationsTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        InstallWorkspaceDialogs();
    }
    void TearDown() override {
        InstallWorkspaceDialogFactory(nullptr);
        PageCommandsTest::TearDown();
    }
    CHILD_LIST& Top() { return Page().root->children; }
    std::vector<std::string> Describe() { return undo_test::Describe(*document_); }

    // A text of the characters in DejaVu Sans (named `name`, or as a new
    // text is without one), not yet on the page; null (with a failure) when
    // a glyph cannot be made.
    CQZ_MivoObjectGroupText* MakeText(const char16_t* name, const std::u16string& characters) {
        auto font = glyph_tests::FontFile(testing_support::kDejaVuSans);
        auto text = std::make_unique<CQZ_MivoObjectGroupText>();
        if (name != nullptr) text->name = CQZ_String(name);
        for (char16_t code : characters) {
            std::unique_ptr<CQZ_MivoObjectGlyph> glyph = glyph_tests::LoadGlyph(*font, code);
            if (glyph == nullptr || !text->InsertTypedGlyph(glyph.release(), nullptr, 0)) {
                ADD_FAILURE() << "no glyph for " << static_cast<int>(code);
                return nullptr;
            }
        }
        return text.release();
    }

    // Adds the objects to the page in paint order (the first lowest),
    // outside the history, and selects them.
    std::vector<CQZ_MivoObject*> Add(const std::vector<CQZ_MivoObject*>& objects) {
        for (CQZ_MivoObject* object : objects) {
            EXPECT_TRUE(Page().AddObject(object, ADD_OBJECT_NONE, nullptr));
        }
        Page().ClearSelection();
        for (CQZ_MivoObject* object : objects) Selection().Add(object, false, false);
        return objects;
    }

    // Runs the command and checks it made one step named `name` that undoes
    // to the page as it was.
    void RunAndUndo(Command command, const char16_t* name,
                    const std::function<void()>& checkResult) {
        const std::vector<std::string> before = Describe();
        const int actions = Actions();
        (window_.get()->*command)();
        ASSERT_EQ(Actions(), actions + 1);
        EXPECT_EQ(LastActionName(), name);
        checkResult();
        ASSERT_TRUE(window_->OnEditUndo());
        EXPECT_EQ(Describe(), before);
    }
};


// The distance from the point to the nearest segment of the polyline.
double DistanceToPolyline(const POINT_2D& p, const std::vector<POINT_2D>& line) {
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const POINT_2D a = line[i], b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

// A closed polygon of `count` corners on a circle (centre and radius in
// inches).
CQZ_MivoObjectShape* Polygon(double cx, double cy, double radius, int count) {
    auto* shape = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * i / count;
        const double x = (cx + radius * std::cos(angle)) * kUnits;
        const double y = (cy + radius * std::sin(angle)) * kUnits;
        if (i == 0) {
            path->MoveTo(x, y);
        } else {
            path->LineTo(x, y);
        }
    }
    path->Close();
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Answers the one dialog the command shows: fills its edit boxes, sets its
// check boxes and presses the button.
struct DIALOG_ANSWER {
    std::vector<std::pair<int, std::u16string>> texts;
    std::vector<std::pair<int, bool>> checks;
    int button = IDOK;
};

void AnswerDialogs(const DIALOG_ANSWER& answer, int& shown) {
    headless::SetModalHandler([answer, &shown](HWND dialog) {
        ++shown;
        for (const auto& [id, text] : answer.texts) SetDlgItemTextW(dialog, id, text.c_str());
        for (const auto& [id, on] : answer.checks) {
            CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
        }
        SendMessageW(GetDlgItem(dialog, answer.button), BM_CLICK, 0, 0);
    });
}

TEST_F(PathOperationsTest, SimplifyLowersTheNodeCountWithinTheTolerance) {
    CQZ_MivoObjectShape* polygon = Polygon(2, 2, 1, 180);
    Add({polygon});
    std::vector<POINT_2D> corners;
    for (PATH_NODE* node : polygon->outline.paths.front()->nodes)
        corners.push_back(node->Position());
    const int before = polygon->outline.CountAnchorPoints();
    int shown = 0;
    // Threshold 50: a tolerance of half an internal unit.
    AnswerDialogs({{{res::IDC_SIMPLIFY_THRESHOLD, u"50"}}, {}, IDOK}, shown);
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathSimplify, u"Simplify", [&] {
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(Top().size(), 1u);
        CQZ_MivoObject* simplified = Top().front();
        const int after = simplified->outline.CountAnchorPoints();
        EXPECT_LT(after, before / 4);
        std::vector<POINT_2D> curve;
        for (BEZIER_PATH* path : simplified->outline.paths)
            path->FlattenInto(curve, 0.05, 1.0, false);
        // Every corner of the polygon stays within the tolerance of the new
        // outline (the curve flattened in steps far below it).
        double worst = 0.0;
        for (const POINT_2D& corner : corners) {
            worst = std::max(worst, DistanceToPolyline(corner, curve));
        }
        EXPECT_LE(worst, 0.5 + 0.05);
    });
    EXPECT_EQ(CQZ_Preferences::Global().simplify_thresh, 50);
}

TEST_F(PathOperationsTest, SimplifyPreviewCountsTheNodesOkGives) {
    // Two outlines: the preview's count is the count the objects end with,
    // and OK is one undo step for both.
    Add({Polygon(1.5, 1.5, 1, 400), Polygon(4, 1.5, 0.5, 200)});
    const int input = 400 + 200;
    std::u16string inputShown, previewShown;
    headless::SetModalHandler([&](HWND dialog) {
        char16_t text[32] = {};
        GetDlgItemTextW(dialog, res::IDC_SIMPLIFY_INPUT_COUNT, text, 32);
        inputShown = text;
        SetDlgItemTextW(dialog, res::IDC_SIMPLIFY_THRESHOLD, u"10");
        SendMessageW(GetDlgItem(dialog, res::IDC_SIMPLIFY_PREVIEW), BM_CLICK, 0, 0);
        GetDlgItemTextW(dialog, res::IDC_SIMPLIFY_OUTPUT_COUNT, text, 32);
        previewShown = text;
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathSimplify, u"Simplify", [&] {
        EXPECT_EQ(inputShown, std::u16string(u"600"));
        ASSERT_EQ(Top().size(), 2u);
        int after = 0;
        for (CQZ_MivoObject* object : Top()) after += object->outline.CountAnchorPoints();
        EXPECT_LT(after, input / 10);
        const std::string digits = std::to_string(after);
        EXPECT_EQ(previewShown, std::u16string(digits.begin(), digits.end()));
    });
}

TEST_F(PathOperationsTest, SimplifyRefusesAThresholdAbove100AndCancelRecordsNothing) {
    Add({Polygon(2, 2, 1, 90)});
    const std::vector<std::string> before = Describe();
    const int actions = Actions();
    std::vector<std::u16string> captions;
    HWND simplify = nullptr;
    headless::SetModalHandler([&](HWND dialog) {
        char16_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        captions.push_back(caption);
        if (simplify == nullptr) {
            simplify = dialog;
            SetDlgItemTextW(dialog, res::IDC_SIMPLIFY_THRESHOLD, u"101");
            SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            return;
        }
        // The error box: OK, then the dialog, still open, is cancelled.
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        PostMessageW(simplify, WM_COMMAND, IDCANCEL, 0);
    });
    window_->OnPathSimplify();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], u"Simplify");
    EXPECT_EQ(captions[1], u"Invalid Input");
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Describe(), before);
}

TEST_F(PathOperationsTest, PathOffsetGrowsOrShrinksTheOutline) {
    struct CASE {
        const char* label;
        const char16_t* distance;  // inches
        bool inset;
        int type;  // 0 regular, 1 rounded, 2 bevel
        BOX_2D box;
        double area;  // square inches
    };
    const CASE cases[] = {
        // A mitred outset of a square is the bigger square.
        {"regular outset", u"0.25", false, 0, {0.75, 0.75, 3.25, 3.25}, 2.5 * 2.5},
        {"inset", u"0.25", true, 0, {1.25, 1.25, 2.75, 2.75}, 1.5 * 1.5},
        // Rounded corners: the square and four quarter circles around it.
        {"rounded outset",
         u"0.25",
         false,
         1,
         {0.75, 0.75, 3.25, 3.25},
         2 * 2 + 4 * 2 * 0.25 + M_PI * 0.25 * 0.25},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 3, 3)});
        int shown = 0;
        AnswerDialogs({{{res::IDC_OFFSET_DISTANCE, c.distance}, {res::IDC_OFFSET_MITER, u"4"}},
                       {{res::IDC_OFFSET_INSET, c.inset}},
                       IDOK},
                      shown);
        CQZ_Preferences::Global().path_offset_type = 2 - c.type;
        RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathOffset, u"Path offset", [&] {
            EXPECT_EQ(shown, 1);
            ASSERT_EQ(Top().size(), 1u);
            OUTLINE_MEASURE measure;
            Measure(Top().front(), measure);
            EXPECT_EQ(measure.paths, 1);
            // OK re-fits the outline with curves within 0.1 unit.
            ExpectOutline(measure, c.area, c.box, 2e-3, 2e-3);
        });
        EXPECT_NEAR(CQZ_Preferences::Global().path_offset_inch, 0.25, 1e-12);
        EXPECT_EQ(CQZ_Preferences::Global().path_offset_inset, c.inset);
    }
    // Cancel: the page and the history stay as they were.
    const std::vector<std::string> before = Describe();
    const int actions = Actions();
    int shown = 0;
    AnswerDialogs({{{res::IDC_OFFSET_DISTANCE, u"1"}}, {}, IDCANCEL}, shown);
    window_->OnPathOffset();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Describe(), before);
}

}  // namespace

namespace {

// A text becomes a group of its glyphs' offset outlines, named like it, in
// its place; a glyph without an outline (the space) gives nothing.
TEST_F(PathOperationsTest, PathOffsetOfATextGivesAGroupOfGlyphOutlines) {
    CQZ_MivoObjectGroupText* text = MakeText(u"Ab", u"A b");
    ASSERT_NE(text, nullptr);
    Add({text});
    OUTLINE_MEASURE ink;
    Measure(text, ink);
    int shown = 0;
    AnswerDialogs({{{res::IDC_OFFSET_DISTANCE, u"0.05"}}, {{res::IDC_OFFSET_INSET, false}}, IDOK},
                  shown);
    // Rounded corners: the ink grows by the distance on every side.
    CQZ_Preferences::Global().path_offset_type = 1;
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathOffset, u"Path offset", [&] {
        ASSERT_EQ(Top().size(), 1u);
        CQZ_MivoObject* group = Top().front();
        EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(std::u16string(group->name.c_str()), u"Ab");
        ASSERT_EQ(group->children.size(), 2u);
        for (CQZ_MivoObject* shape : group->children) EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
        OUTLINE_MEASURE measure;
        Measure(group, measure);
        ExpectOutline(measure, measure.area,
                      {ink.box.x0 - 0.05, ink.box.y0 - 0.05, ink.box.x1 + 0.05, ink.box.y1 + 0.05},
                      1.0, 2e-3);
        EXPECT_GT(measure.area, ink.area);
    });
}

// While the dialog is open every object's offset outline shows in front of
// the page and follows the settings; nothing stays shown after it.
TEST_F(PathOperationsTest, PathOffsetPreviewsOnTheMatWhileOpen) {
    Add({undo_test::Rect(1, 1, 3, 3), undo_test::Rect(4, 1, 5, 2)});
    CQZ_Preferences::Global().path_offset_inch = 0.25;
    CQZ_Preferences::Global().path_offset_inset = false;
    CQZ_Preferences::Global().path_offset_type = 2;
    CQZ_MivoControlMat* mat = window_->GetMatView();
    std::vector<double> shownLefts;
    int shown = 0;
    headless::SetModalHandler([&](HWND dialog) {
        ++shown;
        for (CQZ_MivoObject* object : mat->frontObjects)
            shownLefts.push_back(object->GetBounds().x0 / kUnits);
        // The inset box shows the outlines shrunk at once, by the same
        // distance: 0.25 is no preset, so the tick keeps it.
        SendMessageW(GetDlgItem(dialog, res::IDC_OFFSET_INSET), BM_CLICK, 0, 0);
        for (CQZ_MivoObject* object : mat->frontObjects)
            shownLefts.push_back(object->GetBounds().x0 / kUnits);
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    const std::vector<std::string> before = Describe();
    window_->OnPathOffset();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(shownLefts.size(), 4u);
    std::sort(shownLefts.begin(), shownLefts.begin() + 2);
    std::sort(shownLefts.begin() + 2, shownLefts.end());
    EXPECT_NEAR(shownLefts[0], 0.75, 1e-3);
    EXPECT_NEAR(shownLefts[1], 3.75, 1e-3);
    EXPECT_NEAR(shownLefts[2], 1.25, 1e-3);
    EXPECT_NEAR(shownLefts[3], 4.25, 1e-3);
    EXPECT_TRUE(mat->frontObjects.empty());
    EXPECT_EQ(Describe(), before);
}

TEST_F(PathOperationsTest, PathOffsetInsetSetsItsDistanceAndOpensWithTheStoredSettings) {
    Add({undo_test::Rect(1, 1, 3, 3)});
    std::vector<std::u16string> shownDistances;
    bool miterShown = false;
    bool miterHidden = false;
    auto distanceText = [](HWND dialog) {
        char16_t text[64] = {};
        GetDlgItemTextW(dialog, res::IDC_OFFSET_DISTANCE, text, 64);
        return std::u16string(text);
    };
    headless::SetModalHandler([&](HWND dialog) {
        shownDistances.push_back(distanceText(dialog));
        miterShown = IsWindowVisible(GetDlgItem(dialog, res::IDC_OFFSET_MITER)) != 0;
        // Inset is ticked on a fresh start: unticked, then ticked again.
        SendMessageW(GetDlgItem(dialog, res::IDC_OFFSET_INSET), BM_CLICK, 0, 0);
        shownDistances.push_back(distanceText(dialog));
        SendMessageW(GetDlgItem(dialog, res::IDC_OFFSET_INSET), BM_CLICK, 0, 0);
        shownDistances.push_back(distanceText(dialog));
        // Rounded corners read no miter limit: its row goes.
        HWND type = GetDlgItem(dialog, res::IDC_OFFSET_TYPE);
        SendMessageW(type, CB_SETCURSEL, OFFSET_TYPE_ROUNDED, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(res::IDC_OFFSET_TYPE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(type));
        miterHidden = IsWindowVisible(GetDlgItem(dialog, res::IDC_OFFSET_MITER)) == 0;
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    const int actions = Actions();
    window_->OnPathOffset();
    ASSERT_EQ(shownDistances.size(), 3u);
    // The stored 0.04 inch, regular corners with the miter row shown.
    EXPECT_EQ(shownDistances[0].substr(0, 5), u"0.040");
    EXPECT_TRUE(miterShown);
    // It is neither preset, so the tick keeps it both ways.
    EXPECT_EQ(shownDistances[1].substr(0, 5), u"0.040");
    EXPECT_EQ(shownDistances[2].substr(0, 5), u"0.040");
    EXPECT_TRUE(miterHidden);
    // Cancel leaves the history, and the stored settings, as they were.
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(CQZ_Preferences::Global().path_offset_type, 2);
}

}  // namespace
