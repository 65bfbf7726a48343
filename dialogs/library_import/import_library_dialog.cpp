#include "dialogs/library_import/import_library_dialog.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "appcontrols/downloads/list_view_column.h"
#include "foundation/files/program_folders.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/choose_files.h"
#include "ui/file_dialog/file_dialog.h"
#include "ui/file_dialog/media_importer.h"
#include "ui/progress/progress_hud.h"

using namespace platform;

namespace {

constexpr std::uint32_t kImportPatternsLogNumber = 2931;
constexpr std::uint32_t kImportShapesLogNumber = 2932;
constexpr int kIdYes = 6;

const char16_t* TypeText(std::int32_t kind) {
    switch (kind) {
    case PUBLISH_KIND_CUT: return u"Cut";
    case PUBLISH_KIND_PRINT2CUT: return u"Print2Cut";
    case PUBLISH_KIND_PATTERN: return u"Pattern";
    case PUBLISH_KIND_FONT: return u"Font";
    default: return u"Unknown";
    }
}

CQZ_String BoxText(CQZ_ControlEditBox& box) {
    CQZ_String text;
    box.GetTextFull(text);
    return text;
}

// A folder only this user can enter, with a name no other folder has.
CQZ_FilePath MakeWorkFolder() {
    CQZ_FilePath pattern;
    if (!MakeTempFilePath(pattern, u"publish-XXXXXX", true)) return {};
    std::string name = pattern.GetPathUtf8();
    if (name.empty() || mkdtemp(name.data()) == nullptr) return {};
    CQZ_FilePath folder;
    folder.SetPathUtf8(name);
    return folder;
}

// The answer of a Yes/No/Cancel question over `owner`.
int Ask(HWND owner, const char16_t* caption, const char16_t* format, int count) {
    int answer = 0;
    auto* request = new MESSAGE_BOX;
    InitMessageBox(request, owner, MB_YESNOCANCEL | MB_ICONEXCLAMATION, nullptr, &answer);
    if (count >= 0)
        ShowMessageBox(request, caption, format, count);
    else
        ShowMessageBox(request, caption, format);
    return answer;
}

}  // namespace

CQZ_MivoImportLibraryDialog::CQZ_MivoImportLibraryDialog(CQZ_LibraryImportOwner* owner,
                                                         const IMPORT_DIALOG_ITEMS& items,
                                                         std::vector<std::u16string> categories)
    : categoryNames(std::move(categories)), owner(owner), ids_(items) {}

CQZ_MivoImportLibraryDialog::~CQZ_MivoImportLibraryDialog() {
    selection.Clear();
    batch.reset();
    if (!workFolder.IsEmpty()) {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(workFolder.GetPathUtf8()), error);
    }
}

int CQZ_MivoImportLibraryDialog::FindCategory(const CQZ_String& text) const {
    for (std::size_t i = 0; i < categoryNames.size(); ++i)
        if (categoryNames[i] == text.view()) return static_cast<int>(i);
    return 0;
}

bool CQZ_MivoImportLibraryDialog::OnInitDialog() {
    workFolder = MakeWorkFolder();
    if (!workFolder.IsEmpty()) previewFile = CQZ_FilePath(workFolder.GetPath() + u"/pubpreview.png");
    if (CQZ_PublishServices* services = GetPublishServices())
        batch = services->MakeBatch(workFolder);
    fileList.AttachToDlgItem(ids_.list, window, dialogNumber);
    LIST_VIEW_COLUMN column;
    column.mask = kListColumnWidthAndText;
    const std::pair<std::uint32_t, std::uint32_t> columns[] = {
        {res::IDS_TITLE, 200}, {res::IDS_COLUMN_TYPE, 90}, {res::IDS_COLUMN_CATEGORY, 200}};
    for (int i = 0; i < 3; ++i) {
        column.LoadTitle(columns[i].first);
        column.width = columns[i].second;
        column.InsertInto(fileList, i);
    }
    addButton.AttachToDlgItem(ids_.add, window, dialogNumber);
    removeButton.AttachToDlgItem(ids_.remove, window, dialogNumber);
    removeAllButton.AttachToDlgItem(ids_.removeAll, window, dialogNumber);
    sourceText.AttachToDlgItem(ids_.source, window, dialogNumber);
    SetWindowTextW(sourceText.window, u"");
    categoryList.AttachToDlgItem(ids_.category, window, dialogNumber);
    categoryList.ResetContent();
    for (const std::u16string& row : categoryNames) categoryList.AddString(row.c_str());
    categoryList.SetCurSel(0);
    titleBox.AttachToDlgItem(ids_.title, window, dialogNumber);
    SendMessageW(titleBox.window, EM_LIMITTEXT, kImportTitleLimit, 0);
    for (int k = 0; k < kPublishKeywords; ++k)
        keywordBoxes[k].AttachToDlgItem(ids_.keywords[k], window, dialogNumber);
    descriptionBox.AttachToDlgItem(ids_.description, window, dialogNumber);
    pictureBox.AttachToDlgItem(ids_.picture, window, dialogNumber);
    CQZ_Color white{};
    white.SetRgb(1, 1, 1);
    white.alpha = 1.0;
    pictureBox.backgroundColor = white;
    UpdateControls();
    ShowSelection();
    return true;
}

void CQZ_MivoImportLibraryDialog::UpdateControls() {
    std::vector<int> rows;
    if (batch != nullptr) {
        for (std::size_t i = 0; i < batch->GetCount(); ++i)
            if (std::find(selection.items.begin(), selection.items.end(), batch->GetItem(i)) !=
                selection.items.end())
                rows.push_back(static_cast<int>(i));
    }
    RefillList(rows);
    if (selection.Count() != 1) DeletePreviewFile();
    ShowSelection();
    removeButton.Enable(!selection.Empty());
    removeAllButton.Enable(SendMessageW(fileList.window, LVM_GETITEMCOUNT, 0, 0) > 0);
}

bool CQZ_MivoImportLibraryDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    if (id == IDOK) {
        if (Import()) EndModal(IDOK);
        return true;
    }
    if (id == IDCANCEL) {
        EndModal(IDCANCEL);
        return true;
    }
    if (id == ids_.add) {
        AddFiles();
        return true;
    }
    if (id == ids_.remove) {
        RemoveHighlighted();
        return true;
    }
    if (id == ids_.removeAll) {
        RemoveAllItems();
        return true;
    }
    if (id == ids_.category && HIWORD(message.wParam) == CBN_SELCHANGE) {
        const int row = categoryList.GetCurSel();
        if (row > 0 && static_cast<std::size_t>(row) < categoryNames.size()) {
            selection.SetCategory(CQZ_String(categoryNames[static_cast<std::size_t>(row)].c_str()));
            RefillList(HighlightedRows());
        }
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoImportLibraryDialog::OnNotify(WPARAM, NMHDR* header) {
    if (header != nullptr && header->hwndFrom == fileList.window && header->code == NM_CLICK)
        SelectionChanged();
    // The list's own handling always follows.
    return false;
}

bool CQZ_MivoImportLibraryDialog::OnControlNotify(WPARAM, LPARAM control) {
    if (titleBox.window == nullptr || reinterpret_cast<HWND>(control) != titleBox.window)
        return false;
    if (selection.Count() == 1) selection.First()->SetTitle(BoxText(titleBox));
    RefillList(HighlightedRows());
    return true;
}

// --- The list ------------------------------------------------------------------

void CQZ_MivoImportLibraryDialog::RefillList(const std::vector<int>& highlighted) {
    fileList.DeleteAllItems();
    if (batch == nullptr) return;
    for (std::size_t i = 0; i < batch->GetCount(); ++i) {
        CQZ_PublishItem* entry = batch->GetItem(i);
        if (entry == nullptr) continue;
        std::u16string cells[3] = {entry->GetTitle().ToWString(), TypeText(entry->GetKind()),
                                   entry->GetCategory().ToWString()};
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.item = static_cast<int>(i);
        item.text = cells[0].data();
        item.userValue = static_cast<std::int64_t>(i);
        const int row = fileList.InsertItem(item);
        if (row < 0) continue;
        for (int sub = 1; sub < 3; ++sub) {
            LIST_VIEW_ITEM cell;
            cell.mask = LVIF_TEXT;
            cell.item = row;
            cell.subItem = sub;
            cell.text = cells[sub].data();
            fileList.SetItem(cell);
        }
    }
    for (int row : highlighted) Highlight(row, true);
}

std::vector<int> CQZ_MivoImportLibraryDialog::HighlightedRows() {
    std::vector<int> rows;
    if (fileList.window == nullptr) return rows;
    int row = -1;
    while ((row = static_cast<int>(SendMessageW(fileList.window, LVM_GETNEXTITEM,
                                                 static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0)
        rows.push_back(row);
    return rows;
}

void CQZ_MivoImportLibraryDialog::Highlight(int row, bool on) {
    LVITEMW state;
    state.stateMask = LVIS_SELECTED;
    state.state = on ? static_cast<UINT>(LVIS_SELECTED) : 0u;
    SendMessageW(fileList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

// --- Adding and removing ----------------------------------------------------------

void CQZ_MivoImportLibraryDialog::AddFiles() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_MULTIPLE;
    AddFilters(*request);
    std::vector<CQZ_FilePath> chosen = ChooseFilesToOpen(std::move(request), window);
    if (chosen.empty() || batch == nullptr) return;
    CommitEdits(false);
    std::sort(chosen.begin(), chosen.end(), [](const CQZ_FilePath& a, const CQZ_FilePath& b) {
        return a.GetPath() < b.GetPath();
    });
    std::vector<CQZ_PublishItem*> added;
    for (const CQZ_FilePath& path : chosen) {
        selection.Clear();
        CQZ_PublishItem* item = batch->AddFile(path);
        if (item == nullptr) continue;
        item->SetPrice(0.0);
        item->SetKind(KindForFileType(item->GetFileType(), item->GetKind()));
        added.push_back(item);
    }
    if (CQZ_PublishItem* current = batch->GetCurrentItem()) current->MakeRequiredPreview();
    for (CQZ_PublishItem* item : added) selection.Add(item);
    // Only the last added row is highlighted.
    int lastRow = -1;
    for (std::size_t i = 0; i < batch->GetCount(); ++i)
        if (!added.empty() && batch->GetItem(i) == added.back()) lastRow = static_cast<int>(i);
    RefillList(lastRow >= 0 ? std::vector<int>{lastRow} : std::vector<int>{});
    removeButton.Enable(lastRow >= 0);
    removeAllButton.Enable(batch->GetCount() > 0);
    if (selection.Count() != 1) DeletePreviewFile();
    ShowSelection();
}

void CQZ_MivoImportLibraryDialog::SelectionChanged() {
    CommitEdits(false);
    const std::vector<int> rows = HighlightedRows();
    removeButton.Enable(!rows.empty());
    selection.Clear();
    if (batch != nullptr) {
        for (int row : rows)
            if (static_cast<std::size_t>(row) < batch->GetCount())
                selection.Add(batch->GetItem(static_cast<std::size_t>(row)));
    }
    if (selection.Count() != 1) DeletePreviewFile();
    ShowSelection();
}

void CQZ_MivoImportLibraryDialog::RemoveHighlighted() {
    const std::vector<int> rows = HighlightedRows();
    if (rows.empty() || batch == nullptr) return;
    if (Ask(window, u"Remove", u"Are you sure you want to Remove %d Files",
            static_cast<int>(rows.size())) != kIdYes)
        return;
    selection.Clear();
    DeletePreviewFile();
    ShowSelection();
    batch->RemoveItems(static_cast<int>(rows.size()), rows.data());
    if (CQZ_PublishItem* current = batch->GetCurrentItem()) current->MakeRequiredPreview();
    RefillList({});
    // The first remaining item is highlighted; its details wait for a click.
    CQZ_PublishItem* first = batch->GetCount() > 0 ? batch->GetItem(0) : nullptr;
    if (first != nullptr && first->IsValid()) {
        selection.Add(first);
        Highlight(0, true);
    } else {
        Highlight(-1, false);
    }
    removeButton.Enable(!HighlightedRows().empty());
    removeAllButton.Enable(batch->GetCount() > 0);
}

void CQZ_MivoImportLibraryDialog::RemoveAllItems() {
    if (Ask(window, u"Remove All", u"Are you sure you want to Remove All Files", -1) != kIdYes)
        return;
    selection.Clear();
    if (batch != nullptr) batch->RemoveAll();
    RefillList({});
    removeButton.Enable(false);
    removeAllButton.Enable(false);
}

// --- The detail fields ---------------------------------------------------------

void CQZ_MivoImportLibraryDialog::EnableDetails(bool enable) {
    titleBox.Enable(enable);
    categoryList.Enable(enable);
    for (CQZ_ControlEditBox& box : keywordBoxes) box.Enable(enable);
    descriptionBox.Enable(enable);
}

void CQZ_MivoImportLibraryDialog::ClearPicture() {
    if (pictureBox.window == nullptr) return;
    pictureBox.Reset();
    // The emptied picture shows the background too.
    if (pictureBox.imageSurface != nullptr)
        pictureBox.imageSurface->FillRectColor(
            RECT{0, 0, pictureBox.imageSurface->width, pictureBox.imageSurface->height},
            pictureBox.backgroundColor);
    pictureBox.Redraw();
}

void CQZ_MivoImportLibraryDialog::DeletePreviewFile() {
    if (!previewFile.IsEmpty()) previewFile.DeleteFile();
}

void CQZ_MivoImportLibraryDialog::ShowSelection() {
    if (selection.Empty()) {
        ClearPicture();
        SetWindowTextW(sourceText.window, u"");
        titleBox.SetText(u"", true);
        categoryList.SetCurSel(-1);
        for (CQZ_ControlEditBox& box : keywordBoxes) box.SetText(u"", true);
        descriptionBox.SetText(u"", true);
        EnableDetails(false);
        return;
    }
    EnableDetails(true);
    CQZ_PublishItem* first = selection.First();
    if (selection.Count() == 1) {
        titleBox.SetText(first->GetTitle().ToWString().c_str(), true);
        std::u16string source;
        switch (first->GetSource()) {
        case PUBLISH_SOURCE::Collection: source = u"<collection>"; break;
        case PUBLISH_SOURCE::Selection: source = u"<selection>"; break;
        default: source = first->GetSourcePath().GetFileName(); break;
        }
        SetWindowTextW(sourceText.window, source.c_str());
        CQZ_Image picture;
        const CQZ_FilePath previewPath = first->GetPreviewPath();
        std::unique_ptr<CQZ_MediaImporter> importer =
            previewPath.IsEmpty() ? nullptr : FindMediaImporterForFile(previewPath);
        if (importer != nullptr && importer->Open(previewPath) &&
            importer->ReadPixels(0, picture, nullptr, 24) && pictureBox.SetImage(picture, 0))
            pictureBox.Redraw();
        else
            ClearPicture();
    } else {
        SetWindowTextW(sourceText.window, u"<Multiple Items>");
        titleBox.SetText(u"", true);
        titleBox.Enable(false);
        ClearPicture();
    }
    categoryList.SetCurSel(selection.categoryDiffers ? 0 : FindCategory(first->GetCategory()));
    for (int k = 0; k < kPublishKeywords; ++k) {
        const bool differs = selection.keywordDiffers[static_cast<std::size_t>(k)];
        keywordBoxes[k].SetText(differs ? u"" : first->GetKeyword(k).ToWString().c_str(), true);
    }
    descriptionBox.SetText(
        selection.descriptionDiffers ? u"" : first->GetDescription().ToWString().c_str(), true);
}

bool CQZ_MivoImportLibraryDialog::CommitEdits(bool check) {
    if (selection.Empty()) return true;
    if (selection.Count() == 1) {
        const CQZ_String title = BoxText(titleBox);
        if (title.view().empty()) {
            if (check) ShowErrorBoxById(window, res::IDS_INVALID_INPUT, res::IDS_PUBLISH_NEEDS_TITLE);
            return false;
        }
        selection.First()->SetTitle(title);
    }
    const int row = categoryList.GetCurSel();
    if (row > 0 && static_cast<std::size_t>(row) < categoryNames.size())
        selection.SetCategory(CQZ_String(categoryNames[static_cast<std::size_t>(row)].c_str()));
    for (int k = 0; k < kPublishKeywords; ++k) {
        const CQZ_String keyword = BoxText(keywordBoxes[k]);
        if (!keyword.view().empty()) selection.SetKeyword(k, keyword);
    }
    const CQZ_String description = BoxText(descriptionBox);
    if (!description.view().empty()) selection.SetDescription(description);
    return true;
}

// --- Import -------------------------------------------------------------------------

void CQZ_MivoImportLibraryDialog::ShowBatchError(std::int32_t code) {
    std::uint32_t text = res::IDS_PUBLISH_INVALID;
    switch (code) {
    case PUBLISH_ERROR_NO_TITLE: text = res::IDS_PUBLISH_NEEDS_TITLE; break;
    case PUBLISH_ERROR_NO_CATEGORY: text = res::IDS_PUBLISH_NEEDS_CATEGORY; break;
    case PUBLISH_ERROR_NO_PRICE: text = res::IDS_PUBLISH_NEEDS_PRICE; break;
    default: break;
    }
    ShowErrorBoxById(window, res::IDS_INVALID_INPUT, text);
}

bool CQZ_MivoImportLibraryDialog::Import() {
    if (!CommitEdits(true)) return false;
    CQZ_PublishServices* services = GetPublishServices();
    const std::size_t count = batch != nullptr ? batch->GetCount() : 0;
    for (std::size_t i = 0; i < count; ++i)
        if (CQZ_PublishItem* item = batch->GetItem(i)) item->SetOutput(true);
    if (count == 0 || (count == 1 && batch->GetCurrentItem() != nullptr) || services == nullptr) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_PUBLISH_NOTHING);
        return false;
    }
    if (!batch->Validate()) {
        ShowBatchError(batch->GetErrorCode());
        return false;
    }
    // A title that cannot name a file in the library's folder.
    const CQZ_FilePath folder = owner != nullptr ? owner->GetLibraryFolder() : CQZ_FilePath();
    std::vector<CQZ_FilePath> paths;
    for (std::size_t i = 0; i < count; ++i) {
        CQZ_PublishItem* item = batch->GetItem(i);
        if (item == nullptr) continue;
        paths.push_back(LibraryFilePath(folder, item->GetKind(), item->GetTitle().view()));
        if (paths.back().IsEmpty()) {
            ShowBatchError(-1);
            return false;
        }
    }
    std::vector<int> scratch;
    std::vector<int>& existing = owner != nullptr ? owner->existingItems : scratch;
    existing.clear();
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i].Exists()) existing.push_back(static_cast<int>(i));
    if (!existing.empty() && services->RunReplaceDesigns(window, *batch, existing) != IDOK)
        return false;
    batch->SetArtist(CQZ_String(u"Me"));
    packagingTarget = PUBLISH_TARGET{};
    packagingTarget.folder = folder;
    packagingTarget.replaceItems = existing;
    packagingTarget.library = owner != nullptr ? owner->GetLibraryReference() : nullptr;
    return Package();
}

bool CQZ_MivoImportLibraryDialog::Package() {
    packagingFailed = false;
    workerParams.Reset();
    workerParams.dialog = this;
    workerParams.firstText.LoadResource(res::IDS_PUBLISH_PREPARING);
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    settings->marquee = false;
    settings->ownerWindow = window;
    settings->callingWindow = window;
    workerParams.hud = new CQZ_ProgressHUD(std::move(settings));
    RunWorkerThread(&workerParams);
    if (!packagingFailed) return true;
    ShowBatchError(batch->GetErrorCode());
    return false;
}

void CQZ_MivoImportLibraryDialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) {
    CQZ_PublishServices* services = GetPublishServices();
    packagingFailed = services == nullptr || batch == nullptr ||
                      !services->RunContentPackager(*batch, packagingTarget,
                                                    kImportPackagingFlags, params->hud);
}

std::intptr_t CQZ_MivoImportLibraryDialog::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams*) {
    return packagingFailed ? 0 : 1;
}

// --- The two dialogs -------------------------------------------------------------

namespace {

const IMPORT_DIALOG_ITEMS kPatternItems = {
    res::IDC_IMPORT_PATTERNS_ADD,
    res::IDC_IMPORT_PATTERNS_REMOVE,
    res::IDC_IMPORT_PATTERNS_REMOVE_ALL,
    res::IDC_IMPORT_PATTERNS_LIST,
    res::IDC_IMPORT_PATTERNS_SOURCE,
    res::IDC_IMPORT_PATTERNS_TITLE,
    res::IDC_IMPORT_PATTERNS_CATEGORY,
    {res::IDC_IMPORT_PATTERNS_KEYWORD_1, res::IDC_IMPORT_PATTERNS_KEYWORD_2,
     res::IDC_IMPORT_PATTERNS_KEYWORD_3, res::IDC_IMPORT_PATTERNS_KEYWORD_4},
    res::IDC_IMPORT_PATTERNS_DESCRIPTION,
    res::IDC_IMPORT_PATTERNS_PICTURE,
};

const IMPORT_DIALOG_ITEMS kShapeItems = {
    res::IDC_IMPORT_SHAPES_ADD,
    res::IDC_IMPORT_SHAPES_REMOVE,
    res::IDC_IMPORT_SHAPES_REMOVE_ALL,
    res::IDC_IMPORT_SHAPES_LIST,
    res::IDC_IMPORT_SHAPES_SOURCE,
    res::IDC_IMPORT_SHAPES_TITLE,
    res::IDC_IMPORT_SHAPES_CATEGORY,
    {res::IDC_IMPORT_SHAPES_KEYWORD_1, res::IDC_IMPORT_SHAPES_KEYWORD_2,
     res::IDC_IMPORT_SHAPES_KEYWORD_3, res::IDC_IMPORT_SHAPES_KEYWORD_4},
    res::IDC_IMPORT_SHAPES_DESCRIPTION,
    res::IDC_IMPORT_SHAPES_PICTURE,
};

std::vector<std::u16string> PatternCategories() {
    std::vector<std::u16string> rows;
    CQZ_MivoImportPatternsDialog::BuildCategoryList(rows);
    return rows;
}

}  // namespace

CQZ_MivoImportPatternsDialog::CQZ_MivoImportPatternsDialog(CQZ_LibraryImportOwner* owner)
    : CQZ_MivoImportLibraryDialog(owner, kPatternItems, PatternCategories()) {}

void CQZ_MivoImportPatternsDialog::BuildCategoryList(std::vector<std::u16string>& rows) {
    static const char16_t* const kRows[] = {
        u"<Select a Category>", u"Alphabets", u"Anatomy", u"Animals", u"Architecture",
        u"Baby", u"Birthday", u"Boxes & Bags", u"Borders & Frames", u"Cards", u"Celebration",
        u"Christmas", u"Clothing", u"Easter", u"Fabric", u"Fantasy", u"Flowers", u"Food",
        u"Graduation", u"Halloween", u"History", u"Holidays", u"Household", u"Kids",
        u"Kitchen", u"Love", u"Miscellaneous", u"Music", u"Nature", u"Objects", u"Office",
        u"People", u"Phrases", u"Places", u"Religion", u"Reptiles & Bugs", u"Seasons",
        u"School", u"Shapes", u"Sports", u"Stencils", u"Swirls & Flourishes", u"Tools",
        u"Transportation", u"Valentine", u"Weather", u"Wedding"};
    rows.reserve(100);
    for (const char16_t* row : kRows) rows.emplace_back(row);
}

int CQZ_MivoImportPatternsDialog::FindCategory(const std::vector<std::u16string>& rows,
                                               const CQZ_String& text) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text.view()) return static_cast<int>(i);
    return 0;
}

void CQZ_MivoImportPatternsDialog::AddFilters(FILE_DIALOG_REQUEST& request) const {
    request.filters.AddGroup(u"All Images", {u"*.bmp", u"*.gif", u"*.jpg", u"*.jpeg", u"*.png",
                                             u"*.tif", u"*.tiff"});
    request.filters.AddGroup(u"Bitmap (*.bmp)", {u"*.bmp"});
    request.filters.AddGroup(u"GIF (*.gif)", {u"*.gif"});
    request.filters.AddGroup(u"JPEG (*.jpg)", {u"*.jpg", u"*.jpeg"});
    request.filters.AddGroup(u"PNG (*.png)", {u"*.png"});
    request.filters.AddAllFiles();
}

std::int32_t CQZ_MivoImportPatternsDialog::KindForFileType(std::int32_t fileType,
                                                           std::int32_t kind) const {
    if (fileType == PUBLISH_FILE_PICTURE) return PUBLISH_KIND_PATTERN;
    if (fileType == PUBLISH_FILE_FONT) return PUBLISH_KIND_FONT;
    return kind;
}

CQZ_MivoImportShapesDialog::CQZ_MivoImportShapesDialog(CQZ_LibraryImportOwner* owner,
                                                       std::vector<std::u16string> categories)
    : CQZ_MivoImportLibraryDialog(owner, kShapeItems, std::move(categories)) {}

void CQZ_MivoImportShapesDialog::AddFilters(FILE_DIALOG_REQUEST& request) const {
    request.filters.AddGroup(u"All Readable Files",
                             {u"*.svg", u"*.svgz", u"*.eps", u"*.pdf", u"*.ai"});
    request.filters.AddGroup(u"SVG (*.svg)", {u"*.svg"});
    request.filters.AddGroup(u"SVG Compressed (*.svgz)", {u"*.svgz"});
    request.filters.AddGroup(u"PDF (*.pdf)", {u"*.pdf"});
    request.filters.AddGroup(u"EPS (*.eps)", {u"*.eps"});
    request.filters.AddGroup(u"Adobe Illustrator (*.ai)", {u"*.ai"});
    request.filters.AddAllFiles();
}

std::int32_t CQZ_MivoImportShapesDialog::KindForFileType(std::int32_t fileType,
                                                         std::int32_t) const {
    if (fileType == PUBLISH_FILE_PICTURE) return PUBLISH_KIND_PATTERN;
    if (fileType == PUBLISH_FILE_FONT) return PUBLISH_KIND_FONT;
    return PUBLISH_KIND_CUT;
}

void RunImportPatternsDialog(CQZ_LibraryImportOwner& owner, HWND parent) {
    CQZ_MivoImportPatternsDialog dialog(&owner);
    dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMPORT_PATTERNS), parent, kImportPatternsLogNumber,
                   nullptr);
}

void RunImportShapesDialog(CQZ_LibraryImportOwner& owner, HWND parent,
                           std::vector<std::u16string> categories) {
    CQZ_MivoImportShapesDialog dialog(&owner, std::move(categories));
    dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMPORT_SHAPES), parent, kImportShapesLogNumber,
                   nullptr);
}
