/*
 * Turns calls of the main window's operations into short texts that a test can compare. An
 * override passes its name to Record, with its arguments first turned into strings by the Arg
 * overloads. Record appends one entry to the shared list of calls, and Take joins the entries and
 * empties the list. The fixture builds the window and clears that list after start-up and again
 * after NewDocument, so that a test begins with its own calls. The menu helpers at the end read
 * real menu items by position, for checks on what a menu shows rather than on which operation ran.
 */
#pragma once
// The main window with every command operation replaced by one that records
// its name and arguments, made on the headless display with its menu bar, so
// that tests see which operation a command or a menu update runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "editing/undo/undo_action.h"
#include "foundation/files/file_path.h"
#include "foundation/prefs/workspace_layout.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/virtual_keys.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/start_up_home.h"
#include "tests/model/services/scoped_model_services.h"
#include "workspace/window/workspace_dialog5.h"

namespace workspace_test {

// A flag reads the same as the numbers 1 and 0, so a record shows the value but not the type:
// SetCurrentTool(7, true) becomes "SetCurrentTool(7,1)".
inline std::string Arg(bool value) {
    return value ? "1" : "0";
}
// Negative values keep their sign, so SelectPage(-1) is recorded as "SelectPage(-1)".
inline std::string Arg(std::int32_t value) {
    return std::to_string(value);
}
// Command ids are unsigned. Without this overload such a value could convert equally well to bool
// or to int32_t, and the call would be ambiguous. A 64-bit number is still ambiguous among the
// three and needs a cast to compile.
inline std::string Arg(std::uint32_t value) {
    return std::to_string(value);
}
// The whole path goes into the record, not just the file name, and it is not quoted or escaped.
inline std::string Arg(const CQZ_FilePath& path) {
    return path.GetPathUtf8();
}
// Texts in these tests are plain ASCII.
inline std::string Arg(const char16_t* text) {
    // A null pointer and an empty text both end as an empty string, because the loop tests the
    // pointer before it reads through it.
    std::string out;
    // The cast keeps only the low byte of each unit, so the result is right for ASCII alone:
    // U+0141 would come out as "A" (0x41).
    for (const char16_t* c = text; c != nullptr && *c != 0; ++c) out += static_cast<char>(*c);
    return out;
}
// Goes through the char16_t overload so that a string object and a plain pointer to the same text
// record alike. The text ends at the first zero unit, even if the string is longer.
inline std::string Arg(const CQZ_String& text) {
    return Arg(text.c_str());
}
// Only the name identifies a layout in the record. Two layouts with the same name and different
// contents cannot be told apart by it.
inline std::string Arg(const WORKSPACE_LAYOUT& layout) {
    return Arg(layout.name);
}
// Catches the pointers that have no overload of their own. Without it a pointer would convert to
// bool and read as "1". The address is left out because it changes from run to run, so a test can
// tell only whether there was an object. A non-const char16_t* also lands here, as an exact match,
// and gives "ptr" instead of its text.
template <typename T>
std::string Arg(T* pointer) {
    return pointer != nullptr ? "ptr" : "null";
}

// The overrides never call the base versions, so the operations they replace have no effect on the
// window, its menus or its document; commands and updates that are not overridden still run the
// real code. Calls made by the base class's own constructor or destructor do not reach the
// recorder, since virtual dispatch stops at the base there.
class RecordingWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    // The arguments have to be strings already, which is why callers wrap them in Arg. A bare
    // integer would still compile, but as an offset into the "" or "," literal rather than as a
    // number.
    template <typename... Args>
    void Record(const char* name, Args... args) {
        std::string call = name;
        // A call without arguments keeps its bare name, "ZoomIn" and not "ZoomIn()". With
        // arguments the fold below runs from left to right and puts a comma before each one but
        // the first, so SetMatSize(12, 24) gives "SetMatSize(12,24)".
        if constexpr (sizeof...(Args) > 0) {
            call += "(";
            bool first = true;
            ((call += (first ? "" : ",") + args, first = false), ...);
            call += ")";
        }
        calls.push_back(call);
    }
    // The calls since the last Take, separated by spaces.
    std::string Take() {
        // ZoomIn followed by SetLanguage(5) comes back as "ZoomIn SetLanguage(5)", in the order of
        // the calls, and no calls give "". Spaces inside an argument are not marked, so a status
        // text of two words looks like a break between entries.
        std::string out;
        for (const std::string& call : calls) out += (out.empty() ? "" : " ") + call;
        // Emptying the list here makes each Take cover only what ran since the one before, so a
        // second Take straight after the first answers "".
        calls.clear();
        return out;
    }

    // Nothing is closed here: the window outlives a recorded exit and is destroyed by the fixture.
    void OnExit() override { Record("OnExit"); }
    void ZoomIn() override { Record("ZoomIn"); }
    void ZoomOut() override { Record("ZoomOut"); }
    void SetLanguage(std::uint32_t commandId) override { Record("SetLanguage", Arg(commandId)); }
    void SetFontSizeCommand(std::uint32_t commandId) override {
        Record("SetFontSizeCommand", Arg(commandId));
    }
    // The flags are written as one decimal number, so bits 1 and 4 set together read as
    // "RedrawMat(5)".
    void RedrawMat(MAT_REDRAW_FLAGS flags) override {
        Record("RedrawMat", Arg(static_cast<std::int32_t>(flags)));
    }
    void OpenStore() override { Record("OpenStore"); }
    void CheckForUpdatesWithUserInterface() override { Record("CheckForUpdatesWithUserInterface"); }
    // Opening a recent project succeeds unless the test says otherwise.
    bool OpenFile(const CQZ_FilePath& path, std::int32_t flags, std::int32_t extra) override {
        // Recorded before the answer is given, so an attempt that is set to fail still appears in
        // the list.
        Record("OpenFile", Arg(path), Arg(flags), Arg(extra));
        return openSucceeds;
    }

    void ToggleLibraryWindow() override { Record("ToggleLibraryWindow"); }
    void ApplyBasicLayout(bool reset) override { Record("ApplyBasicLayout", Arg(reset)); }
    void ApplyAdvancedLayout(bool reset) override { Record("ApplyAdvancedLayout", Arg(reset)); }
    void ApplyWorkspace(const WORKSPACE_LAYOUT& layout) override {
        Record("ApplyWorkspace", Arg(layout));
    }
    void SaveWorkspace() override { Record("SaveWorkspace"); }
    void ManageWorkspaces() override { Record("ManageWorkspaces"); }
    // The menu keeps the items it had. A test that reads its texts afterwards sees nothing from
    // this call.
    void RebuildWorkspaceMenu() override { Record("RebuildWorkspaceMenu"); }
    void ToggleToolbar() override { Record("ToggleToolbar"); }
    void ToggleStatusBar() override { Record("ToggleStatusBar"); }
    void OnPreferences(std::int32_t firstTab) override { Record("OnPreferences", Arg(firstTab)); }
    // No preference takes effect through this call. Calls made while the window is created are
    // dropped when SetUp clears the list.
    void ApplyPreferences(bool atStartup) override { Record("ApplyPreferences", Arg(atStartup)); }
    void ShowAboutBox() override { Record("ShowAboutBox"); }
    void RunTraceImage() override { Record("RunTraceImage"); }
    void ShowProjectInfo() override { Record("ShowProjectInfo"); }
    void ShowPathDetails() override { Record("ShowPathDetails"); }
    void RunWeeding() override { Record("RunWeeding"); }
    void Run3DExtrude() override { Record("Run3DExtrude"); }
    void OpenTabletServerWindow() override { Record("OpenTabletServerWindow"); }
    void RunFcmBatchConvert() override { Record("RunFcmBatchConvert"); }
    void RunScanCut() override { Record("RunScanCut"); }
    // No box opens, and the false answer stands for an import that did not happen. The place
    // image, load font and export dialogs below answer the same way.
    bool RunImportDialog() override {
        Record("RunImportDialog");
        return false;
    }
    bool RunPlaceImageDialog() override {
        Record("RunPlaceImageDialog");
        return false;
    }
    bool RunLoadFontDialog() override {
        Record("RunLoadFontDialog");
        return false;
    }
    bool RunExportDialog(std::int32_t exportKind) override {
        Record("RunExportDialog", Arg(exportKind));
        return false;
    }
    void SendToOlderProduct() override { Record("SendToOlderProduct"); }
    void ToggleRulers() override { Record("ToggleRulers"); }
    void ToggleOutlinesOnly() override { Record("ToggleOutlinesOnly"); }
    void ToggleGrid() override { Record("ToggleGrid"); }
    void ToggleMatCakeCircles() override { Record("ToggleMatCakeCircles"); }
    void TogglePrintOutlinesOnly() override { Record("TogglePrintOutlinesOnly"); }
    void SetMatPresetCommand(std::uint32_t commandId) override {
        Record("SetMatPresetCommand", Arg(commandId));
    }
    void SetMaterialPresetCommand(std::uint32_t commandId) override {
        Record("SetMaterialPresetCommand", Arg(commandId));
    }
    void SetOrientationCommand(std::uint32_t commandId) override {
        Record("SetOrientationCommand", Arg(commandId));
    }
    void SetUnitsCommand(std::uint32_t commandId) override {
        Record("SetUnitsCommand", Arg(commandId));
    }
    void PrintSetupCommand() override { Record("PrintSetupCommand"); }
    void UpdateSnapChecks() override { Record("UpdateSnapChecks"); }
    // The menu is recorded only as "ptr" or "null" and its check marks are left alone, so
    // CheckedItems shows no result of this call. The two size updates that follow behave likewise.
    void UpdateUnitChecks(CQZ_Menu* menu) override { Record("UpdateUnitChecks", Arg(menu)); }
    void UpdateMatSizeChecks(CQZ_Menu* menu) override { Record("UpdateMatSizeChecks", Arg(menu)); }
    void UpdateMaterialSizeChecks(CQZ_Menu* menu) override {
        Record("UpdateMaterialSizeChecks", Arg(menu));
    }
    void ShowPageMenu() override { Record("ShowPageMenu"); }
    void RebuildCutterMenu() override { Record("RebuildCutterMenu"); }
    void UpdatePropertySections() override { Record("UpdatePropertySections"); }
    void OnSelectionChanged() override { Record("OnSelectionChanged"); }
    // The current tool does not change, so code that reads it back after this call still finds the
    // earlier one.
    void SetCurrentTool(std::int32_t toolId, bool fit) override {
        Record("SetCurrentTool", Arg(toolId), Arg(fit));
    }
    void RefreshFontSizeDisplay() override { Record("RefreshFontSizeDisplay"); }
    // A null text and an empty one both record "SetStatusText()". The parentheses stay because an
    // argument was passed, even though it is empty.
    void SetStatusText(const char16_t* text) override { Record("SetStatusText", Arg(text)); }
    void OpenHelp() override { Record("OpenHelp"); }
    void OpenForumPage() override { Record("OpenForumPage"); }
    void OpenVideoTutorialsPage() override { Record("OpenVideoTutorialsPage"); }
    void OpenTechnicalSupportPage() override { Record("OpenTechnicalSupportPage"); }
    void WriteSystemInformation() override { Record("WriteSystemInformation"); }
    void RunDriverInstaller() override { Record("RunDriverInstaller"); }
    // Answers true without making a document, so a caller carries on as after a success while the
    // document list stays as it was. The open, close, save and revert operations that follow do
    // the same.
    bool NewProject() override {
        Record("NewProject");
        return true;
    }
    bool OpenProject() override {
        Record("OpenProject");
        return true;
    }
    bool CloseProject() override {
        Record("CloseProject");
        return true;
    }
    bool CloseAllProjects() override {
        Record("CloseAllProjects");
        return true;
    }
    bool SaveProject() override {
        Record("SaveProject");
        return true;
    }
    bool SaveProjectAs() override {
        Record("SaveProjectAs");
        return true;
    }
    bool RevertProject() override {
        Record("RevertProject");
        return true;
    }
    // False without asking any device, so callers take the path they have for a refresh that gave
    // nothing.
    bool RefreshCurrentCutter() override {
        Record("RefreshCurrentCutter");
        return false;
    }
    // The height comes first and the width second, and the record keeps that order.
    void SetMatSize(std::int32_t height, std::int32_t width) override {
        Record("SetMatSize", Arg(height), Arg(width));
    }
    void SyncPurchases(std::int32_t value) override { Record("SyncPurchases", Arg(value)); }
    void ShowSignIn(std::int32_t flag) override { Record("ShowSignIn", Arg(flag)); }
    using CQZ_MivoWorkspaceDialog5::CreateUndoAction;
    // This override would hide the base class's other overloads of the name, hence the using line
    // above it. The null result means that no undo step exists; a caller that hands it straight on
    // leaves "AddUndoAction(null)" in the list.
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name,
                                                          std::int32_t kind) override {
        Record("CreateUndoAction", Arg(name), Arg(kind));
        return nullptr;
    }
    // The action is owned by the parameter and destroyed with it when the call is over. Only
    // whether it was null survives in the record, so a test must not keep a pointer to it.
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override {
        Record("AddUndoAction", Arg(action.get()));
    }
    void UpdateUndoMenu() override { Record("UpdateUndoMenu"); }
    void SetUndoAvailable(bool available) override { Record("SetUndoAvailable", Arg(available)); }
    void SetRedoAvailable(bool available) override { Record("SetRedoAvailable", Arg(available)); }
    // Nothing is undone, and the false answer says so. Redo behaves the same.
    bool OnEditUndo() override {
        Record("OnEditUndo");
        return false;
    }
    bool OnEditRedo() override {
        Record("OnEditRedo");
        return false;
    }
    void OnEditCopy() override { Record("OnEditCopy"); }
    void OnEditCut() override { Record("OnEditCut"); }
    void OnEditPaste() override { Record("OnEditPaste"); }
    void OnEditPasteInPlace() override { Record("OnEditPasteInPlace"); }
    void OnEditPasteAutoFill() override { Record("OnEditPasteAutoFill"); }
    void OnEditSelectAll() override { Record("OnEditSelectAll"); }
    void OnEditDeselectAll() override { Record("OnEditDeselectAll"); }
    // The selected objects stay on their page and stay selected, as this and the other edit and
    // object overrides only record. One document can therefore serve several commands in a test.
    void DeleteSelection() override { Record("DeleteSelection"); }
    void OnObjectGroup() override { Record("OnObjectGroup"); }
    void OnObjectUngroup() override { Record("OnObjectUngroup"); }
    void OnObjectHide() override { Record("OnObjectHide"); }
    void OnObjectHideAll() override { Record("OnObjectHideAll"); }
    void OnObjectShowAll() override { Record("OnObjectShowAll"); }
    void OnObjectLock() override { Record("OnObjectLock"); }
    void OnObjectLockAll() override { Record("OnObjectLockAll"); }
    void OnObjectUnlockAll() override { Record("OnObjectUnlockAll"); }
    void OnObjectFlipHorizontal() override { Record("OnObjectFlipHorizontal"); }
    void OnObjectFlipVertical() override { Record("OnObjectFlipVertical"); }
    void OnObjectAutoFit() override { Record("OnObjectAutoFit"); }
    void OnObjectBringToFront() override { Record("OnObjectBringToFront"); }
    void OnObjectBringForward() override { Record("OnObjectBringForward"); }
    void OnObjectSendBackward() override { Record("OnObjectSendBackward"); }
    void OnObjectSendToBack() override { Record("OnObjectSendToBack"); }
    void OnObjectReleaseClip() override { Record("OnObjectReleaseClip"); }
    void OnObjectSetClipPath() override { Record("OnObjectSetClipPath"); }
    void OnObjectSetMask() override { Record("OnObjectSetMask"); }
    void OnObjectRemoveEffects() override { Record("OnObjectRemoveEffects"); }
    void OnAlignToPage() override { Record("OnAlignToPage"); }
    void OnAlignToSelection() override { Record("OnAlignToSelection"); }
    void OnAlignLeft() override { Record("OnAlignLeft"); }
    void OnAlignRight() override { Record("OnAlignRight"); }
    void OnAlignTop() override { Record("OnAlignTop"); }
    void OnAlignBottom() override { Record("OnAlignBottom"); }
    void OnAlignCenters() override { Record("OnAlignCenters"); }
    void OnAlignHorizontalCenter() override { Record("OnAlignHorizontalCenter"); }
    void OnAlignVerticalCenter() override { Record("OnAlignVerticalCenter"); }
    void OnDistributeToPage() override { Record("OnDistributeToPage"); }
    void OnDistributeToSelection() override { Record("OnDistributeToSelection"); }
    void OnDistributeToSelectionBelow() override { Record("OnDistributeToSelectionBelow"); }
    void OnDistributeLeft() override { Record("OnDistributeLeft"); }
    void OnDistributeRight() override { Record("OnDistributeRight"); }
    void OnDistributeCenterHorizontally() override { Record("OnDistributeCenterHorizontally"); }
    void OnDistributeSpaceHorizontally() override { Record("OnDistributeSpaceHorizontally"); }
    void OnDistributeTop() override { Record("OnDistributeTop"); }
    void OnDistributeBottom() override { Record("OnDistributeBottom"); }
    void OnDistributeCenterVertically() override { Record("OnDistributeCenterVertically"); }
    void OnDistributeSpaceVertically() override { Record("OnDistributeSpaceVertically"); }
    void OnPathUnion() override { Record("OnPathUnion"); }
    void OnPathIntersection() override { Record("OnPathIntersection"); }
    void OnPathExclude() override { Record("OnPathExclude"); }
    void OnPathFrontMinusBack() override { Record("OnPathFrontMinusBack"); }
    void OnPathBackMinusFront() override { Record("OnPathBackMinusFront"); }
    void OnPathSimplify() override { Record("OnPathSimplify"); }
    void OnPathBreakApart() override { Record("OnPathBreakApart"); }
    void OnPathMerge() override { Record("OnPathMerge"); }
    void OnPathSplit() override { Record("OnPathSplit"); }
    void OnPathReverse() override { Record("OnPathReverse"); }
    void OnPathObjectToPath() override { Record("OnPathObjectToPath"); }
    void OnPathClose() override { Record("OnPathClose"); }
    void OnPathJoin() override { Record("OnPathJoin"); }
    void OnPathOffset() override { Record("OnPathOffset"); }
    void OnPathStrokeToPath() override { Record("OnPathStrokeToPath"); }
    void OnNodeToCorner() override { Record("OnNodeToCorner"); }
    void OnNodeToCusp() override { Record("OnNodeToCusp"); }
    void OnNodeToSmooth() override { Record("OnNodeToSmooth"); }
    void OnNodeToSymmetric() override { Record("OnNodeToSymmetric"); }
    void OnObjectMove() override { Record("OnObjectMove"); }
    void OnObjectRotate() override { Record("OnObjectRotate"); }
    void OnObjectScale() override { Record("OnObjectScale"); }
    void OnObjectDuplicate() override { Record("OnObjectDuplicate"); }
    void OnObjectDuplicateRotated() override { Record("OnObjectDuplicateRotated"); }
    void OnLayerSendToPage() override { Record("OnLayerSendToPage"); }
    void OnEffectRhinestones() override { Record("OnEffectRhinestones"); }
    void OnEffectLattice() override { Record("OnEffectLattice"); }
    void OnEffectShadowLayer() override { Record("OnEffectShadowLayer"); }
    void OnEffectTiling() override { Record("OnEffectTiling"); }
    void OnEffectLineFill() override { Record("OnEffectLineFill"); }
    void OnEffectPierce() override { Record("OnEffectPierce"); }
    void OnEffectKnockout() override { Record("OnEffectKnockout"); }
    void OnEffectObjectOnPath() override { Record("OnEffectObjectOnPath"); }
    void OnTextFontPreview() override { Record("OnTextFontPreview"); }
    // The false answer is fixed and does not depend on the flags, which are recorded in decimal.
    bool OnDocumentActivated(std::uint32_t flags) override {
        Record("OnDocumentActivated", Arg(flags));
        return false;
    }
    void ToggleSnapToGrid() override { Record("ToggleSnapToGrid"); }
    void ToggleSnapToObjects() override { Record("ToggleSnapToObjects"); }
    void Print() override { Record("Print"); }
    void AddPage() override { Record("AddPage"); }
    void DeletePage() override { Record("DeletePage"); }
    void ShowPageProperties() override { Record("ShowPageProperties"); }
    // The index is not checked against the number of pages and the document's current page stays
    // the same.
    void SelectPage(std::int32_t index) override { Record("SelectPage", Arg(index)); }
    void ShowPreview(bool showNodes) override { Record("ShowPreview", Arg(showNodes)); }
    void ClosePreview() override { Record("ClosePreview"); }
    void FitToWindow(std::int32_t flags) override { Record("FitToWindow", Arg(flags)); }
    void ZoomActualSize() override { Record("ZoomActualSize"); }
    void ZoomToSelection() override { Record("ZoomToSelection"); }
    void SnapToObjectCenter() override { Record("SnapToObjectCenter"); }
    void SnapToSubLayers() override { Record("SnapToSubLayers"); }
    void SnapToGuidelines() override { Record("SnapToGuidelines"); }
    void ShowGuidelines(bool show) override { Record("ShowGuidelines", Arg(show)); }
    void LockGuidelines(bool lock) override { Record("LockGuidelines", Arg(lock)); }
    void ClearGuidelines() override { Record("ClearGuidelines"); }
    void EditGuidelines() override { Record("EditGuidelines"); }
    void RunPuzzleGenerator() override { Record("RunPuzzleGenerator"); }
    void EffectPerspective() override { Record("EffectPerspective"); }
    void EffectWave() override { Record("EffectWave"); }
    void EffectSphericalMap() override { Record("EffectSphericalMap"); }
    void EffectCanned() override { Record("EffectCanned"); }
    void EffectTitleCrawl() override { Record("EffectTitleCrawl"); }
    void EffectWrapper() override { Record("EffectWrapper"); }
    void EffectRandomEdge() override { Record("EffectRandomEdge"); }
    void Effect3DRotate() override { Record("Effect3DRotate"); }
    void EffectBulge() override { Record("EffectBulge"); }
    void EffectArch() override { Record("EffectArch"); }
    void EffectBarrelDistortion() override { Record("EffectBarrelDistortion"); }
    void EffectBridgeWarp() override { Record("EffectBridgeWarp"); }
    void EffectDropShadow() override { Record("EffectDropShadow"); }
    void EffectCastShadow() override { Record("EffectCastShadow"); }
    void RunNest() override { Record("RunNest"); }
    void RunQrCode() override { Record("RunQrCode"); }
    void RunBarcode() override { Record("RunBarcode"); }
    void RunSymmetricalMirror() override { Record("RunSymmetricalMirror"); }
    void ImageBlackAndWhite() override { Record("ImageBlackAndWhite"); }
    void ImageBrightnessContrast() override { Record("ImageBrightnessContrast"); }
    void ImageGrayscale() override { Record("ImageGrayscale"); }
    void ImageHalftone() override { Record("ImageHalftone"); }
    // No job is started and the answer is false, so a caller that continues only after a
    // successful start stops here. The other cutting, calibration and cutter operations below
    // answer false as well.
    bool StartCut() override {
        Record("StartCut");
        return false;
    }
    bool StartCutMode1() override {
        Record("StartCutMode1");
        return false;
    }
    bool StartCutMode2() override {
        Record("StartCutMode2");
        return false;
    }
    bool StartDirectCut() override {
        Record("StartDirectCut");
        return false;
    }
    bool StartCutWithOptions(bool option) override {
        Record("StartCutWithOptions", Arg(option));
        return false;
    }
    bool CalibrateOrigin() override {
        Record("CalibrateOrigin");
        return false;
    }
    bool ShowCutterManager() override {
        Record("ShowCutterManager");
        return false;
    }
    bool ShowCutterSettings() override {
        Record("ShowCutterSettings");
        return false;
    }
    bool ToggleLoadMat() override {
        Record("ToggleLoadMat");
        return false;
    }
    // The font itself is reduced to "ptr" or "null"; the index is the part of the record that
    // tells one choice from another.
    void SelectFont(const FONT_INFO* font, std::int32_t index, std::uint32_t flags) override {
        Record("SelectFont", Arg(font), Arg(index), Arg(flags));
    }
    // The command goes no further than the record, so the layers list never receives it from here.
    void ForwardToLayersList(std::uint32_t commandId) override {
        Record("ForwardToLayersList", Arg(commandId));
    }

    // Public so that the fixture can clear it directly, without building the text that Take
    // returns.
    std::vector<std::string> calls;
    // The answer OpenFile gives. It holds until the test changes it again, and each test starts
    // with true because it gets a new window.
    bool openSucceeds = true;
};

// A fresh home for the preferences and files of the start-up, and the
// recording main window made from template 750.
class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the window is made, because the start-up reads its preferences and
        // files from this home.
        PrepareStartUpHome(env_, temp_);
        // Answers any modal box with Enter. It is installed before the window is created, so a box
        // shown during start-up cannot leave the test waiting for a user.
        platform::headless::SetModalHandler(
            [](platform::HWND) { platform::headless::PressKey(platform::VK_RETURN); });
        window = std::make_unique<RecordingWorkspace>();
        window->CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        // A fatal failure here ends SetUp before the list is touched, and GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_NE(window->GetHwnd(), nullptr);
        // Drops whatever the start-up recorded, so the first Take in a test holds only the calls
        // the test caused.
        window->calls.clear();
    }
    // The window goes first, while the handler is still there to answer a box raised during its
    // destruction. The handler is then removed so that it does not carry over into the next test.
    void TearDown() override {
        window.reset();
        platform::headless::SetModalHandler(nullptr);
    }

    // A new current document of `pages` pages whose first page holds the
    // layers; the listed ones are selected. Answers the page's selection.
    SELECTION_SET* NewDocument(int pages, const std::vector<CQZ_MivoObject*>& layers,
                               const std::vector<CQZ_MivoObject*>& selected) {
        // Pages are given the document's address. It stays valid when the owning pointer is moved
        // into the list below, since only the pointer moves and not the document.
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        // `pages` must be at least 1: the first page is taken after the loop without a check. With
        // 3, the layers go to the first page and the other two hold only their roots.
        for (int i = 0; i < pages; ++i) {
            document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
            // A root is made only where the page's constructor left none, so that no existing root
            // is replaced.
            if (document->pages.back()->root == nullptr) document->pages.back()->CreateRoot();
        }
        PAGE_DATA* page = document->pages.front().get();
        document->currentPage = page;
        // A layer that is refused fails the test but does not stop the set-up, and the remaining
        // layers are still added.
        for (CQZ_MivoObject* layer : layers)
            EXPECT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
        // Fetched once the layers are on the page. Whether the objects in `selected` are also
        // among `layers` is not checked, so the test has to pass matching lists.
        SELECTION_SET* selection = GetPageSelection(page);
        for (CQZ_MivoObject* object : selected) selection->Add(object, false, false);
        // The list takes over the document and `document` is null from here on. `page` and
        // `selection` are plain pointers that own nothing and are usable only while the document
        // lives.
        window->documents->AddDocument(std::move(document));
        // Set by hand through the list, because the local pointer has been given away. It relies
        // on the new document being the last entry. A second NewDocument adds another document
        // beside the first and makes the newer one current.
        window->documents->currentDocument = window->documents->documents.back().get();
        // Adding and selecting may have recorded calls of their own; they are removed so that the
        // test sees only what follows.
        window->calls.clear();
        return selection;
    }

    testing_support::EnvGuard env_;
    testing_support::TempDir temp_;
    // Declared ahead of `services`, which is given its address: members are built in this order
    // and destroyed in reverse, so the factory outlives its user.
    SELECTION_SET_FACTORY factory;
    // Built together with the fixture, so the factory is handed over before SetUp makes the
    // window.
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    // Declared last, so that it would be destroyed before the services, the folder and the
    // environment it was built on. TearDown normally has emptied it by then.
    std::unique_ptr<RecordingWorkspace> window;
};

// The text of a menu item by position ("" for a separator).
inline std::string ItemText(platform::HMENU menu, int position) {
    // Zeroed so that the result is "" when no text is written. There is room for 255 units and the
    // closing zero, and a longer text is cut there.
    char16_t buffer[256] = {};
    platform::GetMenuStringW(menu, static_cast<platform::UINT>(position), buffer, 256,
                             platform::MF_BYPOSITION);
    // The cast chooses the overload that copies text. The bare array would decay to a non-const
    // pointer and match the pointer template instead, giving "ptr" for every item.
    return Arg(static_cast<const char16_t*>(buffer));
}

// Separators keep their place as "", so an index into the result is also the item's position in
// the menu. Submenus are not entered: only the text of the item that opens one is listed.
inline std::vector<std::string> ItemTexts(platform::HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < platform::GetMenuItemCount(menu); ++i) texts.push_back(ItemText(menu, i));
    return texts;
}

// The check-marked items of a menu, in menu order.
inline std::vector<platform::UINT> CheckedItems(platform::HMENU menu) {
    // Gathers command ids rather than positions, so a test can compare the result with resource
    // ids. It stays empty when nothing is checked.
    std::vector<platform::UINT> checked;
    for (int i = 0; i < platform::GetMenuItemCount(menu); ++i) {
        // Asked by position because separators have no useful command id to look them up by.
        const platform::UINT state =
            platform::GetMenuState(menu, static_cast<platform::UINT>(i), platform::MF_BYPOSITION);
        // Both bits are tested, so a separator is left out even if its state also carries the
        // check bit.
        if ((state & platform::MF_SEPARATOR) == 0 && (state & platform::MF_CHECKED) != 0)
            checked.push_back(platform::GetMenuItemID(menu, i));
    }
    return checked;
}

}  // namespace workspace_test
