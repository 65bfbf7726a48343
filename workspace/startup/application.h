#pragma once
// The process entry of the program: the application object with its three
// start-up callbacks, the process set-up before any window exists, the
// fixed teardown order, and the main thread's message loop with the main
// window's keyboard accelerators.
#include <string>
#include <vector>

#include "platform/winsys/winsys.h"

class CQZ_MivoWorkspaceDialog5;

// The command line as the program received it: the program itself first.
using COMMAND_LINE = std::vector<std::u16string>;

class CQZ_Application {
public:
    CQZ_Application() = default;
    virtual ~CQZ_Application() = default;
    CQZ_Application(const CQZ_Application&) = delete;
    CQZ_Application& operator=(const CQZ_Application&) = delete;

    // Run once by InitApplication.
    virtual bool InitInstance() { return true; }

    std::uintptr_t reserved = 0;
    CQZ_MivoWorkspaceDialog5* mainWindow = nullptr;
};

// The three start-up callbacks, installed by GetApplication.
using PRE_INIT_CALLBACK = bool (*)(const COMMAND_LINE&);
using INIT_CALLBACK = bool (*)(const COMMAND_LINE&);
using EXIT_CALLBACK = bool (*)();
struct STARTUP_CALLBACKS {
    PRE_INIT_CALLBACK preInit = nullptr;
    INIT_CALLBACK init = nullptr;
    EXIT_CALLBACK exit = nullptr;
};
STARTUP_CALLBACKS& StartupCallbacks();

// The singleton, made on the first call with the callbacks of the program
// (startup_callbacks.h); null only when it cannot be allocated.
CQZ_Application* GetApplication();
// Deletes the singleton (the last step of WinMain).
void DeleteApplication();
// Seeds the random generator, registers the default window class and runs
// the application's hook once; true when the process may go on.
bool InitApplication(CQZ_Application* application);

// The process entry: init, pre-init, init callback, teardown; always 0.
int WinMain(const COMMAND_LINE& commandLine);

// The main window's handle, the target of accelerator translation; null
// until the init callback publishes it.
extern platform::HWND MainWindowHandle;

// Whether a message is offered to the accelerator table: not for a window
// whose class name cannot be read, and inside an edit field only Ctrl key
// presses other than Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X (the field keeps its
// own select-all and clipboard keys).
bool ShouldTryAccelerators(const platform::MSG& message);
// One message of the loop: accelerators (for the main window), then the
// dialog keyboard of the focus window's parent and of the active window,
// then translation and dispatch.
void ProcessLoopMessage(platform::MSG& message, platform::HACCEL accelerators);
// Loads accelerator table 128 and runs until WM_QUIT; returns its exit code.
int RunMessageLoop();
