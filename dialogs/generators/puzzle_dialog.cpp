/*
 * Builds a jigsaw shape from the boxes, previews it and puts it on the page. Opening attaches the
 * boxes, sets them up, fills them from the current document and makes the first puzzle, in that
 * order. The settings hold sizes in inches; unitFactor is applied on the way to the boxes and
 * divided out on the way back. Edits reach the settings when the preview is updated, while OK
 * hands over the puzzle already held. previewList borrows the pointer that puzzle owns, so the
 * preview is emptied before that shape is freed or handed on.
 */
#include "dialogs/generators/puzzle_dialog.h"

#include <algorithm>
#include <cmath>

#include "dialogs/generators/generator_units.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// An unattached box has a null window; without the first test a null sender would match it.
bool Is(const CQZ_Control& box, HWND control) {
    return box.window != nullptr && control == box.window;
}

bool ReadWhole(CQZ_ControlEditBox& box, int& value) {
    double number = 0.0;
    // The bound keeps the cast below within int: 1e9 fits, while 3e9 would pass 2147483647 and is
    // turned down. The cast drops a fraction, so 4.7 reads as 4. On false the caller's value is
    // untouched.
    if (!ReadGeneratorNumber(box, number) || std::fabs(number) > 1e9) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

CQZ_MivoPuzzleGeneratorDialog::CQZ_MivoPuzzleGeneratorDialog(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner) {}

CQZ_MivoPuzzleGeneratorDialog::~CQZ_MivoPuzzleGeneratorDialog() {
    // puzzle is declared after preview and so is destroyed before it; dropping it here detaches it
    // while the preview is still alive.
    DropPuzzle();
}

bool CQZ_MivoPuzzleGeneratorDialog::CreateControls() {
    preview.AttachToDlgItem(res::IDC_PUZZLE_PREVIEW, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_PUZZLE_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_PUZZLE_HEIGHT, window, dialogNumber);
    radiusBox.AttachToDlgItem(res::IDC_PUZZLE_CORNER_RADIUS, window, dialogNumber);
    columnsBox.AttachToDlgItem(res::IDC_PUZZLE_COLUMNS, window, dialogNumber);
    rowsBox.AttachToDlgItem(res::IDC_PUZZLE_ROWS, window, dialogNumber);
    varianceBox.AttachToDlgItem(res::IDC_PUZZLE_VARIANCE, window, dialogNumber);
    return true;
}

bool CQZ_MivoPuzzleGeneratorDialog::InitControls() {
    SetUpGeneratorBox(*this, widthBox, EDIT_FILTER::UnsignedDecimal, 0.1, 99999.0, 1.0);
    SetUpGeneratorBox(*this, heightBox, EDIT_FILTER::UnsignedDecimal, 0.1, 99999.0, 1.0);
    SetUpGeneratorBox(*this, radiusBox, EDIT_FILTER::UnsignedDecimal, 0.1, 10.0, 0.5);
    SetUpGeneratorBox(*this, columnsBox, EDIT_FILTER::UnsignedInteger, 1.0, 200.0, 1.0);
    SetUpGeneratorBox(*this, rowsBox, EDIT_FILTER::UnsignedInteger, 1.0, 200.0, 1.0);
    SetUpGeneratorBox(*this, varianceBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.5);
    return true;
}

void CQZ_MivoPuzzleGeneratorDialog::SetUnits(std::int32_t unit) {
    SetGeneratorUnits(unit, unitFactor, {&widthBox, &heightBox, &radiusBox});
}

void CQZ_MivoPuzzleGeneratorDialog::UpdateControls() {
    // Without a document the settings keep their present values and the boxes show inches.
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    if (document != nullptr) {
        // The page as the mat shows it: the stored size is the landscape
        // one, turned for a portrait mat.
        double width = document->matWidth / 1000.0;
        double height = document->matHeight / 1000.0;
        if (document->orientation == MAT_VERTICAL) std::swap(width, height);
        settings.width = width;
        settings.height = height;
        // One column and one row for each whole inch. A mat stored as 24000 by 12000 and set
        // vertical becomes 12.0 wide and 24.0 high, which gives 12 columns and 24 rows.
        settings.columns = static_cast<std::int32_t>(width);
        settings.rows = static_cast<std::int32_t>(height);
    }
    // Has to run before the boxes are filled, because it sets the unitFactor they are multiplied
    // by: at 25.4, a width of 12 inches is shown as 304.8.
    SetUnits(GeneratorDocumentUnit(workspace));
    widthBox.SetDouble(settings.width * unitFactor, 0, 2, true);
    heightBox.SetDouble(settings.height * unitFactor, 0, 2, true);
    radiusBox.SetDouble(settings.cornerRadius * unitFactor, 0, 2, true);
    columnsBox.SetInt(settings.columns, true);
    rowsBox.SetInt(settings.rows, true);
    varianceBox.SetDouble(settings.variance, 0, 1, true);
    MakePuzzle();
}

bool CQZ_MivoPuzzleGeneratorDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    // The client size at opening is the baseline from which OnSize measures growth.
    GetClientRect(window, &initialClient);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    const struct {
        int id;
        bool right;
    } follows[] = {{IDOK, true}, {IDCANCEL, true}, {res::IDC_PUZZLE_UPDATE_PREVIEW, false}};
    for (const auto& follow : follows) {
        const HWND item = GetDlgItem(window, follow.id);
        if (item == nullptr) continue;
        CreateControlPlaceholder(layout, item, true, false, false);
        // The entry just added for this item is the last one, so the flag must be set before the
        // next placeholder is created.
        layout.entries.back()->followsRight = follow.right;
    }
    return true;
}

bool CQZ_MivoPuzzleGeneratorDialog::OnSize(int width, int height) {
    // A size message can arrive while the window is still being created, before OnInitDialog has
    // filled the layout and initialClient.
    if (layout.entries.empty()) return false;
    // The layout gets the growth since opening, not the new size: with an initial width of 600, a
    // width of 750 gives 150, and 500 gives 0, so the controls do not shrink below their opening
    // places.
    ApplyControlLayout(layout, std::max(0, width - initialClient.right),
                       std::max(0, height - initialClient.bottom));
    preview.OnResize();
    preview.SetObjects(previewList.empty() ? nullptr : &previewList, 0);
    return true;
}

bool CQZ_MivoPuzzleGeneratorDialog::ApplyControls() {
    double value = 0.0;
    // A box without a readable number is passed over and its setting stays; only a number out of
    // range refuses the whole call. With a factor of 25.4, a typed 254 is stored as 10 inches.
    if (ReadGeneratorNumber(widthBox, value)) {
        if (value / unitFactor <= 0.0) return false;
        settings.width = value / unitFactor;
    }
    if (ReadGeneratorNumber(heightBox, value)) {
        if (value / unitFactor <= 0.0) return false;
        settings.height = value / unitFactor;
    }
    if (ReadGeneratorNumber(radiusBox, value)) {
        // Zero is accepted here, unlike for width and height, and stands for corners that are not
        // rounded.
        if (value / unitFactor < 0.0) return false;
        settings.cornerRadius = value / unitFactor;
    }
    int count = 0;
    if (ReadWhole(columnsBox, count)) {
        if (count < 1) return false;
        settings.columns = count;
    }
    if (ReadWhole(rowsBox, count)) {
        if (count < 1) return false;
        settings.rows = count;
    }
    if (ReadGeneratorNumber(varianceBox, value)) {
        if (value < 0.0) return false;
        settings.variance = value;
    }
    return true;
}

// The caller owns the returned shape, which may be null. The generator's working data is freed
// before the return, so the shape is used without it from then on.
CQZ_MivoObjectShape* CQZ_MivoPuzzleGeneratorDialog::Generate() {
    PUZZLE_GENERATOR generator;
    CQZ_MivoObjectShape* shape =
        seed ? GeneratePuzzle(generator, settings, *seed) : GeneratePuzzle(generator, settings);
    FreePuzzleGenerator(generator);
    return shape;
}

void CQZ_MivoPuzzleGeneratorDialog::DropPuzzle() {
    // The preview lets go of the shape before it goes.
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    puzzle.reset();
}

// The old puzzle goes first, so a failed generation leaves no puzzle and an empty preview rather
// than an outdated one.
void CQZ_MivoPuzzleGeneratorDialog::MakePuzzle() {
    DropPuzzle();
    puzzle.reset(Generate());
    if (puzzle != nullptr) previewList.assign(1, puzzle.get());
    preview.SetObjects(&previewList, 0);
}

void CQZ_MivoPuzzleGeneratorDialog::UpdatePreview() {
    // A refused value leaves the puzzle on show, and the one OK would place, as it was.
    if (ApplyControls()) MakePuzzle();
}

bool CQZ_MivoPuzzleGeneratorDialog::Apply() {
    // The boxes are not read here, so edits made since the last preview do not alter what is
    // placed. A new puzzle is made only when none is held.
    if (puzzle == nullptr) puzzle.reset(Generate());
    if (puzzle == nullptr || workspace == nullptr) return false;
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    // Ownership passes to the page only once it has accepted the shape: puzzle lets go after
    // success, and on failure keeps the shape and the dialog stays open.
    if (!workspace->AddObjectToPage(puzzle.get(), 0, 0.0, 0.0)) return false;
    puzzle.release();
    return true;
}

void CQZ_MivoPuzzleGeneratorDialog::Finish(std::int32_t result) {
    // After a successful Apply the puzzle is already released, so this frees only a shape that was
    // not placed.
    DropPuzzle();
    EndModal(result);
}

bool CQZ_MivoPuzzleGeneratorDialog::OnControlChanged(HWND control) {
    return OnControlNotify(0, reinterpret_cast<LPARAM>(control));
}

bool CQZ_MivoPuzzleGeneratorDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoPuzzleGeneratorDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low 16 bits carry the control's id; the high ones can hold a notification code.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (Apply()) Finish(IDOK);
        return true;
    case IDCANCEL:
        if (CanCancel()) Finish(IDCANCEL);
        return true;
    case res::IDC_PUZZLE_UPDATE_PREVIEW: UpdatePreview(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoPuzzleGeneratorDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    // Width and height are rewritten with up to three decimals in the unit shown. The settings are
    // not touched, and the other boxes are merely reported as handled.
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        if (!Is(*box, sender)) continue;
        double value = 0.0;
        if (ReadGeneratorNumber(*box, value)) box->SetDouble(value, 0, 3, true);
        return true;
    }
    return Is(radiusBox, sender) || Is(columnsBox, sender) || Is(rowsBox, sender) ||
           Is(varianceBox, sender);
}

bool CQZ_MivoPuzzleGeneratorDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
