#pragma once
// The drawing tools' tests: a real mat view in a window of the headless
// display over a document with one page and a private undo folder, the
// tools library's tool set installed, and a recording workspace that does
// what the main window does with the calls the tools make (undo steps go to
// the document's undo manager, zoom and scroll reach the view).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object_counters.h"
#include "model/object/object.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/env_guard.h"
#include "support/headless_pointer.h"
#include "support/temp_dir.h"
#include "tests/matview/view/fake_mat_view_host.h"
#include "tests/model/services/scoped_model_services.h"
#include "tools/base/tool_workspace.h"
#include "tools/tool_set.h"

namespace tools_test {

// The main window's side as the tools and the view use it: records every
// call as text and behaves as the main window does where the tools rely on
// the result.
class RecordingWorkspace : public CQZ_ToolWorkspace, public CQZ_MatViewCommands {
public:
    // CQZ_ToolWorkspace.
    PROJECT_DOCUMENT* GetCurrentDocument() override { return document; }
    CQZ_MivoControlMatUI* GetMatView() override { return view; }
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name,
                                                          std::int32_t kind) override {
        calls.push_back("CreateUndoAction " + name.ToUtf8String());
        CQZ_UndoManager_Mivo* manager = Manager();
        if (manager == nullptr) return nullptr;
        return std::make_unique<CQZ_UndoAction_Mivo>(document, name, manager->GetFolder(), kind);
    }
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
        if (action == nullptr) return;
        steps.push_back(action->name.ToUtf8String());
        calls.push_back("AddUndoAction " + steps.back());
        Manager()->AddAction(std::move(action));
    }
    void DeleteSelection() override { calls.push_back("DeleteSelection"); }
    void OnSelectionChanged(SELECTION_SET*, bool flag) override {
        calls.push_back(std::string("OnSelectionChanged ") + (flag ? "true" : "false"));
    }
    bool SelectNextObject(std::int32_t direction) override {
        calls.push_back("SelectNextObject " + std::to_string(direction));
        return true;
    }
    void RedrawMat(MAT_REDRAW_FLAGS flags) override {
        calls.push_back("RedrawMat " + std::to_string(flags));
    }
    void RefreshProperties(bool flag) override {
        calls.push_back(std::string("RefreshProperties ") + (flag ? "true" : "false"));
    }
    void UpdatePropertiesPanel() override { calls.push_back("UpdatePropertiesPanel"); }
    void SetStatusText(const char16_t* text) override { status = text; }
    void ShowCursorPosition(double x, double y) override { cursorPositions.push_back({x, y}); }
    void ShowMeasurement(double x1, double y1, double x2, double y2) override {
        measurements.push_back({x1, y1, x2, y2});
    }
    void SetTool(std::int32_t id, bool) override {
        calls.push_back("SetTool " + std::to_string(id));
        if (document != nullptr) document->toolData.toolType = id;
        if (view != nullptr) view->SetTool(id, true);
    }
    void EndPreview(bool) override { calls.push_back("EndPreview"); }
    bool OnCommand(std::uint32_t id) override {
        calls.push_back("OnCommand " + std::to_string(id));
        return id != 0;
    }
    void GetScrollPosition(std::int32_t& x, std::int32_t& y) override {
        x = view != nullptr ? view->scrollX : 0;
        y = view != nullptr ? view->scrollY : 0;
    }
    void SetScrollPosition(std::int32_t x, std::int32_t y) override {
        if (host != nullptr) host->SetScrollPosition(x, y);
    }
    void SetZoomAt(double zoom, double x, double y) override {
        zoomRequests.push_back(zoom);
        if (zoom > 0.01 && zoom < 100) document->viewZoom = zoom;
        if (view != nullptr) view->ZoomAt(document->viewZoom, x, y);
    }
    // As the main window: one step "Add shape", the object on top of the
    // page with the next layer colour and selected alone.
    bool AddNewObject(CQZ_MivoObject* object, std::uint32_t flags, double, double) override {
        calls.push_back("AddNewObject " + std::to_string(flags));
        PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
        if (page == nullptr || object == nullptr) return false;
        std::unique_ptr<CQZ_UndoAction_Mivo> action =
            CreateUndoAction(CQZ_String::FromUtf8("Add shape"), 0);
        if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
        if (!page->AddObject(object, ADD_OBJECT_NEXT_LAYER_COLOR, action.get())) return false;
        page->ClearSelection();
        page->selection->Add(object, false, false);
        if (action != nullptr) {
            action->CommitItems();
            action->EndEdit(UNDO_EDIT_ITEMS);
            AddUndoAction(std::move(action));
        }
        return true;
    }
    // As the main window, with the test's font: one step "Add text" types
    // the character at the edited text's cursor or starts a text of the
    // tool's kind at the insertion point.
    void AddGlyph(char32_t character, std::int32_t toolId) override {
        calls.push_back("AddGlyph " + std::to_string(character) + " " + std::to_string(toolId));
        PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
        if (page == nullptr || typingFont == nullptr) return;
        GLYPH_LOAD_REQUEST request;
        request.code = static_cast<std::uint16_t>(character);
        request.font = typingFont;
        request.size = GetCurrentTextFormat().fontSize;
        request.glyphType = toolId == 3    ? GLYPH_TYPE_VERTICAL
                            : toolId == 4  ? GLYPH_TYPE_PATH
                            : toolId == 29 ? GLYPH_TYPE_ARCH
                                           : GLYPH_TYPE_HORIZONTAL;
        auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
        if (!LoadGlyphOutline(*glyph, request)) return;
        std::unique_ptr<CQZ_UndoAction_Mivo> action =
            CreateUndoAction(CQZ_String::FromUtf8("Add text"), 0);
        action->BeginEdit(UNDO_EDIT_ITEMS);
        if (!page->AddObject(glyph.get(), ADD_OBJECT_NEXT_LAYER_COLOR, action.get())) return;
        glyph.release();
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        AddUndoAction(std::move(action));
    }
    // One step "Delete text", kept when a character went.
    void DeleteGlyphs(bool backwards) override {
        calls.push_back(std::string("DeleteGlyphs ") + (backwards ? "true" : "false"));
        PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
        auto* selection =
            page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
        CQZ_MivoObjectGroupText* text = selection != nullptr ? selection->GetSingleText() : nullptr;
        if (text == nullptr) return;
        std::unique_ptr<CQZ_UndoAction_Mivo> action =
            CreateUndoAction(CQZ_String::FromUtf8("Delete text"), 0);
        action->BeginEdit(UNDO_EDIT_ITEMS);
        const TEXT_DELETE_FLAGS flags = backwards ? TEXT_DELETE_BACKSPACE : TEXT_DELETE_NONE;
        if (text->DeleteAtCursor(flags, action.get()) <= 0) return;
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        AddUndoAction(std::move(action));
    }
    // As the main window: an applied pick gives the object's fill (stroke)
    // to the selected objects, counting the change.
    void PickFillFrom(CQZ_MivoObject* object, double, double, std::int32_t mode,
                      CQZ_UndoAction_Mivo*) override {
        calls.push_back("PickFillFrom " + std::to_string(mode) + (object ? " object" : " none"));
        if (mode == PICK_STYLE_APPLY) GivePicked(object, COPY_FILL);
    }
    void PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode, CQZ_UndoAction_Mivo*) override {
        calls.push_back("PickStrokeFrom " + std::to_string(mode) + (object ? " object" : " none"));
        if (mode == PICK_STYLE_APPLY) GivePicked(object, COPY_STROKE);
    }
    void GivePicked(CQZ_MivoObject* object, COPY_FLAGS flags) {
        PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
        auto* selection =
            page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
        if (object == nullptr || selection == nullptr) return;
        for (CQZ_MivoObject* target : selection->GetObjects()) {
            object->CopyPropertiesTo(target, flags);
            SetChangeCounter(GetChangeCounter() + 1);
        }
    }
    void SetCurrentFont(const GLYPH_ATTRIBUTES&) override { calls.push_back("SetCurrentFont"); }
    void SetCurrentTextFormat(const GLYPH_ATTRIBUTES& format) override {
        calls.push_back("SetCurrentTextFormat " + format.font.name.ToUtf8String());
    }
    bool IsTextFormatPinned() override { return pinned; }
    void SetTextFormatPinned(bool value) override { pinned = value; }
    void ShowErrorBox(const char16_t* caption, const char16_t* text) override {
        errors.push_back(CQZ_String(caption).ToUtf8String() + ": " +
                         CQZ_String(text).ToUtf8String());
    }
    void ApplyTextFormat(const GLYPH_ATTRIBUTES&, std::int32_t, std::uint32_t) override {}

    CQZ_UndoManager_Mivo* Manager() {
        return document != nullptr
                   ? dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get())
                   : nullptr;
    }

    // CQZ_MatViewCommands.
    void SelectTool(std::int32_t id) override { SetTool(id, false); }
    void ClosePreview() override { calls.push_back("ClosePreview"); }
    void SelectionChanged() override { calls.push_back("SelectionChanged"); }
    void PrepareMatSizeMenu(CQZ_Menu&) override {}
    void PrepareMaterialSizeMenu(CQZ_Menu&) override {}
    void PrepareRulerUnitsMenu(CQZ_Menu&) override {}
    void PreparePathMenu(CQZ_Menu&) override {}
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name) override {
        return CreateUndoAction(name, 0);
    }
    void RefreshSelectionGeometry() override {}
    void UpdatePropertiesBar(bool) override {}
    void SetSelectionReadout(const char16_t* text) override { readout = text; }
    void SetRotationText(const char16_t* text) override { rotationText = text; }
    bool GetPrintLayout(MAT_PRINT_LAYOUT&) override { return false; }

    PROJECT_DOCUMENT* document = nullptr;
    CQZ_MivoControlMatUI* view = nullptr;
    FakeMatViewHost* host = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> steps;  // names of the undo steps handed over
    std::vector<double> zoomRequests;
    std::vector<std::pair<double, double>> cursorPositions;
    std::vector<std::array<double, 4>> measurements;
    std::u16string status, readout, rotationText;
    const FONT_INFO* typingFont = nullptr;  // AddGlyph types only with a font
    bool pinned = false;
    std::vector<std::string> errors;  // error boxes: "caption: text"
};

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// A closed rectangle from (x0, y0) to (x1, y1), inches.
inline CQZ_MivoObjectShape* Rect(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// The preferences the tools read, put back after each test.
struct SavedToolPreferences {
    SavedToolPreferences() : prefs(CQZ_Preferences::Global()) {
        gripMode = prefs.grip_mode;
        arrowKeyIncrement = prefs.arrow_key_increment;
        angleConstrain = prefs.angle_constrain;
        snapGrid = prefs.snap_grid;
        snapObj = prefs.snap_obj;
        snapGuide = prefs.snap_guide;
        keepOnMat = prefs.keep_drag_objects_on_mat;
        keepProportionsFree = prefs.keep_proportions_free_transform;
        // Snapping would move the results off the pointer's arithmetic.
        prefs.snap_grid = prefs.snap_obj = prefs.snap_guide = false;
        prefs.keep_drag_objects_on_mat = false;
        prefs.keep_proportions_free_transform = false;
    }
    void Restore() {
        prefs.grip_mode = gripMode;
        prefs.arrow_key_increment = arrowKeyIncrement;
        prefs.angle_constrain = angleConstrain;
        prefs.snap_grid = snapGrid;
        prefs.snap_obj = snapObj;
        prefs.snap_guide = snapGuide;
        prefs.keep_drag_objects_on_mat = keepOnMat;
        prefs.keep_proportions_free_transform = keepProportionsFree;
    }
    CQZ_Preferences& prefs;
    std::int32_t gripMode;
    double arrowKeyIncrement, angleConstrain;
    bool snapGrid, snapObj, snapGuide, keepOnMat, keepProportionsFree;
};

struct ToolFixture : ::testing::Test, testing_support::HeadlessPointer {
    ToolFixture() {
        using namespace platform;
        std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
        env.Set("XDG_RUNTIME_DIR", temp.path().string());
        InstallSelectionSetFactory();
        InstallUndoManagerFactory();
        document = std::make_unique<PROJECT_DOCUMENT>();
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        page = document->currentPage;
        document->orientation = MAT_HORIZONTAL;
        document->matWidth = 12000;
        document->matHeight = 12000;
        host.document = document.get();
        host.view = &view;
        workspace.document = document.get();
        workspace.view = &view;
        workspace.host = &host;
        view.commands = &workspace;
        tools.Install();

        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"ToolTestParent";
        RegisterClassExW(&wc);
        EXPECT_TRUE(RegisterMatViewClass());
        parent = CreateWindowExW(0, u"ToolTestParent", u"Mat", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                 50, 700, 520, nullptr, nullptr, nullptr, nullptr);
        matWindow = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600,
                                    400, parent, nullptr, nullptr, nullptr);
        view.AttachWindow(matWindow);
        pointerWindow = matWindow;
        view.OnSize(600, 400);
        view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
        workspace.SetTool(0, false);
        headless::PumpMessages();
        workspace.calls.clear();
    }
    ~ToolFixture() override {
        platform::DestroyWindow(parent);
        platform::headless::PumpMessages();
        tools.Uninstall();
        savedPreferences.Restore();
    }

    SELECTION_SET* Selection() { return dynamic_cast<SELECTION_SET*>(page->selection.get()); }
    // Every object off the page, for the next case of a table. An undo of a
    // whole-page step has put a new page in the old one's place: the fixture
    // goes on with the current one.
    void ClearPage() {
        page = document->currentPage;
        page->ClearSelection();
        page->root->ReleaseChildren(true);
    }
    // The current page's leaf objects, below its layers and groups (an undo
    // of a whole-page step puts a new page in the old one's place).
    std::vector<CQZ_MivoObject*> Leaves() {
        PAGE_DATA* current = document->currentPage;
        std::vector<CQZ_MivoObject*> leaves;
        current->root->CollectLeaves(leaves, LEAVES_ALL);
        std::erase_if(leaves, [&](CQZ_MivoObject* o) { return o == current->root.get(); });
        return leaves;
    }
    // Adds a rectangle (inches) on top of the page; the page owns it.
    CQZ_MivoObject* AddRect(double x0, double y0, double x1, double y1) {
        CQZ_MivoObject* shape = Rect(x0, y0, x1, y1);
        EXPECT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        return shape;
    }
    // The selection's bounds in inches (x0, y0, x1, y1).
    BOX_2D SelectionInches() {
        BOX_2D box{0, 0, 0, 0};
        Selection()->GetBounds(box, SELECTION_BOUNDS_ALL);
        return BOX_2D{box.x0 / kUnits, box.y0 / kUnits, box.x1 / kUnits, box.y1 / kUnits};
    }

    // A key pressed and released on the mat.
    void MatKey(platform::UINT key) {
        platform::SetFocus(matWindow);
        KeyDown(key);
        KeyUp(key);
    }
    // A key held down on the mat.
    void HoldKey(platform::UINT key) {
        platform::SetFocus(matWindow);
        KeyDown(key);
    }
    // The first path of an object's own outline, or null.
    static BEZIER_PATH* FirstPath(CQZ_MivoObject* object) {
        CQZ_MivoPathList* list = object != nullptr ? object->GetOwnPathList() : nullptr;
        return list != nullptr && !list->paths.empty() ? list->paths.front() : nullptr;
    }
    // The path's on-curve nodes in order.
    static std::vector<PATH_NODE*> Anchors(const BEZIER_PATH* path) {
        std::vector<PATH_NODE*> out;
        for (PATH_NODE* node : path->nodes) {
            if (!node->IsControl()) out.push_back(node);
        }
        return out;
    }

    // The view pixel of a document point in inches.
    int ViewX(double inches) const {
        double x = 0, y = 0;
        view.DocumentToView(inches, 0, x, y);
        return static_cast<int>(std::lround(x));
    }
    int ViewY(double inches) const {
        double x = 0, y = 0;
        view.DocumentToView(0, inches, x, y);
        return static_cast<int>(std::lround(y));
    }

    SavedToolPreferences savedPreferences;
    testing_support::TempDir temp;
    testing_support::EnvGuard env;
    ScopedModelServices services;
    std::unique_ptr<PROJECT_DOCUMENT> document;
    PAGE_DATA* page = nullptr;
    FakeMatViewHost host;
    RecordingWorkspace workspace;
    CQZ_MivoControlMat view{&host};
    CQZ_MivoToolSet tools{&view, &workspace};
    platform::HWND parent = nullptr, matWindow = nullptr;
};

}  // namespace tools_test
