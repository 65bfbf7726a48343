#pragma once
// CQZ_MivoWorkspaceCommands: the operations of the main window that its
// commands and menus run, one virtual operation per command, grouped by the
// topic that gives them their bodies. The command dispatch
// (command_dispatch.cpp) calls them; bodies still to come do nothing
// (pending_operations.cpp).
#include <cstdint>

class CQZ_FilePath;
class CQZ_Menu;
struct CQZ_String;
class CQZ_UndoAction_Mivo;
struct FONT_INFO;
struct GLYPH_ATTRIBUTES;
struct WORKSPACE_LAYOUT;

class CQZ_MivoWorkspaceCommands {
public:
    virtual ~CQZ_MivoWorkspaceCommands() = default;

    // Workspace layouts and the library window.
    virtual void ToggleLibraryWindow();
    virtual void ApplyBasicLayout(bool reset);
    virtual void ApplyAdvancedLayout(bool reset);
    virtual void ApplyWorkspace(const WORKSPACE_LAYOUT& layout);
    virtual void SaveWorkspace();
    virtual void ManageWorkspaces();
    virtual void RebuildWorkspaceMenu();

    // Toolbar and status bar.
    virtual void ToggleToolbar();
    virtual void ToggleStatusBar();

    // Preferences.
    virtual void OnPreferences(std::int32_t firstTab);
    virtual void ApplyPreferences(bool atStartup);

    // Dialogs of the main window.
    virtual void ShowAboutBox();
    virtual void RunTraceImage();
    virtual void ShowProjectInfo();
    virtual void ShowPathDetails();
    virtual void RunWeeding();
    virtual void Run3DExtrude();
    virtual void OpenTabletServerWindow();
    virtual void RunFcmBatchConvert();
    virtual void RunScanCut();

    // Opening and importing files.
    virtual bool RunImportDialog();
    virtual bool RunPlaceImageDialog();
    virtual bool RunLoadFontDialog();

    // Save and export dialogs.
    virtual bool RunExportDialog(std::int32_t exportKind);
    virtual void SendToOlderProduct();

    // View switches, mat and material sizes, orientation and units.

    // Font menu, page pop-up and cutter menu.

    // Tool switching, status bar texts and the properties side bar.
    virtual void RefreshFontSizeDisplay();

    // Support commands.
    virtual void OpenHelp();
    virtual void OpenForumPage();
    virtual void OpenVideoTutorialsPage();
    virtual void OpenTechnicalSupportPage();
    virtual void WriteSystemInformation();
    virtual void RunDriverInstaller();

    // Project file commands.

    // Cutter and mat size menus.

    // Online content.
    virtual void SyncPurchases(std::int32_t value);
    virtual void ShowSignIn(std::int32_t flag);
    // Empty in the main window (command_dispatch.cpp).
    virtual void OpenStore();

    // Undo glue.

    // Clipboard and selection commands.

    // Object commands.

    // Align and distribute commands.

    // Path commands.

    // Dialog commands of the Object, Effects, Layer and Text menus.
    virtual void OnEffectRhinestones();
    virtual void OnEffectLattice();
    virtual void OnEffectShadowLayer();
    virtual void OnEffectTiling();
    virtual void OnEffectLineFill();
    virtual void OnEffectPierce();
    virtual void OnEffectKnockout();
    virtual void OnEffectObjectOnPath();
    virtual void OnTextFontPreview();

    // Document activation.

    // Printing.
    virtual void Print();

    // Page and document commands.

    // View commands: snapping, guidelines, preview mode and zoom.

    // Effect and generator commands.
    virtual void RunPuzzleGenerator();
    virtual void EffectPerspective();
    virtual void EffectWave();
    virtual void EffectSphericalMap();
    virtual void EffectCanned();
    virtual void EffectTitleCrawl();
    virtual void EffectWrapper();
    virtual void EffectRandomEdge();
    virtual void Effect3DRotate();
    virtual void EffectBulge();
    virtual void EffectArch();
    virtual void EffectBarrelDistortion();
    virtual void EffectBridgeWarp();
    virtual void EffectDropShadow();
    virtual void EffectCastShadow();
    virtual void RunNest();
    virtual void RunQrCode();
    virtual void RunBarcode();
    virtual void RunSymmetricalMirror();
    virtual void ImageBlackAndWhite();
    virtual void ImageBrightnessContrast();
    virtual void ImageGrayscale();
    virtual void ImageHalftone();

    // Layers list of the properties panel.
    virtual void ForwardToLayersList(std::uint32_t commandId);
};
