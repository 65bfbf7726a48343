/*
 * Turns typed data, a kind and a size into a barcode object and places it on the page.
 * ApplyControls reads the controls into settings; MakeBarcode then encodes them to a temporary SVG
 * file, imports that, joins split bars and shows the result. Edits only set rebuildNeeded, and the
 * encoding waits for the preview button or OK. The dialog owns the object through barcode while
 * the preview borrows it through previewList, so the preview has to let go before the object is
 * destroyed or handed to the page.
 */
#include "dialogs/generators/barcode_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "dialogs/generators/generator_units.h"
#include "dialogs/generators/zint_library.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "foundation/files/program_folders.h"
#include "geometry/path/path_list.h"
#include "importexport/framework/import_flags.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "platform/files/file_system.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The row index is the kind stored in the settings and mapped by BarcodeSymbology, so the order
// matters: row 2, "EAN", encodes as BARCODE_EANX. Moving a row here alone would encode another
// symbology than the one shown.
const char16_t* const kKindRows[] = {u"Code 39", u"Code 128", u"EAN", u"EAN 128", u"UPC", u"UPC E"};
// The print-only cut/draw type of what the generators place.
constexpr int kCutDrawPrint = 4;
// zint's SVG of a one-dimensional symbol stays far below this.
constexpr std::uint64_t kSymbolFileLimit = 16u << 20;

// The null test keeps a box that is not attached yet from matching a null sender.
bool Is(const CQZ_Control& box, HWND control) {
    return box.window != nullptr && control == box.window;
}

}  // namespace

// Codes without a case of their own, such as BARCODE_FILE_ACCESS and BARCODE_NO_SYMBOL, get the
// general message. The texts are literals, so callers never free them.
const char16_t* BarcodeErrorText(std::int32_t code) {
    switch (code) {
    case BARCODE_TOO_LONG: return u"Too LOng";
    case BARCODE_INVALID_DATA: return u"Invalid data";
    case BARCODE_INVALID_CHECK: return u"Invalid check";
    case BARCODE_INVALID_OPTION: return u"Invalid option";
    case BARCODE_ENCODING_PROBLEM: return u"Encoding problem";
    case BARCODE_NO_LIBRARY: return u"The barcode library could not be loaded";
    default: return u"Failed to create code";
    }
}

namespace {

// zint's white rectangle under the whole symbol: no bar, though it starts
// where the first bar does.
bool IsBackground(const CQZ_MivoObject& shape) {
    const CQZ_Color& fill = shape.FillColor();
    // The limit is 0.99 rather than 1.0, so a white that lost a little to rounding still counts.
    return shape.fillType == 1 && fill.red > 0.99 && fill.green > 0.99 && fill.blue > 0.99;
}

}  // namespace

// Steps down while a group has exactly one child that has children itself. A wrapper around one
// group of 30 bars yields that group; a group whose only child is a single bar is returned itself,
// not the bar. Null gives null.
CQZ_MivoObject* BarcodeBarsGroup(CQZ_MivoObject* imported) {
    CQZ_MivoObject* group = imported;
    while (group != nullptr && group->children.size() == 1 && !group->GetChild(0)->children.empty())
        group = group->GetChild(0);
    return group;
}

void JoinSplitBars(CQZ_MivoObject* group) {
    if (group == nullptr) return;
    // Keyed by the exact left x, so pieces pair up only when their positions are equal to the last
    // bit. An entry is a first piece still waiting for its partner.
    std::map<double, CQZ_MivoObject*> firstAtX;
    bool joined = false;
    // The loop runs over ToVector's result, not the child list itself, because RemoveChild below
    // changes that list.
    for (CQZ_MivoObject* child : group->children.ToVector()) {
        if (child->type != OBJECT_TYPE_SHAPE || IsBackground(*child)) continue;
        double left = 0.0, top = 0.0;
        child->GetPosition(left, top);
        auto found = firstAtX.find(left);
        if (found == firstAtX.end()) {
            firstAtX.emplace(left, child);
            continue;
        }
        CQZ_MivoObject* first = found->second;
        if (first->outline.CountNodes() > 1) {
            BOX_2D box{}, other{};
            first->outline.GetStoredCurveBounds(box);
            child->outline.GetStoredCurveBounds(other);
            // The union of both boxes, covering any gap between them: pieces from (10, 0) to (12,
            // 40) and from (10, 45) to (12, 60) become one bar from (10, 0) to (12, 60).
            const BOX_2D spanned{std::min(box.x0, other.x0), std::min(box.y0, other.y0),
                                 std::max(box.x1, other.x1), std::max(box.y1, other.y1)};
            first->outline.Clear();
            first->outline.AddRectangle(spanned);
            first->UpdatePathBounds();
        }
        group->RemoveChild(child, true, nullptr);
        // With four pieces at one x, the first joins the second and the third joins the fourth.
        firstAtX.erase(found);
        joined = true;
    }
    // The layout is updated once after the loop, and only if a piece was removed.
    if (joined) group->UpdateLayout();
}

CQZ_MivoBarCodeGeneratorDialog::CQZ_MivoBarCodeGeneratorDialog(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner) {}

CQZ_MivoBarCodeGeneratorDialog::~CQZ_MivoBarCodeGeneratorDialog() {
    // preview is declared before barcode and so is destroyed after it. Without this call it would
    // still refer to an object already gone.
    DropBarcode();
}

bool CQZ_MivoBarCodeGeneratorDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoBarCodeGeneratorDialog::CreateControls() {
    preview.AttachToDlgItem(res::IDC_BARCODE_PREVIEW, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_BARCODE_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_BARCODE_HEIGHT, window, dialogNumber);
    kindList.AttachToDlgItem(res::IDC_BARCODE_KIND, window, dialogNumber);
    const std::uint32_t labels[3] = {res::IDC_BARCODE_VALUE1_LABEL, res::IDC_BARCODE_VALUE2_LABEL,
                                     res::IDC_BARCODE_VALUE3_LABEL};
    const std::uint32_t boxes[3] = {res::IDC_BARCODE_VALUE1, res::IDC_BARCODE_VALUE2,
                                    res::IDC_BARCODE_VALUE3};
    for (int i = 0; i < 3; ++i) {
        valueLabels[i].AttachToDlgItem(labels[i], window, dialogNumber);
        valueBoxes[i].AttachToDlgItem(boxes[i], window, dialogNumber);
    }
    GiveListRoom(kindList);
    return true;
}

bool CQZ_MivoBarCodeGeneratorDialog::InitControls() {
    kindList.ResetContent();
    // The rows must be in the list before UpdateControls selects one of them.
    for (const char16_t* row : kKindRows) kindList.AddString(row);
    SetUpGeneratorBox(*this, widthBox, EDIT_FILTER::UnsignedDecimal, 0.1, 99999.0, 1.0);
    SetUpGeneratorBox(*this, heightBox, EDIT_FILTER::UnsignedDecimal, 0.1, 99999.0, 1.0);
    // The second and third values are never used.
    for (int i = 1; i < 3; ++i) {
        ShowWindow(valueLabels[i].window, SW_HIDE);
        ShowWindow(valueBoxes[i].window, SW_HIDE);
    }
    return true;
}

void CQZ_MivoBarCodeGeneratorDialog::SetUnits(std::int32_t unit) {
    SetGeneratorUnits(unit, unitFactor, {&widthBox, &heightBox});
}

void CQZ_MivoBarCodeGeneratorDialog::UpdateControls() {
    // Sets unitFactor, which the next two lines need. The settings hold inches: with a factor of
    // 25.4, the preset width of 1.5 is shown as 38.1.
    SetUnits(GeneratorDocumentUnit(workspace));
    widthBox.SetDouble(settings.width * unitFactor, 0, 3, true);
    heightBox.SetDouble(settings.height * unitFactor, 0, 3, true);
    kindList.SetCurSel(settings.kind);
}

bool CQZ_MivoBarCodeGeneratorDialog::ApplyControls() {
    double value = 0.0;
    // A box that does not read as a number leaves the earlier size in place and is no error. Only
    // a size of zero or less stops the reading, and a width stored before a bad height stays
    // stored.
    if (ReadGeneratorNumber(widthBox, value)) {
        if (value / unitFactor <= 0.0) return false;
        settings.width = value / unitFactor;
    }
    if (ReadGeneratorNumber(heightBox, value)) {
        if (value / unitFactor <= 0.0) return false;
        settings.height = value / unitFactor;
    }
    settings.kind = kindList.GetCurSel();
    CQZ_String text;
    valueBoxes[0].GetTextFull(text);
    settings.text = text;
    return true;
}

void CQZ_MivoBarCodeGeneratorDialog::DropBarcode() {
    // The preview lets go of the object before it goes.
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    barcode.reset();
}

CQZ_MivoObject* CQZ_MivoBarCodeGeneratorDialog::EncodeAndImport(std::int32_t& errorCode) {
    // A name of its own in the private temporary folder, so that running
    // copies never share the file; it is removed as soon as it is read.
    CQZ_FilePath folder;
    if (!GetTempFolder(folder)) {
        errorCode = BARCODE_FILE_ACCESS;
        return nullptr;
    }
    std::string name = folder.GetPathUtf8();
    if (name.empty() || name.back() != '/') name += '/';
    name += "barcode_XXXXXX.svg";
    // The 4 is the length of ".svg", which mkstemps leaves in place while it replaces the X's in
    // name itself. The file now exists under that name, and the descriptor is closed because the
    // encoder is given only the path.
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) {
        errorCode = BARCODE_FILE_ACCESS;
        return nullptr;
    }
    ::close(fd);
    settings.outputFile.SetPathUtf8(name);
    CQZ_ZintBarcode holder;
    CQZ_MivoObject* object = nullptr;
    if (holder.CreateBarcodeFile(settings)) {
        std::vector<std::uint8_t> bytes;
        // A file that cannot be read, or is empty, leaves object null.
        if (ReadWholeFile(name, bytes, kSymbolFileLimit) == 0 && !bytes.empty()) {
            CQZ_MivoObjectImporterSvg importer;
            object = importer.ImportMemory(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), IMPORT_SVG_UNIT_72);
        }
    }
    // Reached whether or not encoding and import worked, so no temporary file stays behind.
    RemoveFile(name);
    // Covers the encoder only. If reading or importing yields nothing, the code is still
    // BARCODE_OK and the result null, which MakeBarcode answers by clearing the preview.
    errorCode = holder.errorCode;
    return object;
}

void CQZ_MivoBarCodeGeneratorDialog::MakeBarcode() {
    // The old barcode goes first, so after a failed encoding OK cannot place an outdated one.
    DropBarcode();
    std::int32_t errorCode = BARCODE_OK;
    std::unique_ptr<CQZ_MivoObject> made(EncodeAndImport(errorCode));
    if (errorCode != BARCODE_OK) {
        // Without the library the user is told which file was missed and why.
        std::string why;
        const std::u16string text =
            errorCode == BARCODE_NO_LIBRARY && GetZintLibrary(&why) == nullptr
                ? platform::Utf8ToUtf16(why)
                : std::u16string(BarcodeErrorText(errorCode));
        ShowMessageText(
            InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr, nullptr),
            u"Error", text.c_str());
        // rebuildNeeded is left as it was, so after an edit the next OK tries the encoding again.
        return;
    }
    if (made != nullptr) {
        JoinSplitBars(BarcodeBarsGroup(made.get()));
        barcode = std::move(made);
        // The preview is given the address of this list, which is why the list is a member and not
        // a local.
        previewList.assign(1, barcode.get());
        preview.SetObjects(&previewList, OBJECT_PREVIEW_FILLED);
    } else {
        preview.Clear();
    }
    rebuildNeeded = false;
}

void CQZ_MivoBarCodeGeneratorDialog::UpdatePreview() {
    // Encodes even when nothing has changed; rebuildNeeded matters only to Apply.
    if (ApplyControls()) MakeBarcode();
}

bool CQZ_MivoBarCodeGeneratorDialog::Apply() {
    if (rebuildNeeded) {
        if (!ApplyControls()) return false;
        MakeBarcode();
    }
    // Also the way out when OK is pressed with no edit and no preview made: there is no object
    // yet, so the dialog stays open.
    if (barcode == nullptr || workspace == nullptr) return false;
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    barcode->SetCutDrawType(kCutDrawPrint);
    if (!workspace->AddObjectToPage(barcode.get(), 0, 0.0, 0.0)) return false;
    // Ownership is given up only once the page has taken the object. If the page refuses it,
    // barcode still owns it and DropBarcode frees it later.
    barcode.release();
    return true;
}

void CQZ_MivoBarCodeGeneratorDialog::Finish(std::int32_t result) {
    // After a successful OK barcode is already empty, so this destroys an object only when the
    // dialog ends without placing one.
    DropBarcode();
    EndModal(result);
}

bool CQZ_MivoBarCodeGeneratorDialog::OnControlChanged(HWND control) {
    // The code is passed as 0 because OnControlNotify looks only at the sender.
    return OnControlNotify(0, reinterpret_cast<LPARAM>(control));
}

bool CQZ_MivoBarCodeGeneratorDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoBarCodeGeneratorDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The high word of wParam says what happened to the control. The value box and the kind list
    // also send codes for events such as focus changes, which must not mark the barcode as
    // outdated.
    const auto code = static_cast<UINT>(HIWORD(message.wParam));
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (Apply()) Finish(IDOK);
        return true;
    case IDCANCEL:
        if (CanCancel()) Finish(IDCANCEL);
        return true;
    case res::IDC_BARCODE_UPDATE_PREVIEW: UpdatePreview(); return true;
    case res::IDC_BARCODE_VALUE1:
        // New data is encoded on OK: a code of the text shown before would
        // not be what the box says.
        if (code == EN_CHANGE) rebuildNeeded = true;
        return true;
    case res::IDC_BARCODE_KIND:
        if (code == CBN_SELCHANGE) {
            settings.kind = kindList.GetCurSel();
            rebuildNeeded = true;
        }
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoBarCodeGeneratorDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox}) {
        if (!Is(*box, sender)) continue;
        double value = 0.0;
        // A number is written back with three decimals; other text stays as typed. Either way the
        // barcode counts as outdated.
        if (ReadGeneratorNumber(*box, value)) box->SetDouble(value, 0, 3, true);
        rebuildNeeded = true;
        return true;
    }
    return false;
}

bool CQZ_MivoBarCodeGeneratorDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
