// The Scan to Cut dialog.
#include "dialogs/scancut/scan_cut_dialog.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "dialogs/generators/generator_units.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"
#include "raster/jpeg/image_jpg.h"
#include "raster/scan/scan_warp.h"
#include "resources/resource_ids.h"
#include "ui/file_dialog/file_dialog.h"
#include "ui/file_dialog/media_importer.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// Turns a picture file or a scan into a picture on the page in up to two steps, told apart by
// `step`. Step 0 loads the source into `picture` and lets four handles mark the corners that
// WarpSourceImage maps onto a sheet of the chosen size, written to warpedPath. With custom marks,
// step 1 shows that file and a second set of handles places the registration marks; otherwise the
// sheet's own corners serve. NextOrFinish then adds the picture to the page and stores the marks
// in inches. points[0] and points[1] hold the two handle sets in picture pixels.
const SCAN_CUT_PAPER_SIZE kScanCutPaperSizeTable[kScanCutPaperSizes] = {
    {u"8.5\" x 11\"", 8.5, 11.0},
    {u"12\" x 12\"", 12.0, 12.0},
    {u"12\" x 24\"", 12.0, 24.0},
    {u"A3", 297.0 / 25.4, 420.0 / 25.4},
    {u"A4", 210.0 / 25.4, 297.0 / 25.4},
};

namespace {

// The scanner's worker asks for its frames through this command, posted to
// the dialog (no item of the template has the number).
constexpr std::uint32_t kScanFramesWaiting = 0x7F31;
// Custom is added to the paper list after the table's rows, so its index equals the number of
// rows. This needs the list to keep the order in which InitControls adds the strings.
constexpr int kCustomPaperSize = kScanCutPaperSizes;
constexpr double kZoomStep = 0.1;
// Handles start this share of the picture's smaller side inside its edges.
constexpr double kHandleInset = 0.25;

// The handle colours: TL red, TR green, BL magenta, BR blue.
constexpr double kSwatchColors[4][3] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 0, 1}};

CQZ_String ResourceText(std::uint32_t id, const char16_t* fallback) {
    CQZ_String text;
    if (!text.LoadResource(id)) text = CQZ_String(fallback);
    return text;
}

// A control that was not attached has a null window; without the first test it would match a null
// sender.
bool Is(const CQZ_Control& control, HWND window) {
    return control.window != nullptr && control.window == window;
}

// Infinity and NaN count as no number, so they cannot get into the size or the warp.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

// A folder of its own in the program's temporary folder, made with a name
// no other folder has (mode 0700).
bool MakeWorkFolder(CQZ_FilePath& folder) {
    CQZ_FilePath pattern;
    if (!MakeTempFilePath(pattern, u"scancut-XXXXXX", true)) return false;
    // mkdtemp needs the six X at the very end of the path and replaces them in place, so it works
    // on this string's own buffer. `folder` is set only once the directory exists, and stays as it
    // was on failure.
    std::string name = pattern.GetPathUtf8();
    if (name.empty() || mkdtemp(name.data()) == nullptr) return false;
    folder.SetPathUtf8(name);
    return true;
}

}  // namespace

CQZ_MivoScanCutDialog::CQZ_MivoScanCutDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* page)
    : workspace(owner),
      pageData(page),
      preview(owner, this),
      previewView(owner),
      zoomView(owner, this) {
    picture.resolutionX = picture.resolutionY = 72;
    preview.SetHost(&previewView);
    // These three point at members of this same object, so nothing is released through them.
    zoomPreview = &zoomView;
    horizontalBar = &previewHorizontalBar;
    verticalBar = &previewVerticalBar;
    if (workspace != nullptr) workspace->EndToolOperation();
    // Without a work folder both paths stay empty: WarpSourceImage then returns false and
    // OnScannedImage drops the scan.
    if (MakeWorkFolder(workFolder)) {
        BuildFilePathInFolder(warpedPath, u"scancut.jpg", workFolder);
        BuildFilePathInFolder(scanPath, u"scan.jpg", workFolder);
    }
}

CQZ_MivoScanCutDialog::~CQZ_MivoScanCutDialog() {
    // The scanner's worker ends before the files it may still feed go.
    scanner.reset();
    previewVerticalBar.positionEvent.RemoveHandlersOf(this);
    previewHorizontalBar.positionEvent.RemoveHandlersOf(this);
    // LoadImageW without LR_SHARED gives icons the caller owns, so they are destroyed here. A slot
    // whose icon did not load is null.
    for (HICON& icon : zoomIcons) {
        if (icon != nullptr) DestroyIcon(icon);
    }
    RemoveWorkFiles();
}

// rmdir removes only an empty folder, so the two files go first. A file that is already gone, such
// as the warped picture after NextOrFinish has placed it, makes its unlink fail without
// consequence.
void CQZ_MivoScanCutDialog::RemoveWorkFiles() {
    if (workFolder.IsEmpty()) return;
    for (const CQZ_FilePath* file : {&warpedPath, &scanPath}) {
        if (!file->IsEmpty()) ::unlink(file->GetPathUtf8().c_str());
    }
    ::rmdir(workFolder.GetPathUtf8().c_str());
}

// Asks the check box itself, so there is no separate flag to keep in step with it. False while the
// dialog has no window.
bool CQZ_MivoScanCutDialog::CustomMarks() const {
    return window != nullptr &&
           IsDlgButtonChecked(window, res::IDC_SCAN_CUT_CUSTOM_MARKS) == BST_CHECKED;
}

// --- Set-up --------------------------------------------------------------------------

bool CQZ_MivoScanCutDialog::CreateControls() {
    browser.AttachToDlgItem(res::IDC_SCAN_CUT_HINTS, window);
    preview.AttachToDlgItem(res::IDC_SCAN_CUT_PREVIEW, window, dialogNumber);
    zoomView.AttachToDlgItem(res::IDC_SCAN_CUT_ZOOM_VIEW, window, dialogNumber);
    previewVerticalBar.AttachToDlgItem(res::IDC_SCAN_CUT_VSCROLL, window, dialogNumber);
    previewHorizontalBar.AttachToDlgItem(res::IDC_SCAN_CUT_HSCROLL, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_SCAN_CUT_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_SCAN_CUT_HEIGHT, window, dialogNumber);
    // The order TL, TR, BL, BR is also that of kSwatchColors, which InitControls pairs with the
    // swatches by index.
    const int swatchIds[4] = {res::IDC_SCAN_CUT_TL_SWATCH, res::IDC_SCAN_CUT_TR_SWATCH,
                              res::IDC_SCAN_CUT_BL_SWATCH, res::IDC_SCAN_CUT_BR_SWATCH};
    for (int i = 0; i < 4; ++i)
        swatches[i].AttachToDlgItem(static_cast<std::uint32_t>(swatchIds[i]), window,
                                    dialogNumber);
    previewVerticalBar.positionEvent.AddHandler(this, &CQZ_MivoScanCutDialog::OnVerticalScroll);
    previewHorizontalBar.positionEvent.AddHandler(this,
                                                  &CQZ_MivoScanCutDialog::OnHorizontalScroll);
    return true;
}

bool CQZ_MivoScanCutDialog::InitControls() {
    hintsFolder = GetHintPagesFolder({u"hpgl", u"ScanCut"});
    SetDlgItemTextW(window, res::IDC_SCAN_CUT_STATUS, u"");
    SendDlgItemMessageW(window, res::IDC_SCAN_CUT_PAPER, CB_RESETCONTENT, 0, 0);
    for (const SCAN_CUT_PAPER_SIZE& size : kScanCutPaperSizeTable)
        SendDlgItemMessageW(window, res::IDC_SCAN_CUT_PAPER, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(size.text));
    const CQZ_String custom = ResourceText(res::IDS_ROTATED_CUSTOM, u"Custom");
    SendDlgItemMessageW(window, res::IDC_SCAN_CUT_PAPER, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(custom.c_str()));
    const int zoomButtons[3] = {res::IDC_SCAN_CUT_ZOOM_IN, res::IDC_SCAN_CUT_ZOOM_OUT,
                                res::IDC_SCAN_CUT_ZOOM_FIT};
    const int zoomIconIds[3] = {res::IDI_TRACE_ZOOM_IN, res::IDI_TRACE_ZOOM_OUT,
                                res::IDI_TRACE_ZOOM_FIT};
    for (int i = 0; i < 3; ++i) {
        zoomIcons[i] =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(zoomIconIds[i]),
                                          IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        // A button whose icon did not load keeps the look the template gives it.
        if (zoomIcons[i] != nullptr)
            SendDlgItemMessageW(window, zoomButtons[i], BM_SETIMAGE, IMAGE_ICON,
                                reinterpret_cast<LPARAM>(zoomIcons[i]));
    }
    // Decimal numbers; Enter moves on to the next item, which commits the
    // value through OnControlNotify.
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
    }
    for (int i = 0; i < 4; ++i) {
        CQZ_Color color{};
        color.SetRgb(kSwatchColors[i][0], kSwatchColors[i][1], kSwatchColors[i][2]);
        swatches[i].FillColor(color);
    }
    return true;
}

bool CQZ_MivoScanCutDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    // The client area before any resizing. OnSize measures growth against it, so it has to be
    // taken before the layout is used.
    GetClientRect(window, &startClient);
    // How an item follows the window as it grows: right and down move it, wider and taller stretch
    // it. The preview stretches both ways, while the vertical scroll bar moves right and grows
    // taller, which keeps it at the preview's edge.
    struct FOLLOW {
        int id;
        bool right, down, wider, taller;
    };
    const FOLLOW follows[] = {
        {res::IDC_SCAN_CUT_PREVIEW, false, false, true, true},
        {res::IDC_SCAN_CUT_VSCROLL, true, false, false, true},
        {res::IDC_SCAN_CUT_HSCROLL, false, true, true, false},
        {res::IDC_SCAN_CUT_ZOOM_VIEW, true, false, false, false},
        {res::IDC_SCAN_CUT_SHIFT_NOTE, true, false, false, false},
        {res::IDC_SCAN_CUT_ZOOM_IN, true, false, false, false},
        {res::IDC_SCAN_CUT_ZOOM_OUT, true, false, false, false},
        {res::IDC_SCAN_CUT_ZOOM_FIT, true, false, false, false},
        {res::IDC_SCAN_CUT_SIZE_GROUP, true, false, false, false},
        {res::IDC_SCAN_CUT_PAPER, true, false, false, false},
        {res::IDC_SCAN_CUT_WIDTH_LABEL, true, false, false, false},
        {res::IDC_SCAN_CUT_WIDTH, true, false, false, false},
        {res::IDC_SCAN_CUT_HEIGHT_LABEL, true, false, false, false},
        {res::IDC_SCAN_CUT_HEIGHT, true, false, false, false},
        {res::IDC_SCAN_CUT_MARKS_GROUP, true, false, false, false},
        {res::IDC_SCAN_CUT_CUSTOM_MARKS, true, false, false, false},
        {res::IDC_SCAN_CUT_TL_LABEL, true, false, false, false},
        {res::IDC_SCAN_CUT_TL_SWATCH, true, false, false, false},
        {res::IDC_SCAN_CUT_TR_LABEL, true, false, false, false},
        {res::IDC_SCAN_CUT_TR_SWATCH, true, false, false, false},
        {res::IDC_SCAN_CUT_BL_LABEL, true, false, false, false},
        {res::IDC_SCAN_CUT_BL_SWATCH, true, false, false, false},
        {res::IDC_SCAN_CUT_BR_LABEL, true, false, false, false},
        {res::IDC_SCAN_CUT_BR_SWATCH, true, false, false, false},
        {res::IDC_SCAN_CUT_LOAD_IMAGE, false, true, false, false},
        {res::IDC_SCAN_CUT_STATUS, false, true, false, false},
        {res::IDC_SCAN_CUT_PREVIOUS, true, true, false, false},
        {IDOK, true, true, false, false},
        {IDCANCEL, true, true, false, false},
    };
    for (const FOLLOW& follow : follows) {
        const HWND item = GetDlgItem(window, follow.id);
        // An item the template does not have gets no layout entry.
        if (item == nullptr) continue;
        CreateControlPlaceholder(layout, item, follow.down, follow.wider, follow.taller);
        // CreateControlPlaceholder takes three of the four flags; the fourth is set on the entry
        // it has just added, so nothing may add another entry in between.
        layout.entries.back()->followsRight = follow.right;
    }
    UpdateControls();
    return true;
}

void CQZ_MivoScanCutDialog::SetUnits(std::int32_t unit) {
    SetGeneratorUnits(unit, unitFactor, {&widthBox, &heightBox});
}

// width and height are kept in inches; unitFactor is the number of shown units in an inch, so
// ApplyControls divides by what is multiplied here. With a factor of 2.54, 8.5 inches shows as
// 21.59 and reads back as 8.5.
void CQZ_MivoScanCutDialog::ShowSize(double widthInches, double heightInches) {
    widthBox.SetDouble(widthInches * unitFactor, 0, 3, true);
    heightBox.SetDouble(heightInches * unitFactor, 0, 3, true);
}

void CQZ_MivoScanCutDialog::UpdateControls() {
    // Comes first because ShowSize below multiplies by the unitFactor set here.
    SetUnits(GeneratorDocumentUnit(workspace));
    SendDlgItemMessageW(window, res::IDC_SCAN_CUT_PAPER, CB_SETCURSEL, kCustomPaperSize, 0);
    CheckDlgButton(window, res::IDC_SCAN_CUT_CUSTOM_MARKS, BST_CHECKED);
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    if (document != nullptr) {
        // The mat is stored in thousandths of an inch, so 12000 gives 12.0. A vertical mat has the
        // two sides exchanged. Without a document the size stays what it was.
        width = document->matWidth / 1000.0;
        height = document->matHeight / 1000.0;
        if (document->orientation == MAT_VERTICAL) std::swap(width, height);
    }
    ShowSize(width, height);
    if (step == 0) {
        EnterImageStep();
    } else {
        EnterMarksStep();
    }
}

// A box that holds no number is passed over and the last size stays in force; a number of zero or
// less is refused, since no sheet can be warped to it.
bool CQZ_MivoScanCutDialog::ApplyControls() {
    double value = 0.0;
    if (ReadNumber(widthBox, value)) {
        if (value <= 0.0) return false;
        width = value / unitFactor;
    }
    if (ReadNumber(heightBox, value)) {
        if (value <= 0.0) return false;
        height = value / unitFactor;
    }
    return true;
}

// --- Steps ---------------------------------------------------------------------------

void CQZ_MivoScanCutDialog::EnableOk(bool enable) {
    if (HWND ok = GetDlgItem(window, IDOK)) EnableWindow(ok, enable ? 1 : 0);
}

void CQZ_MivoScanCutDialog::SetOkText(bool next) {
    const CQZ_String text = next ? ResourceText(res::IDS_HPGL_NEXT, u"Next")
                                 : ResourceText(res::IDS_HPGL_OK, u"OK");
    SetDlgItemTextW(window, IDOK, text.c_str());
}

void CQZ_MivoScanCutDialog::EnableSizeBoxes(bool enable) {
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        if (box->window != nullptr) EnableWindow(box->window, enable ? 1 : 0);
    }
}

// hintsFolder is set in InitControls, which therefore has to run before a step is entered.
void CQZ_MivoScanCutDialog::ShowHintPage(const char16_t* name) {
    GetLocalizedHtmlPath(name, hintsFolder, shownHintPage);
    browser.OpenLocalFileInBrowser(shownHintPage);
}

void CQZ_MivoScanCutDialog::EnterImageStep() {
    ShowHintPage(u"intro");
    if (HWND previous = GetDlgItem(window, res::IDC_SCAN_CUT_PREVIOUS))
        EnableWindow(previous, 0);
    // OK follows whether the source loads; with an empty sourcePath the preview is cleared and OK
    // is disabled. Coming back from step 1, this also puts the source back into `picture` in place
    // of the warped picture, which matters because the next warp reads `picture`.
    EnableOk(LoadImageFile(sourcePath));
    EnableSizeBoxes(true);
    SetOkText(CustomMarks());
}

void CQZ_MivoScanCutDialog::EnterMarksStep() {
    ShowHintPage(u"marks");
    // step is already 1 here, so the load sets the handles in points[1] and leaves the sheet
    // corners in points[0] alone.
    LoadImageFile(warpedPath);
    // The warped picture has already been made for the chosen size, so the boxes are locked until
    // the user goes back.
    EnableSizeBoxes(false);
    if (HWND previous = GetDlgItem(window, res::IDC_SCAN_CUT_PREVIOUS))
        EnableWindow(previous, 1);
    SetOkText(false);
}

void CQZ_MivoScanCutDialog::GoBack() {
    // The lower bound keeps `step` a valid index for the handle sets. Entering the step again
    // reloads its picture, which also puts its handles back to their starting places.
    step = std::max(0, step - 1);
    if (step == 0) {
        EnterImageStep();
    } else {
        EnterMarksStep();
    }
}

void CQZ_MivoScanCutDialog::OnCustomMarksChanged() {
    // Next is offered only where another step follows, which is on step 0 with custom marks
    // ticked.
    SetOkText(step == 0 && CustomMarks());
}

// CB_GETCURSEL gives -1 without a selection, which matches neither branch. A size from the table
// fills the boxes and locks them; width and height follow only when ApplyControls reads the boxes.
void CQZ_MivoScanCutDialog::OnPaperSizeChosen() {
    const auto chosen = static_cast<int>(
        SendDlgItemMessageW(window, res::IDC_SCAN_CUT_PAPER, CB_GETCURSEL, 0, 0));
    if (chosen >= 0 && chosen < kScanCutPaperSizes) {
        ShowSize(kScanCutPaperSizeTable[chosen].width, kScanCutPaperSizeTable[chosen].height);
        EnableSizeBoxes(false);
    } else if (chosen == kCustomPaperSize) {
        EnableSizeBoxes(true);
    }
}

bool CQZ_MivoScanCutDialog::LoadImageFile(const CQZ_FilePath& path) {
    // A missing file clears the preview, whereas a file that exists but cannot be read returns
    // false with the preview unchanged.
    if (path.IsEmpty() || !path.Exists()) {
        preview.SetImage(nullptr);
        return false;
    }
    std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(path);
    if (importer == nullptr || !importer->Open(path)) return false;
    CQZ_Image loaded;
    if (!importer->ReadPixels(0, loaded, nullptr, 32) || !loaded.HasPixels()) return false;
    // Read into a local image and moved over only once it has pixels, so a failed read leaves
    // `picture` and the handles as they were.
    picture = std::move(loaded);
    const double w = picture.width, h = picture.height;
    // The inset is a quarter of the smaller side, cut to whole pixels. A picture of 850 x 1100
    // gives 212, so the top left handle starts at 212, 212 and the bottom right one at 638, 888.
    const double inset = static_cast<int>(std::min(w, h) * kHandleInset);
    // `step` picks the handle set, so a caller moving to another step has to change it before
    // loading, as NextOrFinish and GoBack do.
    double(*corners)[2] = points[step == 1 ? 1 : 0];
    // Listed as TL, TR, BL, BR, the order in which the SCAN_CUT_ corner indexes are used on the
    // points.
    const double places[4][2] = {{inset, inset}, {w - inset, inset}, {inset, h - inset},
                                 {w - inset, h - inset}};
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = places[i][0];
        corners[i][1] = places[i][1];
    }
    preview.SetImage(&picture);
    preview.Zoom(SCAN_CUT_ZOOM_FIT, kZoomStep);
    return true;
}

bool CQZ_MivoScanCutDialog::WarpSourceImage() {
    // ApplyControls is called for its effect as well as its result: it brings width and height up
    // to date for the request below.
    if (sourcePath.IsEmpty() || !sourcePath.Exists() || !ApplyControls()) return false;
    // The pixels come from `picture`, already loaded, and not from the source file again. An empty
    // warpedPath means there was no work folder.
    if (!picture.HasPixels() || warpedPath.IsEmpty()) return false;
    SCAN_WARP_PARAMS request;
    const double(*corners)[2] = points[0];
    for (int axis = 0; axis < 2; ++axis) {
        request.topLeft[axis] = corners[SCAN_CUT_TOP_LEFT][axis];
        request.topRight[axis] = corners[SCAN_CUT_TOP_RIGHT][axis];
        request.bottomLeft[axis] = corners[SCAN_CUT_BOTTOM_LEFT][axis];
        request.bottomRight[axis] = corners[SCAN_CUT_BOTTOM_RIGHT][axis];
    }
    // The size is in inches and the resolution in pixels per inch, which is why NextOrFinish
    // divides handle positions by the same kScanCutResolution.
    request.width = width;
    request.height = height;
    request.outputPath = new CQZ_FilePath(warpedPath);
    request.resolution = kScanCutResolution;
    return WarpScanPicture(picture, request);
}

// On step 0 without custom marks one press warps the picture and goes on to place it. With custom
// marks the first press only moves to step 1, and a second one places the picture. On false the
// dialog stays open on the same step.
bool CQZ_MivoScanCutDialog::NextOrFinish() {
    if (step == 0) {
        if (!WarpSourceImage()) return false;
        if (CustomMarks()) {
            step = 1;
            EnterMarksStep();
            return true;
        }
    }
    if (!ApplyControls() || workspace == nullptr) return false;
    auto* image = new CQZ_MivoObjectImage;
    // A failed load skips the adding. After either failure the object still belongs to this method
    // and is deleted; once added, it is the page's.
    if (!image->LoadFromFile(warpedPath, nullptr) ||
        !workspace->AddObjectToPage(image, 0, 0.0, 0.0)) {
        delete image;
        return false;
    }
    // The page keeps its own copy of the picture.
    ::unlink(warpedPath.GetPathUtf8().c_str());
    if (PAGE_DATA* page = workspace->CurrentEditPage()) {
        page->registrationMarkKind = REGISTRATION_MARKS_CORNERS;
        // markCorners takes four x, y pairs and markDistances takes left, right, top and bottom,
        // all in inches.
        double* corners = page->markCorners;
        double* box = page->markDistances;
        if (CustomMarks()) {
            // The page stores them clockwise: TL, TR, BR, BL.
            const int clockwise[4] = {SCAN_CUT_TOP_LEFT, SCAN_CUT_TOP_RIGHT,
                                      SCAN_CUT_BOTTOM_RIGHT, SCAN_CUT_BOTTOM_LEFT};
            for (int i = 0; i < 4; ++i) {
                // Handle positions are pixels of the warped picture, so dividing by its resolution
                // gives inches: at 200 pixels per inch, 100 pixels would be 0.5. Entry i fills
                // slots 2i and 2i + 1, so the bottom right mark, third in the clockwise order,
                // lands in slots 4 and 5.
                corners[2 * i] = points[1][clockwise[i]][0] / kScanCutResolution;
                corners[2 * i + 1] = points[1][clockwise[i]][1] / kScanCutResolution;
            }
            const auto inches = [&](int point, int axis) {
                return points[1][point][axis] / kScanCutResolution;
            };
            // The box is the smallest upright rectangle around the four marks, which may not line
            // up exactly. With the left marks at 0.5 and 0.6 inches, the left edge is 0.5; with
            // the right ones at 7.9 and 8.0, the right edge is 8.0.
            box[0] = std::min(inches(SCAN_CUT_TOP_LEFT, 0), inches(SCAN_CUT_BOTTOM_LEFT, 0));
            box[1] = std::max(inches(SCAN_CUT_TOP_RIGHT, 0), inches(SCAN_CUT_BOTTOM_RIGHT, 0));
            box[2] = std::min(inches(SCAN_CUT_TOP_LEFT, 1), inches(SCAN_CUT_TOP_RIGHT, 1));
            box[3] = std::max(inches(SCAN_CUT_BOTTOM_LEFT, 1), inches(SCAN_CUT_BOTTOM_RIGHT, 1));
        } else {
            // Without custom marks the sheet's own corners serve, clockwise from the top left. A
            // sheet of 8.5 x 11 gives 0, 0, then 8.5, 0, then 8.5, 11, then 0, 11.
            const double picked[8] = {0, 0, width, 0, width, height, 0, height};
            std::copy(picked, picked + 8, corners);
            box[0] = 0;
            box[1] = width;
            box[2] = 0;
            box[3] = height;
        }
    }
    Finish(IDOK);
    return true;
}

// --- Pictures ------------------------------------------------------------------------

void CQZ_MivoScanCutDialog::ChooseImageFile() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_TITLE;
    request->title = ResourceText(res::IDS_CHOOSE_IMAGE, u"Choose an image");
    request->filters.AddGroup(u"All Images", {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"});
    for (const char16_t* pattern : {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"})
        request->filters.AddPattern(pattern);
    request->filters.AddAllFiles();
    auto* dialog = new CQZ_FileOpenDialog(FILE_DIALOG_OPEN);
    CQZ_FilePath chosen;
    if (dialog->Show(std::move(request), window, nullptr) && dialog->result &&
        dialog->result->chosen) {
        // Copied out before Release, after which the dialog and its result may no longer exist.
        // Release follows a cancelled choice as well.
        chosen = dialog->result->path;
    }
    dialog->Release();
    if (!chosen.IsEmpty()) OnImageFileChosen(chosen);
}

void CQZ_MivoScanCutDialog::OnImageFileChosen(const CQZ_FilePath& path) {
    const bool loaded = LoadImageFile(path);
    // The path is taken over whether or not the picture loaded; OK is enabled only when it did.
    sourcePath = path;
    EnableOk(loaded);
}

bool CQZ_MivoScanCutDialog::Scan() {
    // The scanner is made at the first scan and kept for later ones. If Init fails it is dropped
    // again, so the next attempt starts with a new one.
    if (scanner == nullptr) {
        scanner = std::make_unique<CQZ_ScannerTwain>();
        scanner->userData = this;
        scanner->onImage = &CQZ_MivoScanCutDialog::DeliverScannedImage;
        scanner->sink = this;
        if (!scanner->Init(window)) {
            scanner.reset();
            return false;
        }
    }
    // No choice to offer between devices yet: the first one found scans.
    return scanner->SelectSource(0) && scanner->Acquire();
}

// Posting returns at once and leaves the work to the dialog's own thread, where OnCommand picks
// the command up and calls DeliverFrames.
void CQZ_MivoScanCutDialog::FramesWaiting() {
    PostMessageW(window, WM_COMMAND, kScanFramesWaiting, 0);
}

// Goes to the scanner as a plain function pointer, so the dialog comes back through userData,
// which Scan sets to `this`.
void CQZ_MivoScanCutDialog::DeliverScannedImage(const std::uint8_t* dib, std::size_t size,
                                                const SCAN_IMAGE_INFO&, void* userData) {
    static_cast<CQZ_MivoScanCutDialog*>(userData)->OnScannedImage(dib, size);
}

// The scan is written as a JPEG and read back through LoadImageFile, so from here on it is treated
// like a chosen file. With sourcePath set to it, EnterImageStep can load it again after Previous.
void CQZ_MivoScanCutDialog::OnScannedImage(const std::uint8_t* dib, std::size_t size) {
    if (scanPath.IsEmpty()) return;
    if (dib != nullptr) WriteJpegFileFromDib(dib, size, scanPath);
    const bool loaded = LoadImageFile(scanPath);
    sourcePath = scanPath;
    EnableOk(loaded);
}

// --- Messages ------------------------------------------------------------------------

void CQZ_MivoScanCutDialog::OnVerticalScroll(long position) {
    // The moved bar's position comes with the event and the other one is asked of its bar, so both
    // offsets are current before Render draws with them.
    preview.scrollY = static_cast<int>(position);
    preview.scrollX = previewHorizontalBar.window != nullptr ? previewHorizontalBar.GetPosition() : 0;
    preview.Render(0);
    if (preview.window != nullptr) InvalidateRect(preview.window, nullptr, false);
}

void CQZ_MivoScanCutDialog::OnHorizontalScroll(long position) {
    preview.scrollX = static_cast<int>(position);
    preview.scrollY = previewVerticalBar.window != nullptr ? previewVerticalBar.GetPosition() : 0;
    preview.Render(0);
    if (preview.window != nullptr) InvalidateRect(preview.window, nullptr, false);
}

bool CQZ_MivoScanCutDialog::OnSize(int newWidth, int newHeight) {
    // A size message can arrive before OnInitDialog has filled the layout; there is nothing to
    // place then.
    if (layout.entries.empty()) return false;
    // Passes the growth since the dialog opened, not less than 0, so items do not move in closer
    // than they started. With a starting width of 800, 1000 gives 200 and 700 gives 0.
    ApplyControlLayout(layout, std::max(0, newWidth - (startClient.right - startClient.left)),
                       std::max(0, newHeight - (startClient.bottom - startClient.top)));
    preview.Redraw();
    InvalidateRect(window, nullptr, false);
    return true;
}

bool CQZ_MivoScanCutDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        if (!Is(*box, sender)) continue;
        double value = 0.0;
        // Only rewrites the number in the box's own form; width and height wait for ApplyControls.
        // Text that is no number is left as typed.
        if (ReadNumber(*box, value)) box->SetDouble(value, 0, 3, true);
        return true;
    }
    return false;
}

bool CQZ_MivoScanCutDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    // The paper list sends several kinds of notification under one id, so its case needs the code
    // from the upper half as well.
    const std::uint32_t code = HIWORD(message.wParam);
    switch (id) {
    case IDOK: NextOrFinish(); return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_SCAN_CUT_PREVIOUS: GoBack(); return true;
    case res::IDC_SCAN_CUT_CUSTOM_MARKS: OnCustomMarksChanged(); return true;
    case res::IDC_SCAN_CUT_ZOOM_IN: preview.Zoom(SCAN_CUT_ZOOM_IN, kZoomStep); return true;
    case res::IDC_SCAN_CUT_ZOOM_OUT: preview.Zoom(SCAN_CUT_ZOOM_OUT, kZoomStep); return true;
    case res::IDC_SCAN_CUT_ZOOM_FIT: preview.Zoom(SCAN_CUT_ZOOM_FIT, kZoomStep); return true;
    case res::IDC_SCAN_CUT_LOAD_IMAGE: ChooseImageFile(); return true;
    case res::IDC_SCAN_CUT_SCAN: Scan(); return true;
    case res::IDC_SCAN_CUT_PAPER:
        // The list tells of a new choice; a repeated one changes nothing.
        if (code == CBN_SELCHANGE) OnPaperSizeChosen();
        return true;
    case kScanFramesWaiting:
        // A posted command can be handled when no scanner is held, so the pointer is tested first.
        if (scanner != nullptr) scanner->DeliverFrames();
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoScanCutDialog::Finish(INT_PTR result) {
    EndModal(result);
}

bool CQZ_MivoScanCutDialog::OnClose() {
    // The close box counts as Cancel; the work files are removed later, by the destructor.
    Finish(IDCANCEL);
    return true;
}
