#pragma once
// CQZ_Dialog: the base of every window made from a dialog template. It owns
// the window, makes it in one of several ways (modal, modeless, hidden,
// child, embedded) and runs the one dialog procedure that turns each window
// message into a call of one virtual operation; subclasses override those.
#include <cstdint>

#include "foundation/system/multicast_event.h"
#include "platform/winsys/winsys.h"
#include "ui/progress/dialog_worker.h"

class CQZ_FilePath;

// The four values a dialog procedure received, in order.
struct DIALOG_MESSAGE {
    platform::HWND window = nullptr;
    platform::UINT message = 0;
    platform::WPARAM wParam = 0;
    platform::LPARAM lParam = 0;
};

// A window's saved place in screen coordinates.
struct WINDOW_PLACEMENT_RECORD {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// RestorePlacement flag: bring a rectangle that no monitor shows onto the
// primary work area.
constexpr std::uint32_t kPlacementKeepOnScreen = 1;

class CQZ_Dialog : public CQZ_DialogWorker {
public:
    CQZ_Dialog();
    CQZ_Dialog(const CQZ_Dialog&) = delete;
    CQZ_Dialog& operator=(const CQZ_Dialog&) = delete;
    // Destroys the window (unless it was handed away) after clearing its
    // link to this object, then frees the closed event's handlers.
    virtual ~CQZ_Dialog();

    virtual void ReleaseWindowOwnership();
    virtual std::uint8_t GetStateFlag();

    // Creation. A template is a numeric id (MAKEINTRESOURCEW) looked up in the
    // language module first, then in the program's own resources.
    virtual platform::INT_PTR DoModalIndirect(const platform::RECT& rect, platform::HWND owner,
                                              platform::DWORD style, platform::DWORD exStyle,
                                              EVENT_HANDLER* closedHandler);
    virtual platform::INT_PTR DoModal(const char16_t* dialogTemplate, platform::HWND owner,
                                      std::uint32_t dialogNumber, EVENT_HANDLER* closedHandler);
    virtual bool CreateHidden(const char16_t* dialogTemplate, std::uint32_t dialogNumber);
    virtual bool CreateChild(const char16_t* dialogTemplate, const platform::RECT* rect,
                             CQZ_Dialog* parent, std::uint32_t dialogNumber, bool keepParent);
    virtual bool CreateChildAt(const char16_t* dialogTemplate, const platform::RECT* rect,
                               CQZ_Dialog* parent, std::uint32_t dialogNumber);
    virtual bool EmbedChild(CQZ_Dialog* other, const platform::RECT* rect);
    virtual bool Unembed();

    virtual bool PreTranslateMessage(DIALOG_MESSAGE& message);
    virtual bool CreateControls();
    virtual bool InitControls();
    virtual void UpdateControls();
    virtual bool ApplyControls();
    virtual bool OnInitDialog();
    virtual bool OnDestroy();
    virtual bool OnClose();
    virtual bool OnPaint(DIALOG_MESSAGE& message);
    virtual bool OnDrawBackground();
    virtual bool OnEraseBkgnd(platform::HDC dc);
    virtual platform::HBRUSH OnCtlColorStatic(platform::HDC dc, platform::HWND control);
    virtual platform::HBRUSH OnCtlColorBtn(platform::HDC dc, platform::HWND control);
    virtual void OnGetMinMaxInfo(platform::MINMAXINFO* info);
    virtual bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message);
    virtual bool OnActivate(bool active);
    virtual bool OnFocus(bool gained);
    virtual bool OnSize(int width, int height);
    virtual bool OnMoving(platform::RECT* rect, platform::WPARAM edge);
    virtual bool OnMove(int x, int y);
    virtual bool OnHScroll(platform::WPARAM wParam, platform::HWND control);
    virtual bool OnVScroll(platform::WPARAM wParam, platform::HWND control);
    virtual bool OnShowWindow(bool shown);
    virtual bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header);
    virtual bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item);
    virtual bool OnLButtonDblClk(int x, int y, platform::WPARAM keys);
    virtual bool OnLButtonDown(int x, int y, platform::WPARAM keys);
    virtual bool OnLButtonUp(int x, int y, platform::WPARAM keys);
    virtual bool OnRButtonDown(int x, int y, platform::WPARAM keys);
    virtual bool OnRButtonUp(int x, int y, platform::WPARAM keys);
    virtual bool OnMouseMove(int x, int y, platform::WPARAM keys);
    virtual bool OnMouseWheel(int delta, DIALOG_MESSAGE& message);
    virtual void OnDropFile(const CQZ_FilePath& path, int x, int y);
    virtual bool OnDropFiles(platform::HDROP drop);
    virtual void OnCaptureLost();
    // Called by stepper controls on their parent dialog.
    virtual bool OnValueStep(std::uint32_t controlId, double value);
    virtual bool OnKeyDown(DIALOG_MESSAGE& message);
    virtual bool OnHotKey(DIALOG_MESSAGE& message);
    // A control's notification (its code, or for a lost focus the window
    // that took it) with the control's window.
    virtual bool OnControlNotify(platform::WPARAM code, platform::LPARAM control);
    // Whether a control losing the focus (EN_KILLFOCUS, CBN_KILLFOCUS) is
    // handed to OnControlNotify; every loss of focus is, unless overridden.
    virtual bool NotifiesFocusLoss(platform::HWND control, std::uint32_t code);
    virtual platform::POINT GetCursorPosInClient();
    virtual platform::HWND GetHwnd();
    virtual void SetHwnd(platform::HWND window, bool notOwned);
    virtual platform::HWND* GetHwndAddress();
    virtual platform::HWND GetOwner();
    // Long jobs run on a worker thread behind the please-wait window; a
    // subclass overrides the two worker operations to do the job.
    virtual platform::INT_PTR RunWorkerThread(CQZ_DialogWorkerThreadParams* params);
    virtual void WaitForWindow();
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

    // Modeless dialog owned by `owner` (the main window is made this way).
    bool CreateModeless(const char16_t* dialogTemplate, platform::HWND owner,
                        std::uint32_t dialogNumber);
    // A modeless child from a numeric template id, for panes inside other dialogs.
    bool CreateDialogFromTemplateId(std::uint32_t templateId, platform::HWND parent,
                                    std::uint32_t dialogNumber);
    // Ends the modal run with `result` (any thread); fires the closed event.
    void EndModal(platform::INT_PTR result);
    bool Detach();
    bool Hide();
    bool SetTitleFromResource(std::uint32_t stringId);
    bool SetX(int x);
    bool SetWidth(int width);
    bool SetHeight(int height);
    void GetWindowSize(int& width, int& height);
    bool CenterInParent(platform::HWND parent);
    void SavePlacement(WINDOW_PLACEMENT_RECORD& record);
    void RestorePlacement(WINDOW_PLACEMENT_RECORD& record, std::uint32_t flags);
    bool EnableFileDrop();

    // The one procedure of every toolkit dialog.
    static platform::INT_PTR DialogProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    TQZ_Event<CQZ_Dialog*> closedEvent;
    // The table applied while the dialog runs modally (accelerator_hook.h);
    // a subclass sets it before creation.
    platform::HACCEL acceleratorTable = nullptr;
    platform::HHOOK acceleratorHook = nullptr;
    platform::HWND window = nullptr;
    int minimumWidth = 0;
    int minimumHeight = 0;
    bool windowNotOwned = false;
    std::uint8_t stateFlag = 0;
    bool runningModally = false;
    bool embeddable = false;
    bool ended = false;
    platform::HWND ownerWindow = nullptr;
    platform::HBRUSH backgroundBrush = nullptr;
    std::uint32_t dialogNumber = 0;
    platform::INT_PTR modalResult = 0;

private:
    // The states of the owner's windows during a modal run.
    class ModalWindowsGuard* runGuard_ = nullptr;

    platform::INT_PTR RunModal(const char16_t* dialogTemplate, platform::HINSTANCE instance);
    platform::INT_PTR Route(const DIALOG_MESSAGE& message);
    bool InitFromProcedure(platform::HWND window);
};
