// The save-changes question and the file choosers as the user meets them in
// the running program: Return in the question keeps the work (the project
// is saved, then closed), and the choosers are titled after their task,
// with a project open or without one; a program that cannot make its
// temporary folder says so and still saves and ends normally.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "projectfile/choice/mesk_choice.h"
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

// The objects on the project's first page, inside its layers; -1 when it
// cannot be read.
int ObjectsOnFirstPage(const fs::path& file) {
    InstallMeskV456Factory();
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskReader reader;
    const bool read = reader.Read(testing_support::PathOf(file), &document, MESK_READ_NONE);
    SetMeskVersionFactory(nullptr);
    if (!read || document.pages.empty() || document.pages[0]->root == nullptr) return -1;
    int count = 0;
    std::vector<CQZ_MivoObject*> pending(document.pages[0]->root->children.begin(),
                                         document.pages[0]->root->children.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i]->type == OBJECT_TYPE_FOLDER) {
            pending.insert(pending.end(), pending[i]->children.begin(), pending[i]->children.end());
        } else {
            ++count;
        }
    }
    return count;
}

class SaveQuestionTest : public ProgramTest {
protected:
    // Starts the program with the arguments; its main window, focused, once
    // its title matches.
    Window Start(const std::vector<std::string>& arguments, const std::string& title) {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
                             temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), title, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // Closes the main window as a window manager would (nothing is left
    // unsaved); the exit status.
    int Quit() {
        const std::vector<Window> left = input_->Windows(program_->pid(), kMainWindowTitle);
        if (left.empty()) return -1;
        SendCloseMessage(server_.display(), left.back());
        return program_->WaitForExit(kStartSeconds);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(SaveQuestionTest, ReturnInTheSaveChangesQuestionSavesTheProjectAndClosesIt) {
    const fs::path project = temp_.path() / "work" / "kept.mesk5";
    fs::create_directories(project.parent_path());
    ASSERT_TRUE(WriteProject(project));
    ASSERT_EQ(ObjectsOnFirstPage(project), 1);
    const Window main = Start({project.string()}, "^kept\\.mesk5$");
    ASSERT_NE(main, 0u) << "the project was not shown";
    // The edit: its rectangle selected and deleted.
    input_->Key("ctrl+a");
    input_->Key("Delete");
    input_->Key("ctrl+w");
    const Window question =
        input_->WaitForWindow(program_->pid(), "^Save Changes$", kEffectSeconds);
    ASSERT_NE(question, 0u) << "closing the changed project asked nothing";
    input_->Focus(question);
    input_->Key("Return");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "\\.mesk5$", kEffectSeconds))
        << "Return left the project open";
    // Saved before it closed: the file holds the page without its rectangle.
    EXPECT_TRUE(WaitUntil([&] { return ObjectsOnFirstPage(project) == 0; }, kEffectSeconds))
        << "Return threw the edit away";
    EXPECT_EQ(Quit(), 0);
}

TEST_F(SaveQuestionTest, TheFileChoosersAreTitledAfterTheirTaskWithOrWithoutAProject) {
    const Window main = Start({}, "^Lumeza Pro: ");
    ASSERT_NE(main, 0u) << "no main window";
    struct Step {
        const char* keys;
        const char* title;
    };
    const Step steps[] = {{"ctrl+s", "^Save As$"}, {"ctrl+o", "^Open$"}};
    for (const bool withProject : {true, false}) {
        SCOPED_TRACE(withProject ? "a project open" : "no project");
        if (!withProject) {
            // The unchanged project closes without a question.
            input_->Focus(main);
            input_->Key("ctrl+w");
            ASSERT_NE(input_->WaitForWindow(program_->pid(), "^Lumeza Pro: $", kEffectSeconds), 0u)
                << "the project stayed open";
        }
        for (const Step& step : steps) {
            SCOPED_TRACE(step.keys);
            input_->Focus(main);
            input_->Key(step.keys);
            const Window chooser =
                input_->WaitForWindow(program_->pid(), step.title, kEffectSeconds);
            if (chooser == 0) DumpScreenshot(Screen(), std::string("-") + step.keys);
            ASSERT_NE(chooser, 0u) << "no chooser titled " << step.title;
            input_->Focus(chooser);
            input_->Key("Escape");
            ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), step.title, kEffectSeconds));
        }
    }
    // Nothing was written where the program was started.
    EXPECT_TRUE(fs::is_empty(temp_.path() / "work"));
    EXPECT_EQ(Quit(), 0);
}

TEST_F(SaveQuestionTest, WithoutItsTemporaryFolderTheProgramSaysSoAndStillSaves) {
    // A file where the temporary folder belongs: the folder cannot be made,
    // whoever runs the test.
    const fs::path runtime = temp_.path() / "home" / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    {
        std::ofstream blocker(runtime / "_zevadezode");
        blocker << "not a folder";
    }
    program_ = std::make_unique<ProgramProcess>();
    ASSERT_TRUE(program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                                server_.Name()));
    const Window error = input_->WaitForWindow(program_->pid(), "^Error$", kStartSeconds);
    ASSERT_NE(error, 0u) << "the missing temporary folder was not reported";
    input_->Focus(error);
    input_->Key("Return");
    const Window main = input_->WaitForWindow(program_->pid(), "^Lumeza Pro: ", kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window after the report";
    input_->Focus(main);
    input_->Key("ctrl+s");
    const Window chooser = input_->WaitForWindow(program_->pid(), "^Save As$", kEffectSeconds);
    ASSERT_NE(chooser, 0u) << "Ctrl+S showed no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("kept");
    input_->Key("Return");
    const fs::path saved = temp_.path() / "home" / "Documents" / "kept.mesk5";
    EXPECT_TRUE(WaitUntil([&] { return ObjectsOnFirstPage(saved) == 0; }, kEffectSeconds))
        << "the project was not saved";
    EXPECT_NE(input_->WaitForWindow(program_->pid(), "^kept\\.mesk5$", kEffectSeconds), 0u);
    EXPECT_EQ(Quit(), 0);
}

}  // namespace
