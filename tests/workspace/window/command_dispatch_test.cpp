// The main window's command dispatch: every fixed command reaches its
// operation, ids outside the tables are not handled, and the dynamic ranges
// end where their lists end.
#include <gtest/gtest.h>

#include <set>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "foundation/prefs/preferences.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/text/font_info.h"
#include "tests/workspace/window/recording_workspace.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/command_table.h"

using namespace workspace_test;

namespace {

using DispatchTest = WorkspaceTest;

// Drives OnCommand on a recording window and compares the string from Take with the operations
// that should have run. Fixed ids are held against the two command tables, while font, layout,
// page, document, mat size, cutter and recent-project ids are held against lists the tests fill
// themselves. Each comparison expects just the calls since the one before, so Take has to follow
// every command whose record matters. Several tests change global preferences or shared lists, and
// therefore set the values they depend on instead of assuming defaults.
TEST_F(DispatchTest, EveryFixedCommandRunsItsOperation) {
    // Both preferences alter the expected records: with preview nodes on, 32838 gives
    // ShowPreview(1) instead of ShowPreview(0), and with auto scaling on, 32896 and 32897 also
    // record FitToWindow(0). They are global, so another test may have left them on.
    CQZ_Preferences::Global().show_preview_nodes = false;
    CQZ_Preferences::Global().auto_scale_mat_to_fit_window = false;
    // The whole record is compared, arguments included. When a command makes two calls they stand
    // in one string in calling order, separated by a space, as in the row for 33564.
    struct Case {
        std::uint32_t id;
        const char* calls;  // "" for the commands that are handled and do nothing
    };
    // Different ids may share an operation: 32973 and 33106 both bring the object forward, and
    // 32825 and 33394 both toggle the library window. Where the operation receives the command id,
    // as in SetLanguage(33397), the row also proves that the id arrives unchanged. A new command
    // in either table needs a row here, because the sizes are compared after the loop.
    const Case cases[] = {
        {1131, "ShowPageMenu"},
        {32778, "OnExit"},
        {32780, "StartCut"},
        {32783, "OpenHelp"},
        {32784, "SaveProjectAs"},
        {32789, "OnPreferences(0)"},
        {32790, "ShowAboutBox"},
        {32795, "SetMatPresetCommand(32795)"},
        {32796, "SetMatPresetCommand(32796)"},
        {32797, "SetMatPresetCommand(32797)"},
        {32825, "ToggleLibraryWindow"},
        {32828, "OnEditSelectAll"},
        {32831, "RunImportDialog"},
        {32838, "ShowPreview(0)"},
        {32860, "ForwardToLayersList(32860)"},
        {32861, "ForwardToLayersList(32861)"},
        {32863, "AddPage"},
        {32864, "DeletePage"},
        {32865, "ShowPageProperties"},
        {32872, "ToggleRulers"},
        {32875, "ZoomIn"},
        {32876, "ZoomOut"},
        {32879, "FitToWindow(0)"},
        {32880, "ZoomActualSize"},
        {32884, "RunTraceImage"},
        {32885, "OnObjectGroup"},
        {32886, "OnObjectUngroup"},
        {32888, "OnObjectHide"},
        {32891, "OnObjectLock"},
        {32893, "OnObjectShowAll"},
        {32894, "OnObjectUnlockAll"},
        {32896, "ApplyBasicLayout(1)"},
        {32897, "ApplyAdvancedLayout(1)"},
        {32937, "SaveWorkspace"},
        {32938, "ManageWorkspaces"},
        {32940, "ForwardToLayersList(32940)"},
        {32942, ""},
        {32945, "OnEditDeselectAll"},
        {32946, "OnEditPasteInPlace"},
        {32949, "OnLayerSendToPage"},
        {32964, "OnObjectMove"},
        {32965, "OnObjectRotate"},
        {32966, "OnObjectScale"},
        {32967, "OnPathBreakApart"},
        {32969, "OnObjectBringToFront"},
        {32971, "OnObjectSendBackward"},
        {32972, "OnObjectSendToBack"},
        {32973, "OnObjectBringForward"},
        {32981, "ToggleOutlinesOnly"},
        {32983, "OnEditPasteAutoFill"},
        {32985, "OnPathUnion"},
        {32986, "OnPathIntersection"},
        {32990, "OnPathSimplify"},
        {32991, ""},
        {32992, "OnPathFrontMinusBack"},
        {32993, "OnPathBackMinusFront"},
        {32994, "OnPathExclude"},
        {32996, "OnPathObjectToPath"},
        {33009, "OpenForumPage"},
        {33014, "OnPathReverse"},
        {33019, "SetFontSizeCommand(33019)"},
        {33030, "SetFontSizeCommand(33030)"},
        {33031, "SetFontSizeCommand(33031)"},
        {33032, "SetFontSizeCommand(33032)"},
        {33033, "SetFontSizeCommand(33033)"},
        {33034, "SetFontSizeCommand(33034)"},
        {33035, "SetFontSizeCommand(33035)"},
        {33036, "SetFontSizeCommand(33036)"},
        {33037, "SetFontSizeCommand(33037)"},
        {33038, "SetFontSizeCommand(33038)"},
        {33039, "SetFontSizeCommand(33039)"},
        {33050, ""},
        {33053, ""},
        {33054, "RunLoadFontDialog"},
        {33055, "OnPathMerge"},
        {33059, "ForwardToLayersList(33059)"},
        {33064, "ForwardToLayersList(33064)"},
        {33065, "ForwardToLayersList(33065)"},
        {33102, "ForwardToLayersList(33102)"},
        {33106, "OnObjectBringForward"},
        {33107, "OnObjectSendBackward"},
        {33108, "OnObjectBringToFront"},
        {33109, "OnObjectSendToBack"},
        {33110, "ForwardToLayersList(33110)"},
        {33111, "ForwardToLayersList(33111)"},
        {33112, "ForwardToLayersList(33112)"},
        {33113, "ForwardToLayersList(33113)"},
        {33114, "ForwardToLayersList(33114)"},
        {33115, "ForwardToLayersList(33115)"},
        {33117, "ForwardToLayersList(33117)"},
        {33124, "ToggleGrid"},
        {33126, "RunExportDialog(0)"},
        {33130, "OnObjectDuplicate"},
        {33131, ""},
        {33141, "TogglePrintOutlinesOnly"},
        {33142, "StartDirectCut"},
        {33144, "ShowProjectInfo"},
        {33146, "WriteSystemInformation"},
        {33147, ""},
        {33148, "RunPlaceImageDialog"},
        {33150, "ToggleMatCakeCircles"},
        {33151, "OpenVideoTutorialsPage"},
        {33152, ""},
        {33176, "RedrawMat(1)"},
        {33177, "RedrawMat(1)"},
        {33178, "RedrawMat(1)"},
        {33180, "RedrawMat(1)"},
        {33181, "RedrawMat(1)"},
        {33183, "RedrawMat(1)"},
        {33186, "RedrawMat(1)"},
        {33187, "RedrawMat(1)"},
        {33191, "RedrawMat(1)"},
        {33195, "SetOrientationCommand(33195)"},
        {33196, "SetOrientationCommand(33196)"},
        {33199, "SetMatPresetCommand(33199)"},
        {33200, "SetMatPresetCommand(33200)"},
        {33206, "RedrawMat(1)"},
        {33209, "OnEffectShadowLayer"},
        {33218, "OnObjectFlipHorizontal"},
        {33219, "OnObjectFlipVertical"},
        {33231, "SetMaterialPresetCommand(33231)"},
        {33232, "SetMaterialPresetCommand(33232)"},
        {33233, "SetMaterialPresetCommand(33233)"},
        {33234, "SetMaterialPresetCommand(33234)"},
        {33235, "SetMaterialPresetCommand(33235)"},
        {33236, "SetMaterialPresetCommand(33236)"},
        {33237, "SetMaterialPresetCommand(33237)"},
        {33244, "SetUnitsCommand(33244)"},
        {33245, "SetUnitsCommand(33245)"},
        {33246, "SetUnitsCommand(33246)"},
        {33247, ""},
        {33287, "StartCutMode1"},
        {33290, "StartCutMode2"},
        {33292, "ForwardToLayersList(33292)"},
        {33294, "CheckForUpdatesWithUserInterface"},
        {33296, "OnObjectAutoFit"},
        {33298, "OpenTechnicalSupportPage"},
        {33301, "RedrawMat(1)"},
        {33303, "RedrawMat(1)"},
        {33309, "OpenStore"},
        {33318, ""},
        {33322, "OnPathSplit"},
        {33325, "OnPathObjectToPath"},
        {33326, "RunDriverInstaller"},
        {33328, "RunWeeding"},
        {33335, "RedrawMat(1)"},
        {33337, "PrintSetupCommand"},
        {33342, "RedrawMat(1)"},
        {33343, "Run3DExtrude"},
        {33365, "OnPathClose"},
        {33369, "RedrawMat(1)"},
        {33371, "RedrawMat(1)"},
        {33373, "ShowPathDetails"},
        {33382, "ShowCutterManager"},
        {33387, "OnNodeToCorner"},
        {33388, "OnNodeToCusp"},
        {33389, "OnNodeToSmooth"},
        {33390, "OnNodeToSymmetric"},
        {33394, "ToggleLibraryWindow"},
        {33397, "SetLanguage(33397)"},
        {33398, "SetLanguage(33398)"},
        {33399, "SetLanguage(33399)"},
        {33400, "SetLanguage(33400)"},
        {33403, "SendToOlderProduct"},
        {33405, "OpenTabletServerWindow"},
        {33407, "ZoomToSelection"},
        {33410, "SyncPurchases(240)"},
        {33412, "CalibrateOrigin"},
        {33417, "StartCutWithOptions(1)"},
        {33418, "StartCutWithOptions(0)"},
        {33419, "OnEffectTiling"},
        {33420, "ToggleLoadMat"},
        {33423, ""},
        {33424, "SetLanguage(33424)"},
        {33425, "SetLanguage(33425)"},
        {33427, "ShowCutterSettings"},
        {33429, "RunPuzzleGenerator"},
        {33430, "EffectPerspective"},
        {33431, "EffectWave"},
        {33436, "EffectSphericalMap"},
        {33437, "EffectCanned"},
        {33438, "EffectTitleCrawl"},
        {33439, "EffectWrapper"},
        {33441, "EffectRandomEdge"},
        {33444, "SetMatPresetCommand(33444)"},
        {33445, "SetMatPresetCommand(33445)"},
        {33446, "Effect3DRotate"},
        {33447, "EffectBulge"},
        {33448, "EffectArch"},
        {33453, "ToggleSnapToObjects"},
        {33454, "SnapToObjectCenter"},
        {33455, "SnapToSubLayers"},
        {33456, "ToggleSnapToGrid"},
        {33458, "OnObjectDuplicateRotated"},
        {33467, "OnAlignLeft"},
        {33468, "OnAlignRight"},
        {33469, "OnAlignTop"},
        {33470, "OnAlignBottom"},
        {33471, "OnAlignCenters"},
        {33472, "OnAlignHorizontalCenter"},
        {33473, "OnAlignVerticalCenter"},
        {33475, "OnPathJoin"},
        {33477, "EffectBarrelDistortion"},
        {33482, "OnEffectLineFill"},
        {33483, "OnEffectPierce"},
        {33485, "RunFcmBatchConvert"},
        {33488, "OnTextFontPreview"},
        {33502, "OnDistributeToPage"},
        {33503, "OnDistributeToSelection"},
        {33504, "OnDistributeLeft"},
        {33505, "OnDistributeRight"},
        {33506, "OnDistributeCenterHorizontally"},
        {33507, "OnDistributeSpaceHorizontally"},
        {33508, "OnDistributeTop"},
        {33509, "OnDistributeCenterVertically"},
        {33510, "OnDistributeBottom"},
        {33511, "OnDistributeSpaceVertically"},
        {33513, "OnEffectKnockout"},
        {33515, "OnEffectObjectOnPath"},
        {33517, "RunScanCut"},
        {33519, "OnPathOffset"},
        {33529, "SetLanguage(33529)"},
        {33535, "ImageBlackAndWhite"},
        {33536, "ImageBrightnessContrast"},
        {33537, "ImageGrayscale"},
        {33538, ""},
        {33540, "ImageHalftone"},
        {33542, "OnDistributeToSelectionBelow"},
        {33546, "OnAlignToPage"},
        {33547, "OnAlignToSelection"},
        {33548, "OnObjectRemoveEffects"},
        {33549, "SetLanguage(33549)"},
        {33564, "OnObjectReleaseClip UpdatePropertySections"},
        {33565, "OnObjectSetMask UpdatePropertySections"},
        {33566, "OnObjectReleaseClip UpdatePropertySections"},
        {33567, "OnObjectSetClipPath UpdatePropertySections"},
        {33568, "OnPathStrokeToPath"},
        {33574, "EffectBridgeWarp"},
        {33575, "EffectDropShadow"},
        {33577, "EffectCastShadow"},
        {33579, "RunNest"},
        {33581, ""},
        {33582, "RunQrCode"},
        {33592, "ShowGuidelines(1)"},
        {33593, "ShowGuidelines(0)"},
        {33594, "LockGuidelines(1)"},
        {33595, "LockGuidelines(0)"},
        {33596, "ClearGuidelines"},
        {33597, "EditGuidelines"},
        {33601, "SnapToGuidelines"},
        {33602, "RunSymmetricalMirror"},
        {33603, "ToggleToolbar"},
        {33604, "ToggleStatusBar"},
        {33610, "ShowSignIn(0)"},
        {33617, "CloseAllProjects"},
        {33618, "RevertProject"},
        {33620, "OnObjectHideAll"},
        {33621, "OnObjectLockAll"},
        {33626, "SetLanguage(33626)"},
        {33643, "RunBarcode"},
        {33645, "SetMatPresetCommand(33645)"},
        {33646, "SetMatPresetCommand(33646)"},
        {33647, "SetMatPresetCommand(33647)"},
        {33649, "SetMatPresetCommand(33649)"},
        {33650, "SetMatPresetCommand(33650)"},
        {33651, "SetMatPresetCommand(33651)"},
        {33652, "SetMatPresetCommand(33652)"},
        {33653, "SetMatPresetCommand(33653)"},
        {33654, "SetLanguage(33654)"},
        {33655, "SetLanguage(33655)"},
        {33656, ""},
        {33657, "SetLanguage(33657)"},
        {33658, "SetMatPresetCommand(33658)"},
        {33659, "SetMatPresetCommand(33659)"},
        {57600, "NewProject"},
        {57601, "OpenProject"},
        {57602, "CloseProject"},
        {57603, "SaveProject"},
        {57607, "Print"},
        {57634, "OnEditCopy"},
        {57635, "OnEditCut"},
        {57637, "OnEditPaste"},
        {57643, "OnEditUndo"},
        {57644, "OnEditRedo"},
    };
    // All rows run on the same window, one after another, so a row must not depend on a dialog or
    // selection that an earlier one would have produced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The return value is checked apart from the record, because a command with an empty
        // record still has to count as handled. Without this check such a row would look the same
        // as an unknown id.
        EXPECT_TRUE(window->OnCommand(c.id));
        EXPECT_EQ(window->Take(), c.calls);
    }
    // Both tables are covered, and no id is in both.
    EXPECT_EQ(LogicCommandTable().size() + WindowCommandTable().size(), std::size(cases) + 1);
    // Walking one table is enough to find a shared id: an id present in both would be met here and
    // then found by FindWindowCommand.
    for (const LOGIC_COMMAND_ROW& row : LogicCommandTable())
        EXPECT_EQ(FindWindowCommand(row.id), nullptr) << row.id;
}

// Runs the preference-dependent commands with both settings the other way round from the
// fixed-command test, so both outcomes of each condition are covered.
TEST_F(DispatchTest, ConditionsInsideTheRows) {
    // The layout commands fit the mat when asked to.
    CQZ_Preferences::Global().auto_scale_mat_to_fit_window = true;
    EXPECT_TRUE(window->OnCommand(32896));
    // The comparison fixes the order too: the layout has to be applied before the view is fitted.
    EXPECT_EQ(window->Take(), "ApplyBasicLayout(1) FitToWindow(0)");
    EXPECT_TRUE(window->OnCommand(32897));
    EXPECT_EQ(window->Take(), "ApplyAdvancedLayout(1) FitToWindow(0)");
    // The window already exists when this changes, so the command has to read the preference when
    // it runs and not keep an earlier copy.
    CQZ_Preferences::Global().show_preview_nodes = true;
    EXPECT_TRUE(window->OnCommand(32838));
    EXPECT_EQ(window->Take(), "ShowPreview(1)");
}

// An unhandled id must return false and also leave no call behind. Ids of the dynamic ranges
// belong here as well as unknown ones, since a range holds only as many ids as its list has
// entries.
TEST_F(DispatchTest, IdsOutsideEveryTableAreNotHandled) {
    // The fonts the start-up found come first in the font range.
    const auto fontEnd = static_cast<std::uint32_t>(7000 + window->documents->fontCache.allFonts.size());
    // fontEnd is the id one past the last font: with 5 fonts the last is 7004 and fontEnd is 7005.
    // Some of the others are first ids of ranges, such as 6500 for page 0, 6600 for the first
    // cutter and 5000 for the first recent project. They are refused here because nothing has been
    // put behind them, although other tests get the same ids handled.
    for (std::uint32_t id : {0u, 33056u, 33057u, 33058u, 33310u, 33315u, 33321u, 57680u, 57681u,
                             32816u, fontEnd, 6000u, 6600u, 6500u, 6900u, 4000u, 5000u, 3000u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(window->OnCommand(id));
        EXPECT_EQ(window->Take(), "");
    }
}

// Looks up the items of the menu resource in the tables without running them. An item that neither
// table knows fails here, even if its id happens to fall within a dynamic range.
TEST_F(DispatchTest, EveryCommandOfTheMenuBarIsHandled) {
    // Items that are only places for what the window fills in later.
    const std::set<platform::UINT> placeholders = {32800, 33016, 33608};
    // The menu is loaded afresh from the resource, so items that the window adds to its own menus
    // at run time do not take part.
    platform::HMENU bar =
        platform::LoadMenuW(ProgramInstance(), platform::MAKEINTRESOURCEW(res::IDR_WORKSPACE_MENU));
    // An assertion that ends the test, because the walk below would have no menu to read.
    ASSERT_NE(bar, nullptr);
    // Serves as a stack of menus still to be read, which reaches submenus at any depth without
    // recursion. The last one added is read first, but the order does not matter as each item is
    // judged alone.
    std::vector<platform::HMENU> pending = {bar};
    int checked = 0;
    while (!pending.empty()) {
        platform::HMENU menu = pending.back();
        pending.pop_back();
        for (int i = 0; i < platform::GetMenuItemCount(menu); ++i) {
            // An item that opens a submenu has no command of its own, so it is queued for its
            // contents and skipped before its id is asked for.
            if (platform::HMENU sub = platform::GetSubMenu(menu, i)) {
                pending.push_back(sub);
                continue;
            }
            const platform::UINT id = platform::GetMenuItemID(menu, i);
            // Separators have the id 0 and run nothing, so they are left out together with the
            // placeholders.
            if (id == 0 || placeholders.count(id) != 0) continue;
            // Adds the item's text to a failure message, since the bare id says little about which
            // menu entry is concerned.
            SCOPED_TRACE(ItemText(menu, i));
            EXPECT_TRUE(FindLogicCommand(id) != nullptr || FindWindowCommand(id) != nullptr) << id;
            ++checked;
        }
    }
    // Destroying the bar destroys its submenus with it. The handles that went through the stack
    // belong to the bar and must not be destroyed separately.
    platform::DestroyMenu(bar);
    // Keeps the test from passing without having checked much: a menu that loads empty, or a walk
    // that stops early, would otherwise raise no failure.
    EXPECT_GT(checked, 200);
}

// Nothing is selected here, so both commands have to report themselves as handled and yet start no
// operation. Returning false instead would make them look like unknown ids.
TEST_F(DispatchTest, RhinestonesAndLatticeNeedASelection) {
    for (std::uint32_t id : {33131u, 33152u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(window->OnCommand(id));
        EXPECT_EQ(window->Take(), "");
    }
}

// A cutter of the user's list; nothing but its place in the list matters here.
class ListedCutter : public CQZ_MivoCutter {
public:
    // Neutral answers are enough, because the tests compare only the object's address and its
    // place in the list.
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
};

// Finds the item by its command id and not by its position, so other items in the menu do not
// disturb it. The state holds several flags, hence the mask. Ask only about ids that are in the
// menu, as the state of a missing item has no meaning.
bool IsChecked(platform::HMENU menu, platform::UINT id) {
    return (platform::GetMenuState(menu, id, platform::MF_BYCOMMAND) & platform::MF_CHECKED) != 0;
}

// Gives the window three more fonts, two layouts, three pages and three documents, then tries ids
// at the end of each list and the id just past it. This catches a bound that is off by one in
// either direction.
TEST_F(DispatchTest, FontsLayoutsPagesAndDocumentsEndWithTheirLists) {
    CQZ_MivoDataList& list = *window->documents;
    // Three fonts after those the start-up found.
    const std::size_t first = list.fontCache.allFonts.size();
    // The new fonts go behind the existing ones, whose number differs between machines, so the ids
    // below are counted from first and not from 7000.
    for (int i = 0; i < 3; ++i) list.fontCache.allFonts.push_back(std::make_unique<FONT_INFO>());
    // n counts only the fonts added here. With 2 fonts found at start-up, first is 2, so fontId(1)
    // is 7003 and the matching record is SelectFont(ptr,3,9).
    const auto fontId = [&](std::size_t n) { return static_cast<std::uint32_t>(7000 + first + n); };
    const auto selectFont = [&](std::size_t n) {
        return "SelectFont(ptr," + std::to_string(first + n) + ",9)";
    };
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.auto_scale_mat_to_fit_window = false;
    // The layouts are emptied first so that the two names get the indexes 0 and 1, whatever the
    // preferences held before.
    prefs.workspaceLayouts.clear();
    for (const char16_t* name : {u"first", u"second"}) {
        prefs.workspaceLayouts.push_back(std::make_unique<WORKSPACE_LAYOUT>());
        prefs.workspaceLayouts.back()->name.Assign(name);
    }
    // The page range is bounded by this count, so setting it is enough to make 6500 to 6502 valid
    // without building real pages.
    window->pageMenuItemCount = 3;
    // Adds only as many documents as are missing, so any the window already has keep their places.
    // AddDocument takes over ownership through the moved pointer.
    while (list.documents.size() < 3) {
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        list.AddDocument(std::move(document));
    }
    // A plain pointer for the comparison at the end; the document stays owned by the list.
    PROJECT_DOCUMENT* third = list.documents[2].get();
    // Starts on the first document so that the change to the third can be seen.
    list.currentDocument = list.documents[0].get();
    // The expected calls are strings of their own here, because the font rows are put together at
    // run time and a bare character pointer would outlive its text.
    struct Case {
        std::uint32_t id;
        bool handled;
        std::string calls;
    };
    // An id less the start of its range is the index: 6001 - 6000 = 1 is the layout named second,
    // 6502 - 6500 = 2 is the third page, and 4002 - 4000 = 2 is the third document. The next id
    // after each of these is refused, as 6002, 6503 and 4003 show.
    const Case cases[] = {
        {fontId(0), true, selectFont(0)},
        {fontId(2), true, selectFont(2)},
        {fontId(3), false, ""},  // past the fonts: no table takes it either
        {6001, true, "ApplyWorkspace(second)"},
        {6002, false, ""},
        {6500, true, "SelectPage(0)"},
        {6502, true, "SelectPage(2)"},
        {6503, false, ""},
        {4003, false, ""},
        {4002, true, "OnDocumentActivated(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(window->OnCommand(c.id), c.handled);
        EXPECT_EQ(window->Take(), c.calls);
    }
    // Command 4002 has to change the current document as well as report its index, and the refused
    // 4003 must not have moved it elsewhere.
    EXPECT_EQ(list.currentDocument, third);
    // Only 6001 picks a layout in the rows above, so this value comes from it, and the refused
    // 6002 must have left it alone.
    EXPECT_EQ(prefs.current_workspace, 101);
    // The preferences are global, so the layouts are removed before another test can see them. The
    // resize below likewise drops just the three added fonts and keeps those found at start-up.
    prefs.workspaceLayouts.clear();
    list.fontCache.allFonts.resize(first);
}

// Ids from 6900 on are positions in the store's entries, and the store's size sets the end of the
// range, counting empty entries too.
TEST_F(DispatchTest, MatSizesTakeTheEntryOfTheStore) {
    // Either call yields the store to work with; a new one is added only when no free one is
    // found.
    CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry();
    if (store == nullptr) store = AddMatSizeEntry();
    ASSERT_NE(store, nullptr);
    // Leftover entries would shift the positions, and 6900 has to mean the entry added next.
    store->entries.clear();
    auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
    // Width and height differ on purpose: the expected call is SetMatSize(17000,11000), with the
    // height first, so swapped arguments would show.
    entry->width = 11000;
    entry->height = 17000;
    entry->name.Assign(u"Tabloid");
    store->entries.push_back(std::move(entry));
    store->entries.push_back(nullptr);  // an empty entry is taken and does nothing
    EXPECT_TRUE(window->OnCommand(6900));
    EXPECT_EQ(window->Take(), "SetMatSize(17000,11000)");
    // The choice is also remembered by name in the preferences, not only applied to the mat.
    EXPECT_TRUE(CQZ_Preferences::Global().last_mat_custom.IsEqual(u"Tabloid", true));
    EXPECT_TRUE(window->OnCommand(6901));
    EXPECT_EQ(window->Take(), "");
    // Two entries, one of them empty, make 6900 and 6901 valid, so 6902 is the first id past the
    // end.
    EXPECT_FALSE(window->OnCommand(6902));
    store->entries.clear();
}

// The range of cutter ids is bounded by the number of menu items, while the cutter itself comes
// from the list. The test makes the two disagree, with three items for two cutters, to see that
// the surplus item changes nothing.
TEST_F(DispatchTest, MyCutterMovesTheCheckAndIgnoresCuttersThatLeftTheList) {
    CUTTER_LIST* users = FindCutterListById(0);
    if (users == nullptr) users = CreateCutterList(0);
    ASSERT_NE(users, nullptr);
    // The list is reached through a global lookup and holds plain pointers, so its contents are
    // kept here and put back at the end.
    const std::vector<CQZ_MivoCutter*> saved = users->cutters;
    CQZ_MivoCutter* savedCurrent = users->current;
    // These two live only as long as this test. The list must let go of them before the test
    // returns, or it would point at destroyed objects.
    ListedCutter first, second;
    users->cutters = {&first, &second};
    users->current = &first;
    CQZ_Menu& menu = window->myCutterMenu;
    ASSERT_NE(menu.menu, nullptr);
    // The menu still shows a third cutter that has left the list.
    for (std::int32_t id : {6600, 6601, 6602}) menu.AppendItem(id, u"cutter", false);
    // The check starts on the first item, in step with users->current, so that the command has to
    // remove it there as well as set it on the new item.
    menu.SetItemChecked(6600, false, true);
    // With a count of 3, the ids 6600 to 6602 are handled, although 6602 has no cutter behind it.
    window->cutterMenuItemCount = 3;

    // 6601 - 6600 = 1 picks the second cutter: it becomes current, the window refreshes once, and
    // the check moves over from 6600.
    EXPECT_TRUE(window->OnCommand(6601));
    EXPECT_EQ(window->Take(), "RefreshCurrentCutter");
    EXPECT_EQ(users->current, &second);
    EXPECT_FALSE(IsChecked(menu.menu, 6600));
    EXPECT_TRUE(IsChecked(menu.menu, 6601));

    // Index 2 is inside the menu's count but past the two cutters. The command is handled, yet
    // there is no refresh, and both the current cutter and the check stay where they were.
    EXPECT_TRUE(window->OnCommand(6602));
    EXPECT_EQ(window->Take(), "");
    EXPECT_EQ(users->current, &second);
    EXPECT_TRUE(IsChecked(menu.menu, 6601));
    EXPECT_FALSE(IsChecked(menu.menu, 6602));

    // Past the menu's count the id does not belong to the range at all, so it is not handled,
    // unlike 6602.
    EXPECT_FALSE(window->OnCommand(6603));
    users->cutters = saved;
    users->current = savedCurrent;
}

// Ids from 5000 on are positions in the recent list. A file that fails to open is removed from the
// list and the menu, and the entries behind it move up by one id.
TEST_F(DispatchTest, RecentProjectThatNoLongerOpensLeavesTheMenu) {
    // The path is a global, so it is pointed into the test's temporary folder before the list is
    // changed.
    RecentProjectsFilePath = CQZ_FilePath((temp_ / "RecentProjects.dat").u16string());
    CQZ_RecentProjectMenu& recent = window->recentMenu;
    ASSERT_NE(window->recentSubMenu.menu, nullptr);
    recent.list.Reset();
    // The newest project comes first, so adding b and then a puts a at 5000 and b at 5001.
    for (const char* name : {"b.mesk5", "a.mesk5"}) {
        recent.list.Add(CQZ_FilePath((temp_ / name).u16string()));
    }
    // The entries were added to the list directly, so the submenu has to be filled from it before
    // the commands are tried.
    recent.Rebuild();
    const std::string a = (temp_ / "a.mesk5").string();
    const std::string b = (temp_ / "b.mesk5").string();

    // A successful open leaves both entries in place, which makes the removal below attributable
    // to the failure alone.
    EXPECT_TRUE(window->OnCommand(5001));
    EXPECT_EQ(window->Take(), "OpenFile(" + b + ",0,0)");
    EXPECT_EQ(window->recentSubMenu.ItemCount(), 2);

    // From here on the window's OpenFile still records its call but reports failure.
    window->openSucceeds = false;
    EXPECT_TRUE(window->OnCommand(5000));
    EXPECT_EQ(window->Take(), "OpenFile(" + a + ",0,0)");
    // Both counts end the test if they are wrong, because the first entry is read right after
    // them.
    ASSERT_EQ(window->recentSubMenu.ItemCount(), 1);
    ASSERT_EQ(recent.list.Count(), 1);
    EXPECT_EQ(recent.list.entries[0]->GetPathUtf8(), b);
    // With a gone, b has moved to 5000, and 5001 is now past the end of the list.
    EXPECT_FALSE(window->OnCommand(5001));

    // Clearing has to empty the submenu and close the range as well, so even its first id is no
    // longer handled.
    window->ClearRecentProjects();
    EXPECT_EQ(window->recentSubMenu.ItemCount(), 0);
    EXPECT_FALSE(window->OnCommand(5000));
}

}  // namespace
