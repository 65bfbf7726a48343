#pragma once
// CQZ_MivoQRCodeGeneratorDialog: Effects > QR Code. The user picks what the
// code carries (a contact card, an e-mail address, a place, text, an SMS, a
// telephone number or a web address), fills in its fields and a size and
// looks at a preview; OK welds the dark modules into one outline and places
// it on the current page as one print-only shape named "QR". Each kind keeps
// its fields while the dialog is open.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "dialogs/generators/qr_code_payload.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;

// The number of contact fields.
inline constexpr int kQrContactFields = 13;

// The contact record's field that contact box `index` (0 first name .. 12
// website, in the boxes' order) fills.
CQZ_String& QrContactField(QR_CONTACT_INFO& contact, int index);
// The group of the QR code's SVG welded into one shape named "QR", scaled
// to the size and print-only; null when the group holds no dark modules.
CQZ_MivoObject* WeldQrModules(CQZ_MivoObject* group, double width, double height);

class CQZ_MivoQRCodeGeneratorDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoQRCodeGeneratorDialog(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoQRCodeGeneratorDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    virtual void Finish(std::int32_t result);
    virtual bool OnControlChanged(platform::HWND control);
    virtual bool Apply();
    virtual bool CanCancel() { return true; }
    virtual void UpdatePreview();
    // Shows the labels and boxes of the settings' kind and fills them.
    virtual void ShowKindFields();
    // Encodes the settings and shows the code; a payload too long for any
    // QR code is reported and the earlier code stays.
    virtual void MakeQrCode();

    CQZ_MivoControlObjectPreview preview;
    CQZ_ControlEditBoxMeasure widthBox, heightBox;
    CQZ_ControlDropList kindList;
    CQZ_ControlStaticText valueLabels[3];
    CQZ_ControlEditBox valueBoxes[3];
    CQZ_ControlStaticText contactLabels[kQrContactFields];
    CQZ_ControlEditBox contactBoxes[kQrContactFields];
    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_MivoObject> qrObject;
    std::vector<CQZ_MivoObject*> previewList;
    QR_CODE_SETTINGS settings;
    bool dirty = false;
    double unitFactor = 1.0;

private:
    QR_CONTACT_INFO* KindContact(std::int32_t kind);
    void DropQrObject();
};
