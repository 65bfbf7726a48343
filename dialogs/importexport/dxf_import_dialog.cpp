/*
 * Lets the user choose units and scale for a DXF drawing, then imports it on a worker and places
 * the result. Units act while the file is read, so they pass through the preferences into a new
 * importer, for the preview and for the real import alike. Scale acts on the finished group, so
 * for the preview it changes just the size texts. The preview group is separate from the one the
 * worker makes. The worker hands over its group in the thread parameters and its text in a member,
 * and the completion handler reports, scales, places and closes.
 */
#include "dialogs/importexport/dxf_import_dialog.h"

#include "dialogs/importexport/import_worker.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "foundation/prefs/preferences.h"
#include "importexport/importers/dxf_importer.h"
#include "model/object/object.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Passed to the importer for the preview; the worker's import passes 0.
constexpr std::uint32_t kPreviewImportFlags = 0x80;
// Runs in step with kScalingRows: the same row number picks the factor here and the label there.
// Row 1, "8:1", is 0.125 and shrinks the drawing; row 7, "1:8", is 8.0 and enlarges it.
constexpr double kScalings[9] = {0.1, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 10.0};
const char16_t* const kUnitRows[3] = {u"Automatic", u"English (1 unit = 1 inch)",
                                      u"Metric (1 unit = 1 mm)"};
const char16_t* const kScalingRows[9] = {u"10:1", u"8:1", u"4:1", u"2:1", u"1:1",
                                         u"1:2",  u"1:4", u"1:8", u"1:10"};
constexpr std::size_t kSizeTextLimit = 128;


}  // namespace

double DxfScalingFactor(int row) {
    // A row outside 0 to 8, such as -1 for no selection, leaves the size unchanged.
    return row >= 0 && row < 9 ? kScalings[row] : 1.0;
}

std::u16string DxfSizeText(double width, double height) {
    // An inch is 25.4 mm, so 2 by 1 inches reads 2.00 x 1.00 and then 50.80 x 25.40 mm.
    std::u16string text = FormatWide(u"%.2f x %.2f \" (%.2f x %.2f mm)", width, height,
                                     width * 25.4, height * 25.4);
    if (text.size() > kSizeTextLimit - 1) text.resize(kSizeTextLimit - 1);
    return text;
}

// The path is held as a reference, so the caller's object has to outlive the dialog; the preview
// and the worker both read it later.
CQZ_MivoImportDxfDialog::CQZ_MivoImportDxfDialog(CQZ_MivoWorkspaceUI* owner,
                                                 const CQZ_FilePath& file)
    : workspace(owner), path(file) {}

CQZ_MivoImportDxfDialog::~CQZ_MivoImportDxfDialog() {
    // The preview is declared before the list and the group it points to, so those two are
    // destroyed first. Detaching here keeps it from holding dead pointers in between.
    preview.SetObjects(nullptr, 0);
}

bool CQZ_MivoImportDxfDialog::OnInitDialog() {
    // Controls are attached first, then the lists get their rows, and after that a row can be
    // selected.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoImportDxfDialog::CreateControls() {
    unitsList.AttachToDlgItem(res::IDC_DXF_UNITS, window, dialogNumber);
    scaleList.AttachToDlgItem(res::IDC_DXF_SCALING, window, dialogNumber);
    spareEdit.AttachToDlgItem(res::IDC_DXF_SPARE, window, dialogNumber);
    originalSizeText.AttachToDlgItem(res::IDC_DXF_ORIGINAL_SIZE, window, dialogNumber);
    newSizeText.AttachToDlgItem(res::IDC_DXF_NEW_SIZE, window, dialogNumber);
    preview.AttachToDlgItem(res::IDC_DXF_PREVIEW_PICTURE, window, dialogNumber);
    GiveListRoom(unitsList);
    GiveListRoom(scaleList);
    return true;
}

bool CQZ_MivoImportDxfDialog::InitControls() {
    unitsList.ResetContent();
    for (const char16_t* row : kUnitRows) unitsList.AddString(row);
    scaleList.ResetContent();
    for (const char16_t* row : kScalingRows) scaleList.AddString(row);
    return true;
}

void CQZ_MivoImportDxfDialog::UpdateControls() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    unitsList.SetCurSel(prefs.import_dxf_units);
    scaleList.SetCurSel(prefs.import_dxf_scale);
    SetDlgItemTextW(window, res::IDC_DXF_ORIGINAL_SIZE, u"");
    SetDlgItemTextW(window, res::IDC_DXF_NEW_SIZE, u"");
    CheckDlgButton(window, res::IDC_DXF_PREVIEW, previewOn ? BST_CHECKED : BST_UNCHECKED);
    // The saved units are already in the preferences, which is where the importer takes them from.
    if (previewOn) BuildPreview();
}

// Stores both rows before the worker starts, because CreateImporter reads the units from the
// preferences and not from the list.
bool CQZ_MivoImportDxfDialog::ApplyControls() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.import_dxf_units = unitsList.GetCurSel();
    prefs.import_dxf_scale = scaleList.GetCurSel();
    return true;
}

std::unique_ptr<CQZ_MivoObjectImporterDxf> CQZ_MivoImportDxfDialog::CreateImporter() {
    auto importer = std::make_unique<CQZ_MivoObjectImporterDxf>();
    switch (CQZ_Preferences::Global().import_dxf_units) {
    case 1:
        importer->units = kDxfInches;  // English
        importer->unitsOverride = true;
        break;
    case 2:
        importer->units = kDxfMillimetres;  // Metric
        importer->unitsOverride = true;
        break;
    // "Automatic" forces nothing and leaves the importer's own unit settings as they were
    // constructed.
    default: break;
    }
    return importer;
}

void CQZ_MivoImportDxfDialog::UpdateSizeTexts() {
    if (!previewGroup) {
        SetDlgItemTextW(window, res::IDC_DXF_ORIGINAL_SIZE, u"");
        SetDlgItemTextW(window, res::IDC_DXF_NEW_SIZE, u"");
        return;
    }
    double width = 0.0, height = 0.0;
    previewGroup->GetSize(width, height);  // inches
    // The group itself keeps its original size and the factor is applied to the numbers alone. A 3
    // x 2 inch drawing at "2:1" shows 1.50 x 1.00 as its new size, and a change of scale needs no
    // new import.
    const double factor = DxfScalingFactor(scaleList.GetCurSel());
    SetDlgItemTextW(window, res::IDC_DXF_ORIGINAL_SIZE, DxfSizeText(width, height).c_str());
    SetDlgItemTextW(window, res::IDC_DXF_NEW_SIZE,
                    DxfSizeText(width * factor, height * factor).c_str());
}

void CQZ_MivoImportDxfDialog::BuildPreview() {
    std::unique_ptr<CQZ_MivoObjectImporterDxf> importer = CreateImporter();
    std::unique_ptr<CQZ_MivoObject> group(importer->ImportFile(path, kPreviewImportFlags));
    // The preview holds plain pointers to the list and the group, so it is detached before the
    // assignment below frees the old group.
    preview.SetObjects(nullptr, 0);
    if (!group) return;
    previewGroup = std::move(group);
    previewList.assign(1, previewGroup.get());
    preview.SetObjects(&previewList, 0);
    UpdateSizeTexts();
}

void CQZ_MivoImportDxfDialog::OnPreviewToggled() {
    previewOn = IsDlgButtonChecked(window, res::IDC_DXF_PREVIEW) == BST_CHECKED;
    if (previewOn) BuildPreview();
}

bool CQZ_MivoImportDxfDialog::RunImport() {
    // Has to come before the worker starts, since the worker builds its importer from these
    // values.
    ApplyControls();
    StartImportWorker(*this, workerParams);
    return false;
}

// Runs on the worker, so it touches no controls. The new group travels as a raw pointer in
// firstPayload and belongs to OnWorkerThreadDone from then on.
void CQZ_MivoImportDxfDialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) {
    std::unique_ptr<CQZ_MivoObjectImporterDxf> importer = CreateImporter();
    auto* group = importer->ImportFile(path, 0);
    params->firstPayload = group;
    // The status explains a missing group; the importer's own message is added after it, with a
    // space between when both are present.
    importReport = group == nullptr ? DxfImportStatusMessage(importer->status) : u"";
    if (!importer->message.empty())
        importReport += (importReport.empty() ? u"" : u" ") + importer->message;
}

std::intptr_t CQZ_MivoImportDxfDialog::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) {
    auto* group = static_cast<CQZ_MivoObject*>(params->firstPayload);
    // Cleared once taken, so the parameters no longer refer to a group that is about to be placed
    // or deleted.
    params->firstPayload = nullptr;
    // A container that came back without children counts as nothing, just like a null group.
    const bool nothing = group == nullptr || (group->HasChildObjects() && group->children.empty());
    if (nothing && !importReport.empty()) {
        // Why nothing came, instead of the box that says only that.
        delete group;
        ShowMessageText(InitMessageBox(new MESSAGE_BOX, GetHwnd(), MB_ICONERROR, nullptr, nullptr),
                        u"Error", importReport.c_str());
        // The dialog stays open here, so the user can choose other units or cancel.
        return 0;
    }
    if (group != nullptr) {
        const double factor = DxfScalingFactor(scaleList.GetCurSel());
        // An exact comparison is enough, because the factor comes straight from the table or is
        // the literal 1.0.
        if (factor != 1.0) {
            group->Scale(factor, factor, TRANSFORM_COMMIT);
            // Line widths are scaled in a step of their own, so that at "2:1" the strokes are
            // halved along with the shapes.
            group->ScaleStrokeWidth(factor);
        }
    }
    // When the group isn't placed, the dialog stays open and the report below is not shown.
    if (!PlaceImportedGroup(*this, workspace, group)) return 0;
    // The drawing is placed; what it held that did not come is said.
    if (!importReport.empty())
        ShowMessageText(InitMessageBox(new MESSAGE_BOX, GetHwnd(), MB_ICONINFORMATION, nullptr, nullptr),
                        u"Import DXF", importReport.c_str());
    Finish(IDOK);
    return 0;
}

void CQZ_MivoImportDxfDialog::Finish(std::intptr_t result) {
    // Detach, then empty the list, then free the group: each step drops the pointers to what the
    // next one destroys.
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    previewGroup.reset();
    if (workspace != nullptr) {
        if (result != IDOK) workspace->RedrawMat(MAT_REDRAW_NONE);
        if (workspace->panels) workspace->panels->RefreshLayersSection(false);
    }
    EndModal(result);
}

bool CQZ_MivoImportDxfDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const auto code = static_cast<UINT>(HIWORD(message.wParam));
    switch (commandId & 0xFFFF) {
    case IDOK: RunImport(); return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_DXF_PREVIEW: OnPreviewToggled(); return true;
    case res::IDC_DXF_UNITS:
        if (code == CBN_SELCHANGE) {
            CQZ_Preferences& prefs = CQZ_Preferences::Global();
            const int row = unitsList.GetCurSel();
            const bool changed = row != prefs.import_dxf_units;
            // Stored before the preview is rebuilt, because the new importer reads the units from
            // the preferences. Choosing the same row again causes no second import.
            prefs.import_dxf_units = row;
            if (changed) BuildPreview();
        }
        return true;
    case res::IDC_DXF_SCALING:
        if (code == CBN_SELCHANGE) {
            CQZ_Preferences::Global().import_dxf_scale = scaleList.GetCurSel();
            UpdateSizeTexts();
        }
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoImportDxfDialog::OnControlNotify(WPARAM, LPARAM control) {
    // Claims notifications of this one box without acting on them; others are reported as not
    // handled.
    return reinterpret_cast<HWND>(control) == spareEdit.window;
}

bool CQZ_MivoImportDxfDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
