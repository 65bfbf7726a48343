// The close shortcuts the File menu shows, pressed in the running program:
// Ctrl+W (Close Project) and Ctrl+Shift+W (Close All Projects) close the
// shown project and leave the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

// A saved project of one page with a rectangle on it.
bool WriteProject(const fs::path& file) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{kUnits, kUnits, 2 * kUnits, 2 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    document.pages[0]->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

class CloseKeysTest : public ProgramTest {
protected:
    // Starts the program on the projects; its main window, focused, once its
    // title matches.
    Window Start(const std::vector<std::string>& projects, const std::string& title) {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, projects, temp_.path() / "home",
                             temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), title, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    fs::path Project(const char* name) {
        const fs::path file = temp_.path() / "work" / name;
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(WriteProject(file));
        return file;
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(CloseKeysTest, CtrlWAndCtrlShiftWCloseTheProject) {
    const fs::path project = Project("shown.mesk5");
    for (const char* keys : {"ctrl+w", "ctrl+shift+w"}) {
        SCOPED_TRACE(keys);
        const Window main = Start({project.string()}, "shown\\.mesk5$");
        ASSERT_NE(main, 0u) << "the project was not shown";
        input_->Key(keys);
        EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "\\.mesk5$", kEffectSeconds))
            << "the key left the project open";
        const std::vector<Window> left = input_->Windows(program_->pid(), "^Lumeza Pro");
        ASSERT_FALSE(left.empty()) << "the main window went with the project";
        QuitProgram(*program_, left.back());
    }
}

}  // namespace
