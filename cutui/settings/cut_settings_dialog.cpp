#include "cutui/settings/cut_settings_dialog.h"

#include <algorithm>
#include <utility>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/tool_data.h"
#include "cutui/cut/cut_errors.h"
#include "cutui/cut/cut_ui.h"
#include "cutui/general/general_pane.h"
#include "cutui/order/cut_order_dialog.h"
#include "cutui/preview/cut_preview_data.h"
#include "cutui/settings/cut_colors_pane.h"
#include "cutui/settings/cut_copies_pane.h"
#include "cutui/settings/cut_dialog_choices.h"
#include "cutui/settings/cut_layers_pane.h"
#include "cutui/settings/cut_settings_services.h"
#include "cutui/settings/cut_tiles_pane.h"
#include "cutui/settings/save_cut_dialog.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCutSettingsDialogNumber = 2914;

struct PANE_PAGE {
    std::uint32_t templateId;
    std::uint32_t childId;
    std::uint32_t captionId;
};

constexpr PANE_PAGE kGeneralPage{res::IDD_CUT_GENERAL_PANE, 2915, res::IDS_PICKER_GENERAL_PAGE};
constexpr PANE_PAGE kLayersPage{res::IDD_CUT_PANE_LAYERS, 2239, res::IDS_CUT_TAB_LAYERS};
constexpr PANE_PAGE kColorsPage{res::IDD_CUT_PANE_COLORS, 2916, res::IDS_CUT_TAB_COLORS};
constexpr PANE_PAGE kTilesPage{res::IDD_CUT_PANE_TILES, 2961, res::IDS_CUT_TAB_TILES};
constexpr PANE_PAGE kExtrasPage{res::IDD_CUT_PANE_EXTRAS, 2917, res::IDS_CUT_TAB_EXTRAS};

}  // namespace

CQZ_MivoCutSettings2Dialog::CQZ_MivoCutSettings2Dialog(PROJECT_DOCUMENT* forDocument,
                                                       CQZ_MivoCutJobList* forJobs,
                                                       CQZ_MivoDevice* forDevice)
    : preview(forDocument),
      device(forDevice),
      document(forDocument),
      jobs(forJobs),
      previewData(std::make_unique<CQZ_MivoControlCutPreviewData>()) {
    previewData->SetJobList(jobs);
    previewData->SetDevice(device);
}

CQZ_MivoCutSettings2Dialog::~CQZ_MivoCutSettings2Dialog() {
    generalPane.reset();
    colorsPane.reset();
    copiesPane.reset();
    tilesPane.reset();
    layersPane.reset();
}

INT_PTR CQZ_MivoCutSettings2Dialog::RunModal(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_CUT_SETTINGS), owner, kCutSettingsDialogNumber,
                   nullptr);
}

CQZ_MivoCutter* CQZ_MivoCutSettings2Dialog::Cutter() const {
    return device != nullptr ? device->GetCutter() : nullptr;
}

CQZ_MivoCutterSettings* CQZ_MivoCutSettings2Dialog::Settings() const {
    CQZ_MivoCutter* cutter = Cutter();
    return cutter != nullptr ? cutter->GetSettings() : nullptr;
}

std::uint32_t CQZ_MivoCutSettings2Dialog::CapabilityFlags() const {
    CQZ_MivoCutter* cutter = Cutter();
    return cutter != nullptr ? cutter->GetCutSettingsFeatures() : 0;
}

std::uint32_t CQZ_MivoCutSettings2Dialog::SecondFlags() const {
    CQZ_MivoCutter* cutter = Cutter();
    return cutter != nullptr ? cutter->GetMaterialFeatures() : 0;
}

// --- Set-up --------------------------------------------------------------------------

bool CQZ_MivoCutSettings2Dialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    ZoomToMat();
    return true;
}

bool CQZ_MivoCutSettings2Dialog::CreateControls() {
    if (jobs != nullptr) jobs->colorGroups.CollectObjects(previewData->GetObjects());
    tabs.AttachToDlgItem(res::IDC_CUT_SETTINGS_TABS, window, dialogNumber);
    zoomInButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_ZOOM_IN, window, dialogNumber);
    zoomOutButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_ZOOM_OUT, window, dialogNumber);
    zoomDesignButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_ZOOM_DESIGN, window, dialogNumber);
    zoomMatButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_ZOOM_MAT, window, dialogNumber);
    printAndCutButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_PRINT_AND_CUT, window, dialogNumber);
    cancelButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_CANCEL, window, dialogNumber);
    verticalBar.AttachToDlgItem(res::IDC_CUT_SETTINGS_VSCROLL, window, dialogNumber);
    horizontalBar.AttachToDlgItem(res::IDC_CUT_SETTINGS_HSCROLL, window, dialogNumber);
    previewScroll.verticalBar = &verticalBar;
    previewScroll.horizontalBar = &horizontalBar;
    preview.AttachToDlgItem(res::IDC_CUT_SETTINGS_PREVIEW, window, dialogNumber);
    // The preview reads its scroll position from the view: both ways.
    preview.SetHost(&previewScroll);
    cutButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_CUT, window, dialogNumber);
    cutOrderButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_CUT_ORDER, window, dialogNumber);
    const std::uint32_t flags = CapabilityFlags();
    if (flags & CUT_FEATURE_SET_ORIGIN)
        setOriginButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_SET_ORIGIN, window, dialogNumber);
    if (flags & CUT_FEATURE_SAVE_TO_FILE)
        saveToFileButton.AttachToDlgItem(res::IDC_CUT_SETTINGS_SAVE_TO_FILE, window, dialogNumber);
    return true;
}

bool CQZ_MivoCutSettings2Dialog::InitControls() {
    CreatePanes();
    zoomInButton.SetIconById(res::IDI_CUT_ZOOM_IN);
    zoomOutButton.SetIconById(res::IDI_CUT_ZOOM_OUT);
    zoomDesignButton.SetIconById(res::IDI_CUT_ZOOM_DESIGN);
    zoomMatButton.SetIconById(res::IDI_CUT_ZOOM_MAT);
    cutOrderButton.Show(true);
    if (SecondFlags() & CUT_FEATURE_NO_CUT_BUTTON) cutButton.Show(false);
    const std::uint32_t flags = CapabilityFlags();
    printAndCutButton.Show((flags & CUT_FEATURE_PRINT_AND_CUT) != 0);
    if (flags & CUT_FEATURE_SAVE_TO_FILE) saveToFileButton.Show(true);
    if (flags & CUT_FEATURE_SET_ORIGIN) setOriginButton.Show(true);
    verticalBar.SetMaximum(0);
    horizontalBar.SetMaximum(0);
    SetUpLayout();
    return true;
}

void CQZ_MivoCutSettings2Dialog::AddPane(CQZ_Dialog* pane, std::uint32_t templateId,
                                         std::uint32_t childId, std::uint32_t captionId) {
    if (pane == nullptr ||
        !pane->CreateChild(MAKEINTRESOURCEW(templateId), nullptr, this, childId, true))
        return;
    tabs.AddPageById(pane, captionId);
    pages.push_back(pane);
}

void CQZ_MivoCutSettings2Dialog::CreateGeneralPane() {
    generalPane = std::make_unique<CQZ_MivoCutSettings2Pane_General4>(this, document, device);
}

void CQZ_MivoCutSettings2Dialog::CreateGeneralPaneWindow() {
    AddPane(generalPane.get(), kGeneralPage.templateId, kGeneralPage.childId,
            kGeneralPage.captionId);
}

void CQZ_MivoCutSettings2Dialog::CreatePanes() {
    CreateGeneralPane();
    colorsPane = std::make_unique<CQZ_MivoCutSettings2Pane_CutByColor>(this);
    copiesPane = std::make_unique<CQZ_MivoCutSettings2Pane_Weed>(this);
    tilesPane = std::make_unique<CQZ_MivoCutSettings2Pane_Tiles>(this);
    layersPane = std::make_unique<CQZ_MivoCutSettings2Pane_Layers>(this);
    CreateGeneralPaneWindow();
    for (const auto& [pane, page] : {std::pair<CQZ_Dialog*, PANE_PAGE>{layersPane.get(), kLayersPage},
                                     {colorsPane.get(), kColorsPage},
                                     {tilesPane.get(), kTilesPage},
                                     {copiesPane.get(), kExtrasPage}})
        AddPane(pane, page.templateId, page.childId, page.captionId);
    ShowPane(0);
}

void CQZ_MivoCutSettings2Dialog::SetUpLayout() {
    ::GetClientRect(window, &createdClient);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    AddControlLayoutEntry(layout, &verticalBar, true, false, false, true);
    AddControlLayoutEntry(layout, &horizontalBar, false, true, true, false);
}

void CQZ_MivoCutSettings2Dialog::UpdateControls() {
    if (jobs != nullptr) {
        jobs->copiesEnabled = false;
        if (CQZ_MivoCutterSettings* settings = Settings())
            jobs->cutSelectionOnly = settings->cutSelectionOnly;
    }
    if (generalPane) generalPane->UpdateControls();
    OnMirrorChanged(false);
    OnCutSettingsChanged(1);
    preview.SetData(previewData.get(), true);
    if (layersPane) layersPane->UpdateControls();
    if (colorsPane) colorsPane->UpdateControls();
    if (copiesPane) copiesPane->UpdateControls();
    if (tilesPane) tilesPane->UpdateControls();
    ZoomToMat();
    previewScroll.OnScrolled();
}

bool CQZ_MivoCutSettings2Dialog::ApplyPaneControls(CQZ_Dialog* pane) {
    return pane == nullptr || pane->ApplyControls();
}

void CQZ_MivoCutSettings2Dialog::ShowNoShapesBox() {
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr,
                                      nullptr),
                       res::IDS_ERROR,
                       NoShapesTextId(document != nullptr ? document->currentPage : nullptr));
}

bool CQZ_MivoCutSettings2Dialog::ApplyControls() {
    if (!ApplyPaneControls(generalPane.get()) || !ApplyPaneControls(layersPane.get()) ||
        !ApplyPaneControls(colorsPane.get()))
        return false;
    CUT_DIALOG_CHOICES& choices = CutDialogChoices();
    if (document != nullptr) document->cutOrder.materialPresetsInUse = choices.useLayerPresets;
    CUT_JOB_OPTIONS options;
    options.colourJobMode = choices.colourGrouping != 0 ? CUT_JOB_MODE_MULTIPLE : CUT_JOB_MODE_SINGLE;
    options.materialJobMode =
        choices.layerGrouping != 0 ? CUT_JOB_MODE_MULTIPLE : CUT_JOB_MODE_SINGLE;
    options.materialJobOrder = choices.layerOrder != 0 ? 1 : 0;
    options.byMaterial = choices.useLayerPresets != 0;
    if (jobs == nullptr || Cutter() == nullptr || jobs->BuildJobs(options, Cutter()) == 0 ||
        !jobs->HasCutPaths()) {
        ShowNoShapesBox();
        return false;
    }
    if (!ApplyPaneControls(copiesPane.get()) || !ApplyPaneControls(tilesPane.get())) return false;
    return true;
}

// --- Host operations -------------------------------------------------------------------

void CQZ_MivoCutSettings2Dialog::EndWithResult(std::int32_t code) {
    endCode = code;
    EndModal(code);
    GetCutSettingsServices().RefreshStylePresetDisplay();
    if (cutUI != nullptr) cutUI->OnCutCommand(code);
}

void CQZ_MivoCutSettings2Dialog::ShowPane(int index) { tabs.ShowPage(index); }

int CQZ_MivoCutSettings2Dialog::IndexOfPane(CQZ_Dialog* pane) const {
    const auto found = std::find(pages.begin(), pages.end(), pane);
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

std::int32_t* CQZ_MivoCutSettings2Dialog::GetCutOriginFlag() {
    return jobs != nullptr ? &jobs->cutOrigin : nullptr;
}

void CQZ_MivoCutSettings2Dialog::OnCutSettingsChanged(std::int32_t flags) {
    if (flags & 1) {
        previewData->Clear();
        if (jobs != nullptr) jobs->colorGroups.CollectObjects(previewData->GetObjects());
        CQZ_MivoCutterSettings* settings = Settings();
        std::int32_t holder = 0;
        if (settings != nullptr && settings->toolHolderCount > 1) {
            holder = settings->GetCurrentToolHolder();
            previewData->KeepTool(holder);
        }
        CQZ_MivoCutterSettingsToolData* tool =
            settings != nullptr ? settings->GetCutToolData(holder) : nullptr;
        if (tool != nullptr) {
            if (tool->GetHolderKind() == TOOL_HOLDER_BLADE)
                previewData->RemoveDrawObjects();
            else if (tool->GetHolderKind() == TOOL_HOLDER_PEN)
                previewData->RemoveCutObjects();
        }
    }
    if (preview.window != nullptr) preview.Refresh((flags & 2) ? std::uint32_t{CUT_PREVIEW_RELAYOUT} : 0u);
}

void CQZ_MivoCutSettings2Dialog::OnCutModeChanged(std::int32_t) {}

void CQZ_MivoCutSettings2Dialog::OnCutSelectionOnlyChanged(bool) {
    if (CQZ_MivoCutterSettings* settings = Settings())
        previewData->SetCutSelection(settings->cutSelectionOnly);
    if (preview.window != nullptr) preview.Refresh(0);
}

void CQZ_MivoCutSettings2Dialog::OnMirrorChanged(bool redraw) {
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        previewData->SetMirrorH(settings->mirrorHorizontal);
        previewData->SetMirrorV(settings->mirrorVertical);
    }
    if (redraw && preview.window != nullptr) preview.Refresh(0);
}

void CQZ_MivoCutSettings2Dialog::OnCutterModelChanged() {
    GetCutSettingsServices().MarkCutSettingsChanged();
    preview.SetupForCutter();
    if (preview.window != nullptr) preview.Refresh(CUT_PREVIEW_RELAYOUT | CUT_PREVIEW_NO_PRESENT);
    if ((CapabilityFlags() & CUT_FEATURE_PRINT_AND_CUT) == 0) printAndCutButton.Show(false);
}

bool CQZ_MivoCutSettings2Dialog::CheckCutterConnection() {
    if (device != nullptr && (device->GetConnection() != nullptr || device->Connect(document, nullptr)))
        return true;
    CQZ_MivoCutter* cutter = Cutter();
    GetCutSettingsServices().ShowCutterNotFound(cutter != nullptr ? cutter->kind : 0, window);
    return false;
}

void CQZ_MivoCutSettings2Dialog::OnLayerGroupChosen(CUT_MATERIAL_GROUP* group) {
    if (layersPane) layersPane->OnGroupChosen(group);
}

double CQZ_MivoCutSettings2Dialog::DeviceUnitsToMillimetres(double value, double unitsPerInch) {
    return value / unitsPerInch * 25.4;
}

double CQZ_MivoCutSettings2Dialog::MillimetresToDeviceUnits(double value, double unitsPerInch) {
    return value / 25.4 * unitsPerInch;
}

// --- Buttons ---------------------------------------------------------------------------

void CQZ_MivoCutSettings2Dialog::OnCut() {
    if (!ApplyControls()) return;
    double across = 0, along = 0;
    jobs->GetCopiesExtent(across, along);
    if (across > kMaximumCuttingWidth) {
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr,
                                          nullptr),
                           res::IDS_INVALID_INPUT, res::IDS_CUT_TOO_WIDE_FOR_CUTTER);
        return;
    }
    EndWithResult(CUT_COMMAND_CUT);
}

void CQZ_MivoCutSettings2Dialog::OnPrintAndCut() {
    if (ApplyPaneControls(generalPane.get())) EndWithResult(CUT_COMMAND_PRINT_AND_CUT);
}

void CQZ_MivoCutSettings2Dialog::OnSaveToFile() {
    if (!ApplyControls()) return;
    CQZ_MivoCutterSaveCutDialog save(device);
    OnSaveCutDialogClosed(save.RunModal(window));
}

void CQZ_MivoCutSettings2Dialog::OnSaveCutDialogClosed(INT_PTR result) {
    if (result == IDOK) EndWithResult(CUT_COMMAND_SAVE_TO_FILE);
}

void CQZ_MivoCutSettings2Dialog::OnSetOrigin() {
    if (ApplyControls()) EndWithResult(CUT_COMMAND_SET_ORIGIN);
}

void CQZ_MivoCutSettings2Dialog::OnCutOrder() {
    if (!ApplyControls()) return;
    CQZ_MivoCutPathSorterDialog order(document, jobs);
    order.RunModal(window);
}

void CQZ_MivoCutSettings2Dialog::OnCancel() {
    if (device != nullptr) device->Close();
    EndWithResult(CUT_COMMAND_CANCEL);
}

bool CQZ_MivoCutSettings2Dialog::OnClose() {
    OnCancel();
    return true;
}

bool CQZ_MivoCutSettings2Dialog::OnDestroy() {
    if (HWND owner = GetOwner(); owner != nullptr) BringWindowToTop(owner);
    return CQZ_Dialog::OnDestroy();
}

bool CQZ_MivoCutSettings2Dialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case res::IDC_CUT_SETTINGS_ZOOM_IN: ZoomIn(); return true;
    case res::IDC_CUT_SETTINGS_ZOOM_OUT: ZoomOut(); return true;
    case res::IDC_CUT_SETTINGS_ZOOM_DESIGN: ZoomToDesign(); return true;
    case res::IDC_CUT_SETTINGS_ZOOM_MAT: ZoomToMat(); return true;
    case res::IDC_CUT_SETTINGS_CUT_ORDER: OnCutOrder(); return true;
    case res::IDC_CUT_SETTINGS_PRINT_AND_CUT: OnPrintAndCut(); return true;
    case res::IDC_CUT_SETTINGS_SAVE_TO_FILE: OnSaveToFile(); return true;
    case res::IDC_CUT_SETTINGS_SET_ORIGIN: OnSetOrigin(); return true;
    case res::IDC_CUT_SETTINGS_CANCEL: OnCancel(); return true;
    case res::IDC_CUT_SETTINGS_CUT: OnCut(); return true;
    default: return false;
    }
}

bool CQZ_MivoCutSettings2Dialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId == res::IDC_CUT_SETTINGS_TABS && header != nullptr &&
        header->code == TCN_SELCHANGE) {
        ShowPane(static_cast<int>(SendMessageW(tabs.window, TCM_GETCURSEL, 0, 0)));
        return true;
    }
    return false;
}

// --- Zoom and scrolling ---------------------------------------------------------------

void CQZ_MivoCutSettings2Dialog::GetPreviewScroll(int& x, int& y) {
    previewScroll.GetScrollPosition(x, y);
}

void CQZ_MivoCutSettings2Dialog::ScrollPreviewTo(int x, int y) {
    // The bars take the range of the new zoom first: set against the old
    // one, a far position would be cut back to it.
    previewScroll.UpdateScrollBars(x, y);
}

void CQZ_MivoCutSettings2Dialog::SyncPreviewScroll() {
    const int x = horizontalBar.window != nullptr ? horizontalBar.GetPosition() : 0;
    const int y = verticalBar.window != nullptr ? verticalBar.GetPosition() : 0;
    preview.ScrollContentTo(x, y);
}

void CQZ_MivoCutSettings2Dialog::ZoomToMat() {
    const double mediaWidth = preview.MediaRect.right - preview.MediaRect.left;
    const double mediaHeight = preview.MediaRect.bottom - preview.MediaRect.top;
    if (mediaWidth > 0 && mediaHeight > 0) {
        preview.Zoom =
            std::min((preview.SurfaceWidth() - preview.MarginX - 10) / mediaWidth,
                     (preview.SurfaceHeight() - preview.MarginY - 10) / mediaHeight) -
            0.02;
    }
    ScrollPreviewTo(static_cast<int>(96 * preview.MediaOffsetX * preview.Zoom),
                    static_cast<int>(96 * preview.MediaOffsetY * preview.Zoom));
}

void CQZ_MivoCutSettings2Dialog::ZoomIn() {
    const double old = preview.Zoom;
    preview.Zoom = old + kCutPreviewZoomStep;
    int x = 0, y = 0;
    GetPreviewScroll(x, y);
    const double ratio = old > 0 ? preview.Zoom / old : 1.0;
    ScrollPreviewTo(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

void CQZ_MivoCutSettings2Dialog::ZoomOut() {
    const double old = preview.Zoom;
    preview.Zoom = std::max(kCutPreviewMinimumZoom, old - kCutPreviewZoomStep);
    int x = 0, y = 0;
    GetPreviewScroll(x, y);
    const double ratio = old > 0 ? preview.Zoom / old : 1.0;
    ScrollPreviewTo(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

void CQZ_MivoCutSettings2Dialog::ZoomToDesign() {
    BOX_2D bounds{};
    if (!previewData->GetBoundsInInches(bounds)) {
        preview.Zoom = 1.0;
        if (preview.window != nullptr) preview.Refresh(0);
        return;
    }
    const double bx1 = bounds.x0, by1 = bounds.y0;
    const double bx2 = bounds.x1, by2 = bounds.y1;
    if (bx2 > bx1 && by2 > by1) {
        preview.Zoom = std::min((preview.SurfaceWidth() - 2.0 * preview.MarginX) / (96 * (bx2 - bx1)),
                                (preview.SurfaceHeight() - 2.0 * preview.MarginY) / (96 * (by2 - by1)));
    }
    const double zoom = preview.Zoom;
    int dx = static_cast<int>(96 * bx1 * zoom), dy = static_cast<int>(96 * by1 * zoom);
    CQZ_MivoCutter* cutter = Cutter();
    if (cutter != nullptr && cutter->kind != 104 && cutter->kind != 105 &&
        previewData->GetCutMode() == 1) {
        const double mediaWidth = preview.MediaRect.right - preview.MediaRect.left;
        const double mediaHeight = preview.MediaRect.bottom - preview.MediaRect.top;
        const double ex = std::max(0.0, mediaWidth - 96 * bx2);
        const double ey = (document != nullptr && document->orientation == 1)
                              ? std::max(0.0, mediaHeight - 96 * by2)
                              : std::min(0.0, -96 * by1);
        switch (preview.OriginCorner) {
        case 0: dy = 0; break;
        case 1: dx = static_cast<int>((96 * bx1 + ex) * zoom); dy = 0; break;
        case 2: dy = static_cast<int>((96 * by1 + ey) * zoom); break;
        case 3:
            dx = static_cast<int>((96 * bx1 + ex) * zoom);
            dy = static_cast<int>((96 * by1 + ey) * zoom);
            break;
        default: GetPreviewScroll(dx, dy); break;
        }
    }
    ScrollPreviewTo(static_cast<int>(96 * preview.MediaOffsetX * zoom + dx),
                    static_cast<int>(96 * preview.MediaOffsetY * zoom + dy));
}

bool CQZ_MivoCutSettings2Dialog::OnSize(int width, int height) {
    const int grownWidth = std::max(0, width - (createdClient.right - createdClient.left));
    const int grownHeight = std::max(0, height - (createdClient.bottom - createdClient.top));
    if (!layout.entries.empty()) ApplyControlLayout(layout, grownWidth, grownHeight);
    if (preview.window != nullptr) ZoomToMat();
    return true;
}
