#pragma once
// CQZ_MivoQuickbarUI: the strip of large owner-drawn command buttons across
// the top of the main window; each button sends the menu command of its id.
#include <cstdint>
#include <vector>

#include "foundation/system/measure_dc.h"
#include "ui/controls/button.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceDialog;
class CQZ_MivoQuickbarUI;

// An icon with its size.
struct QUICKBAR_ICON {
    platform::HICON icon = nullptr;
    int width = 0;
    int height = 0;
};

class CQZ_MivoQuickbarButton : public CQZ_ControlButton {
public:
    explicit CQZ_MivoQuickbarButton(CQZ_MivoQuickbarUI* owner = nullptr) : bar(owner) {}
    ~CQZ_MivoQuickbarButton() override;
    bool OnAttached() override;
    bool Enable(bool enable) override;
    bool SetIconById(std::uint32_t iconId) override;
    bool SetIconByName(const char16_t* name) override;
    virtual bool SetDisabledIconById(std::uint32_t iconId);
    virtual bool OnLButtonDown();
    virtual bool ReleaseMouse();
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseLeave();
    // Draws the button into the item rectangle of an owner-draw request.
    void DrawButton(const platform::DRAWITEMSTRUCT& item);

    static platform::LRESULT ButtonProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    QUICKBAR_ICON hoverOverlay, pressedOverlay, normalIcon, disabledIcon;
    int normalIconSize = 32;
    bool hot = false;
    platform::WNDPROC previousProc = nullptr;
    CQZ_MivoQuickbarUI* bar = nullptr;
};

// The buttons in the bar's order.
enum QUICKBAR_BUTTON : int {
    QB_NEW,
    QB_OPEN,
    QB_SAVE,
    QB_CUT,
    QB_COPY,
    QB_PASTE,
    QB_SPARE,
    QB_UNDO,
    QB_REDO,
    QB_IMPORT,
    QB_EXPORT,
    QB_TRACE,
    QB_LIBRARY,
    QB_STORE,
    QB_PREVIEW,
    QB_PRINT,
    QB_LOAD_MAT,
    QB_BUTTON_COUNT
};

// One attached button of the bar: which, its command id, icons and tool tip.
struct QUICKBAR_BUTTON_INFO {
    QUICKBAR_BUTTON button;
    std::uint32_t commandId;
    std::uint32_t iconId;
    std::uint32_t disabledIconId;  // 0: drawn greyed from the normal icon
    std::uint32_t tooltipId;
    std::uint32_t captionId;
};
constexpr int kQuickbarAttachedCount = 13;
extern const QUICKBAR_BUTTON_INFO kQuickbarButtons[kQuickbarAttachedCount];

class CQZ_MivoQuickbarUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoQuickbarUI(CQZ_MivoWorkspaceDialog* owner);
    ~CQZ_MivoQuickbarUI() override;

    virtual bool EnableButtons(bool enable);
    virtual bool Create();
    virtual bool RelayCommand(std::uint32_t commandId);

    CQZ_MivoQuickbarButton* GetNewButton() { return &buttons[QB_NEW]; }
    CQZ_MivoQuickbarButton* GetOpenButton() { return &buttons[QB_OPEN]; }
    CQZ_MivoQuickbarButton* GetSaveButton() { return &buttons[QB_SAVE]; }
    CQZ_MivoQuickbarButton* GetCutButton() { return &buttons[QB_CUT]; }
    CQZ_MivoQuickbarButton* GetCopyButton() { return &buttons[QB_COPY]; }
    CQZ_MivoQuickbarButton* GetPasteButton() { return &buttons[QB_PASTE]; }
    CQZ_MivoQuickbarButton* GetUndoButton() { return &buttons[QB_UNDO]; }
    CQZ_MivoQuickbarButton* GetRedoButton() { return &buttons[QB_REDO]; }
    CQZ_MivoQuickbarButton* GetImportButton() { return &buttons[QB_IMPORT]; }
    CQZ_MivoQuickbarButton* GetExportButton() { return &buttons[QB_EXPORT]; }
    CQZ_MivoQuickbarButton* GetTraceButton() { return &buttons[QB_TRACE]; }
    CQZ_MivoQuickbarButton* GetLibraryButton() { return &buttons[QB_LIBRARY]; }
    CQZ_MivoQuickbarButton* GetStoreButton() { return &buttons[QB_STORE]; }
    CQZ_MivoQuickbarButton* GetPreviewButton() { return &buttons[QB_PREVIEW]; }
    CQZ_MivoQuickbarButton* GetPrintButton() { return &buttons[QB_PRINT]; }
    CQZ_MivoQuickbarButton* GetLoadMatButton() { return &buttons[QB_LOAD_MAT]; }
    CQZ_MivoQuickbarButton* GetButton(QUICKBAR_BUTTON which) { return &buttons[which]; }

    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnInitDialog() override;
    bool CreateControls() override;
    bool OnPaint(DIALOG_MESSAGE& message) override;
    platform::HBRUSH OnCtlColorStatic(platform::HDC dc, platform::HWND control) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // A bar narrower than its buttons keeps those that fit and shows the
    // More button at its end for the rest (quick_bar_fit.cpp).
    bool OnSize(int width, int height) override;
    // The commands of the buttons taken off the bar, in their order.
    std::vector<std::uint32_t> CommandsOffTheBar() const;

    platform::HBRUSH barBrush = nullptr;
    CQZ_MivoQuickbarButton buttons[QB_BUTTON_COUNT];
    CQZ_ControlStaticText captions[kQuickbarAttachedCount + 1];
    platform::HWND tooltipWindow = nullptr;
    CQZ_MeasureDC measure;
    CQZ_MivoWorkspaceDialog* workspace = nullptr;

private:
    // Lists the commands off the bar under the More button; the one chosen
    // runs as its button's click would.
    void ShowMoreMenu();

    struct TEMPLATE_PLACE {
        platform::HWND window;
        platform::RECT rect;  // in the bar's client coordinates
    };
    // Where the template put the shown buttons, captions and rules.
    std::vector<TEMPLATE_PLACE> templatePlaces;
};

// The bars' painting: the grey fill and the one-pixel two-colour frame.
bool PaintBarBackground(platform::HWND window, platform::HBRUSH brush);
