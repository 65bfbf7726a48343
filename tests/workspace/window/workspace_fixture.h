#pragma once
// A main window on the headless display with a home of its own, whose zoom,
// command and save-workspace dialog calls are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/start_up_home.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_dialog5.h"

class RecordingWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    struct ZOOM_CALL {
        double zoom, x, y;
    };
    void ShowZoom(double zoom, double x, double y) override {
        zooms.push_back({zoom, x, y});
        CQZ_MivoWorkspaceDialog5::ShowZoom(zoom, x, y);
    }
    void FitToWindow(std::int32_t flags) override { fits.push_back(flags); }
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override {
        commands.push_back(commandId & 0xFFFF);
        return CQZ_MivoWorkspaceDialog5::OnCommand(commandId, message);
    }
    bool RunSaveWorkspaceDialog(WORKSPACE_LAYOUT& layout) override {
        if (workspaceName.empty()) return false;
        layout.name.Assign(std::u16string_view(workspaceName));
        return true;
    }
    void EnablePasteItems(bool enable) override {
        pasteEnables.push_back(enable);
        CQZ_MivoWorkspaceDialog5::EnablePasteItems(enable);
    }
    std::vector<ZOOM_CALL> zooms;
    std::vector<bool> pasteEnables;
    std::vector<std::int32_t> fits;
    std::vector<std::uint32_t> commands;
    std::u16string workspaceName;
};

class WorkspaceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace_test::PrepareStartUpHome(env_, temp_);
        ResetPreferences(CQZ_Preferences::Global());
        ClearWorkspaceLayouts(CQZ_Preferences::Global());
    }
    void TearDown() override {
        platform::headless::SetModalHandler(nullptr);
        window_.reset();
        ResetPreferences(CQZ_Preferences::Global());
        ClearWorkspaceLayouts(CQZ_Preferences::Global());
    }

    RecordingWorkspace& Create() {
        window_ = std::make_unique<RecordingWorkspace>();
        window_->CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        EXPECT_NE(window_->GetHwnd(), nullptr);
        platform::ShowWindow(window_->GetHwnd(), platform::SW_SHOW);
        // A start without a project shows the welcome screen over the
        // panels; these tests work on the panels, as after opening one.
        window_->ShowWelcomeScreen(false);
        platform::headless::PumpMessages();
        return *window_;
    }
    // The empty document of a start without files, with the mat given
    // (thousandths of an inch) and the display units; null when none opened.
    PROJECT_DOCUMENT* OpenDocument(std::int32_t matWidth, std::int32_t matHeight,
                                   std::int32_t units) {
        window_->OpenStartupFiles(STARTUP_OPEN_REQUEST{});
        PROJECT_DOCUMENT* document = window_->GetCurrentDocument();
        if (document == nullptr) return nullptr;
        document->matWidth = matWidth;
        document->matHeight = matHeight;
        document->displayUnits = units;
        return document;
    }
    // The child's rectangle in the main window's client coordinates.
    platform::RECT ChildRect(platform::HWND child) const {
        platform::RECT r{};
        platform::GetWindowRect(child, &r);
        platform::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        platform::MapWindowPoints(nullptr, window_->GetHwnd(), corners, 2);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    platform::RECT ItemRect(int id) const {
        return ChildRect(platform::GetDlgItem(window_->GetHwnd(), id));
    }

    testing_support::EnvGuard env_;
    testing_support::TempDir temp_;
    std::unique_ptr<RecordingWorkspace> window_;
};

// The steps of the document's undo history, and the name of the one Undo
// would take back ("" without one).
inline int UndoSteps(PROJECT_DOCUMENT* document) {
    return DocumentUndoManager(document)->GetCurrentIndex();
}
inline std::u16string LastUndoName(PROJECT_DOCUMENT* document) {
    const CQZ_UndoActionBase* action = DocumentUndoManager(document)->GetUndoAction();
    return action != nullptr ? std::u16string(action->name.c_str()) : u"";
}

inline bool SameRect(const platform::RECT& a, const platform::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
