/*
 * Lets the user choose one page of a file, by button or by number, and puts it on the workspace's
 * page. Both ways of choosing end in currentPage, which counts from 1 and which the preview and
 * the import read. Previews are imported directly and kept in pageCache; OK starts a separate
 * import on the worker, which passes its group back through firstPayload. The derived dialog
 * replaces the title and the importer and inherits the rest.
 */
#include "dialogs/importexport/pdf_import_dialog.h"

#include <algorithm>

#include "dialogs/importexport/import_worker.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "foundation/prefs/preferences.h"
#include "importexport/importers/mtc_importer.h"
#include "importexport/importers/pdf_importer.h"
#include "model/object/object.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kPreviewImportFlags = 0x80;
constexpr std::uint32_t kFlatImportFlags = 0x100;
constexpr WPARAM kPageBoxTextLimit = 255;

}  // namespace

// The path is held by reference, so the caller's object must outlive the dialog. A page count
// below 1 becomes 1, which keeps the upper bound of the page clamps valid.
CQZ_MivoImportPdfDialog::CQZ_MivoImportPdfDialog(CQZ_MivoWorkspaceUI* owner,
                                                 const CQZ_FilePath& file, std::int32_t pages)
    : workspace(owner), path(file), pageCount(std::max(pages, 1)) {}

CQZ_MivoImportPdfDialog::~CQZ_MivoImportPdfDialog() {
    // Members are destroyed in reverse order, so previewList and the groups in pageCache go before
    // the preview control. Detaching here keeps it from holding pointers to them.
    preview.SetObjects(nullptr, 0);
}

bool CQZ_MivoImportPdfDialog::OnInitDialog() {
    // CreateControls must come first, because the other two steps use the attached page box and
    // preview.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoImportPdfDialog::CreateControls() {
    firstButton.AttachToDlgItem(res::IDC_PDF_FIRST_PAGE, window, dialogNumber);
    previousButton.AttachToDlgItem(res::IDC_PDF_PREVIOUS_PAGE, window, dialogNumber);
    nextButton.AttachToDlgItem(res::IDC_PDF_NEXT_PAGE, window, dialogNumber);
    lastButton.AttachToDlgItem(res::IDC_PDF_LAST_PAGE, window, dialogNumber);
    pageBox.AttachToDlgItem(res::IDC_PDF_PAGE, window, dialogNumber);
    pageCountText.AttachToDlgItem(res::IDC_PDF_PAGE_COUNT, window, dialogNumber);
    preview.AttachToDlgItem(res::IDC_PDF_PREVIEW_PICTURE, window, dialogNumber);
    EnterRunsDefaultButton(pageBox);
    return true;
}

bool CQZ_MivoImportPdfDialog::InitControls() {
    pageBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    SendMessageW(pageBox.window, EM_LIMITTEXT, kPageBoxTextLimit, 0);
    AddDialogNotifyHandler(pageBox.valueEvent, this);
    firstButton.SetIconById(res::IDI_PAGE_FIRST);
    previousButton.SetIconById(res::IDI_PAGE_PREVIOUS);
    nextButton.SetIconById(res::IDI_PAGE_NEXT);
    lastButton.SetIconById(res::IDI_PAGE_LAST);
    return true;
}

bool CQZ_MivoImportMtcDialog::InitControls() {
    CQZ_MivoImportPdfDialog::InitControls();
    SetWindowTextW(window, u"Import MTC");
    return true;
}

void CQZ_MivoImportPdfDialog::UpdateControls() {
    std::u16string count = FormatWide(u"of %d", pageCount);
    if (count.size() > 31) count.resize(31);
    SetDlgItemTextW(window, res::IDC_PDF_PAGE_COUNT, count.c_str());
    pageBox.SetInt(1, true);
    currentPage = 1;
    CheckDlgButton(window, res::IDC_PDF_PREVIEW, previewOn ? BST_CHECKED : BST_UNCHECKED);
    if (previewOn) BuildPreview();
}

bool CQZ_MivoImportPdfDialog::ApplyControls() {
    int typed = 0;
    // With 5 pages, 9 becomes 5 and 0 becomes 1. If the box gives no number, currentPage keeps its
    // last value.
    if (pageBox.GetInt(typed)) currentPage = typed <= 0 ? 1 : std::min(typed, pageCount);
    return true;
}

void CQZ_MivoImportPdfDialog::GoToPage(int page) {
    // The box is written even when the page stays the same. Going back from 1 gives max(0, 1) = 1,
    // so the text is set again but the preview isn't rebuilt.
    pageBox.SetInt(page, true);
    if (page == currentPage) return;
    currentPage = page;
    if (previewOn) BuildPreview();
}

void CQZ_MivoImportPdfDialog::OnFirstPage() {
    GoToPage(1);
}

void CQZ_MivoImportPdfDialog::OnPreviousPage() {
    int typed = 0;
    if (!pageBox.GetInt(typed)) return;
    GoToPage(std::max(typed - 1, 1));
}

void CQZ_MivoImportPdfDialog::OnNextPage() {
    int typed = 0;
    if (!pageBox.GetInt(typed)) return;
    // The step starts from the number in the box, not from currentPage. On page 5 of 5, min(6, 5)
    // stays at 5.
    GoToPage(std::min(typed + 1, pageCount));
}

void CQZ_MivoImportPdfDialog::OnLastPage() {
    GoToPage(pageCount);
}

void CQZ_MivoImportPdfDialog::OnPreviewToggled() {
    previewOn = IsDlgButtonChecked(window, res::IDC_PDF_PREVIEW) == BST_CHECKED;
    // The page may have changed while previews were off, so switching them on builds the current
    // one. Switching them off leaves the last picture set.
    if (previewOn) BuildPreview();
}

std::unique_ptr<CQZ_MivoObjectImporter> CQZ_MivoImportPdfDialog::CreateImporter() {
    return std::make_unique<CQZ_MivoObjectImporterPdf>();
}

std::unique_ptr<CQZ_MivoObjectImporter> CQZ_MivoImportMtcDialog::CreateImporter() {
    return std::make_unique<CQZ_MivoObjectImporterMtc>();
}

CQZ_MivoObject* CQZ_MivoImportPdfDialog::GetPageGroup(std::uint32_t flags) {
    // The cache is keyed by page number alone, so flags has no effect on a page already held.
    if (auto cached = pageCache.find(currentPage); cached != pageCache.end())
        return cached->second.get();
    std::unique_ptr<CQZ_MivoObjectImporter> importer = CreateImporter();
    // The importer counts pages from 0: page 3 is asked for as index 2.
    std::unique_ptr<CQZ_MivoObject> group(importer->ImportFilePage(path, currentPage - 1, flags));
    // A failed page isn't cached, so the next request tries to import it again.
    if (!group) return nullptr;
    CQZ_MivoObject* shown = group.get();
    pageCache[currentPage] = std::move(group);
    return shown;
}

void CQZ_MivoImportPdfDialog::BuildPreview() {
    CQZ_MivoObject* group = GetPageGroup(kPreviewImportFlags);
    // The control is given a pointer to previewList itself, so it is detached before the list
    // changes. If the page gave no group, the preview stays empty.
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    if (group == nullptr) return;
    previewList.push_back(group);
    preview.SetObjects(&previewList, 0);
}

bool CQZ_MivoImportPdfDialog::RunImport() {
    // The page number is read from the box before the worker starts, since the worker takes it
    // from currentPage. The dialog stays open until OnWorkerThreadDone.
    ApplyControls();
    StartImportWorker(*this, workerParams);
    return false;
}

void CQZ_MivoImportPdfDialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) {
    // The worker leaves pageCache alone: those groups belong to the dialog and were imported with
    // the preview flags. The new group is a raw pointer that OnWorkerThreadDone must take over.
    std::unique_ptr<CQZ_MivoObjectImporter> importer = CreateImporter();
    const std::uint32_t flags = CQZ_Preferences::Global().import_flat ? kFlatImportFlags : 0;
    params->firstPayload = importer->ImportFilePage(path, currentPage - 1, flags);
}

std::intptr_t CQZ_MivoImportPdfDialog::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) {
    auto* group = static_cast<CQZ_MivoObject*>(params->firstPayload);
    // PlaceImportedGroup either hands on the group or deletes it, so the payload is cleared first
    // and keeps no stale pointer. If placing fails, the dialog stays open for another choice.
    params->firstPayload = nullptr;
    if (PlaceImportedGroup(*this, workspace, group)) Finish(IDOK);
    return 0;
}

void CQZ_MivoImportPdfDialog::Finish(std::intptr_t result) {
    if (workspace != nullptr) {
        if (result != IDOK) workspace->RedrawMat(MAT_REDRAW_NONE);
        if (workspace->panels) workspace->panels->RefreshLayersSection(false);
    }
    EndModal(result);
}

bool CQZ_MivoImportPdfDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word holds the control id; for messages from controls the high word carries the
    // notification code.
    switch (commandId & 0xFFFF) {
    case IDOK: RunImport(); return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_PDF_PREVIEW: OnPreviewToggled(); return true;
    case res::IDC_PDF_FIRST_PAGE: OnFirstPage(); return true;
    case res::IDC_PDF_PREVIOUS_PAGE: OnPreviousPage(); return true;
    case res::IDC_PDF_NEXT_PAGE: OnNextPage(); return true;
    case res::IDC_PDF_LAST_PAGE: OnLastPage(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoImportPdfDialog::OnControlNotify(WPARAM, LPARAM control) {
    if (reinterpret_cast<HWND>(control) != pageBox.window) return false;
    int typed = 0;
    // A box without a readable number, such as an empty one during editing, leaves the page and
    // preview as they are.
    if (!pageBox.GetInt(typed)) return true;
    int page = typed;
    if (page <= 0) page = 1;
    if (page > pageCount) page = pageCount;
    // The text is rewritten just when clamping changed the number, so typing a valid page isn't
    // disturbed. With 5 pages, 12 is replaced by 5.
    if (page != typed) pageBox.SetInt(page, true);
    if (page != currentPage) {
        currentPage = page;
        if (previewOn) BuildPreview();
    }
    return true;
}

bool CQZ_MivoImportPdfDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoImportPdfDialog::OnClose() {
    // Closing the window takes the same path as Cancel, so the workspace refresh in Finish happens
    // here too.
    Finish(IDCANCEL);
    return true;
}
