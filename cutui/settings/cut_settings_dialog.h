#pragma once
// CQZ_MivoCutSettings2Dialog: the "Cut Settings" window of the Cut command.
// Tabs of settings (General, Layers, Cut By Color, Tiles, Extras) on the
// left, the cut preview on the right, and the buttons that cut, print and
// cut, save to a drive or set the origin. The user's choices become the job
// list here (ApplyControls); the end code goes to the cut UI, which then
// does what was chosen. The panes call back when a setting changes so that
// the preview follows at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutui/general/cut_settings_host.h"
#include "cutui/lists/cut_list_owner.h"
#include "geometry/math/box_2d.h"
#include "cutui/preview/cut_preview.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_tab.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoControlCutPreviewData;
class CQZ_MivoCutJobList;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoCutUI;
class CQZ_MivoDevice;
class CQZ_MivoCutSettings2Pane_CutByColor;
class CQZ_MivoCutSettings2Pane_Layers;
class CQZ_MivoCutSettings2Pane_Tiles;
class CQZ_MivoCutSettings2Pane_Weed;
struct PROJECT_DOCUMENT;

// The capability bits of the cutter's first feature word that show buttons,
// and the bit of the second word that hides Cut.
enum : std::uint32_t {
    CUT_FEATURE_PRINT_AND_CUT = 0x2000,
    CUT_FEATURE_SAVE_TO_FILE = 0x200000,
    CUT_FEATURE_SET_ORIGIN = 0x20000000,
    CUT_FEATURE_NO_CUT_BUTTON = 0x80,
};

// The widest block of copies any cutter of this program takes, inches.
inline constexpr double kMaximumCuttingWidth = 1000.0;
// Zoom steps of the preview buttons and the smallest zoom.
inline constexpr double kCutPreviewZoomStep = 0.1;
inline constexpr double kCutPreviewMinimumZoom = 0.1;

class CQZ_MivoCutSettings2Dialog : public CQZ_Dialog,
                                   public CQZ_MivoCutListOwner,
                                   public CQZ_MivoCutSettingsHost {
public:
    CQZ_MivoCutSettings2Dialog(PROJECT_DOCUMENT* document, CQZ_MivoCutJobList* jobs,
                               CQZ_MivoDevice* device);
    ~CQZ_MivoCutSettings2Dialog() override;

    // Runs modally over the owner; the cut UI (may be null) receives the
    // end code.
    platform::INT_PTR RunModal(platform::HWND owner);
    void SetCutUI(CQZ_MivoCutUI* ui) { cutUI = ui; }

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnDestroy() override;
    bool OnClose() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;

    // The lists' calls.
    void RefreshCutSettings(int flags) override { OnCutSettingsChanged(flags); }
    void OnLayerGroupChosen(CUT_MATERIAL_GROUP* group) override;

    // Host operations of the panes.
    void EndWithResult(std::int32_t code) override;
    virtual void SyncPreviewScroll();
    virtual void ShowPane(int index);
    // Bit 0 rebuilds the preview data, bit 1 fits the mat again.
    void OnCutSettingsChanged(std::int32_t flags) override;
    virtual void OnCutModeChanged(std::int32_t mode);
    void OnCutSelectionOnlyChanged(bool flag) override;
    void OnMirrorChanged(bool redraw) override;
    void OnCutterModelChanged() override;
    virtual bool CheckCutterConnection();
    // The General tab's pane (an empty page until its controls come) and
    // its window under the tabs.
    virtual void CreateGeneralPane();
    virtual void CreateGeneralPaneWindow();
    // Ends with 1923 when the save-to-drive dialog was saved (1).
    virtual void OnSaveCutDialogClosed(platform::INT_PTR result);
    virtual void OnCut();
    virtual void OnCancel();
    virtual void OnPrintAndCut();
    virtual void OnSaveToFile();
    virtual void OnSetOrigin();
    virtual void OnCutOrder();
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void ZoomToDesign();
    virtual void ZoomToMat();
    static double DeviceUnitsToMillimetres(double value, double unitsPerInch);
    static double MillimetresToDeviceUnits(double value, double unitsPerInch);
    int IndexOfPane(CQZ_Dialog* pane) const;
    void SetUpLayout();

    CQZ_MivoCutter* Cutter() const;
    CQZ_MivoCutterSettings* Settings() const;
    PROJECT_DOCUMENT* GetDocument() const { return document; }
    CQZ_MivoCutJobList* GetJobList() const { return jobs; }
    CQZ_MivoDevice* GetDevice() const { return device; }
    CQZ_MivoControlCutPreviewData* GetPreviewData() const { return previewData.get(); }
    CQZ_MivoControlCutPreviewData* GetPreviewData() override { return previewData.get(); }
    std::int32_t* GetCutOriginFlag() override;
    std::int32_t GetEndCode() const { return endCode; }

    CQZ_ControlTab tabs;
    std::unique_ptr<CQZ_Dialog> generalPane;
    std::unique_ptr<CQZ_MivoCutSettings2Pane_CutByColor> colorsPane;
    std::unique_ptr<CQZ_MivoCutSettings2Pane_Weed> copiesPane;
    std::unique_ptr<CQZ_MivoCutSettings2Pane_Tiles> tilesPane;
    std::unique_ptr<CQZ_MivoCutSettings2Pane_Layers> layersPane;
    std::vector<CQZ_Dialog*> pages;
    CQZ_MivoControlCutPreview preview;
    CQZ_MivoControlCutPreviewScrollView previewScroll;
    CQZ_ControlScrollBar verticalBar;
    CQZ_ControlScrollBar horizontalBar;
    CQZ_ControlButton cutOrderButton;
    CQZ_ControlButton printAndCutButton;
    CQZ_ControlButton cutButton;
    CQZ_ControlButton cancelButton;
    CQZ_ControlButton saveToFileButton;
    CQZ_ControlButton setOriginButton;
    CQZ_ControlButton zoomInButton;
    CQZ_ControlButton zoomOutButton;
    CQZ_ControlButton zoomDesignButton;
    CQZ_ControlButton zoomMatButton;
    CQZ_MivoCutUI* cutUI = nullptr;
    CQZ_MivoDevice* device = nullptr;
    PROJECT_DOCUMENT* document = nullptr;
    CQZ_MivoCutJobList* jobs = nullptr;
    std::unique_ptr<CQZ_MivoControlCutPreviewData> previewData;
    CONTROL_LAYOUT layout;
    platform::RECT createdClient{};
    std::int32_t endCode = 0;

private:
    void CreatePanes();
    void AddPane(CQZ_Dialog* pane, std::uint32_t templateId, std::uint32_t childId,
                 std::uint32_t captionId);
    bool ApplyPaneControls(CQZ_Dialog* pane);
    void ShowNoShapesBox();
    std::uint32_t CapabilityFlags() const;
    std::uint32_t SecondFlags() const;
    void ScrollPreviewTo(int x, int y);
    void GetPreviewScroll(int& x, int& y);
};
