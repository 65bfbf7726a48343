// A project holding every kind of object and attachment (texts of each kind
// with their glyph fonts, a text on a path, pattern and line fills, a cut
// material preset, a dash pattern, rhinestones, a picture with its
// resolution, a score line, over three pages) comes back field for field
// through each way the running program reads it back: opened and saved
// again, a whole-page edit undone and redone, and recovered by another
// process after the one that had it open died. The libraries that made the
// attachments are gone by then, as they are in the program today: what was
// read must be written back all the same.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/app_folders.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/text/font_cache.h"
#include "model/text/font_list.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "projectfile/v456/attribute_elements.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/model/services/document_service_fakes.h"
#include "tests/model/text/glyph_test_support.h"
#include "tests/model/services/stone_library_fake.h"
#include "tests/model/services/user_stroke_set_fake.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "tests/projectfile/v456/saved_text.h"
#include "tests/workspace/window/start_up_home.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;
using testing_support::PathOf;
using testing_support::TempDir;
using undo_test::kUnits;
using undo_test::Rect;

namespace {

namespace fs = std::filesystem;

// The libraries that resolve attachments, as the tests of the project
// files fake them: present while the project is made and first saved.
struct AttachmentLibraries {
    AttachmentLibraries() {
        heart = stoneNames.Add(u"Heart.svg", new CQZ_MivoObject);
        services.stones = {stoneNames.Add(u"Round.svg", new CQZ_MivoObject), heart};
        services.cachedImage = image_test::Picture(2, 2, 72);
        strokes.Add(DASH_PATTERN{});
        installed.Install(&MODEL_SERVICES::userStrokeSet, &strokes);
    }
    service_fakes::FakeStoneLibrary stoneNames;
    attribute_test::FakeAttributeServices services;
    service_fakes::FakeUserStrokeSet strokes;
    ScopedModelServices installed;
    const RHINESTONE_LIBRARY_ENTRY* heart = nullptr;
};

// Leaves out what belongs to the window that showed the document rather
// than to the design: the preview drawn of it, the zoom the mat view fitted
// it at, and the names of the picture's working copies in the showing
// instance's asset folder (the picture itself is compared, embedded).
std::string WithoutViewState(std::string saved) {
    // Each value of the attribute (when `only` is in it) becomes `blank`.
    const auto blank = [&saved](const std::string& attribute, const char* only,
                                const std::string& replacement) {
        const std::string opening = attribute + "=\"";
        for (std::size_t at = saved.find(opening); at != std::string::npos;
             at = saved.find(opening, at + 1)) {
            const std::size_t start = at + opening.size();
            const std::size_t end = saved.find('"', start);
            if (end == std::string::npos) break;
            if (only != nullptr && saved.substr(start, end - start).find(only) == std::string::npos)
                continue;
            saved.replace(start, end - start, replacement);
        }
    };
    blank("<preview data", nullptr, "*");
    blank(" mat_zoom", nullptr, "*");
    for (const char* working : {" img_src2", " thumb_src", " img_src_tmp"})
        blank(working, "/Assets/", "(working copy)");
    return saved;
}

// The lines where two saves differ, each side's, at most a few.
std::string Differences(const std::string& got, const std::string& expected) {
    std::vector<std::string> a, b;
    for (auto* lines : {&a, &b}) {
        std::istringstream text(lines == &a ? got : expected);
        for (std::string line; std::getline(text, line);) lines->push_back(line.substr(0, 600));
    }
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 6; ++i) {
        const std::string left = i < a.size() ? a[i] : "(none)";
        const std::string right = i < b.size() ? b[i] : "(none)";
        if (left == right) continue;
        out += "line " + std::to_string(i + 1) + "\n  got:      " + left +
               "\n  expected: " + right + "\n";
        ++shown;
    }
    return out;
}

class NothingLostTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::permissions(temp_.path(), fs::perms::all);
        workspace_test::PrepareStartUpHome(env_, temp_);
        static TempDir runtime;
        fs::permissions(runtime.path(), fs::perms::all);
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        // A primary cutter that scores: score lines are opened as they are.
        cutter_.scores = true;
        cutters_.primary = &cutter_;
        cutterList_.Install(&MODEL_SERVICES::cutterList, &cutters_);
        // The recovery question is answered Yes, the list of recovered
        // projects is closed: the test opens the project itself.
        headless::SetModalHandler([this](HWND box) {
            char16_t caption[128] = {};
            GetWindowTextW(box, caption, 128);
            captions_.push_back(caption);
            PostMessageW(box, WM_COMMAND, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDCANCEL, 0);
        });
        window_ = std::make_unique<CQZ_MivoWorkspaceDialog5>();
        window_->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(window_->GetHwnd(), nullptr);
        window_->workerParams.settleDelay = std::chrono::milliseconds(0);
        CloseAll();
        ASSERT_TRUE(font_.LoadFromFile(PathOf(testing_support::kDejaVuSans)));
        // The program's font list holds the glyphs' face, as it does on a
        // machine with the font installed.
        FONT_CACHE& fonts = window_->documents->fontCache;
        if (IndexOfFontName(fonts.allFonts, font_.name.ToWString()) < 0) {
            fonts.allFonts.push_back(CopyOfFont(font_));
        }
    }

    void TearDown() override {
        CloseAll();
        window_.reset();
        headless::SetModalHandler(nullptr);
    }

    void CloseAll() {
        while (window_->GetCurrentDocument() != nullptr)
            window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
    }

    CQZ_MivoObjectGlyph* NewGlyph(char16_t code, std::int32_t glyphType) {
        auto glyph = glyph_tests::LoadGlyph(font_, code);
        EXPECT_NE(glyph, nullptr);
        if (glyph != nullptr) glyph->glyphType = glyphType;
        return glyph.release();
    }

    // Types a text of the glyph type's kind onto the page; a text on a path
    // runs along the selected object.
    void Type(PAGE_DATA* page, const std::u16string& characters, std::int32_t glyphType,
              CQZ_MivoObject* carrier = nullptr) {
        SELECTION_SET* selection = GetPageSelection(page);
        ASSERT_NE(selection, nullptr);
        selection->Clear();
        if (carrier != nullptr) selection->Add(carrier, false, false);
        for (char16_t code : characters) {
            ASSERT_TRUE(page->AddObject(NewGlyph(code, glyphType), ADD_OBJECT_NONE, nullptr));
        }
        selection->Clear();
    }

    // Three pages: the first holds every kind, the others a shape each.
    PROJECT_DOCUMENT* MakeEveryKind(AttachmentLibraries& libraries) {
        auto owned = std::make_unique<PROJECT_DOCUMENT>();
        PROJECT_DOCUMENT* document = owned.get();
        document->name = CQZ_String(u"Every kind");
        for (int i = 0; i < 3; ++i) {
            document->pages.push_back(std::make_unique<PAGE_DATA>(document));
        }
        document->currentPage = document->pages[0].get();
        window_->documents->AddDocument(std::move(owned));
        PAGE_DATA* page = document->pages[0].get();

        Type(page, u"Ab", GLYPH_TYPE_HORIZONTAL);
        Type(page, u"Cd", GLYPH_TYPE_VERTICAL);
        Type(page, u"Ef", GLYPH_TYPE_ARCH);
        CQZ_MivoObject* carrier = Rect(1, 4, 7, 6);
        page->AddObject(carrier, ADD_OBJECT_NONE, nullptr);
        Type(page, u"Gh", GLYPH_TYPE_PATH, carrier);

        CQZ_MivoObject* score = Rect(0, 0, 1, 1);
        score->cutDrawType = CUT_DRAW_TYPE_SCORE;
        page->AddObject(score, ADD_OBJECT_NONE, nullptr);

        CQZ_MivoObject* dashed = Rect(1, 0, 2, 1);
        DASH_PATTERN dash;
        dash.custom = 1;
        dash.lengths[0] = 0.25 * kUnits;
        dash.lengths[1] = 0.125 * kUnits;
        dash.Normalize();
        dashed->EditRare().customStroke = libraries.strokes.Add(dash);
        page->AddObject(dashed, ADD_OBJECT_NONE, nullptr);

        CQZ_MivoObject* patterned = Rect(2, 0, 3, 1);
        MESK_PATTERN_FILL pattern = NewMeskPatternFill();
        CQZ_Image tile = image_test::Picture(2, 2, 72);
        image_test::SetPixel(tile, 1, 0, 0xCC3300);
        std::vector<std::uint8_t> tileBytes;
        EXPECT_TRUE(EncodePng(tile, tileBytes));
        EXPECT_TRUE(
            libraries.services.StoreImageData(pattern, tileBytes, MESK_PATTERN_DATA_PNG, false));
        pattern.tileWidth = 0.75;
        EXPECT_TRUE(GivePatternFillToObject(pattern, *patterned));
        page->AddObject(patterned, ADD_OBJECT_NONE, nullptr);

        CQZ_MivoObject* lined = Rect(3, 0, 4, 1);
        MESK_LINE_FILL lines = NewMeskLineFill();
        lines.spacing = 0.25;
        lines.angle = 30.0;
        EXPECT_TRUE(GiveLineFillToObject(lines, *lined));
        page->AddObject(lined, ADD_OBJECT_NONE, nullptr);

        // A preset's action decides how its object is cut: here, drawn.
        CQZ_MivoObject* preset = Rect(4, 0, 5, 1);
        preset->cutDrawType = CUT_DRAW_TYPE_DRAW;
        preset->EditRare().cutMaterialPreset = std::make_unique<attribute_test::FakePreset>(
            MESK_CUT_PRESET{1, CQZ_String(u"Felt"), false});
        page->AddObject(preset, ADD_OBJECT_NONE, nullptr);

        CQZ_MivoObject* stones = Rect(5, 0, 6, 1);
        RHINESTONE_SETTINGS settings;
        settings.Init();
        settings.stone = libraries.heart;
        settings.stoneSize = 4.5;
        settings.spacing = 0.3;
        stones->SetRhinestoneSettings(&settings, false);
        page->AddObject(stones, ADD_OBJECT_NONE, nullptr);

        auto* image = new CQZ_MivoObjectImage();
        CQZ_Image picture = image_test::Picture(6, 4, 300);
        image_test::SetPixel(picture, 1, 2, 0x336699);
        EXPECT_TRUE(image->SetPicture(picture, SET_PICTURE_STORE | SET_PICTURE_SIZE));
        page->AddObject(image, ADD_OBJECT_NONE, nullptr);

        document->pages[1]->AddObject(Rect(1, 1, 2, 3), ADD_OBJECT_NONE, nullptr);
        document->pages[2]->AddObject(Rect(2, 2, 4, 3), ADD_OBJECT_NONE, nullptr);
        return document;
    }

    // The document as the program saves it, without the numbers each save
    // draws afresh.
    std::string Saved(PROJECT_DOCUMENT* document, const std::string& name) {
        const fs::path file = temp_ / name;
        fs::remove(file);
        EXPECT_EQ(window_->GetCurrentDocument(), document);
        EXPECT_TRUE(window_->SaveProjectToFile(PathOf(file), 0)) << name;
        return WithoutViewState(saved_text::WithoutDrawnNumbers(temp_.read(name)));
    }

    // Opens the file as File > Open does; the document it became.
    PROJECT_DOCUMENT* Open(const fs::path& file) {
        EXPECT_TRUE(window_->OpenProjectFile(PathOf(file), 0)) << file;
        return window_->GetCurrentDocument();
    }

    // Opens the file and adds a square to its current page as one edit that
    // keeps the whole page before and after.
    void OpenAndAddSquareAsWholePageEdit(const fs::path& file) {
        PROJECT_DOCUMENT* document = Open(file);
        ASSERT_NE(document, nullptr);
        auto action = window_->CreateUndoAction(CQZ_String(u"Add"), 0);
        ASSERT_TRUE(action->BeginEdit(UNDO_EDIT_SNAPSHOT));
        document->currentPage->AddObject(Rect(6, 6, 7, 7), ADD_OBJECT_NONE, nullptr);
        EXPECT_TRUE(action->EndEdit(UNDO_EDIT_SNAPSHOT));
        window_->AddUndoAction(std::move(action));
    }

    testing_support::EnvGuard env_;
    TempDir temp_;
    service_fakes::FakeCutter cutter_;
    service_fakes::FakeCutterList cutters_;
    ScopedModelServices cutterList_;
    std::unique_ptr<CQZ_MivoWorkspaceDialog5> window_;
    std::vector<std::u16string> captions_;
    FONT_INFO font_;
};

// Each line of the first save that must be there: one per kind.
void ExpectEveryKindIn(const std::string& saved, const std::string& fontName) {
    const std::vector<std::string> marks = {
        "name=\"" + fontName + "\"",  // the glyphs' font
        "<group_text_path",           // the text on its path
        "cutdraw_type=\"score\"",     // the score line
        "stroke_custom=",             // the dash pattern
        "<pattern_fill",              // the pattern fill
        "<linefill",                  // the line fill
        "<cmpreset",                  // the cut material preset
        "Heart.svg",                  // the rhinestones' stone
        "<image",                     // the picture
    };
    for (const std::string& mark : marks) {
        EXPECT_NE(saved.find(mark), std::string::npos) << "no " << mark << " in\n" << saved;
    }
}

TEST_F(NothingLostTest, EveryKindComesBackThroughEachWayThePageIsReadAgain) {
    std::string first;
    {
        AttachmentLibraries libraries;
        PROJECT_DOCUMENT* made = MakeEveryKind(libraries);
        first = Saved(made, "every.mesk5");
        CloseAll();
    }
    ExpectEveryKindIn(first, font_.name.ToUtf8String());
    const fs::path source = temp_ / "source.mesk5";
    fs::copy_file(temp_ / "every.mesk5", source);

    struct Way {
        const char* name;
        // Reads the project back in the way; the document it gives.
        std::function<PROJECT_DOCUMENT*()> readBack;
        // The page current after it: recovery makes the last page read current.
        const char* currentPage = "0";
    };
    const Way ways[] = {
        {"opened and saved again", [&] { return Open(source); }},
        {"a whole-page edit undone",
         [&] {
             OpenAndAddSquareAsWholePageEdit(source);
             EXPECT_TRUE(window_->OnEditUndo());
             return window_->GetCurrentDocument();
         }},
        {"a whole-page edit undone and redone, its object taken out",
         [&] {
             OpenAndAddSquareAsWholePageEdit(source);
             EXPECT_TRUE(window_->OnEditUndo());
             window_->OnEditRedo();
             PROJECT_DOCUMENT* document = window_->GetCurrentDocument();
             // The redone page holds the added square last; without it the
             // page is the one opened.
             CQZ_MivoObject* root = document->currentPage->root.get();
             EXPECT_FALSE(root->children.empty());
             if (!root->children.empty()) {
                 CQZ_MivoObject* added = root->children[root->children.size() - 1];
                 root->RemoveChild(added, true, nullptr);
             }
             return document;
         }},
        {"recovered after the instance that had it open died",
         [&]() -> PROJECT_DOCUMENT* {
             // Another instance, with asset and undo folders of its own,
             // opens the project and dies without closing it.
             const pid_t child = ::fork();
             if (child == 0) {
                 window_->CreateUserFolders(nullptr);
                 GetAppFolders().CreateFolders();
                 const bool opened = window_->OpenProjectFile(PathOf(source), 0);
                 ::_exit(opened ? 0 : 1);
             }
             int status = 0;
             EXPECT_EQ(::waitpid(child, &status, 0), child);
             EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
             const fs::path recovery = GetAppFolders().folders[APP_FOLDER_RECOVERY].GetPathUtf8();
             captions_.clear();
             EXPECT_TRUE(window_->CheckRecovery());
             const std::vector<std::u16string> shown = {u"Recover Last Project",
                                                        u"Recovered Projects"};
             EXPECT_EQ(captions_, shown);
             std::vector<fs::path> recovered;
             for (const auto& entry : fs::directory_iterator(recovery))
                 recovered.push_back(entry.path());
             EXPECT_EQ(recovered.size(), 1u);
             if (recovered.size() != 1) return nullptr;
             PROJECT_DOCUMENT* document = Open(recovered[0]);
             fs::remove(recovered[0]);
             return document;
         },
         "2"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        PROJECT_DOCUMENT* document = way.readBack();
        ASSERT_NE(document, nullptr);
        std::string expected = first;
        const std::string pages = "<pages current=\"0\">";
        ASSERT_NE(expected.find(pages), std::string::npos);
        expected.replace(expected.find(pages), pages.size(),
                         "<pages current=\"" + std::string(way.currentPage) + "\">");
        const std::string again = Saved(document, "again.mesk5");
        EXPECT_TRUE(again == expected) << Differences(again, expected);
        CloseAll();
    }
}

}  // namespace
