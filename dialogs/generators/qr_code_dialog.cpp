/*
 * Lets the user describe a QR code, preview it and place it as one welded shape. Typed text waits
 * in the boxes and sets dirty; ApplyControls moves it into the settings of the current kind, and
 * MakeQrCode encodes those settings as SVG, imports the result and shows it. OK repeats these two
 * steps only when dirty is set, then welds the group and hands the outline to the page. The kind
 * is a row number shared by the drop list, the label table and the payload code. previewList
 * borrows what qrObject owns, so the preview is emptied before the object is altered or freed.
 */
#include "dialogs/generators/qr_code_dialog.h"

#include <string>

#include "dialogs/generators/generator_units.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/object_bool_op.h"
#include "shapeops/object_break_apart.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// A row's position is stored directly as settings.kind, so this order has to match the QR_PAYLOAD
// values and the rows of kGenericRows. Moving one row here alone would put the wrong labels and
// payload behind a choice.
const char16_t* const kKindRows[] = {u"Contact Information (BIZCARD)",
                                     u"Contact Information (meCard)",
                                     u"Contact Information (vCard)",
                                     u"E-Mail",
                                     u"Geographic Location",
                                     u"Plain Text",
                                     u"SMS",
                                     u"Telephone number",
                                     u"URL"};
constexpr int kKindCount = 9;
// Generic label texts of the kinds that use the generic boxes (null: the
// box is hidden).
struct GENERIC_ROWS {
    const char16_t* first;
    const char16_t* second;
};
const GENERIC_ROWS kGenericRows[kKindCount] = {{nullptr, nullptr},
                                               {nullptr, nullptr},
                                               {nullptr, nullptr},
                                               {u"Email Address:", u"Message:"},
                                               {u"Latitude:", u"Longitude:"},
                                               {u"Text:", nullptr},
                                               {u"Telephone Number:", u"Message:"},
                                               {u"Telphone Number:", nullptr},
                                               {u"URL:", nullptr}};
// The contact boxes meCard does not carry: "Title:" and "Phone (Cell):".
constexpr int kTitleBox = 3;
// Like kTitleBox, a position in the field order of QrContactField, so both follow any change to
// that order.
constexpr int kCellPhoneBox = 10;
constexpr int kCutDrawPrint = 4;
// Counted in UTF-16 units, for each field separately.
constexpr std::size_t kFieldLimit = 512;

bool Is(const CQZ_Control& box, HWND control) {
    return box.window != nullptr && control == box.window;
}

void Show(CQZ_Control& control, bool shown) {
    if (control.window != nullptr) ShowWindow(control.window, shown ? SW_SHOW : SW_HIDE);
}

// Copies the whole text of the box and cuts it to the limit, so 600 units are stored as the first
// 512. An empty box empties the field.
void ReadBox(CQZ_ControlEditBox& box, CQZ_String& field) {
    CQZ_String text;
    box.GetTextFull(text);
    std::u16string value(text.view());
    if (value.size() > kFieldLimit) value.resize(kFieldLimit);
    field.Assign(value);
}

void FillBox(CQZ_ControlEditBox& box, const CQZ_String& field) {
    box.SetText(field.c_str(), true);
}

}  // namespace

CQZ_String& QrContactField(QR_CONTACT_INFO& contact, int index) {
    CQZ_String* const fields[kQrContactFields] = {
        &contact.firstName, &contact.lastName,  &contact.company,   &contact.title,
        &contact.street,    &contact.city,      &contact.state,     &contact.postalCode,
        &contact.country,   &contact.workPhone, &contact.cellPhone, &contact.email,
        &contact.website};
    // An index outside 0 to 12, such as -1 or 13, falls back to the first name, so the reference
    // is valid for whatever index is passed.
    return *fields[index >= 0 && index < kQrContactFields ? index : 0];
}

// Breaks the module path into separate pieces and unites them into a single outline. The group is
// altered on the way, so it must not be on show in a preview during the call. The result stands
// apart from the group: Apply owns it and frees the group before using it.
CQZ_MivoObject* WeldQrModules(CQZ_MivoObject* group, double width, double height) {
    if (group == nullptr) return nullptr;
    // The first child is the white background, the second the dark modules.
    CQZ_MivoObject* modules = group->GetChild(1);
    if (modules == nullptr) return nullptr;
    CQZ_MivoObjectUtilsBreakApart breaker;
    breaker.BreakApart(modules);
    // The child is fetched again because breaking the path apart may put another object in its
    // place.
    CQZ_MivoObject* pieces = group->GetChild(1);
    CQZ_MivoObjectUtilsBoolOp weld;
    weld.AddObject(pieces, LEAVES_ALL);
    CQZ_MivoObject* shape = weld.Union(BOOL_OP_NONE);
    if (shape == nullptr) return nullptr;
    shape->name = CQZ_String(u"QR");
    // The size is set on the finished union, so the scale at which the SVG was drawn does not
    // matter.
    shape->SetSize(width, height);
    shape->SetCutDrawType(kCutDrawPrint);
    return shape;
}

CQZ_MivoQRCodeGeneratorDialog::CQZ_MivoQRCodeGeneratorDialog(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner) {}

CQZ_MivoQRCodeGeneratorDialog::~CQZ_MivoQRCodeGeneratorDialog() {
    // qrObject is destroyed before preview, which is declared earlier; dropping it here detaches
    // it while the preview still exists.
    DropQrObject();
}

bool CQZ_MivoQRCodeGeneratorDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoQRCodeGeneratorDialog::CreateControls() {
    preview.AttachToDlgItem(res::IDC_QR_PREVIEW, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_QR_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_QR_HEIGHT, window, dialogNumber);
    kindList.AttachToDlgItem(res::IDC_QR_KIND, window, dialogNumber);
    const std::uint32_t labels[3] = {res::IDC_QR_VALUE1_LABEL, res::IDC_QR_VALUE2_LABEL,
                                     res::IDC_QR_VALUE3_LABEL};
    const std::uint32_t boxes[3] = {res::IDC_QR_VALUE1, res::IDC_QR_VALUE2, res::IDC_QR_VALUE3};
    for (int i = 0; i < 3; ++i) {
        valueLabels[i].AttachToDlgItem(labels[i], window, dialogNumber);
        valueBoxes[i].AttachToDlgItem(boxes[i], window, dialogNumber);
    }
    // The ids are counted up from the first name's, so the labels and the boxes each need 13
    // consecutive ids in the order of QrContactField.
    for (int i = 0; i < kQrContactFields; ++i) {
        contactLabels[i].AttachToDlgItem(res::IDC_QR_FIRST_NAME_LABEL + i, window, dialogNumber);
        contactBoxes[i].AttachToDlgItem(res::IDC_QR_FIRST_NAME + i, window, dialogNumber);
    }
    GiveListRoom(kindList);
    return true;
}

bool CQZ_MivoQRCodeGeneratorDialog::InitControls() {
    // The list is emptied first so that a second call would not double the rows and shift them
    // away from the kind numbers.
    kindList.ResetContent();
    for (const char16_t* row : kKindRows) kindList.AddString(row);
    SetUpGeneratorBox(*this, widthBox, EDIT_FILTER::UnsignedDecimal, 0.1, 99999.0, 1.0);
    SetUpGeneratorBox(*this, heightBox, EDIT_FILTER::UnsignedDecimal, 0.1, 99999.0, 1.0);
    return true;
}

void CQZ_MivoQRCodeGeneratorDialog::UpdateControls() {
    // Sets unitFactor, which the two size boxes below are multiplied by.
    SetGeneratorUnits(GeneratorDocumentUnit(workspace), unitFactor, {&widthBox, &heightBox});
    widthBox.SetDouble(settings.width * unitFactor, 0, 3, true);
    heightBox.SetDouble(settings.height * unitFactor, 0, 3, true);
    kindList.SetCurSel(settings.kind);
    // The boxes are filled before the code is made: filling may raise change reports that set
    // dirty, and a successful MakeQrCode clears it again.
    ShowKindFields();
    MakeQrCode();
}

// Each card format has a record of its own, so a name typed for one does not appear in the others.
// Null means the kind uses the generic boxes instead.
QR_CONTACT_INFO* CQZ_MivoQRCodeGeneratorDialog::KindContact(std::int32_t kind) {
    switch (kind) {
    case QR_PAYLOAD_BIZCARD: return &settings.bizCard;
    case QR_PAYLOAD_MECARD: return &settings.meCard;
    case QR_PAYLOAD_VCARD: return &settings.vCard;
    default: return nullptr;
    }
}

void CQZ_MivoQRCodeGeneratorDialog::ShowKindFields() {
    const std::int32_t kind = settings.kind;
    QR_CONTACT_INFO* contact = KindContact(kind);
    for (int i = 0; i < kQrContactFields; ++i) {
        const bool shown = contact != nullptr &&
                           !(kind == QR_PAYLOAD_MECARD && (i == kTitleBox || i == kCellPhoneBox));
        Show(contactLabels[i], shown);
        Show(contactBoxes[i], shown);
        // The title and cell phone boxes are filled even when meCard hides them. ApplyControls
        // reads all 13 boxes back, so text left in them from another kind would otherwise
        // overwrite the meCard record.
        if (contact != nullptr) FillBox(contactBoxes[i], QrContactField(*contact, i));
    }
    // A kind outside the table gets two null texts, which hides the generic boxes.
    const GENERIC_ROWS rows =
        kind >= 0 && kind < kKindCount ? kGenericRows[kind] : GENERIC_ROWS{nullptr, nullptr};
    const char16_t* texts[2] = {rows.first, rows.second};
    for (int i = 0; i < 2; ++i) {
        Show(valueLabels[i], texts[i] != nullptr);
        Show(valueBoxes[i], texts[i] != nullptr);
        if (texts[i] != nullptr)
            SetDlgItemTextW(window, GetDlgCtrlID(valueLabels[i].window), texts[i]);
    }
    Show(valueLabels[2], false);
    Show(valueBoxes[2], false);
    switch (kind) {
    case QR_PAYLOAD_EMAIL:
        FillBox(valueBoxes[0], settings.email.first);
        FillBox(valueBoxes[1], settings.email.second);
        break;
    case QR_PAYLOAD_GEO:
        FillBox(valueBoxes[0], settings.location.first);
        FillBox(valueBoxes[1], settings.location.second);
        break;
    case QR_PAYLOAD_SMS:
        FillBox(valueBoxes[0], settings.sms.first);
        FillBox(valueBoxes[1], settings.sms.second);
        break;
    case QR_PAYLOAD_TEXT: FillBox(valueBoxes[0], settings.plainText); break;
    case QR_PAYLOAD_TELEPHONE: FillBox(valueBoxes[0], settings.telephone); break;
    case QR_PAYLOAD_URL: FillBox(valueBoxes[0], settings.url); break;
    default: break;
    }
}

// Works on the boxes of one kind only; the fields of the others keep what they had. An unreadable
// size is passed over, but one that is zero or less stops the call before the kind and the texts
// are read.
bool CQZ_MivoQRCodeGeneratorDialog::ApplyControls() {
    double value = 0.0;
    if (ReadGeneratorNumber(widthBox, value)) {
        if (value / unitFactor <= 0.0) return false;
        settings.width = value / unitFactor;
    }
    if (ReadGeneratorNumber(heightBox, value)) {
        if (value / unitFactor <= 0.0) return false;
        settings.height = value / unitFactor;
    }
    // The kind comes from the list, not from the settings, which is why OnCommand puts the old row
    // back before it calls this. No selection gives a negative row and keeps the kind.
    const int row = kindList.GetCurSel();
    if (row >= 0) settings.kind = row;
    if (QR_CONTACT_INFO* contact = KindContact(settings.kind)) {
        for (int i = 0; i < kQrContactFields; ++i)
            ReadBox(contactBoxes[i], QrContactField(*contact, i));
        return true;
    }
    switch (settings.kind) {
    case QR_PAYLOAD_EMAIL:
        ReadBox(valueBoxes[0], settings.email.first);
        ReadBox(valueBoxes[1], settings.email.second);
        break;
    case QR_PAYLOAD_GEO:
        ReadBox(valueBoxes[0], settings.location.first);
        ReadBox(valueBoxes[1], settings.location.second);
        break;
    case QR_PAYLOAD_SMS:
        ReadBox(valueBoxes[0], settings.sms.first);
        ReadBox(valueBoxes[1], settings.sms.second);
        break;
    case QR_PAYLOAD_TEXT: ReadBox(valueBoxes[0], settings.plainText); break;
    case QR_PAYLOAD_TELEPHONE: ReadBox(valueBoxes[0], settings.telephone); break;
    case QR_PAYLOAD_URL: ReadBox(valueBoxes[0], settings.url); break;
    default: break;
    }
    return true;
}

void CQZ_MivoQRCodeGeneratorDialog::DropQrObject() {
    // The preview lets go of the object before it goes.
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    qrObject.reset();
}

void CQZ_MivoQRCodeGeneratorDialog::MakeQrCode() {
    std::string svg;
    QR_ENCODE_ERROR error = QR_ENCODE_OK;
    std::string reason;
    // Encoding comes before the old object is dropped, so a failure returns with the earlier code
    // intact and dirty unchanged.
    if (!EncodeQrCodeSvg(settings, svg, &error, &reason)) {
        // The earlier code stays in the preview and for OK.
        CQZ_String text;
        // The encoder's own reason is shown for other failures. A payload that is too long, or a
        // failure without a reason, gets the resource text, and the built-in sentence if that text
        // cannot be loaded.
        if (error != QR_ENCODE_TOO_LONG && !reason.empty()) {
            text = CQZ_String(platform::Utf8ToUtf16(reason));
        } else if (!text.LoadResource(res::IDS_QR_DATA_TOO_LONG)) {
            text = CQZ_String(u"The data is too long for a QR code.");
        }
        ShowMessageText(
            InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr, nullptr),
            u"QR Code", text.c_str());
        return;
    }
    DropQrObject();
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> group(
        importer.ImportMemory(svg.data(), static_cast<int>(svg.size()), 0));
    // When the import yields nothing, the old code is already gone and qrObject stays empty, so
    // Apply returns false.
    if (group != nullptr) {
        group->SetSize(settings.width, settings.height);
        qrObject = std::move(group);
        previewList.assign(1, qrObject.get());
        preview.SetObjects(&previewList, OBJECT_PREVIEW_FILLED);
    }
    dirty = false;
}

void CQZ_MivoQRCodeGeneratorDialog::UpdatePreview() {
    if (ApplyControls()) MakeQrCode();
}

bool CQZ_MivoQRCodeGeneratorDialog::Apply() {
    // Edits since the last encoding are taken in first, so the placed code matches the boxes. With
    // dirty unset, the object on show is used as it is.
    if (dirty) {
        if (!ApplyControls()) return false;
        MakeQrCode();
    }
    if (qrObject == nullptr || workspace == nullptr) return false;
    // Welding breaks up the group that the preview is drawing, so the preview gives it up first.
    preview.SetObjects(nullptr, 0);
    previewList.clear();
    std::unique_ptr<CQZ_MivoObject> shape(
        WeldQrModules(qrObject.get(), settings.width, settings.height));
    if (shape == nullptr) {
        // The group is still owned here, so it goes back on show and the dialog stays open.
        previewList.assign(1, qrObject.get());
        preview.SetObjects(&previewList, OBJECT_PREVIEW_FILLED);
        return false;
    }
    qrObject.reset();
    // The local pointer keeps the shape until the page has accepted it; a refusal frees it on
    // return.
    if (!workspace->AddObjectToPage(shape.get(), 0, 0.0, 0.0)) return false;
    shape.release();
    return true;
}

void CQZ_MivoQRCodeGeneratorDialog::Finish(std::int32_t result) {
    DropQrObject();
    EndModal(result);
}

bool CQZ_MivoQRCodeGeneratorDialog::OnControlChanged(HWND control) {
    // Passes the window on in the form of a notification, so both routes share one handler. The
    // code is 0 because that handler does not use it.
    return OnControlNotify(0, reinterpret_cast<LPARAM>(control));
}

bool CQZ_MivoQRCodeGeneratorDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoQRCodeGeneratorDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // For messages from a control, the high word of wParam tells what happened, such as a new
    // selection or changed text.
    const auto code = static_cast<UINT>(HIWORD(message.wParam));
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (Apply()) Finish(IDOK);
        return true;
    case IDCANCEL:
        if (CanCancel()) Finish(IDCANCEL);
        return true;
    case res::IDC_QR_UPDATE_PREVIEW: UpdatePreview(); return true;
    case res::IDC_QR_KIND:
        if (code == CBN_SELCHANGE) {
            // What was typed for the kind being left stays with it.
            const int row = kindList.GetCurSel();
            // The list already shows the new row, and ApplyControls would store the old kind's
            // texts under it. Going from row 3 to row 8, the list is put back to 3, the e-mail
            // boxes are read, and 8 is selected again. Selecting by code sends no CBN_SELCHANGE,
            // so this does not call itself.
            kindList.SetCurSel(settings.kind);
            ApplyControls();
            kindList.SetCurSel(row);
            if (row >= 0) settings.kind = row;
            ShowKindFields();
            // The preview still shows the code of the previous kind, so OK has to encode again.
            dirty = true;
        }
        return true;
    default: break;
    }
    // Typed data is encoded on OK: a code of the text shown before would
    // not be what the boxes say.
    const std::uint32_t item = commandId & 0xFFFF;
    // Both tests are ranges, so the value ids and the contact ids must be consecutive, with no
    // other control's id in between.
    const bool valueBox = item >= res::IDC_QR_VALUE1 && item <= res::IDC_QR_VALUE3;
    const bool contactBox = item >= res::IDC_QR_FIRST_NAME && item <= res::IDC_QR_WEBSITE;
    if ((valueBox || contactBox) && code == EN_CHANGE) {
        dirty = true;
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

// The size boxes write straight to the settings here, while the texts wait for ApplyControls. A
// box that is neither width nor height is left unhandled.
bool CQZ_MivoQRCodeGeneratorDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    double* fields[2] = {&settings.width, &settings.height};
    CQZ_ControlEditBoxMeasure* boxes[2] = {&widthBox, &heightBox};
    for (int i = 0; i < 2; ++i) {
        if (!Is(*boxes[i], sender)) continue;
        double value = 0.0;
        if (ReadGeneratorNumber(*boxes[i], value)) {
            boxes[i]->SetDouble(value, 0, 3, true);
            // Zero or less is not stored, so the last usable size stays in the settings until
            // ApplyControls checks the box.
            if (value / unitFactor > 0.0) *fields[i] = value / unitFactor;
        }
        dirty = true;
        return true;
    }
    return false;
}

bool CQZ_MivoQRCodeGeneratorDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
