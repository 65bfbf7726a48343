// The command dispatch of the main window: the dynamic ranges of its menus
// first, then the command logic's table, then the window's own table. Every
// fixed command runs one operation of the window; a command is reported
// handled whatever its operation does.
#include <algorithm>
#include <iterator>

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_render_flags.h"
#include "model/document/data_list.h"
#include "platform/winsys/win_messages.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_dialog.h"

namespace {

// Sorted by id.
constexpr LOGIC_COMMAND_ROW kLogicCommands[] = {
    {32780, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.StartCut(); }},
    {32784, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SaveProjectAs(); }},
    {32789, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPreferences(0); }},
    {32825, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleLibraryWindow(); }},
    {32828, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditSelectAll(); }},
    {32831, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunImportDialog(); }},
    {32838, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // The preference is read when the command runs, so a change to it takes effect at the next
        // preview without touching this table.
        w.ShowPreview(CQZ_Preferences::Global().show_preview_nodes);
    }},
    {32860, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {32861, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {32863, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.AddPage(); }},
    {32864, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.DeletePage(); }},
    {32865, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ShowPageProperties(); }},
    {32872, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleRulers(); }},
    {32875, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ZoomIn(); }},
    {32876, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ZoomOut(); }},
    {32879, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.FitToWindow(0); }},
    {32880, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ZoomActualSize(); }},
    {32884, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunTraceImage(); }},
    {32885, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectGroup(); }},
    {32886, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectUngroup(); }},
    {32888, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectHide(); }},
    {32891, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectLock(); }},
    {32893, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectShowAll(); }},
    {32894, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectUnlockAll(); }},
    {32940, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {32945, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditDeselectAll(); }},
    {32949, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnLayerSendToPage(); }},
    {32964, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectMove(); }},
    {32965, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectRotate(); }},
    {32966, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectScale(); }},
    {32967, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathBreakApart(); }},
    {32969, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectBringToFront(); }},
    {32971, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectSendBackward(); }},
    {32972, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectSendToBack(); }},
    {32973, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectBringForward(); }},
    {32981, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleOutlinesOnly(); }},
    {32985, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathUnion(); }},
    {32986, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathIntersection(); }},
    {32990, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathSimplify(); }},
    {32992, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathFrontMinusBack(); }},
    {32993, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathBackMinusFront(); }},
    {32994, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathExclude(); }},
    {32996, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathObjectToPath(); }},
    {33014, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathReverse(); }},
    {33055, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathMerge(); }},
    {33059, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33064, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33065, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33102, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33106, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectBringForward(); }},
    {33107, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectSendBackward(); }},
    {33108, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectBringToFront(); }},
    {33109, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectSendToBack(); }},
    {33110, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33111, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33112, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33113, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33114, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33115, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33117, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33124, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleGrid(); }},
    {33126, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunExportDialog(0); }},
    {33130, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectDuplicate(); }},
    {33131, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // With nothing selected the effect is not started, yet the row was found, so the command
        // still counts as handled and is not offered to the window's own table.
        if (w.CountSelectedObjects() != 0)
            w.OnEffectRhinestones();
    }},
    {33142, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.StartDirectCut(); }},
    {33148, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunPlaceImageDialog(); }},
    {33150, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleMatCakeCircles(); }},
    {33152, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // The same guard as for 33131: an empty selection makes this a handled command that does
        // nothing.
        if (w.CountSelectedObjects() != 0)
            w.OnEffectLattice();
    }},
    {33209, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEffectShadowLayer(); }},
    {33218, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectFlipHorizontal(); }},
    {33219, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectFlipVertical(); }},
    {33244, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.SetUnitsCommand(id); }},
    {33245, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.SetUnitsCommand(id); }},
    {33246, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.SetUnitsCommand(id); }},
    {33287, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.StartCutMode1(); }},
    {33290, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.StartCutMode2(); }},
    {33292, [](CQZ_MivoWorkspaceUI& w, std::uint32_t id) { w.ForwardToLayersList(id); }},
    {33296, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectAutoFit(); }},
    {33309, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OpenStore(); }},
    {33322, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathSplit(); }},
    {33325, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathObjectToPath(); }},
    {33328, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunWeeding(); }},
    {33343, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.Run3DExtrude(); }},
    {33365, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathClose(); }},
    {33382, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ShowCutterManager(); }},
    {33403, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SendToOlderProduct(); }},
    {33405, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OpenTabletServerWindow(); }},
    {33407, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ZoomToSelection(); }},
    {33410, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SyncPurchases(240); }},
    {33412, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.CalibrateOrigin(); }},
    {33417, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.StartCutWithOptions(true); }},
    {33418, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.StartCutWithOptions(false); }},
    {33419, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEffectTiling(); }},
    {33420, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleLoadMat(); }},
    {33423, [](CQZ_MivoWorkspaceUI&, std::uint32_t) {}},
    {33427, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ShowCutterSettings(); }},
    {33429, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunPuzzleGenerator(); }},
    {33430, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectPerspective(); }},
    {33431, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectWave(); }},
    {33436, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectSphericalMap(); }},
    {33437, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectCanned(); }},
    {33438, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectTitleCrawl(); }},
    {33439, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectWrapper(); }},
    {33441, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectRandomEdge(); }},
    {33446, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.Effect3DRotate(); }},
    {33447, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectBulge(); }},
    {33448, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectArch(); }},
    {33453, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleSnapToObjects(); }},
    {33454, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SnapToObjectCenter(); }},
    {33455, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SnapToSubLayers(); }},
    {33456, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ToggleSnapToGrid(); }},
    {33458, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectDuplicateRotated(); }},
    {33467, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignLeft(); }},
    {33468, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignRight(); }},
    {33469, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignTop(); }},
    {33470, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignBottom(); }},
    {33471, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignCenters(); }},
    {33472, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignHorizontalCenter(); }},
    {33473, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignVerticalCenter(); }},
    {33475, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathJoin(); }},
    {33477, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectBarrelDistortion(); }},
    {33482, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEffectLineFill(); }},
    {33483, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEffectPierce(); }},
    {33485, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunFcmBatchConvert(); }},
    {33488, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnTextFontPreview(); }},
    {33502, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeToPage(); }},
    {33503, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeToSelection(); }},
    {33504, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeLeft(); }},
    {33505, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeRight(); }},
    {33506, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeCenterHorizontally(); }},
    {33507, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeSpaceHorizontally(); }},
    {33508, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeTop(); }},
    {33509, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeCenterVertically(); }},
    {33510, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeBottom(); }},
    {33511, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeSpaceVertically(); }},
    {33513, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEffectKnockout(); }},
    {33515, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEffectObjectOnPath(); }},
    {33517, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunScanCut(); }},
    {33519, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathOffset(); }},
    {33535, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ImageBlackAndWhite(); }},
    {33536, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ImageBrightnessContrast(); }},
    {33537, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ImageGrayscale(); }},
    {33538, [](CQZ_MivoWorkspaceUI&, std::uint32_t) {}},
    {33540, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ImageHalftone(); }},
    {33542, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnDistributeToSelectionBelow(); }},
    {33546, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignToPage(); }},
    {33547, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnAlignToSelection(); }},
    {33548, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectRemoveEffects(); }},
    {33564, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // This row and 33566 run the same two calls, so a change to one of them probably belongs
        // in both. The property sections are updated last, so that they are built from the objects
        // as they are after the release.
        w.OnObjectReleaseClip();
        w.UpdatePropertySections();
    }},
    {33565, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // The mask is set first and the sections updated second; the other way round they would
        // still show the state before the command.
        w.OnObjectSetMask();
        w.UpdatePropertySections();
    }},
    {33566, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // Same body as 33564: one release operation answers both ids.
        w.OnObjectReleaseClip();
        w.UpdatePropertySections();
    }},
    {33567, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) {
        // As with the mask, the update follows the change it has to show.
        w.OnObjectSetClipPath();
        w.UpdatePropertySections();
    }},
    {33568, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnPathStrokeToPath(); }},
    {33574, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectBridgeWarp(); }},
    {33575, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectDropShadow(); }},
    {33577, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EffectCastShadow(); }},
    {33579, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunNest(); }},
    {33581, [](CQZ_MivoWorkspaceUI&, std::uint32_t) {}},
    {33582, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunQrCode(); }},
    {33592, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ShowGuidelines(true); }},
    {33593, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ShowGuidelines(false); }},
    {33594, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.LockGuidelines(true); }},
    {33595, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.LockGuidelines(false); }},
    {33596, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ClearGuidelines(); }},
    {33597, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.EditGuidelines(); }},
    {33601, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SnapToGuidelines(); }},
    {33602, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunSymmetricalMirror(); }},
    {33610, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.ShowSignIn(0); }},
    {33617, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.CloseAllProjects(); }},
    {33618, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RevertProject(); }},
    {33620, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectHideAll(); }},
    {33621, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnObjectLockAll(); }},
    {33643, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.RunBarcode(); }},
    {33656, [](CQZ_MivoWorkspaceUI&, std::uint32_t) {}},
    {57600, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.NewProject(); }},
    {57601, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OpenProject(); }},
    {57602, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.CloseProject(); }},
    {57603, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.SaveProject(); }},
    {57634, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditCopy(); }},
    {57635, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditCut(); }},
    {57637, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditPaste(); }},
    {57643, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditUndo(); }},
    {57644, [](CQZ_MivoWorkspaceUI& w, std::uint32_t) { w.OnEditRedo(); }},
};

// Sorted by id.
constexpr WINDOW_COMMAND_ROW kWindowCommands[] = {
    {1131, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ShowPageMenu(); }},
    {32778, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnExit(); }},
    {32783, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OpenHelp(); }},
    {32790, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ShowAboutBox(); }},
    {32795, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {32796, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {32797, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {32896,
     [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) {
        // The layout is applied before the fit below, because the layout decides how much room the
        // mat gets. Fitting first would scale the mat to the room of the layout being left.
        w.ApplyBasicLayout(true);
        // Only with the preference on is the mat fitted again; otherwise this row leaves the zoom
        // alone. The call is the one that the Fit to Window row, 32879, makes.
        if (CQZ_Preferences::Global().auto_scale_mat_to_fit_window) w.FitToWindow(0);
    }},
    {32897,
     [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) {
        // The counterpart of 32896 with the same order of steps: layout first, then the fit that
        // depends on it. A change to one of the two rows usually has to be made in the other as
        // well.
        w.ApplyAdvancedLayout(true);
        if (CQZ_Preferences::Global().auto_scale_mat_to_fit_window) w.FitToWindow(0);
    }},
    {32937, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.SaveWorkspace(); }},
    {32938, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ManageWorkspaces(); }},
    {32942, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {32946, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnEditPasteInPlace(); }},
    {32983, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnEditPasteAutoFill(); }},
    {32991, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {33009, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OpenForumPage(); }},
    {33019, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33030, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33031, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33032, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33033, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33034, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33035, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33036, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33037, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33038, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33039, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetFontSizeCommand(id); }},
    {33050, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {33053, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {33054, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RunLoadFontDialog(); }},
    {33141, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.TogglePrintOutlinesOnly(); }},
    {33144, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ShowProjectInfo(); }},
    {33146, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.WriteSystemInformation(); }},
    {33147, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {33151, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OpenVideoTutorialsPage(); }},
    {33176, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33177, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33178, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33180, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33181, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33183, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33186, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33187, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33191, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33195, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetOrientationCommand(id); }},
    {33196, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetOrientationCommand(id); }},
    {33199, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33200, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33206, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33231, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33232, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33233, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33234, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33235, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33236, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33237, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMaterialPresetCommand(id); }},
    {33247, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {33294,
     [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.CheckForUpdatesWithUserInterface(); }},
    {33298, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OpenTechnicalSupportPage(); }},
    {33301, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33303, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33318, [](CQZ_MivoWorkspaceDialog&, std::uint32_t) {}},
    {33326, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RunDriverInstaller(); }},
    {33335, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33337, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.PrintSetupCommand(); }},
    {33342, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33369, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33371, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.RedrawMat(MAT_REDRAW_BACKGROUND); }},
    {33373, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ShowPathDetails(); }},
    {33379, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.matView.OnDelete(); }},
    {33387, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnNodeToCorner(); }},
    {33388, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnNodeToCusp(); }},
    {33389, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnNodeToSmooth(); }},
    {33390, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.OnNodeToSymmetric(); }},
    {33394, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ToggleLibraryWindow(); }},
    {33397, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33398, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33399, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33400, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33424, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33425, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33444, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33445, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33529, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33549, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33603, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ToggleToolbar(); }},
    {33604, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.ToggleStatusBar(); }},
    {33626, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33645, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33646, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33647, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33649, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33650, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33651, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33652, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33653, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33654, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33655, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33657, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetLanguage(id); }},
    {33658, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {33659, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t id) { w.SetMatPresetCommand(id); }},
    {57607, [](CQZ_MivoWorkspaceDialog& w, std::uint32_t) { w.Print(); }},
};

// Binary search shared by both tables, which is why they must stay sorted by id: a row put in the
// wrong place can be missed, and its command would then go unhandled without any error. Row is
// deduced from a std::span, so callers pass the span that the table functions return; a bare array
// would not match the parameter. The pointer returned leads into the table itself, and null means
// that no row has the id.
template <typename Row>
const Row* FindRow(std::span<const Row> rows, std::uint32_t id) {
    // Finds the first row whose id is not below the one sought, in about eight comparisons for a
    // table of this size. If an id were listed twice, the first of its rows would win and the
    // second would never run.
    auto found = std::lower_bound(rows.begin(), rows.end(), id,
                                  [](const Row& row, std::uint32_t key) { return row.id < key; });
    // The row found may belong to a higher id, so the ids are compared again. For 32781 the search
    // in the logic table stops at 32784, which differs, and the result is null. For 57645, above
    // the last row, it stops at the end, which must not be read; hence the end test comes first.
    return found != rows.end() && found->id == id ? &*found : nullptr;
}

}  // namespace

// The span covers a constexpr array with static storage, so the span and pointers to its rows stay
// valid for the whole run of the program and nobody has to free them.
std::span<const LOGIC_COMMAND_ROW> LogicCommandTable() {
    return kLogicCommands;
}
// The rows here take the window class itself and not its base, so they can call operations that
// only the window has. The same lifetime holds as for the logic table.
std::span<const WINDOW_COMMAND_ROW> WindowCommandTable() {
    return kWindowCommands;
}

// Null when the table lacks the id. That says nothing about the dynamic ranges, which OnCommand
// tries before it looks here, nor about the window's own table.
const LOGIC_COMMAND_ROW* FindLogicCommand(std::uint32_t id) {
    return FindRow(LogicCommandTable(), id);
}

// Looks in the window's own table only. An id from the logic table, such as 57603 for saving,
// gives null here.
const WINDOW_COMMAND_ROW* FindWindowCommand(std::uint32_t id) {
    return FindRow(WindowCommandTable(), id);
}

// The part of the dispatch that needs no window class. The handlers for ids worked out at run time
// are asked first and the fixed table last; false tells the caller that nothing here knows the id,
// and CQZ_MivoWorkspaceDialog::OnCommand then goes on to its own table.
bool CQZ_MivoWorkspaceUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    (void)message;
    // The handlers are asked from left to right, and the first to accept the id ends the chain, so
    // the later ones are not even called. Should two of them claim the same id, their order here
    // decides. A handler must return false for an id that is not its own, or it would hide the
    // rows below.
    if (HandleMyCutterCommand(commandId) || HandlePageCommand(commandId) ||
        HandleMatSizeCommand(commandId) || HandleDocumentCommand(commandId) ||
        HandleRecentProjectCommand(commandId))
        return true;
    // Reached only once each handler above has declined, so a fixed row cannot take an id away
    // from a dynamic range.
    const LOGIC_COMMAND_ROW* row = FindLogicCommand(commandId);
    // Not an error: the window's OnCommand takes false as the sign to try its own table.
    if (row == nullptr) return false;
    // The id is passed along because some rows share an operation. 33244, 33245 and 33246 all call
    // SetUnitsCommand, and the id is all that tells them apart; rows that need no id ignore it.
    row->run(*this, commandId);
    // True for any row found, including those with an empty body such as 33423 or 33538. An empty
    // row therefore swallows its command, while removing the row would let the id travel on to the
    // window's table.
    return true;
}

// The window's full dispatch, from the most changeable ids to the fixed ones: fonts, lists,
// cutters, then everything the base class knows, and finally the window's own table. The first
// stage to accept the id ends the search. The order is part of the behaviour: moving a stage
// changes who wins when an id fits more than one of them. False means that no stage wanted the
// command.
bool CQZ_MivoWorkspaceDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // Without a documents object there is no font cache to read, and the whole font stage is
    // skipped; the other stages still run.
    const FONT_CACHE* fonts = documents != nullptr ? &documents->fontCache : nullptr;
    // The font range is as long as the list of loaded fonts. With three fonts the ids
    // kFontCommandFirst to kFontCommandFirst + 2 choose entries 0 to 2, and the next id falls
    // through to the stages below. With an empty list no id matches. Since the range is tested
    // first, it takes precedence over any fixed row whose id it reaches.
    if (fonts != nullptr && commandId >= kFontCommandFirst &&
        commandId - kFontCommandFirst < fonts->allFonts.size()) {
        // The distance from the start of the range is the position in allFonts, so the menu ids
        // have to be given out in the order of that list. The test above has already shown that
        // the index is below its size.
        const std::uint32_t index = commandId - kFontCommandFirst;
        // Only a plain pointer is handed over; the entry in the cache goes on holding the font.
        // The index goes with it, so the callee gets both the font and its place in the list.
        SelectFont(fonts->allFonts[index].get(), static_cast<std::int32_t>(index), 9);
        // Comes after the font has been selected, so the tool operation is still open while
        // SelectFont runs. The fixed commands get no such call from the dispatch; an operation
        // that needs it makes the call itself, as OnEditPasteAutoFill does.
        matView.EndToolOperation();
        // Returning here keeps a font id from being offered to the list handler or looked up in
        // the fixed tables.
        return true;
    }
    // Asked before the cutters and both tables, so an id that it accepts never reaches them.
    if (HandleListCommand(commandId)) {
        // The same step as after a font choice, and again only once the command has been carried
        // out. For a declined id the tool operation is left as it was.
        matView.EndToolOperation();
        return true;
    }
    // The class name in front of OnCommand is needed: without it the call would mean this very
    // function and recurse without end. The base class puts the id to HandleMyCutterCommand as
    // well, so an id declined here is asked about again there; declining has to be free of side
    // effects.
    if (HandleMyCutterCommand(commandId) || CQZ_MivoWorkspaceUI::OnCommand(commandId, message))
        return true;
    // The last resort. The logic table has been searched by now, so if an id were added to both
    // tables, its row in this one would never run. At present they have no id in common, and a new
    // command should go into just one of them.
    const WINDOW_COMMAND_ROW* row = FindWindowCommand(commandId);
    // No stage knew the id. False passes that on to the caller, which can tell it from a command
    // that was found but did nothing.
    if (row == nullptr) return false;
    // The row gets this object as the window class, so it can reach members such as matView
    // directly, as row 33379 does. The id is again what separates rows with a shared operation:
    // the language rows all call SetLanguage, and the mat preset rows all call
    // SetMatPresetCommand.
    row->run(*this, commandId);
    // Handled whatever the row did; rows with an empty body, such as 32942 or 33050, end here as
    // well.
    return true;
}

// For callers that hold a bare command id, such as the choice returned by a popup menu, and no
// message. It builds the message that the two-argument form expects, so both ways in run through
// the same stages in the same order.
bool CQZ_MivoWorkspaceDialog::OnCommand(std::uint32_t commandId) {
    // A dismissed menu chooses nothing.
    if (commandId == 0) return false;
    // Lives only for the duration of the call below, so nothing on the way may keep a reference to
    // it.
    DIALOG_MESSAGE message;
    message.window = window;
    message.message = platform::WM_COMMAND;
    // In a WM_COMMAND message the low word of wParam is the id and the high word is 0 for a menu
    // choice. The ids in the tables fit into 16 bits, the highest being 57644, so storing the
    // plain id gives just that form.
    message.wParam = commandId;
    // Picks the two-argument overload, so this is no recursion, and its answer is passed on
    // unchanged.
    return OnCommand(commandId, message);
}

// The main window offers no store: its store command does nothing.
void CQZ_MivoWorkspaceCommands::OpenStore() {}
