/*
 * Shows one job of a cut job list before it is cut, with a zoomable preview, and reports the
 * user's choice as the dialog's result. The base class finds the job by its index, fills the
 * preview and handles zooming and the buttons. The derived class adds the tool settings:
 * UpdateControls copies the job's tool data, the material controls work beside these copies, and
 * ApplyControls writes them back when the user chooses to cut. Controls must be attached before
 * the job is shown, and the preview must have its data before it is zoomed. The list, device and
 * settings are borrowed pointers, checked for null where they are used.
 */
#include "cutui/jobs/cut_job_dialog.h"

#include <algorithm>
#include <map>
#include <string>

#include "cutter/jobs/cut_job.h"
#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_features.h"
#include "device/devices/mivo_device.h"
#include "geometry/math/box_2d.h"
#include "model/document/project_document.h"
#include "model/kinds/picture.h"
#include "model/object/pen_record.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/control_text.h"

using namespace platform;

namespace {

constexpr double kZoomStep = 0.1;
constexpr double kMinimumZoom = 0.1;
// Converts inches to preview pixels at zoom 1, so 2 inches at zoom 0.5 are 96 pixels.
constexpr double kPixelsPerInch = 96.0;
// The cutter kinds whose preview never moves the design to the origin.
constexpr std::int32_t kUnshiftedKinds[] = {104, 105};
// Job flags whose tool settings are shown but never written back.
constexpr std::int32_t kReadOnlyJobFlags = CUT_JOB_MATERIAL | 0x04 | 0x08;
// String resources for the cut button: the first for a job without a pen, the second for a job
// with one.
constexpr std::uint32_t kCutText = 419;
constexpr std::uint32_t kDrawText = 420;

}  // namespace

// --- The job part ----------------------------------------------------------------------

CQZ_MivoCutColorJobDialog::CQZ_MivoCutColorJobDialog(PROJECT_DOCUMENT* forDocument,
                                                     CQZ_MivoDevice* forDevice,
                                                     CQZ_MivoCutJobList* forJobs,
                                                     std::int32_t index,
                                                     CQZ_MivoCutterSettings* forSettings)
    : preview(forDocument),
      document(forDocument),
      device(forDevice),
      jobs(forJobs),
      jobIndex(index),
      settings(forSettings) {}

INT_PTR CQZ_MivoCutColorJobDialog::RunModal(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(kCutJobDialogTemplate), owner, kCutJobDialogNumber, nullptr);
}

// Returns null without a list or when the index lies outside it, so callers must check. The job
// stays owned by the list.
CUT_JOB* CQZ_MivoCutColorJobDialog::Job() const {
    if (jobs == nullptr || jobIndex < 0 ||
        static_cast<std::size_t>(jobIndex) >= jobs->jobs.size())
        return nullptr;
    return jobs->jobs[static_cast<std::size_t>(jobIndex)].get();
}

CQZ_MivoCutter* CQZ_MivoCutColorJobDialog::Cutter() const {
    return device != nullptr ? device->GetCutter() : nullptr;
}

bool CQZ_MivoCutColorJobDialog::OnInitDialog() {
    AttachJobControls();
    ShowJob();
    return true;
}

// The steps depend on each other: the preview gets its data first, and ZoomToMat comes last
// because it reads the preview's media rectangle and surface size.
void CQZ_MivoCutColorJobDialog::ShowJob() {
    ShowCounter();
    CUT_JOB* job = Job();
    const bool colourJob = job != nullptr && (job->flags & CUT_JOB_COLOR) != 0;
    if (colourJob) ShowSwatch(*job);
    swatch.Show(colourJob);
    if (job != nullptr) {
        CQZ_String label;
        // If the label text cannot be loaded, the line holds the job's name alone.
        if (!label.LoadResource(res::IDS_CUT_JOB_PRESET)) label.Assign(u"");
        const std::u16string line = label.ToWString() + job->name.ToWString();
        SetWindowTextW(nameText.window, line.c_str());
    }
    FillPreviewData(job);
    preview.SetData(&previewData, true);
    LayoutJobControls();
    ZoomToMat();
}

// Called from both ShowJob and UpdateControls, so the old objects are cleared before the job's
// paths are added; otherwise the paths would pile up. Without a job the objects are left alone,
// but the job list and device are still set.
void CQZ_MivoCutColorJobDialog::FillPreviewData(CUT_JOB* job) {
    if (job != nullptr) {
        previewData.Clear();
        std::vector<CQZ_MivoObject*> paths;
        GetCutJobPaths(*job, paths, 0);
        previewData.AddObjects(paths);
        if (settings != nullptr) previewData.SetCutMode(settings->cutMode);
    }
    previewData.SetJobList(jobs);
    previewData.SetDevice(device);
}

void CQZ_MivoCutColorJobDialog::ShowSwatch(const CUT_JOB& job) {
    if (swatch.window == nullptr) return;
    RECT client{};
    ::GetClientRect(swatch.window, &client);
    CQZ_Image picture;
    // An empty client area still gives a picture of 1 by 1, never one without pixels.
    picture.width = static_cast<std::uint32_t>(std::max<LONG>(1, client.right - client.left));
    picture.height = static_cast<std::uint32_t>(std::max<LONG>(1, client.bottom - client.top));
    picture.resolutionX = picture.resolutionY = 72;
    picture.bitsPerPixel = 24;
    // ExpectedBytes depends on the size and depth, so these are set first. The value 255 in all
    // bytes gives a white ground for the job to draw on.
    picture.pixels.assign(picture.ExpectedBytes(), 255);
    job.DrawSwatch(picture);
    swatch.SetImage(picture, 0);
}

void CQZ_MivoCutColorJobDialog::AttachJobControls() {
    swatch.AttachToDlgItem(res::IDC_CUT_JOB_SWATCH, window, dialogNumber);
    nameText.AttachToDlgItem(res::IDC_CUT_JOB_NAME, window, dialogNumber);
    counterText.AttachToDlgItem(res::IDC_CUT_JOB_COUNTER, window, dialogNumber);
    const std::pair<CQZ_ControlButton*, std::pair<std::uint32_t, std::uint32_t>> buttons[] = {
        {&zoomInButton, {res::IDC_CUT_JOB_ZOOM_IN, res::IDI_CUT_ZOOM_IN}},
        {&zoomOutButton, {res::IDC_CUT_JOB_ZOOM_OUT, res::IDI_CUT_ZOOM_OUT}},
        {&zoomDesignButton, {res::IDC_CUT_JOB_ZOOM_DESIGN, res::IDI_CUT_ZOOM_DESIGN}},
        {&zoomMatButton, {res::IDC_CUT_JOB_ZOOM_MAT, res::IDI_CUT_ZOOM_MAT}},
    };
    for (const auto& [button, ids] : buttons) {
        button->AttachToDlgItem(ids.first, window, dialogNumber);
        button->SetIconById(ids.second);
    }
    verticalBar.AttachToDlgItem(res::IDC_CUT_JOB_VSCROLL, window, dialogNumber);
    horizontalBar.AttachToDlgItem(res::IDC_CUT_JOB_HSCROLL, window, dialogNumber);
    // The bars start without a range; the first zoom gives them theirs through ScrollPreviewTo.
    verticalBar.SetMaximum(0);
    horizontalBar.SetMaximum(0);
    // The scroll view keeps the addresses of the two bar members, so the bars must live as long as
    // the view uses them.
    previewScroll.verticalBar = &verticalBar;
    previewScroll.horizontalBar = &horizontalBar;
    preview.AttachToDlgItem(res::IDC_CUT_JOB_PREVIEW, window, dialogNumber);
    // The preview reads its scroll position from the view: both ways.
    preview.SetHost(&previewScroll);
}

// The client size taken here is the base from which OnSize measures growth, so it must be the size
// at which the entries are recorded.
void CQZ_MivoCutColorJobDialog::LayoutJobControls() {
    ::GetClientRect(window, &layoutClient);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    for (CQZ_ControlButton* button :
         {&zoomInButton, &zoomOutButton, &zoomDesignButton, &zoomMatButton})
        AddControlLayoutEntry(layout, button, true, true, false, false);
}

void CQZ_MivoCutColorJobDialog::ShowCounter() {
    CQZ_String format;
    if (!format.LoadResource(res::IDS_CUT_JOB_COUNTER)) return;
    const int count = jobs != nullptr ? static_cast<int>(jobs->jobs.size()) : 0;
    // The index counts from 0 but is shown from 1: index 0 in a list of three gives 1 and 3.
    SetFormattedText(counterText.window, true, format.c_str(), jobIndex + 1, count);
}

bool CQZ_MivoCutColorJobDialog::OnCommand(std::uint32_t id, DIALOG_MESSAGE&) {
    switch (id) {
    case CUT_JOB_DIALOG_CUT:
        // The controls are applied before the dialog ends, since the caller may cut the job as
        // soon as it has the result. If applying fails, the dialog stays open.
        if (ApplyControls()) EndWithResult(CUT_JOB_DIALOG_CUT);
        return true;
    case CUT_JOB_DIALOG_STOP: EndWithResult(CUT_JOB_DIALOG_STOP); return true;
    case CUT_JOB_DIALOG_SKIP: EndWithResult(CUT_JOB_DIALOG_SKIP); return true;
    // Closing the window: the cut loop goes on with the next job.
    case IDCANCEL: EndCancel(); return true;
    case res::IDC_CUT_JOB_ZOOM_IN: ZoomIn(); return true;
    case res::IDC_CUT_JOB_ZOOM_OUT: ZoomOut(); return true;
    case res::IDC_CUT_JOB_ZOOM_DESIGN: ZoomToDesign(); return true;
    case res::IDC_CUT_JOB_ZOOM_MAT: ZoomToMat(); return true;
    default: return false;
    }
}

// Can run before the controls are attached, hence the checks for layout entries and a preview
// window. Growth is measured from the first client size and never goes below 0: with a base width
// of 600, a width of 700 gives 100 and a width of 500 gives 0, so the controls do not move closer
// than their first layout.
bool CQZ_MivoCutColorJobDialog::OnSize(int width, int height) {
    const int grownWidth = std::max(0, width - (layoutClient.right - layoutClient.left));
    const int grownHeight = std::max(0, height - (layoutClient.bottom - layoutClient.top));
    if (!layout.entries.empty()) ApplyControlLayout(layout, grownWidth, grownHeight);
    if (preview.window != nullptr) preview.FitToWindow();
    return true;
}

// --- View buttons ----------------------------------------------------------------------

void CQZ_MivoCutColorJobDialog::ScrollPreviewTo(int x, int y) {
    // The bars take the range of the new zoom first: set against the old
    // one, a far position would be cut back to it.
    previewScroll.UpdateScrollBars(x, y);
}

void CQZ_MivoCutColorJobDialog::ZoomIn() {
    const double old = preview.Zoom;
    preview.Zoom = old + kZoomStep;
    int x = 0, y = 0;
    previewScroll.GetScrollPosition(x, y);
    const double ratio = old > 0 ? preview.Zoom / old : 1.0;
    // Scaling the scroll position with the zoom keeps the same point of the design at the view's
    // corner. From zoom 0.5 to 0.6 the ratio is 1.2, so a position of 200 becomes 240.
    ScrollPreviewTo(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

void CQZ_MivoCutColorJobDialog::ZoomOut() {
    const double old = preview.Zoom;
    // The lower limit keeps the zoom above zero, which the ratio here and in ZoomIn divides by.
    // Once the zoom is at 0.1 the ratio is 1 and the position stays.
    preview.Zoom = std::max(kMinimumZoom, old - kZoomStep);
    int x = 0, y = 0;
    previewScroll.GetScrollPosition(x, y);
    const double ratio = old > 0 ? preview.Zoom / old : 1.0;
    ScrollPreviewTo(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// Fits the whole media into the surface by taking the smaller of the two ratios, less 0.02 to
// leave some room. With a surface of 500 by 400, margins of 20 and media of 960 by 1152, the
// ratios are 470/960 = 0.49 and 370/1152 = 0.32, so the zoom becomes about 0.30. Media without a
// size leaves the zoom as it is.
void CQZ_MivoCutColorJobDialog::ZoomToMat() {
    const double mediaWidth = preview.MediaRect.right - preview.MediaRect.left;
    const double mediaHeight = preview.MediaRect.bottom - preview.MediaRect.top;
    if (mediaWidth > 0 && mediaHeight > 0)
        preview.Zoom = std::min((preview.SurfaceWidth() - preview.MarginX - 10) / mediaWidth,
                                (preview.SurfaceHeight() - preview.MarginY - 10) / mediaHeight) -
                       0.02;
    // The media offsets are in inches, so they are converted to pixels and scaled by the new zoom.
    ScrollPreviewTo(static_cast<int>(kPixelsPerInch * preview.MediaOffsetX * preview.Zoom),
                    static_cast<int>(kPixelsPerInch * preview.MediaOffsetY * preview.Zoom));
}

void CQZ_MivoCutColorJobDialog::ZoomToDesign() {
    BOX_2D bounds{};
    // With no bounds there is nothing to fit: the zoom returns to 1 and the bars are updated at
    // the present position.
    if (!previewData.GetBoundsInInches(bounds)) {
        preview.Zoom = 1.0;
        int x = 0, y = 0;
        previewScroll.GetScrollPosition(x, y);
        ScrollPreviewTo(x, y);
        return;
    }
    const double x1 = bounds.x0, y1 = bounds.y0, x2 = bounds.x1, y2 = bounds.y1;
    // A design with no width or no height would divide by zero, so it keeps the present zoom. A
    // design of 2 by 4 inches on a surface of 500 by 400 with margins of 20 gives 460/192 and
    // 360/384, so the zoom is the smaller, 0.9375.
    if (x2 > x1 && y2 > y1)
        preview.Zoom =
            std::min((preview.SurfaceWidth() - 2.0 * preview.MarginX) / (kPixelsPerInch * (x2 - x1)),
                     (preview.SurfaceHeight() - 2.0 * preview.MarginY) / (kPixelsPerInch * (y2 - y1)));
    const double zoom = preview.Zoom;
    int cornerX = static_cast<int>(kPixelsPerInch * x1 * zoom);
    int cornerY = static_cast<int>(kPixelsPerInch * y1 * zoom);
    CQZ_MivoCutter* cutter = Cutter();
    // In origin mode the preview draws the design moved towards the origin, so the scroll target
    // has to move with it, except for the kinds listed above.
    const bool shifted =
        cutter != nullptr && settings != nullptr && settings->cutMode == CQZ_MivoCutterSettings::CUTMODE_ORIGIN &&
        std::find(std::begin(kUnshiftedKinds), std::end(kUnshiftedKinds), cutter->kind) ==
            std::end(kUnshiftedKinds);
    if (shifted) {
        const double mediaWidth = preview.MediaRect.right - preview.MediaRect.left;
        const double mediaHeight = preview.MediaRect.bottom - preview.MediaRect.top;
        // Free space to the right of the design, in pixels at zoom 1. Media 960 wide and a right
        // edge at 6 inches give 960 - 576 = 384; a design reaching past the media gives 0.
        const double e = std::max(0.0, mediaWidth - kPixelsPerInch * x2);
        // With orientation 1 this is the free space below the design, never negative. Otherwise it
        // cancels the design's top distance: a top at 2 inches gives -192, which brings movedY to
        // 0.
        const double d = (document != nullptr && document->orientation == 1)
                             ? std::max(0.0, mediaHeight - kPixelsPerInch * y2)
                             : std::min(0.0, -kPixelsPerInch * y1);
        const int movedX = static_cast<int>((kPixelsPerInch * x1 + e) * zoom);
        const int movedY = static_cast<int>((kPixelsPerInch * y1 + d) * zoom);
        // The corner decides which axes take the moved position: 1 and 3 use it across, 2 and 3
        // use it down, and 0 and 1 go to the top. Across, 0 and 2 keep the design's own left edge.
        // Other values leave both unshifted.
        switch (preview.OriginCorner) {
        case 0: cornerY = 0; break;
        case 1: cornerX = movedX; cornerY = 0; break;
        case 2: cornerY = movedY; break;
        case 3: cornerX = movedX; cornerY = movedY; break;
        default: break;
        }
    }
    ScrollPreviewTo(static_cast<int>(kPixelsPerInch * preview.MediaOffsetX * zoom + cornerX),
                    static_cast<int>(kPixelsPerInch * preview.MediaOffsetY * zoom + cornerY));
}

// --- The dialog with the tool settings --------------------------------------------------

CQZ_MivoCutColorJobDialog4::CQZ_MivoCutColorJobDialog4(PROJECT_DOCUMENT* forDocument,
                                                       CQZ_MivoDevice* forDevice,
                                                       CQZ_MivoCutJobList* forJobs,
                                                       std::int32_t index,
                                                       CQZ_MivoCutterSettings* forSettings)
    : CQZ_MivoCutColorJobDialog(forDocument, forDevice, forJobs, index, forSettings),
      CQZ_MivoCutSettingsMaterialControls4(this, forDocument,
                                           forDevice != nullptr ? forDevice->GetCutter()
                                                                : nullptr) {
    // Without a device or cutter the ranges keep the values they already have.
    if (CQZ_MivoCutter* owner = CQZ_MivoCutSettingsMaterialControls4::cutter) {
        owner->GetSpeedRange(speedMin, speedMax);
        owner->GetPressureRange(pressureMin, pressureMax);
    }
}

// Replaces the base version instead of calling it, because the material controls have to be
// created before the job is shown. UpdateControls comes last, when the windows it writes to are
// attached.
bool CQZ_MivoCutColorJobDialog4::OnInitDialog() {
    const CUT_JOB* job = Job();
    const std::int32_t flags = job != nullptr ? job->flags : 0;
    // Only a merged job leaves the tool box enabled; without a job the flags are 0, so the box is
    // disabled and the dialog is not read-only.
    toolBoxDisabled = (flags & CUT_JOB_MERGED) == 0;
    readOnly = (flags & kReadOnlyJobFlags) != 0;
    CreateMaterialControls();
    InitMaterialControls();
    if (features & FEATURE_QUALITY) CreateQualityList();
    if (features & FEATURE_MULTI_CUT) CreateMultiCutList();
    if (features & FEATURE_HOLDER) {
        CreateHolderControls();
        // The holder, line type and pen prompt are shown for information and cannot be changed
        // here.
        holderList.Enable(false);
        lineList.Enable(false);
        penPromptCheck.Enable(false);
    }
    if (features & FEATURE_SPEED) {
        speedRow.label.Show(true);
        speedRow.slider.Show(true);
        speedRow.value.Show(true);
    }
    if (features & FEATURE_PRESSURE) {
        pressureRow.label.Show(true);
        pressureRow.slider.Show(true);
        pressureRow.value.Show(true);
    }
    AttachJobControls();
    ShowJob();
    UpdateControls();
    return true;
}

void CQZ_MivoCutColorJobDialog4::AttachJobControls() {
    CQZ_MivoCutColorJobDialog::AttachJobControls();
    cutButton.AttachToDlgItem(res::IDC_CUT_JOB_CUT, window, dialogNumber);
    cutColorText.AttachToDlgItem(res::IDC_CUT_JOB_COLOR_LABEL, window, dialogNumber);
    penImage.AttachToDlgItem(res::IDC_CUT_JOB_PEN, window, dialogNumber);
    penColorText.AttachToDlgItem(res::IDC_CUT_JOB_PEN_LABEL, window, dialogNumber);
    penNameText.AttachToDlgItem(res::IDC_CUT_JOB_PEN_NAME, window, dialogNumber);
}

// Counts the job's objects by preset, where the null key stands for objects without one. Three
// objects with one preset, two with another and one with none give presetCount 2 and
// objectsWithoutPreset 1. A preset is made current only when no object lacks one.
void CQZ_MivoCutColorJobDialog4::CountJobPresets(CUT_JOB& job) {
    std::map<CQZ_MivoCutMaterialPreset*, int> counts;
    job.CountMaterialPresets(counts, CQZ_MivoCutSettingsMaterialControls4::cutter);
    const auto without = counts.find(nullptr);
    objectsWithoutPreset = without != counts.end() ? without->second : 0;
    // The entry is erased after its count is read, as erasing ends the iterator, and before
    // presetCount is taken, so that null is not counted as a preset.
    if (without != counts.end()) counts.erase(without);
    presetCount = static_cast<std::int32_t>(counts.size());
    if (objectsWithoutPreset != 0 || counts.empty() || settings == nullptr) return;
    // The map is ordered by pointer, so among several presets the first is not tied to the order
    // of the objects.
    CQZ_MivoCutMaterialPreset* preset = counts.begin()->first;
    settings->GetMaterialPresets()->SetCurrentPreset(preset);
    // The material controls may use another preset manager than the settings do; both must have
    // the same current preset.
    if (CQZ_MivoCutMaterialPresetManager* shown = MaterialPresets();
        shown != nullptr && shown != settings->GetMaterialPresets())
        shown->SetCurrentPreset(preset);
}

void CQZ_MivoCutColorJobDialog4::UpdateControls() {
    ShowCounter();
    // Begun before CountJobPresets can change the current preset; EndWithResult ends this state
    // for material jobs whose objects all have a preset.
    if (settings != nullptr) settings->BeginSaveState();
    CUT_JOB* job = Job();
    FillPreviewData(job);
    if (job != nullptr) {
        // The controls get copies, so a job that is skipped or stopped keeps its own tool data;
        // ApplyControls writes the copies back.
        overrideTool0 = CQZ_MivoCutterSettingsToolData::Clone(job->toolData0);
        overrideTool1 = CQZ_MivoCutterSettingsToolData::Clone(job->toolData1);
        if (job->flags & CUT_JOB_MATERIAL) {
            CountJobPresets(*job);
        } else {
            // A job not cut by material counts as having an object without a preset, so no preset
            // is taken as common to it.
            objectsWithoutPreset = 1;
        }
        holderIndex = job->toolData0.holderIndex;
        SetWindowTextW(nameText.window, job->name.IsEmpty() ? u"<Default>" : job->name.c_str());
    }
    ShowJobRows(job);
    CQZ_MivoCutSettingsMaterialControls4::UpdateControls();
    // Follows the update of the material controls, so that without a job the disabled state is the
    // one that stays.
    if (job == nullptr) EnableMaterialControls(false);
    preview.SetData(&previewData, true);
    ZoomToMat();
}

// The colour and pen rows are independent and hidden when the job has no such data. A pen's set
// name is appended after a slash, and is left out when empty.
void CQZ_MivoCutColorJobDialog4::ShowJobRows(CUT_JOB* job) {
    const bool colourRow = job != nullptr && (job->flags & CUT_JOB_COLOR) != 0;
    const bool penRow = job != nullptr && job->pen != nullptr;
    if (colourRow) ShowSwatch(*job);
    if (penRow) {
        penImage.FillColor(job->pen->GetColor());
        std::u16string line = job->pen->GetName();
        const std::u16string set = job->pen->GetSetName();
        if (!set.empty()) line += u" / " + set;
        SetWindowTextW(penNameText.window, line.c_str());
        cutButton.SetTextFromResource(kDrawText);
    } else {
        cutButton.SetTextFromResource(kCutText);
    }
    cutColorText.Show(colourRow);
    swatch.Show(colourRow);
    penColorText.Show(penRow);
    penImage.Show(penRow);
    penNameText.Show(penRow);
}

// A missing or read-only job also returns true, because the Cut command ends the dialog only on
// success; nothing is written back then.
bool CQZ_MivoCutColorJobDialog4::ApplyControls() {
    CUT_JOB* job = Job();
    if (job == nullptr || (job->flags & kReadOnlyJobFlags) != 0) return true;
    if (overrideTool0) job->toolData0.Assign(*overrideTool0);
    if (overrideTool1) job->toolData1.Assign(*overrideTool1);
    return true;
}

// The save state is ended before the dialog closes, under the same conditions by which
// CountJobPresets found a preset for all the job's objects.
void CQZ_MivoCutColorJobDialog4::EndWithResult(std::int32_t code) {
    const CUT_JOB* job = Job();
    if (job != nullptr && (job->flags & CUT_JOB_MATERIAL) != 0 && objectsWithoutPreset == 0 &&
        settings != nullptr)
        settings->EndSaveState();
    CQZ_MivoCutColorJobDialog::EndWithResult(code);
}

// The material controls see the command first; what they do not handle goes on to the zoom and
// result buttons.
bool CQZ_MivoCutColorJobDialog4::OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) {
    if (CQZ_MivoCutSettingsMaterialControls4::OnCommand(id, HIWORD(message.wParam))) return true;
    return CQZ_MivoCutColorJobDialog::OnCommand(id, message);
}

bool CQZ_MivoCutColorJobDialog4::OnHScroll(WPARAM, HWND control) { return OnScroll(control); }

bool CQZ_MivoCutColorJobDialog4::OnNotify(WPARAM id, NMHDR* header) {
    return CQZ_MivoCutSettingsMaterialControls4::OnNotify(static_cast<std::uint32_t>(id), header);
}

bool CQZ_MivoCutColorJobDialog4::OnValueStep(std::uint32_t id, double value) {
    OnStep(id, static_cast<int>(value));
    return true;
}

// The LPARAM carries the window handle of the edit control that changed.
bool CQZ_MivoCutColorJobDialog4::OnControlNotify(WPARAM, LPARAM control) {
    return OnEditChanged(reinterpret_cast<HWND>(control));
}
