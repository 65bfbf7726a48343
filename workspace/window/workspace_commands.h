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
    virtual void ToggleRulers();
    virtual void ToggleOutlinesOnly();
    virtual void ToggleGrid();
    virtual void ToggleMatCakeCircles();
    virtual void TogglePrintOutlinesOnly();
    virtual void SetMatPresetCommand(std::uint32_t commandId);
    virtual void SetMaterialPresetCommand(std::uint32_t commandId);
    virtual void SetOrientationCommand(std::uint32_t commandId);
    virtual void SetUnitsCommand(std::uint32_t commandId);
    virtual void PrintSetupCommand();
    virtual void UpdateSnapChecks();
    virtual void UpdateUnitChecks(CQZ_Menu* menu);
    virtual void UpdateMatSizeChecks(CQZ_Menu* menu);
    virtual void UpdateMaterialSizeChecks(CQZ_Menu* menu);

    // Font menu, page pop-up and cutter menu.
    virtual void ShowPageMenu();
    virtual void RebuildCutterMenu();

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
    virtual bool RefreshCurrentCutter();
    virtual void SetMatSize(std::int32_t height, std::int32_t width);

    // Online content.
    virtual void SyncPurchases(std::int32_t value);
    virtual void ShowSignIn(std::int32_t flag);
    // Empty in the main window (command_dispatch.cpp).
    virtual void OpenStore();

    // Undo glue.

    // Clipboard and selection commands.
    virtual void DeleteSelection();
    // The clipboard's text goes into the selected text; a pasted picture
    // file is imported behind the progress display.
    virtual void InsertClipboardText(const CQZ_String& text);
    virtual void ImportFileWithProgress(const CQZ_FilePath& file);

    // Object commands.

    // Align and distribute commands.

    // Path commands.
    virtual void OnPathUnion();
    virtual void OnPathIntersection();
    virtual void OnPathExclude();
    virtual void OnPathFrontMinusBack();
    virtual void OnPathBackMinusFront();
    virtual void OnPathSimplify();
    virtual void OnPathBreakApart();
    virtual void OnPathMerge();
    virtual void OnPathSplit();
    virtual void OnPathObjectToPath();
    virtual void OnPathJoin();
    virtual void OnPathOffset();
    virtual void OnPathStrokeToPath();

    // Dialog commands of the Object, Effects, Layer and Text menus.
    virtual void OnObjectMove();
    virtual void OnObjectRotate();
    virtual void OnObjectScale();
    virtual void OnObjectDuplicate();
    virtual void OnObjectDuplicateRotated();
    virtual void OnLayerSendToPage();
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
    virtual void AddPage();
    virtual void DeletePage();
    virtual void ShowPageProperties();
    virtual void SelectPage(std::int32_t index);

    // View commands: snapping, guidelines, preview mode and zoom.
    virtual void ShowPreview(bool showNodes);
    virtual void ClosePreview();
    virtual void EditGuidelines();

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

    // Cutter commands.
    virtual bool StartCut();
    virtual bool StartCutMode1();
    virtual bool StartCutMode2();
    virtual bool StartDirectCut();
    virtual bool StartCutWithOptions(bool option);
    virtual bool CalibrateOrigin();
    virtual bool ShowCutterManager();
    virtual bool ShowCutterSettings();
    virtual bool ToggleLoadMat();

    // Object, text and font operations.
    virtual void SelectFont(const FONT_INFO* font, std::int32_t index, std::uint32_t flags);
    // One typed character of the tool's text kind into the edited text (or
    // a new one), as one step "Add text"; false when the page is gone.
    virtual bool AddGlyphToPage(char32_t character, std::int32_t toolId);
    // The character before (or after) the caret of the one selected text,
    // as one step "Delete text"; false without a document or page.
    virtual bool DeleteTextCharacter(bool before);
    // The record becomes the current text attributes; the side bar follows.
    virtual void SetTextAttributes(const GLYPH_ATTRIBUTES& attributes);

    // Layers list of the properties panel.
    virtual void ForwardToLayersList(std::uint32_t commandId);
};
