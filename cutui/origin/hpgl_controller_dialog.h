#pragma once
// CQZ_MivoHpglControllerDialogBase: the common part of the dialogs that
// drive the head of a connected HPGL cutter by hand (Set Origin, Replace
// Tool). It owns the jog pad and the help browser, takes the arrow keys as
// hot keys of its own window while it runs (given back when it ends), and
// watches the thread's messages so that releasing an arrow ends a held jog
// and Enter and Esc act as OK and Cancel wherever the focus is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "appcontrols/bladepad/blade_mover_hpgl.h"
#include "ui/browser/web_browser_control.h"
#include "foundation/files/file_path.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutUI;
class CQZ_MivoDevice;
struct PROJECT_DOCUMENT;

// What the dialogs take from their host.
struct HPGL_CONTROLLER_CONTEXT {
    // Passed to the device's Connect; its display unit labels positions.
    PROJECT_DOCUMENT* document = nullptr;
    // Runs the "Cutting Machine Not Found" dialog modally over `owner`.
    std::function<void(platform::HWND owner)> showCutterNotFound;
};

// Item numbers of the controller templates.
enum : std::uint32_t {
    IDC_HPGL_HELP_BROWSER = 1457,
    IDC_HPGL_POSITION = 1460,
    IDC_HPGL_JOG_PAD = 1461,
    IDC_HPGL_ORIGIN_Y = 2108,
    IDC_HPGL_ORIGIN_X = 2109,
    IDC_HPGL_RESET = 2267,
};

class CQZ_MivoHpglControllerDialogBase : public CQZ_Dialog {
public:
    CQZ_MivoHpglControllerDialogBase(const HPGL_CONTROLLER_CONTEXT& context,
                                     CQZ_MivoDevice* device);
    // Gives the arrow keys back and removes the message hook (when the
    // window went without doing so).
    ~CQZ_MivoHpglControllerDialogBase() override;

    // The cut UI to tell when the dialog closes.
    void SetCutUI(CQZ_MivoCutUI* ui) { cutUI = ui; }

    // The jog pad's position report (device units).
    virtual void OnHeadPositionChanged(std::int32_t x, std::int32_t y, std::int32_t flags);
    virtual void OnIdle() {}
    virtual bool SetupDialog() { return true; }
    virtual void OnOK();
    virtual void OnCancel();

    bool OnInitDialog() override;
    bool OnDestroy() override;
    bool OnHotKey(DIALOG_MESSAGE& message) override;
    bool OnKeyDown(DIALOG_MESSAGE& message) override;
    // An arrow was released.
    virtual bool OnKeyUp(DIALOG_MESSAGE& message);
    // A hot key id 1 to 16: an arrow with its modifiers.
    void OnJogHotKey(int id);

    CQZ_MivoControlBladeMoverHpgl* GetJogPad() const { return jogPad.get(); }
    const CQZ_WebBrowserControl& GetHelpBrowser() const { return helpBrowser; }
    // The controller dialog that runs now, if any.
    static CQZ_MivoHpglControllerDialogBase* Current();
    static bool IsKeyHeld();

protected:
    virtual std::unique_ptr<CQZ_MivoControlBladeMoverHpgl> CreateJogPad();
    // Shows a page of the help folder in the help browser.
    void ShowHelpPage(const char16_t* pageName);
    void SetHelpFolder(const char16_t* leaf);
    void NotifyClosed(std::int32_t result);
    // Takes the device's commands once.
    void BeginHeadControl();
    // Connects; on success the pad becomes active with its HPGL pictures,
    // otherwise inactive after the not-found dialog.
    bool ConnectDevice();
    // Unregisters the arrow keys, removes the message hook and stops being
    // the current controller dialog.
    void ReleaseKeys();
    // The device's units per inch (1016 for a device that does not say).
    double UnitsPerInch() const;
    // A number with a fixed count of decimals, whatever the locale.
    static std::u16string FormatFixed(double value, int decimals);

    CQZ_ControlStaticText positionText;
    CQZ_WebBrowserControl helpBrowser;
    HPGL_CONTROLLER_CONTEXT context;
    CQZ_MivoDevice* device;
    CQZ_FilePath helpFolder;
    bool commandsBegun = false;
    bool repeatWhileHeld = true;
    std::unique_ptr<CQZ_MivoControlBladeMoverHpgl> jogPad;
    CQZ_MivoCutUI* cutUI = nullptr;

private:
    bool keysRegistered = false;
    platform::HWND keysWindow = nullptr;
};
