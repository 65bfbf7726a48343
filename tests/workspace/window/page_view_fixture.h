#pragma once
// The main window with a real history on the headless display, whose panel
// refreshes and document activations are recorded, whose page, guidelines
// and Preview Options dialogs are recording stand-ins, and whose questions
// take scripted answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/ui/dialogs/ui_dialog_test_support.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/page_view_dialogs.h"
#include "workspace/window/workspace_dialog5.h"

namespace page_view_test {

// A modal run of a stand-in dialog: which dialog, its template, owner, log
// number and the page it was made for.
struct DIALOG_RUN {
    std::string kind;
    std::uintptr_t templateId;
    platform::HWND owner;
    std::uint32_t number;
    PAGE_DATA* page;
};

// Counts the stand-ins alive; a modal run is recorded and runs `onRun`.
class StandInDialog : public CQZ_Dialog {
public:
    StandInDialog(std::string kind, PAGE_DATA* page, std::vector<DIALOG_RUN>& runs, int& alive,
                  std::function<void()> onRun)
        : kind_(std::move(kind)),
          page_(page),
          runs_(runs),
          alive_(alive),
          onRun_(std::move(onRun)) {
        ++alive_;
    }
    ~StandInDialog() override { --alive_; }
    platform::INT_PTR DoModal(const char16_t* dialogTemplate, platform::HWND owner,
                              std::uint32_t number, EVENT_HANDLER*) override {
        runs_.push_back(
            {kind_, reinterpret_cast<std::uintptr_t>(dialogTemplate), owner, number, page_});
        if (onRun_) onRun_();
        return platform::IDOK;
    }

private:
    std::string kind_;
    PAGE_DATA* page_;
    std::vector<DIALOG_RUN>& runs_;
    int& alive_;
    std::function<void()> onRun_;
};

// The Preview Options stand-in: its "Done" (1) ends the preview as the
// real window does, from inside its own command.
class PreviewOptionsStandIn : public StandInDialog {
public:
    PreviewOptionsStandIn(CQZ_MivoWorkspaceUI& workspace, std::vector<DIALOG_RUN>& runs, int& alive)
        : StandInDialog("preview", nullptr, runs, alive, nullptr), workspace_(workspace) {}
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override {
        if ((commandId & 0xFFFF) != platform::IDOK)
            return StandInDialog::OnCommand(commandId, message);
        workspace_.LeavePreviewMode(false);
        return true;
    }

private:
    CQZ_MivoWorkspaceUI& workspace_;
};

class StandInDialogs : public CQZ_PageViewDialogs {
public:
    std::unique_ptr<CQZ_Dialog> MakePageDialog(CQZ_MivoWorkspaceUI&, PAGE_DATA* page) override {
        return std::make_unique<StandInDialog>("page", page, runs, alive, onPageRun);
    }
    std::unique_ptr<CQZ_Dialog> MakeGuidelinesDialog(CQZ_MivoWorkspaceUI&,
                                                     PAGE_DATA* page) override {
        return std::make_unique<StandInDialog>("guidelines", page, runs, alive, nullptr);
    }
    std::unique_ptr<CQZ_Dialog> MakePreviewOptionsDialog(CQZ_MivoWorkspaceUI& workspace) override {
        return std::make_unique<PreviewOptionsStandIn>(workspace, runs, alive);
    }
    std::vector<DIALOG_RUN> runs;
    int alive = 0;
    std::function<void()> onPageRun;
};

// The main window with its refreshes recorded by name.
class PageViewWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    void UpdatePropertySections() override { calls.push_back("sections"); }
    void RedrawPageBar() override { calls.push_back("page bar"); }
    void UpdatePropertiesBar(bool full) override {
        calls.push_back(full ? "properties bar 1" : "properties bar 0");
    }
    void RedrawMat(MAT_REDRAW_FLAGS flags) override {
        calls.push_back("redraw " + std::to_string(flags));
        CQZ_MivoWorkspaceDialog5::RedrawMat(flags);
    }
    bool OnDocumentActivated(std::uint32_t flags) override {
        calls.push_back("activated " + std::to_string(flags));
        return true;
    }
    // The calls since the last Take, separated by commas.
    std::string Take() {
        std::string out;
        for (const std::string& call : calls) out += (out.empty() ? "" : ", ") + call;
        calls.clear();
        return out;
    }
    std::vector<std::string> calls;
};

// The templates the stand-ins are made from: 857 the Preview Options
// window, 858 a floating window.
inline const char* const kTemplates =
    "<dialog id='857' caption='Preview Options' x='40' y='30' width='120' height='60'"
    " style='WS_POPUP|WS_CAPTION'><defbutton id='1' text='Done' x='40' y='40'/></dialog>"
    "<dialog id='858' caption='Floating' width='80' height='40' style='WS_POPUP|WS_CAPTION'>"
    "</dialog>";

class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace_test::PrepareStartUpHome(env_, temp_);
        // One temporary folder for the process: the undo folders are made once.
        static testing_support::TempDir runtime;
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        ResetPreferences(CQZ_Preferences::Global());
        platform::headless::SetModalHandler([this](platform::HWND box) { Answer(box); });
        window = std::make_unique<PageViewWorkspace>();
        window->CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(window->GetHwnd(), nullptr);
        auto owned = std::make_unique<StandInDialogs>();
        dialogs = owned.get();
        window->pageViewDialogs = std::move(owned);
        while (window->GetCurrentDocument() != nullptr)
            window->documents->CloseDocument(window->GetCurrentDocument()->number);
        window->calls.clear();
    }
    void TearDown() override {
        window.reset();
        platform::headless::SetModalHandler(nullptr);
        ResetPreferences(CQZ_Preferences::Global());
    }

    // A new current document whose pages carry the names; each page holds
    // `layers` rectangles.
    PROJECT_DOCUMENT* NewDocument(const std::vector<std::u16string>& names, int layers = 0) {
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        for (const std::u16string& name : names) {
            document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
            PAGE_DATA& page = *document->pages.back();
            page.name.Assign(std::u16string_view(name));
            for (int i = 0; i < layers; ++i) {
                EXPECT_TRUE(
                    page.AddObject(undo_test::Rect(1 + i, 1, 2 + i, 2), ADD_OBJECT_NONE, nullptr));
            }
        }
        document->currentPage = document->pages.front().get();
        PROJECT_DOCUMENT* kept = document.get();
        window->documents->AddDocument(std::move(document));
        window->documents->currentDocument = kept;
        window->calls.clear();
        return kept;
    }

    // The page names of the document in order, separated by spaces.
    static std::string Names(const PROJECT_DOCUMENT& document) {
        std::string out;
        for (const auto& page : document.pages) {
            out += out.empty() ? "" : " ";
            for (const char16_t* c = page->name.c_str(); c != nullptr && *c != 0; ++c)
                out += static_cast<char>(*c);
        }
        return out;
    }
    static int CurrentIndex(const PROJECT_DOCUMENT& document) {
        for (std::size_t i = 0; i < document.pages.size(); ++i)
            if (document.pages[i].get() == document.currentPage) return static_cast<int>(i);
        return -1;
    }
    int UndoSteps() { return DocumentUndoManager(window->GetCurrentDocument())->GetCurrentIndex(); }

    // Presses the next scripted answer on a question, noting its caption
    // and text.
    void Answer(platform::HWND box) {
        char16_t text[256] = {};
        platform::GetWindowTextW(box, text, 256);
        captions.emplace_back(text);
        text[0] = 0;
        platform::GetWindowTextW(platform::GetDlgItem(box, 0xFFFF), text, 256);
        texts.emplace_back(text);
        int answer = platform::IDNO;
        if (answers.empty()) {
            ADD_FAILURE() << "a question the script does not answer";
        } else {
            answer = answers.front();
            answers.pop_front();
        }
        ASSERT_NE(platform::GetDlgItem(box, answer), nullptr);
        platform::SendMessageW(platform::GetDlgItem(box, answer), platform::BM_CLICK, 0, 0);
    }

    testing_support::EnvGuard env_;
    testing_support::TempDir temp_;
    ui_test::LanguageResources resources_{kTemplates};
    std::unique_ptr<PageViewWorkspace> window;
    StandInDialogs* dialogs = nullptr;
    std::deque<int> answers;
    std::vector<std::u16string> captions, texts;
};

}  // namespace page_view_test
