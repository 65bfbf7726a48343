// The job dialog on the headless display with its own template, on a job
// list built directly: what it shows of a job, the answers it ends with,
// which edits reach the job, the zoom steps, the settings snapshot of a
// preset job and the empty dialog of an index outside the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "cutter/jobs/cut_job.h"
#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/jobs/cut_job_dialog.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_features.h"
#include "device/devices/mivo_device.h"
#include "foundation/files/app_folders.h"
#include "model/document/project_document.h"
#include "model/object/color_values.h"
#include "model/object/pen_record.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "tests/cutui/cut_lists_fixture.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace cut_job_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;

// A pen whose name and set the test chooses, while its colour and id stay fixed, so the cases
// differ only in the text shown.
class NamedPen : public CQZ_PenRecord {
public:
    NamedPen(std::u16string penName, std::u16string penSet)
        : name(std::move(penName)), set(std::move(penSet)) {}
    // The caller owns the new object. Both names must be carried over, or a job that keeps a clone
    // would show a pen without them.
    CQZ_PenRecord* Clone() const override { return new NamedPen(name, set); }
    CQZ_Color GetColor() const override {
        return MakeRgbColor(0, 0, 1);
    }
    int32_t GetUniqueId() const override { return 7; }
    std::u16string GetName() const override { return name; }
    std::u16string GetSetName() const override { return set; }
    std::u16string name, set;
};

// Settings that count the snapshots taken and put back.
class CountingSettings : public CQZ_MivoCutterSettings {
public:
    using CQZ_MivoCutterSettings::CQZ_MivoCutterSettings;
    // Counts the call and then lets the base class do the real work, so the dialog meets settings
    // that behave as usual.
    void BeginSaveState() override {
        ++saved;
        CQZ_MivoCutterSettings::BeginSaveState();
    }
    void EndSaveState() override {
        ++restored;
        CQZ_MivoCutterSettings::EndSaveState();
    }
    int saved = 0;
    int restored = 0;
};

// A test fills the list with AddJob and then shows one job with Run, whose script plays the user
// while the modal loop is active. The cutter, its settings and the job list last for the whole
// test, so a test that loops over cases clears the list itself.
class CutJobDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            Utf8ToUtf16(temp.path().string()).c_str());
        CQZ_MivoCutterSettings& s = *cutter.GetSettings();
        // The speed and material controls have to be on for the tests that move the speed slider
        // or look at the preset list.
        s.cutSettingsFeatures = FEATURE_MATERIAL_CONTROLS | FEATURE_SPEED | FEATURE_PRESSURE;
        s.materialFeatures = 0;
        s.ResetBladePresets();
        s.ResetMaterialPresets();
        s.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_ALL);
        s.toolData.BuildToolData();
    }
    void TearDown() override {
        // The handler set by Run refers to locals of that call, so it must not stay installed
        // after the test.
        headless::SetModalHandler(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }

    // The list owns the job through a pointer, so the returned reference stays good while further
    // jobs are added and ends when the list is cleared.
    CUT_JOB& AddJob(const char16_t* name, std::int32_t flags) {
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        job->name.Assign(name);
        job->flags = flags;
        // As the job builder fills them: copies of the settings' tools.
        job->toolData0.Assign(*cutter.GetSettings()->GetCutToolData(0));
        job->toolData1.Assign(*cutter.GetSettings()->GetDrawToolData(0));
        // A known starting speed: tests compare with 5 to tell whether an edit reached the job.
        job->toolData0.cutSpeed = 5;
        job->toolData0.pressure = 10;
        // Left 96, top 96, width 192 and height 96, so the edges lie at 96 and 288 across and 96
        // and 192 down. The zoom test relies on these numbers.
        job->objects.push_back(shapes.Rectangle(96, 96, 192, 96));
        jobs.jobs.push_back(std::move(job));
        return *jobs.jobs.back();
    }

    // Shows the job at this index and returns the dialog's result. The script runs inside
    // RunModal, and shown points to the dialog only for that time, so anything a test wants from
    // it must be read in the script. Without settings of its own, a call uses the cutter's.
    INT_PTR Run(std::int32_t index, const std::function<void(DialogDriver&)>& script,
                CQZ_MivoCutterSettings* settings = nullptr) {
        CQZ_MivoCutColorJobDialog4 dialog(&document, &device, &jobs, index,
                                          settings != nullptr ? settings : cutter.GetSettings());
        shown = &dialog;
        headless::SetModalHandler([&](HWND window) {
            DialogDriver driver(window);
            script(driver);
            // A script that gives no answer would leave the modal loop running, so Skip ends it
            // with 1493. The window is checked first because the script may already have closed
            // it.
            if (IsWindow(window) && IsWindowVisible(window)) driver.Click(res::IDC_CUT_JOB_SKIP);
        });
        const INT_PTR result = dialog.RunModal(nullptr);
        shown = nullptr;
        return result;
    }
    static void MoveSlider(DialogDriver& driver, std::uint32_t id, int position) {
        // TBM_SETPOS moves the thumb without telling the parent, so the scroll message that a
        // user's drag would cause is sent by hand, with the slider as its sender.
        HWND slider = driver.Item(id);
        SendMessageW(slider, TBM_SETPOS, true, position);
        SendMessageW(driver.window, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(slider));
    }

    testing_support::TempDir temp;
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoDevice device{&cutter};
    PROJECT_DOCUMENT document;
    CQZ_MivoCutJobList jobs;
    cut_lists_test::ShapeStore shapes;
    CQZ_MivoCutColorJobDialog4* shown = nullptr;
};

TEST_F(CutJobDialogTest, ShowsTheJobItsNameSwatchAndPen) {
    struct CASE {
        const char* what;
        const char16_t* name;
        std::int32_t flags;
        const char16_t* penName;  // null: no pen
        const char16_t* penSet;
        std::u16string nameLine, penLine, button;
        bool swatchRow;
    };
    // An empty name is shown as <Default>. The swatch row follows the colour flag alone, which is
    // why the two Blue cases differ in it. A pen changes the button from Cut to Draw, and its set
    // is added after a slash only when it has a name.
    const CASE cases[] = {
        {"unnamed job", u"", 0, nullptr, u"", u"<Default>", u"", u"Cut", false},
        {"colour job", u"Red", CUT_JOB_COLOR, nullptr, u"", u"Red", u"", u"Cut", true},
        {"pen of a set", u"Blue", CUT_JOB_COLOR, u"Fine", u"Markers", u"Blue", u"Fine / Markers",
         u"Draw", true},
        {"pen of no set", u"Blue", 0, u"Fine", u"", u"Blue", u"Fine", u"Draw", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        jobs.jobs.clear();
        // The job under test sits between two others, so index 1 must read as 2 of 3, which checks
        // both the count from one and the total.
        AddJob(u"First", 0);
        CUT_JOB& job = AddJob(c.name, c.flags);
        AddJob(u"Last", 0);
        if (c.penName != nullptr) {
            // This pen is gone before the dialog opens, so the names checked below have to come
            // from what the job kept.
            NamedPen pen(c.penName, c.penSet);
            job.SetPen(&pen);
        }
        Run(1, [&](DialogDriver& driver) {
            EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_COUNTER), u"Job (2 of 3):");
            EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_NAME), c.nameLine);
            EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_CUT), c.button);
            EXPECT_EQ(driver.Visible(res::IDC_CUT_JOB_SWATCH), c.swatchRow);
            EXPECT_EQ(driver.Visible(res::IDC_CUT_JOB_COLOR_LABEL), c.swatchRow);
            const bool penRow = c.penName != nullptr;
            EXPECT_EQ(driver.Visible(res::IDC_CUT_JOB_PEN), penRow);
            EXPECT_EQ(driver.Visible(res::IDC_CUT_JOB_PEN_LABEL), penRow);
            EXPECT_EQ(driver.Visible(res::IDC_CUT_JOB_PEN_NAME), penRow);
            if (penRow) {
                EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_PEN_NAME), c.penLine);
            }
        });
    }
}

TEST_F(CutJobDialogTest, EndsWithTheAnswerChosen) {
    AddJob(u"One", 0);
    AddJob(u"Two", 0);
    // Each button has its own result number, and the caller of the dialog tells the answers apart
    // by it.
    const std::pair<std::uint32_t, INT_PTR> answers[] = {
        {res::IDC_CUT_JOB_CUT, 1490}, {res::IDC_CUT_JOB_STOP, 1491}, {res::IDC_CUT_JOB_SKIP, 1493}};
    for (const auto& answer : answers) {
        const std::uint32_t button = answer.first;
        SCOPED_TRACE(button);
        EXPECT_EQ(Run(0, [&](DialogDriver& driver) { driver.Click(button); }), answer.second);
    }
    // Closing the window is none of the three: the loop goes on.
    EXPECT_EQ(Run(0,
                  [](DialogDriver& driver) {
                      // The key has to be handled before the script returns. With the window still
                      // open, Run would click Skip and the result would be 1493 instead of
                      // IDCANCEL.
                      headless::PressKey(VK_ESCAPE);
                      dialog_harness::PumpDialog(driver.window);
                  }),
              IDCANCEL);
}

TEST_F(CutJobDialogTest, EditsReachTheJobOnlyWhenItsSettingsAreItsOwn) {
    // Jobs with no flag or the colour flag take the edit. The material flag, 0x04 and 0x08 each
    // keep it out of the job, although the dialog still ends with the Cut answer.
    const std::pair<std::int32_t, bool> cases[] = {
        {0, true}, {CUT_JOB_COLOR, true}, {CUT_JOB_MATERIAL, false}, {0x04, false}, {0x08, false}};
    for (const auto& [flags, written] : cases) {
        SCOPED_TRACE(flags);
        jobs.jobs.clear();
        CUT_JOB& job = AddJob(u"Job", flags);
        AddJob(u"Next", 0);
        std::int32_t editedSpeed = 0;
        const INT_PTR result = Run(0, [&](DialogDriver& driver) {
            MoveSlider(driver, MATERIAL_ITEM_SPEED, 20);
            // A failed ASSERT leaves only this lambda. Run then clicks Skip, so the check for 1490
            // fails as well.
            ASSERT_NE(shown->overrideTool0, nullptr);
            // The speed is read back instead of assuming 20, as a slider position need not equal
            // the speed it stands for.
            editedSpeed = shown->overrideTool0->cutSpeed;
            driver.Click(res::IDC_CUT_JOB_CUT);
        });
        EXPECT_EQ(result, 1490);
        // Without this check a slider that did nothing would pass: the edited speed would still be
        // 5 and equal the job's own.
        EXPECT_NE(editedSpeed, 5) << "the dialog's tool data takes the edit";
        if (written) {
            EXPECT_EQ(job.toolData0.cutSpeed, editedSpeed);
        } else {
            EXPECT_EQ(job.toolData0.cutSpeed, 5);
        }
    }
}

// The index is not clamped for the counter: 5 plus one gives 6 of 2. The job's rows are hidden and
// the tool controls disabled, yet Cut still ends the dialog with 1490 and leaves the first job's
// speed alone.
TEST_F(CutJobDialogTest, AnIndexOutsideTheListGivesTheEmptyDialog) {
    CUT_JOB& job = AddJob(u"Only", CUT_JOB_COLOR);
    AddJob(u"Other", 0);
    const INT_PTR result = Run(5, [&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_COUNTER), u"Job (6 of 2):");
        EXPECT_FALSE(driver.Visible(res::IDC_CUT_JOB_SWATCH));
        EXPECT_FALSE(driver.Visible(res::IDC_CUT_JOB_PEN_NAME));
        EXPECT_FALSE(driver.Enabled(MATERIAL_ITEM_PRESET));
        EXPECT_FALSE(driver.Enabled(MATERIAL_ITEM_SPEED));
        driver.Click(res::IDC_CUT_JOB_CUT);
    });
    EXPECT_EQ(result, 1490);
    EXPECT_EQ(job.toolData0.cutSpeed, 5);
}

TEST_F(CutJobDialogTest, ZoomOutStopsAtATenthAndAnEmptyDesignKeepsTheView) {
    AddJob(u"Job", 0);
    Run(0, [&](DialogDriver& driver) {
        ASSERT_NE(shown, nullptr);
        // From 0.15 one click must land on exactly 0.1 and a second must change nothing. The way
        // back up to 0.2 is compared with a tolerance, since it is reached by floating-point
        // arithmetic.
        shown->preview.Zoom = 0.15;
        driver.Click(res::IDC_CUT_JOB_ZOOM_OUT);
        EXPECT_DOUBLE_EQ(shown->preview.Zoom, 0.1);
        driver.Click(res::IDC_CUT_JOB_ZOOM_OUT);
        EXPECT_DOUBLE_EQ(shown->preview.Zoom, 0.1);
        driver.Click(res::IDC_CUT_JOB_ZOOM_IN);
        EXPECT_NEAR(shown->preview.Zoom, 0.2, 1e-9);
        // A design without paths: zoom 1 and the view where it was.
        shown->previewData.Clear();
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        shown->previewScroll.GetScrollPosition(x0, y0);
        driver.Click(res::IDC_CUT_JOB_ZOOM_DESIGN);
        shown->previewScroll.GetScrollPosition(x1, y1);
        EXPECT_DOUBLE_EQ(shown->preview.Zoom, 1.0);
        EXPECT_EQ(x1, x0);
        EXPECT_EQ(y1, y0);
    });
}

// Zoom to design: the job's rectangle (1 to 3 inches across, 1 to 2 down)
// fills the preview inside its margins, neither shrunk to a dot nor cut off.
TEST_F(CutJobDialogTest, ZoomToDesignFitsTheDesignInThePreview) {
    AddJob(u"Job", 0);
    cutter.GetSettings()->cutMode = CQZ_MivoCutterSettings::CUTMODE_WYSIWYG;
    Run(0, [&](DialogDriver& driver) {
        ASSERT_NE(shown, nullptr);
        CQZ_MivoControlCutPreview& preview = shown->preview;
        // The scroll position and the zoom are read after this click, because the sums below need
        // the values it leaves behind.
        driver.Click(res::IDC_CUT_JOB_ZOOM_DESIGN);
        int sx = 0, sy = 0;
        shown->previewScroll.GetScrollPosition(sx, sy);
        const double zoom = preview.Zoom;
        // Where a point of the design (internal units) lands in the preview.
        auto screenX = [&](double units) {
            // The media offset is in inches, hence the factor 96, and is scaled with the point,
            // while origin and scroll are already in pixels. With origin 10, no scroll, no offset
            // and zoom 2, the point 96 lands at 10 + 2 * 96 = 202.
            return preview.OriginX - sx + zoom * (96 * preview.MediaOffsetX + units);
        };
        auto screenY = [&](double units) {
            return preview.OriginY - sy + zoom * (96 * preview.MediaOffsetY + units);
        };
        const double left = screenX(96), right = screenX(288);
        const double top = screenY(96), bottom = screenY(192);
        const double width = preview.SurfaceWidth(), height = preview.SurfaceHeight();
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        // One pixel of slack on the far edges allows for rounding.
        EXPECT_LE(right, width + 1);
        EXPECT_LE(bottom, height + 1);
        // One side spans the preview but for its margins.
        const double across = (right - left) / (width - 2.0 * preview.MarginX);
        const double down = (bottom - top) / (height - 2.0 * preview.MarginY);
        // One zoom serves both directions, so only the tighter side can fill its space, and the
        // larger ratio is the one to test. In a space of 384 by 384 the 192 by 96 design gets zoom
        // 2, which gives 1.0 across and 0.5 down.
        EXPECT_NEAR(std::max(across, down), 1.0, 0.02) << "zoom " << zoom;
        // And the preview draws it there: the outline's left edge is inked.
        int inked = 0;
        const int edge = static_cast<int>(std::lround(left));
        // Five pixels are left out at each end, so that the horizontal edges do not count as ink
        // of the left one.
        for (int y = static_cast<int>(top) + 5; y < static_cast<int>(bottom) - 5; ++y) {
            bool ink = false;
            // Two columns either way allow for rounding and for a line smoothed over neighbouring
            // pixels.
            for (int x = edge - 2; x <= edge + 2; ++x) {
                if (x < 0 || x >= preview.SurfaceWidth()) continue;
                const testing_support::Rgb p = testing_support::RgbAt(preview.surface.surface, x, y);
                // Ink means an average channel below 200: white sums to 765 and is not ink, while
                // anything under 600 is.
                ink = ink || p.red + p.green + p.blue < 3 * 200;
            }
            inked += ink ? 1 : 0;
        }
        // The 10 matches the rows trimmed above. More than half of the remaining rows must be
        // inked, so a stray mark is not enough.
        EXPECT_GT(inked, (bottom - top - 10) / 2) << "the design is not where the view shows it";
        // Zoom to mat shows the whole mat again.
        driver.Click(res::IDC_CUT_JOB_ZOOM_MAT);
        const double matWidth = preview.MediaRect.right - preview.MediaRect.left;
        const double matHeight = preview.MediaRect.bottom - preview.MediaRect.top;
        EXPECT_LE(matWidth * preview.Zoom, width);
        EXPECT_LE(matHeight * preview.Zoom, height);
        // The two checks above would also pass for a tiny mat, so at least one side has to take up
        // more than 0.8 of the preview.
        EXPECT_GT(std::max(matWidth * preview.Zoom / width, matHeight * preview.Zoom / height),
                  0.8);
    });
}

TEST_F(CutJobDialogTest, APresetJobPutsTheSettingsBackWhateverTheAnswer) {
    // Handed to Run in place of the cutter's own settings, so that the dialog's snapshot calls are
    // counted here.
    CountingSettings counting(&cutter, u"Counting");
    CQZ_MivoCutMaterialPreset* known = cutter.GetMaterialPresetAt(0);
    ASSERT_NE(known, nullptr);
    struct CASE {
        const char* what;
        std::int32_t flags;
        bool everyObjectHasAPreset;
        int restores;
    };
    // Only the first case expects a restore: the job must have the material flag and its object a
    // preset. The other two each lack one of these conditions.
    const CASE cases[] = {
        {"preset job, every object with a preset", CUT_JOB_MATERIAL, true, 1},
        {"preset job, an object without", CUT_JOB_MATERIAL, false, 0},
        {"colour job", CUT_JOB_COLOR, true, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        jobs.jobs.clear();
        CUT_JOB& job = AddJob(u"Felt", c.flags);
        CQZ_MivoObject* object = job.objects.front();
        object->SetCutMaterialPreset(c.everyObjectHasAPreset ? known : nullptr);
        AddJob(u"Next", 0);
        for (std::uint32_t button : {res::IDC_CUT_JOB_STOP, res::IDC_CUT_JOB_SKIP}) {
            // One settings object serves all cases, so the counts start again for each button.
            counting.saved = counting.restored = 0;
            Run(0, [&](DialogDriver& driver) { driver.Click(button); }, &counting);
            // A snapshot is expected even where nothing is put back. Its count needs only a lower
            // bound, whereas the number of restores must match exactly.
            EXPECT_GE(counting.saved, 1);
            EXPECT_EQ(counting.restored, c.restores);
        }
    }
}

TEST_F(CutJobDialogTest, TheJobPartAloneNamesThePreset) {
    AddJob(u"Felt", CUT_JOB_MATERIAL);
    // Run builds the full dialog, so this base dialog is set up by hand. Nothing clicks Skip for
    // it, and the handler has to end it itself.
    CQZ_MivoCutColorJobDialog dialog(&document, &device, &jobs, 0, cutter.GetSettings());
    headless::SetModalHandler([&](HWND window) {
        DialogDriver driver(window);
        EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_COUNTER), u"Job (1 of 1):");
        // With the material flag the name line reads as a preset, unlike the plain name of a
        // colour job.
        EXPECT_EQ(driver.Text(res::IDC_CUT_JOB_NAME), u"Preset: Felt");
        EXPECT_FALSE(driver.Visible(res::IDC_CUT_JOB_SWATCH));
        driver.Click(res::IDC_CUT_JOB_STOP);
    });
    EXPECT_EQ(dialog.RunModal(nullptr), 1491);
}

// The dialog is too large for the small monitor of the standard checks (the
// preview beside the tool settings), so its picture is checked on its own.
TEST_F(CutJobDialogTest, LooksAsExpected) {
    AddJob(u"Red", CUT_JOB_COLOR);
    AddJob(u"Blue", CUT_JOB_COLOR);
    Run(0, [&](DialogDriver& driver) {
        // Invalidating and updating paints the window at once, so the capture does not depend on a
        // paint message still waiting in the queue.
        InvalidateRect(driver.window, nullptr, TRUE);
        UpdateWindow(driver.window);
        cairo_surface_t* picture = headless::CaptureWindow(driver.window);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "dialogs/cut_job_light.png"));
        // The captured surface belongs to the test and has to be released here.
        cairo_surface_destroy(picture);
    });
}

}  // namespace cut_job_dialog_test
