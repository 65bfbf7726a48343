/*
 * Lets a test drive a mat view with pointer and key input and read back, as text, what the view
 * asked of its tools and of the command side. The fixture joins document, host, commands and view
 * through raw pointers, puts recorders into the view's tool fields, creates the windows, selects
 * tool 0 and then clears what this set-up logged. Input runs through the view into the current
 * recorder's call list; a tool choice runs the other way, from RecordingCommands into the document
 * and back into the view. Tests clear the logs after their own set-up, so that a list holds just
 * the step under test.
 */
#pragma once
// A mat view in a window of the headless display over a document with one
// page, with a recording tool behind every tool id and a recording command
// side, for the tests of its input, tools, guidelines, overlay and menus.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "fake_mat_view_host.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_tool.h"
#include "model/document/guideline_list.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/headless_pointer.h"

// Notes every call as text ("Down 10 20 1") and answers `handles`.
class RecordingTool : public CQZ_MivoToolUI {
public:
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t k) override {
        return Note("Down", x, y, k);
    }
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t k) override {
        return Note("Up", x, y, k);
    }
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t k) override {
        return Note("Move", x, y, k);
    }
    bool OnLeftDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t k) override {
        return Note("DoubleClick", x, y, k);
    }
    bool OnScrollWheel(std::int32_t x, std::int32_t y, std::uint32_t k) override {
        return Note("Wheel", x, y, k);
    }
    bool OnScrollWheelEnd(std::int32_t x, std::int32_t y, std::uint32_t k) override {
        return Note("WheelEnd", x, y, k);
    }
    // Answers from its own switch instead of `handles`: by default the character is left
    // unconsumed, so the view goes on to its letter shortcuts. With consumesChars set, the view
    // stops at the tool.
    bool OnChar(const platform::MSG& m) override {
        calls.push_back("Char " + std::to_string(m.wParam));
        return consumesChars;
    }
    void OnBackspace() override { calls.push_back("Backspace"); }
    bool OnTabKey() override {
        calls.push_back("Tab");
        return handles;
    }
    void OnEnter() override { calls.push_back("Enter"); }
    // Answers true whatever `handles` says, so a test cannot make modifier keys look unhandled by
    // clearing that flag.
    bool OnModifierKeys(std::uint32_t flags) override {
        calls.push_back("Modifiers " + std::to_string(flags));
        return true;
    }
    void CancelDrag() override { calls.push_back("CancelDrag"); }
    void OnArrowLeft() override { calls.push_back("ArrowLeft"); }
    void OnArrowRight() override { calls.push_back("ArrowRight"); }
    void OnArrowUp() override { calls.push_back("ArrowUp"); }
    void OnArrowDown() override { calls.push_back("ArrowDown"); }
    void OnExecuteKey() override { calls.push_back("Execute"); }
    void OnDeletePressed() override { calls.push_back("Delete"); }
    void OnDeactivate() override { calls.push_back("Deactivate"); }
    void OnSuspend() override { calls.push_back("Suspend"); }
    void OnResume() override { calls.push_back("Resume"); }
    void ResetState() override { calls.push_back("ResetState"); }
    void OnChosen() override { calls.push_back("Chosen"); }
    // The queries answer from public fields and add nothing to `calls`, so asking for grips or
    // corners never disturbs a list that a test compares exactly.
    std::int32_t GetGripSize() const override { return gripSize; }
    std::int32_t GetActiveGrip() const override { return activeGrip; }
    bool GetCornerPoints(double out[8]) const override {
        for (int i = 0; i < 8; ++i) out[i] = corners[i];
        return true;
    }

    // Entries stand in order of arrival, and tests rely on that, for example when they look at
    // back() for the last call.
    std::vector<std::string> calls;
    // The answer to the pointer, wheel and Tab calls. The view passes it on, and a handled button
    // release also makes it drop a pushed tool.
    bool handles = true;
    bool consumesChars = false;
    std::int32_t gripSize = 8, activeGrip = 0;
    double corners[8] = {0, 0, 0, 0, 0, 0, 0, 0};

private:
    // Tests compare these strings whole, so the format is fixed: name, x, y, flags, single spaces,
    // all decimal. Negative coordinates keep their sign.
    bool Note(const char* what, std::int32_t x, std::int32_t y, std::uint32_t k) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) +
                        " " + std::to_string(k));
        return handles;
    }
};

// The main window's command side: records, and selects tools as the main
// window does (the id into the document, then SetTool with a fresh stack).
class RecordingCommands : public CQZ_MatViewCommands {
public:
    // Id 0 is noted like the others but answered as not handled. Ids go into commandIds, not into
    // `calls`.
    bool OnCommand(std::uint32_t id) override {
        commandIds.push_back(id);
        return id != 0;
    }
    // The call is noted before the view is told, so whatever SetTool sets off is listed after it:
    // leaving preview mode gives "SelectTool 0", then "ClosePreview". The document's id is also
    // already the new one when SetTool runs.
    void SelectTool(std::int32_t id) override {
        calls.push_back("SelectTool " + std::to_string(id));
        if (document != nullptr) document->toolData.toolType = id;
        if (view != nullptr) view->SetTool(id, true);
    }
    // Keeps the latest text only, outside `calls`, so status updates during a move do not show up
    // in call lists. The text must not be null, since the string copies up to its terminating
    // zero.
    void SetStatusText(const char16_t* text) override { status = text; }
    void ClosePreview() override { calls.push_back("ClosePreview"); }
    void DeleteSelection() override { calls.push_back("DeleteSelection"); }
    void SelectionChanged() override { calls.push_back("SelectionChanged"); }
    void PrepareMatSizeMenu(CQZ_Menu&) override { calls.push_back("PrepareMatSize"); }
    void PrepareMaterialSizeMenu(CQZ_Menu&) override { calls.push_back("PrepareMaterialSize"); }
    void PrepareRulerUnitsMenu(CQZ_Menu&) override { calls.push_back("PrepareRulerUnits"); }
    void PreparePathMenu(CQZ_Menu&) override { calls.push_back("PreparePath"); }
    // Actions of the document's undo manager, as the main window makes them.
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name) override {
        // Noted before the check, so the request is visible even when no undo manager exists and
        // null is returned.
        calls.push_back("CreateUndoAction " + name.ToUtf8String());
        if (document == nullptr || document->undoManager == nullptr) return nullptr;
        return std::make_unique<CQZ_UndoAction_Mivo>(document, name,
                                                     document->undoManager->GetFolder(), 0);
    }
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
        calls.push_back("AddUndoAction");
        // An action is handed on only to a CQZ_UndoManager. With a manager of another type it
        // stays in the parameter and is destroyed with it.
        auto* manager = dynamic_cast<CQZ_UndoManager*>(document->undoManager.get());
        if (manager != nullptr) manager->AddAction(std::move(action));
    }
    // Counted, not listed, so refreshes do not get between the calls a test compares. ClearCalls
    // leaves the count alone.
    void RefreshSelectionGeometry() override { ++geometryRefreshes; }
    void UpdatePropertiesBar(bool force) override {
        calls.push_back(force ? "UpdatePropertiesBar 1" : "UpdatePropertiesBar 0");
    }
    void SetSelectionReadout(const char16_t* text) override { readout = text; }
    void SetRotationText(const char16_t* text) override { rotationText = text; }
    bool GetPrintLayout(MAT_PRINT_LAYOUT& out) override {
        // Without a printer `out` stays as the caller left it.
        if (!hasPrinter) return false;
        out = printLayout;
        return true;
    }

    // Neither pointer is owned. The fixture sets both; while they are null, SelectTool merely
    // records.
    PROJECT_DOCUMENT* document = nullptr;
    CQZ_MivoControlMatUI* view = nullptr;
    std::vector<std::uint32_t> commandIds;
    std::vector<std::string> calls;
    std::u16string status, readout, rotationText;
    int geometryRefreshes = 0;
    bool hasPrinter = false;
    MAT_PRINT_LAYOUT printLayout;
};

struct MatInputFixture : ::testing::Test, testing_support::HeadlessPointer {
    // The grip mode is a process-wide preference, so it is saved before anything else happens and
    // put back by the destructor; otherwise one test's change would leak into the next.
    MatInputFixture() : savedGripMode(CQZ_Preferences::Global().grip_mode) {
        using namespace platform;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        page = document.currentPage;
        page->selection = std::make_unique<SELECTION_SET>(page);
        page->guides = true;
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = 12000;
        document.matHeight = 12000;
        host.document = &document;
        host.view = &view;
        commands.document = &document;
        commands.view = &view;
        view.commands = &commands;
        // The recorders must be in place before SelectTool below, which makes the view look up its
        // current tool.
        InstallTools();

        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"MatInputTestParent";
        // The result goes unchecked because the fixture of each test registers this same name
        // again.
        RegisterClassExW(&wc);
        EXPECT_TRUE(RegisterMatViewClass());
        parent = CreateWindowExW(0, u"MatInputTestParent", u"Mat", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 50, 50, 700, 520, nullptr, nullptr, nullptr, nullptr);
        matWindow = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600,
                                    400, parent, nullptr, nullptr, nullptr);
        view.AttachWindow(matWindow);
        pointerWindow = matWindow;
        // The view was attached only after its window was made, so it is told the size directly.
        // The numbers match the child window created above.
        view.OnSize(600, 400);
        view.SetMatSize(3, 2, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
        commands.SelectTool(0);
        // Pumped before clearing, so that entries caused by messages still queued from the set-up
        // do not end up in the test's lists.
        headless::PumpMessages();
        ClearCalls();
    }
    ~MatInputFixture() override {
        // The handler goes first, so one that refers to a test's finished locals cannot be called
        // during the teardown. Destroying the parent takes the mat window with it, and the
        // messages are pumped while the members still exist.
        platform::headless::SetModalHandler(nullptr);
        platform::DestroyWindow(parent);
        platform::headless::PumpMessages();
        CQZ_Preferences::Global().grip_mode = savedGripMode;
    }

    void InstallTools() {
        // Pointers to the view's tool fields. Which recorder lands in which field does not matter,
        // because tests find theirs by id through Tool().
        CQZ_MivoToolUI* CQZ_MivoControlMatUI::*fields[] = {
            &CQZ_MivoControlMatUI::arrowTool,      &CQZ_MivoControlMatUI::nodeTool,
            &CQZ_MivoControlMatUI::textTool,       &CQZ_MivoControlMatUI::textVertTool,
            &CQZ_MivoControlMatUI::textPathTool,   &CQZ_MivoControlMatUI::zoomTool,
            &CQZ_MivoControlMatUI::zoomOutTool,    &CQZ_MivoControlMatUI::handTool,
            &CQZ_MivoControlMatUI::penTool,        &CQZ_MivoControlMatUI::distortTool,
            &CQZ_MivoControlMatUI::knifeTool,      &CQZ_MivoControlMatUI::eyeDropperTool,
            &CQZ_MivoControlMatUI::freehandTool,   &CQZ_MivoControlMatUI::lassoTool,
            &CQZ_MivoControlMatUI::brushTool,      &CQZ_MivoControlMatUI::eraseTool,
            &CQZ_MivoControlMatUI::gradientTool,   &CQZ_MivoControlMatUI::rulerTool,
            &CQZ_MivoControlMatUI::cropTool,       &CQZ_MivoControlMatUI::rectTool,
            &CQZ_MivoControlMatUI::ellipseTool,    &CQZ_MivoControlMatUI::starTool,
            &CQZ_MivoControlMatUI::arrowShapeTool, &CQZ_MivoControlMatUI::triangleTool,
            &CQZ_MivoControlMatUI::roundRectTool,  &CQZ_MivoControlMatUI::polygonTool,
            &CQZ_MivoControlMatUI::bridgeTool,     &CQZ_MivoControlMatUI::textArchTool,
            &CQZ_MivoControlMatUI::spiralTool,
        };
        // A field added to the list without enlarging `tools`, or the reverse, stops the build.
        static_assert(std::size(fields) == std::tuple_size_v<decltype(tools)>);
        for (std::size_t i = 0; i < tools.size(); ++i) {
            tools[i].view = &view;
            // The view holds plain pointers into the array, so its elements must stay where they
            // are.
            view.*fields[i] = &tools[i];
        }
    }
    // The recording tool the view holds for a tool id.
    RecordingTool* Tool(std::int32_t id) {
        // The cast holds because InstallTools filled the fields with recorders. An id without a
        // tool object, such as 5, gives null.
        return static_cast<RecordingTool*>(view.GetToolByType(id));
    }
    // Empties the lists only; status, readout, rotation text and the refresh count keep their
    // values.
    void ClearCalls() {
        for (RecordingTool& tool : tools) tool.calls.clear();
        commands.calls.clear();
        commands.commandIds.clear();
    }

    // A view pixel of a document point in inches.
    int ViewX(double inches) const {
        // At zoom 1 and unscrolled, 2 inches give 192 pixels plus the mat's origin. The cast drops
        // fractions, so at other zooms the pixel may lie up to one short of the exact point.
        return static_cast<int>(96 * inches * view.zoom + view.matOriginX - view.scrollX);
    }
    int ViewY(double inches) const {
        return static_cast<int>(96 * inches * view.zoom + view.matOriginY - view.scrollY);
    }

    std::int32_t savedGripMode;
    PROJECT_DOCUMENT document;
    // Keeps pointing to the page when a test sets document.currentPage to null, so the test can
    // restore it from here.
    PAGE_DATA* page = nullptr;
    FakeMatViewHost host;
    RecordingCommands commands;
    // Declared after document, host and commands, so those it refers to are still alive when it is
    // destroyed.
    CQZ_MivoControlMat view{&host};
    std::array<RecordingTool, 29> tools;
    platform::HWND parent = nullptr, matWindow = nullptr;
};
