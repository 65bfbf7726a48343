// The cut UI's job loop with a scripted main window and a fake cutter on a
// pty: which jobs are cut, when the job dialog asks, the files of "Save to
// file" and the registration marks they are cut with, cancel, a cutter that
// is not there, and a job received meanwhile.
#include <filesystem>

#include "cutter/regmarks/regmarks.h"
#include "cutui/cut/cut_errors.h"
#include "device/devices/brantle_device.h"
#include "device/devices/chunked_flush.h"
#include "device/devices/mivo_device.h"
#include "model/document/page_data.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "tests/cutui/cut_ui_fixture.h"

namespace cut_job_loop_test {

using namespace cut_ui_test;
using device_test::PtyCutter;
using platform::HWND;

TEST_F(CutUITest, OneJobIsCutWithoutTheJobDialog) {
    PtyCutter pty(kFakeCutterCom);
    ASSERT_TRUE(pty.ok);
    PtyReader reader(pty.master);
    host.cutSettings = JobsThenCode({"Only"}, CUT_COMMAND_CUT);
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_TRUE(testing_support::WaitUntil([&] { return reader.CutsReceived() == 1; },
                                           std::chrono::seconds(10)));
    EXPECT_EQ(host.cutSettingsShown, 1);
    EXPECT_TRUE(host.jobDialogIndexes.empty());
    EXPECT_EQ(ui.GetJobsStarted(), 1);
    EXPECT_EQ(progressShown, 1);
    EXPECT_TRUE(host.cutErrors.empty());
    EXPECT_TRUE(boxes.empty()) << "a cut to the cutter ends without a box";
    const std::vector<std::uint32_t> asked = ConnectionWaits::Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 2000u) << "the cutter is given two seconds after the cut";
    // The run is over: the device is gone and a new cut may start.
    EXPECT_EQ(ui.GetDevice(), nullptr);
    EXPECT_FALSE(ui.IsCutRunning());
    EXPECT_EQ(host.runsEnded, 1);
    EXPECT_TRUE(ui.GetJobList().jobs.empty());
}

TEST_F(CutUITest, ThreeJobsAskBeforeEachAndSkipAndStopActAsAnswered) {
    struct CASE {
        const char* name;
        std::vector<std::int32_t> answers;
        std::vector<std::int32_t> asked;
        int cuts;
    };
    const CASE cases[] = {
        {"cut all", {CUT_JOB_ANSWER_CUT, CUT_JOB_ANSWER_CUT, CUT_JOB_ANSWER_CUT}, {0, 1, 2}, 3},
        {"skip the second",
         {CUT_JOB_ANSWER_CUT, CUT_JOB_ANSWER_SKIP, CUT_JOB_ANSWER_CUT},
         {0, 1, 2},
         2},
        {"stop at the second", {CUT_JOB_ANSWER_CUT, CUT_JOB_ANSWER_STOP}, {0, 1}, 1},
        {"stop at once", {CUT_JOB_ANSWER_STOP}, {0}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PtyCutter pty(kFakeCutterCom);
        ASSERT_TRUE(pty.ok);
        PtyReader reader(pty.master);
        host = ScriptedCutHost();
        host.document = &document;
        host.cutSettings = JobsThenCode({"Red", "Green", "Blue"}, CUT_COMMAND_CUT);
        host.jobAnswers.assign(c.answers.begin(), c.answers.end());
        progressShown = 0;
        CQZ_MivoCutUI ui(host);
        EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
        EXPECT_EQ(host.jobDialogIndexes, c.asked);
        EXPECT_EQ(ui.GetJobsStarted(), c.cuts);
        EXPECT_EQ(progressShown, c.cuts);
        EXPECT_TRUE(testing_support::WaitUntil([&] { return reader.CutsReceived() >= c.cuts; },
                                               std::chrono::seconds(10)));
        reader.Stop();
        EXPECT_EQ(reader.CutsReceived(), c.cuts);
        EXPECT_EQ(ui.GetDevice(), nullptr);
        EXPECT_EQ(host.runsEnded, 1);
    }
}

TEST_F(CutUITest, SaveToFileWritesOneFileAJobInTheChosenFolder) {
    testing_support::TempDir dir;
    const std::filesystem::path folder = dir / "cuts";
    std::filesystem::create_directories(folder);
    CQZ_FilePath chosen;
    chosen.SetPathUtf8((folder / "design.plt").string());
    auto fill = JobsThenCode({"Red", "Green", "../../escape"}, CUT_COMMAND_SAVE_TO_FILE);
    host.cutSettings = [&](CQZ_MivoCutUI& ui, CQZ_MivoCutJobList& jobs) {
        jobs.SetFilePath(&chosen);
        fill(ui, jobs);
    };
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_TRUE(host.jobDialogIndexes.empty()) << "jobs to files are not asked for";
    EXPECT_EQ(ui.GetJobsStarted(), 3);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (entry.is_regular_file())
            names.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u) << "every file stays in the chosen folder";
    EXPECT_EQ(names[0], "cuts/design_J1_Red.plt");
    EXPECT_EQ(names[1], "cuts/design_J2_Green.plt");
    EXPECT_EQ(names[2].rfind("cuts/design_J3_", 0), 0u) << names[2];
    EXPECT_NE(names[2].find("escape"), std::string::npos);
    for (const std::string& name : names)
        EXPECT_NE(testing_support::readFile(dir / name).find("EX;"), std::string::npos) << name;
    ASSERT_EQ(boxes.size(), 1u) << "one box, after the last job";
    EXPECT_EQ(boxes[0].caption, u"Cut Session");
    EXPECT_EQ(boxes[0].text, u"File has been saved");
    EXPECT_EQ(ui.GetDevice(), nullptr);
}

TEST_F(CutUITest, SaveToFileWithMarksBuildsThemAroundThePageItCuts) {
    auto addPage = [&](double x0, double y0, double x1, double y1) {
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        PAGE_DATA* page = document.pages.back().get();
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{x0 * 96, y0 * 96, x1 * 96, y1 * 96});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        EXPECT_TRUE(page->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
        return page;
    };
    PAGE_DATA* elsewhere = addPage(5, 5, 6, 6);
    document.currentPage = addPage(1, 1, 3, 2);
    // The marks as another page left them (the mat view builds them too).
    CQZ_MivoRegMarks& marks = cutter.settings.regMarks;
    ASSERT_TRUE(marks.BuildMarks(&document, elsewhere));

    testing_support::TempDir dir;
    CQZ_FilePath chosen;
    chosen.SetPathUtf8((dir / "design.plt").string());
    auto fill = JobsThenCode({"Only"}, CUT_COMMAND_SAVE_TO_FILE, 1);
    host.cutSettings = [&](CQZ_MivoCutUI& ui, CQZ_MivoCutJobList& jobs) {
        jobs.SetFilePath(&chosen);
        // "Add registration marks" of the Save to USB Drive dialog.
        ui.GetDevice()->SetRegMarksMode(1);
        fill(ui, jobs);
    };
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(ui.GetJobsStarted(), 1);
    // The default offset, a quarter inch, around the current page's design.
    const double expected[4] = {0.75, 0.75, 3.25, 2.25};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(marks.markRect[i], expected[i]) << i;
    EXPECT_NE(marks.cornerTL, nullptr);
}

TEST_F(CutUITest, CancelEndsTheRunAndCutsNothingMore) {
    PtyCutter pty(kFakeCutterCom);
    ASSERT_TRUE(pty.ok);
    PtyReader reader(pty.master);
    // The fake cutter takes nothing: the first job cannot finish by itself.
    reader.paused = true;
    host.cutSettings = JobsThenCode({"Red", "Green", "Blue"}, CUT_COMMAND_CUT, 1600);
    onProgress = [](HWND shown) { PressCutCancel(shown); };
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(ui.GetJobsStarted(), 1);
    EXPECT_EQ(progressShown, 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"Cutting session was cancelled"});
    EXPECT_TRUE(host.cutErrors.empty());
    EXPECT_EQ(ui.GetDevice(), nullptr);
    reader.paused = false;
    reader.Stop();
    EXPECT_EQ(reader.CutsReceived(), 0);
}

TEST_F(CutUITest, ACutterThatIsNotThereAsksForTheNotFoundDialogAndEndsTheRun) {
    // Nothing is registered as the cutter's COM port.
    host.cutSettings = JobsThenCode({"Red", "Green"}, CUT_COMMAND_CUT);
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    ASSERT_EQ(host.cutErrors.size(), 1u);
    EXPECT_EQ(host.cutErrors[0].first, cutter.kind);
    EXPECT_EQ(host.cutErrors[0].second, DEVICE_ERROR_NO_CONNECTION);
    EXPECT_EQ(CutErrorMessage(host.cutErrors[0].second).show, CUT_ERROR_SHOW_NOT_FOUND);
    EXPECT_EQ(ui.GetJobsStarted(), 1) << "the second job is not tried";
    EXPECT_EQ(ui.GetErrorCount(), 1);
    EXPECT_EQ(ui.GetDevice(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CutUITest, AnEmptyDesignHasNoShapesToCut) {
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, CUT_FLAG_NO_SETTINGS_DIALOG));
    EXPECT_EQ(host.cutSettingsShown, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Error");
    EXPECT_EQ(boxes[0].text, u"There are no shapes to Cut");
    EXPECT_EQ(ui.GetJobsStarted(), 0);
    EXPECT_EQ(progressShown, 0);
    EXPECT_EQ(ui.GetDevice(), nullptr);
    EXPECT_FALSE(ui.IsCutRunning());
}

TEST_F(CutUITest, CancelInTheCutSettingsEndsTheRunWithoutACut) {
    host.cutSettings = JobsThenCode({"Red"}, CUT_COMMAND_CANCEL);
    CQZ_MivoCutUI ui(host);
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(ui.GetJobsStarted(), 0);
    EXPECT_EQ(ui.GetDevice(), nullptr);
    EXPECT_FALSE(ui.IsCutRunning());
    // Without a cut settings dialog the Cut ends the same way.
    host.cutSettings = nullptr;
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(ui.GetDevice(), nullptr);
    EXPECT_FALSE(ui.IsCutRunning());
}

// Every way out of the cut settings that leads to no cut ends the run: the
// print-and-cut dialog the program does not have, the dialogs the scripted
// window does not have, Set Origin and the replace tool once their dialogs
// are done; so does a cut with the registration marks. The next cut goes
// through as usual.
TEST_F(CutUITest, AFlowThatShowsNothingMoreEndsItsRunAndTheNextCutGoes) {
    PtyCutter pty(kFakeCutterCom);
    ASSERT_TRUE(pty.ok);
    PtyReader reader(pty.master);
    struct CASE {
        const char* name;
        std::int32_t code;  // the cut settings' end code; 0: a cut with the marks
    };
    const CASE cases[] = {
        {"Print+Cut", CUT_COMMAND_PRINT_AND_CUT},   {"Settings...", CUT_COMMAND_SETTINGS},
        {"Test Cut", CUT_COMMAND_TEST_CUT},         {"Set Origin", CUT_COMMAND_SET_ORIGIN},
        {"replace tool", CUT_COMMAND_REPLACE_TOOL}, {"Calibrate...", CUT_COMMAND_CALIBRATE},
        {"the cut with the registration marks", 0},
    };
    CQZ_MivoCutUI ui(host);
    int cuts = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        host.cutSettings = JobsThenCode({"Only"}, c.code);
        const int ended = host.runsEnded;
        EXPECT_TRUE(ui.HandleCutterEvent(&cutter, c.code == 0 ? CUT_FLAG_REGMARKS : 0));
        EXPECT_FALSE(ui.IsCutRunning());
        EXPECT_EQ(ui.GetDevice(), nullptr);
        EXPECT_EQ(host.runsEnded, ended + 1);
        EXPECT_EQ(reader.CutsReceived(), cuts) << "nothing is cut";

        host.cutSettings = JobsThenCode({"Only"}, CUT_COMMAND_CUT);
        EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
        ++cuts;
        EXPECT_TRUE(testing_support::WaitUntil([&] { return reader.CutsReceived() == cuts; },
                                               std::chrono::seconds(10)))
            << "the cut after it was refused";
        EXPECT_FALSE(ui.IsCutRunning());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CutUITest, AJobReceivedDuringACutIsRefused) {
    PtyCutter pty(kFakeCutterCom);
    ASSERT_TRUE(pty.ok);
    PtyReader reader(pty.master);
    host.cutSettings = JobsThenCode({"Only"}, CUT_COMMAND_CUT);
    CQZ_MivoCutUI ui(host);
    int refused = 0;
    onProgress = [&](HWND) {
        CQZ_MivoDevice* running = ui.GetDevice();
        if (!ui.OnReceivedCutJob(&cutter, nullptr)) ++refused;
        EXPECT_EQ(ui.GetDevice(), running) << "the running cut keeps its device";
    };
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(testing_support::WaitUntil([&] { return reader.CutsReceived() == 1; },
                                           std::chrono::seconds(10)));
    EXPECT_EQ(ui.GetJobsStarted(), 1);
}

TEST_F(CutUITest, CallbackTableFollowsTheCutterKind) {
    CQZ_MivoCutUI ui(host);
    ui.ConfigureForCutter(&cutter);
    for (CUT_UI_ENTRY entry :
         {CUT_ENTRY_CUTTER_EVENT, CUT_ENTRY_CUT_SETTINGS, CUT_ENTRY_CUTTER_SETTINGS,
          CUT_ENTRY_SET_ORIGIN, CUT_ENTRY_BUILD_AND_START, CUT_ENTRY_NEXT_JOB})
        EXPECT_TRUE(ui.HasEntry(entry)) << entry;
    EXPECT_FALSE(ui.HasEntry(CUT_ENTRY_FAMILY_TOOL));
    // A kind without a cutter event entry: the Cut answers false, shows nothing.
    const std::int32_t own = cutter.kind;
    cutter.kind = 22;
    EXPECT_FALSE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(host.cutSettingsShown, 0);
    EXPECT_EQ(ui.GetDevice(), nullptr);
    cutter.kind = own;
}

// The families of the kinds 104 to 106 have no cut settings dialog: the Cut
// makes the device and prepares the jobs, then shows nothing and ends its
// run; the Brantle cutter's Cut asks for the dialog.
TEST_F(CutUITest, TheKinds104To106ShowNoCutSettingsAndEndTheirRun) {
    SetCutterDeviceFactory(
        [](CQZ_MivoCutter& any) -> CQZ_MivoDevice* { return new CQZ_MivoDeviceBrantle(&any); });
    CQZ_MivoCutUI ui(host);
    const std::int32_t own = cutter.kind;
    for (std::int32_t kind : {104, 105, 106}) {
        SCOPED_TRACE(kind);
        cutter.kind = kind;
        const int ended = host.runsEnded, prepared = host.preparedJobs;
        EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
        EXPECT_EQ(host.preparedJobs, prepared + 1);
        EXPECT_EQ(host.cutSettingsShown, 0);
        EXPECT_EQ(host.runsEnded, ended + 1);
        EXPECT_EQ(ui.GetDevice(), nullptr);
        EXPECT_FALSE(ui.IsCutRunning());
    }
    cutter.kind = own;
    EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
    EXPECT_EQ(host.cutSettingsShown, 1);
    EXPECT_FALSE(ui.IsCutRunning());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace cut_job_loop_test
