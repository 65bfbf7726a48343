/*
 * Builds a real main window that is never shown and gives it one known document to edit. SetUp
 * isolates the environment and preferences first, then creates the window, closes whatever
 * documents it came up with and adds its own. The accessors go through the kept document pointer
 * on each call, so they follow a change of current page. TearDown takes the window down before the
 * preferences are reset.
 */
#pragma once
// A main window on the headless display with one document of one page,
// for the tests of the commands that edit the page's selection: the page,
// its selection and the document's undo history at hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/start_up_home.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_dialog5.h"

class PageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        using testing_support::TempDir;
        workspace_test::PrepareStartUpHome(env_, temp_);
        // Static, so one runtime directory serves all tests of the process and outlives each
        // fixture, while env_ and temp_ are made anew for every test.
        static TempDir runtime;
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        ResetPreferences(CQZ_Preferences::Global());
        window_ = std::make_unique<CQZ_MivoWorkspaceDialog5>();
        window_->CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(window_->GetHwnd(), nullptr);
        // Never shown here: its mat surfaces are made as showing it would.
        window_->matView.MakeHeldSurfaces();
        // Ends when no document is current, so the one added below is the sole document and must
        // become the current one.
        while (window_->GetCurrentDocument() != nullptr) {
            window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
        }
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        document->name = CQZ_String(u"Objects");
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        // Taken before the move below, which leaves the local pointer null.
        document_ = document.get();
        window_->documents->AddDocument(std::move(document));
        ASSERT_EQ(window_->GetCurrentDocument(), document_);
    }
    void TearDown() override {
        platform::headless::SetModalHandler(nullptr);
        window_.reset();
        ResetPreferences(CQZ_Preferences::Global());
    }

    PAGE_DATA& Page() { return *document_->currentPage; }
    SELECTION_SET& Selection() { return *GetPageSelection(&Page()); }
    int Actions() { return UndoSteps(document_); }
    std::u16string LastActionName() { return LastUndoName(document_); }
    void Undo() { ASSERT_TRUE(window_->OnEditUndo()); }

    testing_support::EnvGuard env_;
    testing_support::TempDir temp_;
    std::unique_ptr<CQZ_MivoWorkspaceDialog5> window_;
    // Not owning: the document was handed to the window's list, so this pointer dangles once that
    // document is closed or the window is reset.
    PROJECT_DOCUMENT* document_ = nullptr;
};
