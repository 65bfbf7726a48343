// The process entry, the application object and the main thread's message
// loop.
#include "workspace/startup/application.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "platform/winsys/accelerators.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/startup/idle_memory.h"
#include "workspace/startup/idle_snapshots.h"
#include "workspace/startup/startup_callbacks.h"

using namespace platform;

// Carries the process from WinMain to its end: it creates the single application object,
// initialises it once, runs the start callbacks and finally the exit callback, then deletes the
// object. The object and its initialised marker live in one function-local record that these steps
// share. RunMessageLoop is the main thread's pump; it offers each message to the accelerators,
// then to dialog navigation, then to the window procedure, and notes idle time when the queue runs
// empty.
HWND MainWindowHandle = nullptr;

namespace {

// The singleton record: the initialised-application marker, then the object.
struct APPLICATION_SINGLETON {
    // Non-null once InitInstance has run, which makes a repeated InitApplication skip it.
    CQZ_Application* initialised = nullptr;
    CQZ_Application* application = nullptr;
};

APPLICATION_SINGLETON& Singleton() {
    static APPLICATION_SINGLETON singleton;
    return singleton;
}

bool EqualsIgnoringCase(const char16_t* text, const char16_t* ascii) {
    for (; *text != 0 && *ascii != 0; ++text, ++ascii) {
        char16_t a = *text, b = *ascii;
        if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
        if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
        if (a != b) return false;
    }
    // True only if both strings end together: "EDIT" against "EDITOR" leaves the loop at the first
    // one's end and compares unequal here.
    return *text == *ascii;
}

}  // namespace

STARTUP_CALLBACKS& StartupCallbacks() {
    static STARTUP_CALLBACKS callbacks;
    return callbacks;
}

CQZ_Application* GetApplication() {
    APPLICATION_SINGLETON& singleton = Singleton();
    if (singleton.application == nullptr) {
        singleton.application = new (std::nothrow) CQZ_Application();
        if (singleton.application == nullptr) return nullptr;
        // Set only when the object is created, replacing callbacks stored before; later calls
        // leave them alone.
        StartupCallbacks() = {PreInitCallback, InitCallback, ExitCallback};
    }
    return singleton.application;
}

void DeleteApplication() {
    APPLICATION_SINGLETON& singleton = Singleton();
    delete singleton.application;
    // Clearing both pointers lets a later GetApplication start afresh instead of returning the
    // deleted object.
    singleton = {};
}

bool InitApplication(CQZ_Application* application) {
    if (application == nullptr) return false;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    RegisterDefaultWindowClass();
    APPLICATION_SINGLETON& singleton = Singleton();
    if (singleton.initialised == nullptr) {
        application->InitInstance();
        singleton.initialised = application;
    }
    return true;
}

int WinMain(const COMMAND_LINE& commandLine) {
    CQZ_Application* application = GetApplication();
    // Every later step needs the object: without it nothing starts.
    if (application == nullptr) return 0;
    // Copied once GetApplication has filled them in; a change made after this point has no effect
    // on this run.
    const STARTUP_CALLBACKS callbacks = StartupCallbacks();
    if (InitApplication(application)) {
        if (callbacks.preInit == nullptr || callbacks.preInit(commandLine)) {
            if (callbacks.init != nullptr) callbacks.init(commandLine);
        }
    }
    // Runs even if preInit refused and init was skipped, and while the application object still
    // exists.
    if (callbacks.exit != nullptr) callbacks.exit();
    DeleteApplication();
    return 0;
}

bool ShouldTryAccelerators(const MSG& message) {
    char16_t className[128] = {};
    if (message.hwnd == nullptr || GetClassNameW(message.hwnd, className, 128) <= 0) return false;
    // Outside edit controls every message may be an accelerator. Inside one, only a key pressed
    // with Ctrl qualifies, so plain typing and Delete stay with the text.
    if (!EqualsIgnoringCase(className, u"EDIT")) return true;
    if (message.message != WM_KEYDOWN) return false;
    // GetKeyState sets the high bit of its short result while the key is down, so a value of zero
    // or more means Ctrl is up.
    if (GetKeyState(VK_CONTROL) >= 0) return false;
    const WPARAM key = message.wParam;
    // These four stay with the edit control, so Ctrl+C copies its text, while Ctrl+S can still
    // reach the main window's accelerators.
    return key != 'A' && key != 'C' && key != 'V' && key != 'X';
}

void ProcessLoopMessage(MSG& message, HACCEL accelerators) {
    if (ShouldTryAccelerators(message) && MainWindowHandle != nullptr && accelerators != nullptr &&
        TranslateAcceleratorW(MainWindowHandle, accelerators, &message) != 0) {
        return;
    }
    HWND focus = GetFocus();
    HWND focusParent = focus != nullptr ? GetParent(focus) : nullptr;
    // IsDialogMessageW translates and dispatches what it handles, so going on after it returns
    // true would deliver the message twice.
    if (focusParent != nullptr && IsDialogMessageW(focusParent, &message)) return;
    HWND active = GetActiveWindow();
    if (active != nullptr && IsDialogMessageW(active, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop() {
    static HACCEL accelerators = nullptr;
    if (accelerators == nullptr)
        accelerators = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(res::IDR_WORKSPACE_ACCELERATORS));
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) continue;
        ProcessLoopMessage(message, accelerators);
        MSG next;
        // PM_NOREMOVE leaves a waiting message for the next GetMessageW; the idle notes run only
        // when nothing is waiting.
        if (!PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE)) {
            NoteMessageLoopIdle();
            NoteIdleForSnapshots();
        }
    }
    // GetMessageW returned 0 for WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
