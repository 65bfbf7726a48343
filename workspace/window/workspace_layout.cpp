// Placing the main window and the library window: the first layout, the
// Basic and Advanced layouts, and the workspaces the user saved.
#include "workspace/window/workspace_layout.h"

#include <algorithm>

#include "foundation/prefs/preferences.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "platform/winsys/winsys.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

constexpr int kLibraryHeight = 300;

void Log(const char* text) { InitLogStep(text); }

SCREEN_RECT FromXYWH(const WORKSPACE_RECT& r) {
    return SCREEN_RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

// The work area of the monitor that holds the window.
RECT GetMonitorWorkArea(HWND window) {
    MONITORINFO info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

// Applies a rectangle to a window, brought wholly onto a monitor's work area:
// a place saved on a larger screen, or at a smaller scale, shrinks to fit.
// Places are kept in the display's logical pixels, so a window keeps its
// size in points whatever the scale it was saved at.
void PlaceWindow(CQZ_Dialog& dialog, const SCREEN_RECT& r) {
    const RECT kept = KeepOnWorkArea(RECT{r.left, r.top, r.right, r.bottom});
    WINDOW_PLACEMENT_RECORD record{kept.left, kept.top, kept.right, kept.bottom};
    dialog.RestorePlacement(record, kPlacementKeepOnScreen);
}

}  // namespace

WORKSPACE_FIRST_LAYOUT ComputeFirstWorkspaceLayout(std::int32_t left, std::int32_t top,
                                                   std::int32_t width, std::int32_t height) {
    // Within the limits, but never past a small work area (a scaled screen).
    const std::int32_t mainHeight = std::min(std::clamp(height, 480, 1400), height);
    const std::int32_t mainWidth = std::min(std::clamp(width, 680, 1400), width);
    WORKSPACE_FIRST_LAYOUT layout;
    layout.main.left = left + width / 2 - mainWidth / 2;
    layout.main.top = top + height / 2 - mainHeight / 2;
    layout.main.right = layout.main.left + mainWidth;
    layout.main.bottom = layout.main.top + mainHeight;
    const std::int32_t libraryWidth = mainWidth / 2;
    layout.library.left = layout.main.left + mainWidth - libraryWidth;
    layout.library.top = layout.main.top + mainHeight - kLibraryHeight;
    // A main window taller than the work area would take the library window
    // below the area's bottom: keep it inside.
    if (layout.library.top + kLibraryHeight > top + height)
        layout.library.top = top + height - kLibraryHeight;
    layout.library.right = layout.library.left + libraryWidth;
    layout.library.bottom = layout.library.top + kLibraryHeight;
    return layout;
}

void CQZ_MivoWorkspaceDialog::LayoutWorkspace() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const RECT area = GetMonitorWorkArea(window);
    const int L = area.left, T = area.top, W = area.right - area.left, H = area.bottom - area.top;
    SCREEN_RECT main = prefs.mainWindow;
    SCREEN_RECT library = prefs.shapesWindow;
    if (CQZ_LogFile* log = ActiveInitLog()) {
        log->Printf("Workspace Init: (%d,%d,%d,%d), (%d,%d,%d,%d), (%d,%d,%d,%d)\n", L, T, W, H,
                    main.left, main.top, main.right - main.left, main.bottom - main.top,
                    library.left, library.top, library.right - library.left,
                    library.bottom - library.top);
    }
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr) {
        Log("Set Mat Orientation");
        document->orientation = MAT_VERTICAL;
        document->UpdateCutArea();
    }
    bool libraryShown = prefs.lstwnd_shape_sh;
    bool maximized = prefs.lastwnd_work_max;
    // Without a library window only the main window's saved place counts; one
    // not made yet is placed when it is.
    const bool hasLibrary =
        (libraryWindow != nullptr && libraryWindow->GetHwnd() != nullptr) || LibraryWindowPending();
    const bool libraryUnsaved =
        hasLibrary && (library.left == library.right || library.top == library.bottom);
    if (main.left == main.right || libraryUnsaved) {
        Log("Initial Workspace Setup");
        const WORKSPACE_FIRST_LAYOUT first = ComputeFirstWorkspaceLayout(L, T, W, H);
        main = first.main;
        library = first.library;
        libraryShown = false;
        maximized = false;
    }
    if (hasLibrary) {
        if (CQZ_LogFile* log = ActiveInitLog())
            log->Printf("Setup Library Window, %d, %d, %d, %d\n", library.left, library.top,
                        library.right, library.bottom);
        Log("Show Library Window");
        PlaceLibraryWindow(library, libraryShown);
    }
    if (CQZ_LogFile* log = ActiveInitLog())
        log->Printf("Set Main Bounds, %d, %d, %d, %d\n", main.left, main.top, main.right, main.bottom);
    if (window != nullptr) {
        PlaceWindow(*this, main);
        if (maximized) {
            Log("Maximize");
            ShowWindow(window, SW_SHOWMAXIMIZED);
        }
    }
    if (document != nullptr) {
        Log("Set Mat Orientation");
        ApplyDocumentOrientation();
    }
    Log("Workspace Init Done");
}

namespace {

// The Basic and Advanced layouts' common start: the chosen layout, and with
// the reset flag both saved rectangles thrown away.
void ChooseFixedLayout(std::int32_t layout, bool reset) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.current_workspace = layout;
    if (reset) {
        prefs.lstwnd_shape_sh = true;
        prefs.mainWindow = {};
        prefs.shapesWindow = {};
    }
}

}  // namespace

void CQZ_MivoWorkspaceDialog::ApplyBasicLayout(bool reset) {
    ChooseFixedLayout(0, reset);
    if (panels) panels->DockFloatingSections();
    LayoutWorkspace();
    if (panels) panels->ApplyBasicSideBar();
    RefreshPropertiesPanel();
}

void CQZ_MivoWorkspaceDialog::ApplyAdvancedLayout(bool reset) {
    ChooseFixedLayout(1, reset);
    if (panels) panels->DockFloatingSections();
    LayoutWorkspace();
    Log("AutoLayout Adv");
    if (panels) panels->ApplyAdvancedSideBar();
    Log("UpdateProp Doc");
    RefreshPropertiesPanel();
}

void CQZ_MivoWorkspaceDialog::ApplyWorkspace(const WORKSPACE_LAYOUT& layout) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    SCREEN_RECT main, library;
    bool libraryShown = false, maximized = false;
    if (prefs.mainWindow.right - prefs.mainWindow.left > 0) {
        main = prefs.mainWindow;
        library = prefs.shapesWindow;
        libraryShown = prefs.lstwnd_shape_sh;
    } else {
        main = FromXYWH(layout.mainWindow);
        library = FromXYWH(layout.shapesWindow);
        libraryShown = layout.shapesVisible;
        maximized = layout.mainMaximized;
    }
    if ((libraryWindow != nullptr && libraryWindow->GetHwnd() != nullptr) || LibraryWindowPending())
        PlaceLibraryWindow(library, libraryShown);
    if (window != nullptr) {
        PlaceWindow(*this, main);
        if (maximized) ShowWindow(window, SW_SHOWMAXIMIZED);
    }
    if (panels) {
        panels->DockFloatingSections();
        panels->RestoreSideBarLayout(layout);
    }
    RefreshPropertiesPanel();
}

void CQZ_MivoWorkspaceDialog::CaptureWorkspace(WORKSPACE_LAYOUT& layout) {
    if (PROJECT_DOCUMENT* document = GetCurrentDocument()) {
        layout.units = document->displayUnits;
        layout.orientation = document->orientation;
        layout.matWidth = document->matWidth / 10;
        layout.matHeight = document->matHeight / 10;
    }
    // Without a library window the record keeps its library defaults.
    if (libraryWindow != nullptr && libraryWindow->GetHwnd() != nullptr) {
        WINDOW_PLACEMENT_RECORD r;
        libraryWindow->SavePlacement(r);
        layout.shapesWindow = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        layout.shapesVisible = IsWindowVisible(libraryWindow->GetHwnd()) != 0;
    } else if (libraryPlacementPending) {
        const SCREEN_RECT& r = libraryRectPending;
        layout.shapesWindow = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        layout.shapesVisible = libraryShownPending;
    }
    if (window != nullptr) {
        WINDOW_PLACEMENT_RECORD r;
        SavePlacement(r);
        layout.mainWindow = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        layout.mainMaximized = IsZoomed(window) != 0;
    }
    if (panels) panels->SaveSideBarLayout(layout);
}

void CQZ_MivoWorkspaceDialog::SaveWorkspace() {
    auto layout = std::make_unique<WORKSPACE_LAYOUT>();
    if (!RunSaveWorkspaceDialog(*layout)) return;
    CaptureWorkspace(*layout);
    layout->modified = true;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    if (WORKSPACE_LAYOUT* existing = FindWorkspaceByName(layout->name.c_str())) {
        // The same name replaces that entry; it keeps its place and its name.
        CQZ_String name;
        name.AssignString(existing->name);
        *existing = *layout;
        existing->name.AssignString(name);
        existing->modified = true;
    } else {
        prefs.workspaceLayouts.push_back(std::move(layout));
        prefs.current_workspace = 99 + static_cast<std::int32_t>(prefs.workspaceLayouts.size());
    }
    RebuildWorkspaceMenu();
}

void CQZ_MivoWorkspaceDialog::ManageWorkspaces() {
    RunManageWorkspaceDialog();
    RebuildWorkspaceMenu();
}

void CQZ_MivoWorkspaceDialog::RebuildWorkspaceMenu() {
    HMENU menu = workspaceLayoutMenu.menu;
    if (menu == nullptr) return;
    for (UINT id = 6000;; ++id) {
        if (!RemoveMenu(menu, id, MF_BYCOMMAND)) break;
    }
    const auto& layouts = CQZ_Preferences::Global().workspaceLayouts;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        InsertMenuW(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, 6000 + i,
                    layouts[i]->name.c_str());
    }
}

void CQZ_MivoWorkspaceDialog::ChooseSavedWorkspace(int index) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    if (index < 0 || static_cast<std::size_t>(index) >= prefs.workspaceLayouts.size()) return;
    prefs.current_workspace = 100 + index;
    matView.EndToolOperation();
    ApplyWorkspace(*prefs.workspaceLayouts[static_cast<std::size_t>(index)]);
    if (prefs.auto_scale_mat_to_fit_window) FitToWindow(0);
}

void CQZ_MivoWorkspaceDialog::ToggleLibraryWindow() {
    ShowLibraryWindow(!LibraryWindowShown());
}

void CQZ_MivoWorkspaceDialog::ShowLibraryWindow(bool show) {
    // Shown before it was made: made now.
    if (show) CreateLibraryWindow();
    HWND library = libraryWindow != nullptr ? libraryWindow->GetHwnd() : nullptr;
    if (library != nullptr) {
        ShowWindow(library, show ? SW_SHOW : SW_HIDE);
        if (show) SetWindowPos(library, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    } else if (LibraryWindowPending()) {
        libraryShownPending = show;
    }
    windowMenu.SetItemChecked(32825, false, show);
}

void CQZ_MivoWorkspaceDialog::PlaceLibraryWindow(const SCREEN_RECT& rect, bool shown) {
    if (libraryWindow != nullptr && libraryWindow->GetHwnd() != nullptr) {
        PlaceWindow(*libraryWindow, rect);
        ShowLibraryWindow(shown);
        return;
    }
    libraryPlacementPending = true;
    libraryRectPending = rect;
    libraryShownPending = shown;
    windowMenu.SetItemChecked(32825, false, shown);
}

void CQZ_MivoWorkspaceDialog::RevealInLibrary(const CQZ_FilePath& path, std::uint32_t) {
    CreateLibraryWindow();
    if (library) library->Reveal(path, 0);
}

// The values: the font and its index in the list of all fonts, then flags;
// without a font the fonts changed and the library lists them again.
void CQZ_MivoWorkspaceDialog::ForwardToLibraryFonts(std::intptr_t font, std::intptr_t index,
                                                    std::intptr_t) {
    if (!library) return;
    if (font == 0) library->ReloadFonts();
    else library->ShowFont(reinterpret_cast<const FONT_INFO*>(font), static_cast<std::int32_t>(index));
}
