// The program killed after an edit, on an X server of the test's own: a
// project of three pages, one of them with a picture, is opened and edited
// once; the program is killed with SIGKILL; started again, it asks whether
// to recover, and "Yes" writes a recovery project that holds all three
// pages, the edit and the picture with its pixels and resolution. Killed a
// few seconds after six edits, the program brings back all six.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/autosave/auto_save.h"
#include "foundation/files/app_folders.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"
#include "window_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;
using testing_support::PathOf;

// The picture of the second page: 20 x 10 pixels of a pattern, 300 dpi.
CQZ_Image Picture() {
    CQZ_Image picture;
    picture.width = 20;
    picture.height = 10;
    picture.bitsPerPixel = 32;
    picture.resolutionX = picture.resolutionY = 300;
    for (std::uint32_t y = 0; y < picture.height; ++y)
        for (std::uint32_t x = 0; x < picture.width; ++x)
            picture.pixels.insert(
                picture.pixels.end(),
                {static_cast<std::uint8_t>(x * 12), static_cast<std::uint8_t>(y * 25),
                 static_cast<std::uint8_t>((x + y) * 8), 255});
    return picture;
}

// A closed rectangle, inches.
CQZ_MivoObjectShape* Rectangle(double x0, double y0, double x1, double y1) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// A project of three pages: two rectangles on the first (the current page),
// the picture on the second, three rectangles on the third.
bool WriteProject(const fs::path& file) {
    PROJECT_DOCUMENT document;
    for (const char16_t* name : {u"First", u"Picture", u"Third"}) {
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.pages.back()->name.Assign(std::u16string_view(name));
    }
    document.currentPage = document.pages[0].get();
    document.pages[0]->AddObject(Rectangle(0.5, 0.5, 1.5, 1.5), ADD_OBJECT_NONE, nullptr);
    document.pages[0]->AddObject(Rectangle(2, 0.5, 3, 1.5), ADD_OBJECT_NONE, nullptr);
    auto* image = new CQZ_MivoObjectImage;
    if (!image->SetPicture(Picture(), SET_PICTURE_STORE | SET_PICTURE_SIZE)) {
        delete image;
        return false;
    }
    document.pages[1]->AddObject(image, ADD_OBJECT_NONE, nullptr);
    for (int i = 0; i < 3; ++i)
        document.pages[2]->AddObject(Rectangle(0.5 + i, 2, 1 + i, 3), ADD_OBJECT_NONE, nullptr);
    CQZ_MivoMeskV5 writer;
    return writer.Write(PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// Every object of the page, containers looked through, containers included.
std::vector<CQZ_MivoObject*> ObjectsOf(const PAGE_DATA& page) {
    std::vector<CQZ_MivoObject*> objects = page.root->children.ToVector();
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (CQZ_MivoObject* child : objects[i]->children.ToVector()) objects.push_back(child);
    return objects;
}

int CountOfType(const PAGE_DATA& page, std::int32_t type) {
    int count = 0;
    for (CQZ_MivoObject* object : ObjectsOf(page)) count += object->type == type ? 1 : 0;
    return count;
}

// The files of that name below the folder.
std::vector<fs::path> FilesNamed(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == name) found.push_back(it->path());
    }
    return found;
}

class RecoveryTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The pictures this process makes and reads back lie in a folder of
        // the test's own.
        fs::create_directories(temp_ / "assets");
        savedAssets_ = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(temp_ / "assets");
        InstallMeskV456Factory();
    }
    void TearDown() override {
        SetMeskVersionFactory(nullptr);
        GetAppFolders().folders[APP_FOLDER_ASSETS] = savedAssets_;
    }

    bool Start(const std::vector<std::string>& arguments) {
        program_ = std::make_unique<ProgramProcess>();
        return program_->Start(ZV_PROGRAM_FILE, arguments, Home(), temp_ / "work", server_.Name());
    }
    fs::path Home() const { return temp_ / "home"; }

    // Writes the three-page project and starts the program on it; its main
    // window, focused (0 when none came).
    Window StartOnProject() {
        const fs::path project = temp_ / "work" / "three.mesk5";
        fs::create_directories(project.parent_path());
        if (!WriteProject(project) || !Start({project.string()})) return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // The pages of the program's auto-save snapshot and the objects of its
    // first page, as this process reads them; empty when there is none.
    std::vector<std::size_t> SnapshotPages(int& groupsOnFirst) {
        groupsOnFirst = 0;
        const std::vector<fs::path> indexes = FilesNamed(Home() / "runtime", "_mivoauto_0");
        if (indexes.size() != 1) return {};
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        if (!record.LoadSnapshot(&read, PathOf(indexes[0]))) return {};
        std::vector<std::size_t> objects;
        for (const auto& page : read.pages) objects.push_back(ObjectsOf(*page).size());
        if (!read.pages.empty()) groupsOnFirst = CountOfType(*read.pages[0], OBJECT_TYPE_GROUP);
        return objects;
    }

    // The left edge (inches) of the objects of the snapshot's first page;
    // a negative value when there is no snapshot or no object.
    double SnapshotLeftEdge() {
        const std::vector<fs::path> indexes = FilesNamed(Home() / "runtime", "_mivoauto_0");
        if (indexes.size() != 1) return -1;
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        if (!record.LoadSnapshot(&read, PathOf(indexes[0])) || read.pages.empty()) return -1;
        double left = -1;
        for (CQZ_MivoObject* object : ObjectsOf(*read.pages[0])) {
            if (object->type != OBJECT_TYPE_SHAPE) continue;
            const double edge = object->GetBounds().x0 / INTERNAL_UNITS_PER_INCH;
            if (left < 0 || edge < left) left = edge;
        }
        return left;
    }

    // Answers the restart's question "Yes", closes the list of recovered
    // projects and quits; the recovered project file.
    fs::path RecoverOnRestart() {
        if (!Start({})) return {};
        const Window question =
            input_->WaitForWindow(program_->pid(), "^Recover Last Project$", kStartSeconds);
        if (question == 0) return {};
        input_->Focus(question);
        input_->Key("y");
        const Window shown =
            input_->WaitForWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds);
        if (shown == 0) return {};
        input_->Focus(shown);
        input_->Key("Escape");
        input_->WaitForNoWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds);
        const Window again =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (again != 0) {
            input_->Focus(again);
            input_->Key("ctrl+q");
            EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
        }
        const std::vector<fs::path> recovered = FilesNamed(Home(), "Recovery");
        if (recovered.size() != 1) return {};
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(recovered[0]))
            files.push_back(entry.path());
        return files.size() == 1 ? files[0] : fs::path();
    }

    // The project of three pages opened and edited once (both rectangles of
    // the first page grouped), the edit waited for in the auto-save
    // snapshot, the program killed and started again; the killed instance's
    // folders, and the question the restart asks.
    void EditKillAndRestart(std::vector<fs::path>& assets, Window& question) {
        ASSERT_NE(StartOnProject(), 0u) << "no main window";
        const pid_t first = program_->pid();
        input_->Key("ctrl+a");
        input_->Key("ctrl+g");
        // The edit has reached the snapshot, with the other pages beside it.
        std::vector<std::size_t> pages;
        int groups = 0;
        const bool saved = WaitUntil(
            [&] {
                pages = SnapshotPages(groups);
                return groups == 1;
            },
            kEffectSeconds);
        EXPECT_TRUE(saved) << "the edit never reached the auto-save snapshot";
        EXPECT_EQ(pages.size(), 3u) << "the snapshot does not hold every page";
        assets = FilesNamed(Home() / "runtime", std::to_string(first));
        ::kill(first, SIGKILL);
        ASSERT_EQ(program_->WaitForExit(kStartSeconds), 128 + SIGKILL);
        ASSERT_TRUE(Start({}));
        question = input_->WaitForWindow(program_->pid(), "^Recover Last Project$", kStartSeconds);
        ASSERT_NE(question, 0u) << "the restart asked nothing";
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
    CQZ_FilePath savedAssets_;
};

// The snapshot follows the first edit and then only every so many: edits
// after it reach it once the user has paused, before the program dies.
TEST_F(RecoveryTest, SixEditsComeBackWhenTheProgramIsKilledAFewSecondsLater) {
    ASSERT_NE(StartOnProject(), 0u) << "no main window";
    const pid_t first = program_->pid();
    double opened = -1;
    ASSERT_TRUE(WaitUntil([&] { return (opened = SnapshotLeftEdge()) > 0; }, kEffectSeconds))
        << "the opened project never reached the snapshot";
    // Six edits: both rectangles moved right by the arrow key's step, six
    // times. The first gives the step.
    input_->Key("ctrl+a");
    input_->Key("Right");
    double moved = -1;
    ASSERT_TRUE(
        WaitUntil([&] { return (moved = SnapshotLeftEdge()) > opened + 1e-6; }, kEffectSeconds))
        << "the first edit never reached the snapshot";
    const double step = moved - opened;
    for (int i = 2; i <= 6; ++i) input_->Key("Right");
    double left = -1;
    EXPECT_TRUE(WaitUntil(
        [&] { return std::abs((left = SnapshotLeftEdge()) - (opened + 6 * step)) < 1e-6; },
        kEffectSeconds))
        << "the snapshot holds " << (left - opened) / step << " of the six edits";
    ::kill(first, SIGKILL);
    ASSERT_EQ(program_->WaitForExit(kStartSeconds), 128 + SIGKILL);

    const fs::path recovered = RecoverOnRestart();
    ASSERT_FALSE(recovered.empty()) << "nothing was recovered";
    PROJECT_DOCUMENT read;
    CQZ_MivoMeskReader reader;
    ASSERT_TRUE(reader.Read(PathOf(recovered), &read, MESK_READ_NONE));
    ASSERT_EQ(read.pages.size(), 3u);
    std::vector<double> edges;
    for (CQZ_MivoObject* object : ObjectsOf(*read.pages[0]))
        if (object->type == OBJECT_TYPE_SHAPE)
            edges.push_back(object->GetBounds().x0 / INTERNAL_UNITS_PER_INCH);
    std::sort(edges.begin(), edges.end());
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_NEAR(edges[0], 0.5 + 6 * step, 1e-6);
    EXPECT_NEAR(edges[1], 2 + 6 * step, 1e-6);
    EXPECT_EQ(CountOfType(*read.pages[2], OBJECT_TYPE_SHAPE), 3);
}

TEST_F(RecoveryTest, AProjectEditedOnceComesBackWholeAfterTheProgramIsKilled) {
    std::vector<fs::path> assets;
    Window question = 0;
    EditKillAndRestart(assets, question);
    if (HasFatalFailure()) return;
    // The question answered "Yes".
    input_->Focus(question);
    input_->Key("y");
    // The recovered projects are shown; closed, the program goes on.
    const Window shown =
        input_->WaitForWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds);
    ASSERT_NE(shown, 0u) << "the recovered projects were not shown";
    const std::vector<fs::path> recovered = FilesNamed(Home(), "Recovery");
    ASSERT_EQ(recovered.size(), 1u);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(recovered[0])) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".mesk5");
    // The killed instance's folders are gone once its work is recovered.
    for (const fs::path& folder : assets) EXPECT_FALSE(fs::exists(folder)) << folder;
    input_->Focus(shown);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds));
    const Window again = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    EXPECT_NE(again, 0u) << "no main window after the recovery";
    if (again != 0) {
        input_->Focus(again);
        input_->Key("ctrl+q");
        EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
    }

    // The recovered project, as the program's reader gives it back: all three
    // pages in order, the edit, and the picture with its pixels and resolution.
    PROJECT_DOCUMENT read;
    CQZ_MivoMeskReader reader;
    ASSERT_TRUE(reader.Read(PathOf(files[0]), &read, MESK_READ_NONE));
    ASSERT_EQ(read.pages.size(), 3u);
    const char* const names[] = {"First", "Picture", "Third"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.pages[i]->name.ToUtf8String(), names[i]);
    EXPECT_EQ(CountOfType(*read.pages[0], OBJECT_TYPE_GROUP), 1);
    EXPECT_EQ(CountOfType(*read.pages[0], OBJECT_TYPE_SHAPE), 2);
    EXPECT_EQ(CountOfType(*read.pages[2], OBJECT_TYPE_SHAPE), 3);
    CQZ_MivoObjectImage* image = nullptr;
    for (CQZ_MivoObject* object : ObjectsOf(*read.pages[1]))
        if (auto* found = dynamic_cast<CQZ_MivoObjectImage*>(object)) image = found;
    ASSERT_NE(image, nullptr) << "the picture's page holds no picture";
    CQZ_Image picture;
    ASSERT_TRUE(image->LoadImage(picture));
    const CQZ_Image original = Picture();
    EXPECT_EQ(picture.width, original.width);
    EXPECT_EQ(picture.height, original.height);
    EXPECT_TRUE(picture.pixels == original.pixels) << "the picture's pixels changed";
    EXPECT_EQ(image->resolutionX, 300);
    EXPECT_EQ(image->resolutionY, 300);
}

// Under a window manager, as a desktop has one: the start-up splash, which
// stands above every window, is gone while the question asks, so that it
// covers neither the question nor its buttons.
TEST_F(RecoveryTest, TheSplashIsGoneWhileTheQuestionAsks) {
    WindowManager manager;
    StartWindowManagerForTest(manager, server_);
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<fs::path> assets;
    Window question = 0;
    EditKillAndRestart(assets, question);
    if (HasFatalFailure()) return;
    // The splash: an untitled window of the program, larger than a tool tip.
    std::vector<WINDOW_BOX> untitled;
    for (Window w : input_->Windows(program_->pid(), "^$")) {
        const WINDOW_BOX box = input_->Geometry(w);
        if (box.width > 100 && box.height > 100) untitled.push_back(box);
    }
    EXPECT_TRUE(untitled.empty()) << "a window of " << untitled.front().width << " x "
                                  << untitled.front().height << " shows beside the question";
    const std::vector<Window> shown = input_->Windows(program_->pid(), ".");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), question) << "the question is under another window";
    input_->Focus(question);
    input_->Key("n");
    const Window again = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(again, 0u) << "no main window after the question";
    QuitProgram(*program_, again);
}

}  // namespace
