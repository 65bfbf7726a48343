#pragma once
// CQZ_MivoBarCodeGeneratorDialog: Effects > Barcode. The user picks a
// barcode kind, types the data and the size and looks at a preview; OK
// places the barcode on the current page as one print-only object ("Add
// shape"). The encoder holder writes the symbol as SVG to a private
// temporary file, which the SVG importer reads back and which is removed
// at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "dialogs/generators/barcode_encoder.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;

// Bar pieces of the imported symbol that share their left x become one
// rectangle, pair by pair: a third piece at that x starts a new pair. The
// white background is left alone.
void JoinSplitBars(CQZ_MivoObject* group);
// The group of the imported symbol that holds its bars (below the wrappers
// of one child each).
CQZ_MivoObject* BarcodeBarsGroup(CQZ_MivoObject* imported);

// The message of a holder's error code.
const char16_t* BarcodeErrorText(std::int32_t code);

class CQZ_MivoBarCodeGeneratorDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoBarCodeGeneratorDialog(CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoBarCodeGeneratorDialog() override;

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The boxes into the settings; false (nothing more read) for a width or
    // height of 0 or less.
    bool ApplyControls() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    virtual void Finish(std::int32_t result);
    virtual bool OnControlChanged(platform::HWND control);
    // OK: false keeps the dialog open.
    virtual bool Apply();
    virtual bool CanCancel() { return true; }
    virtual void UpdatePreview();
    virtual void SetUnits(std::int32_t unit);
    // Encodes the settings, imports the symbol and shows it; an encoding
    // error is reported in a message box.
    virtual void MakeBarcode();

    double unitFactor = 1.0;
    CQZ_MivoControlObjectPreview preview;
    CQZ_ControlEditBoxMeasure widthBox, heightBox;
    CQZ_ControlDropList kindList;
    CQZ_ControlStaticText valueLabels[3];
    CQZ_ControlEditBox valueBoxes[3];
    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_MivoObject> barcode;
    std::vector<CQZ_MivoObject*> previewList;
    BARCODE_SETTINGS settings;
    bool rebuildNeeded = false;

private:
    void DropBarcode();
    // The symbol of the settings as a design object; null with errorCode set.
    CQZ_MivoObject* EncodeAndImport(std::int32_t& errorCode);
};
