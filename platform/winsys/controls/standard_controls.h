#pragma once
// Registration of the standard window classes (dialog, button, static, edit,
// the common controls...). The layer calls EnsureStandardControls before it
// makes or looks up a window class, so the classes exist without any set-up
// call from the program.
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

// Registers every standard class, once per process. No lock may be held.
void EnsureStandardControls();

// Registers a standard class found from every module, with the arrow
// cursor and room for one pointer of state per window by default. For a
// class with a procedure of its own, such as the dialog class; the controls
// register through RegisterControlClass<State> (control_state.h).
void RegisterControlClass(const char16_t* name, WNDPROC proc, int windowExtra = sizeof(void*),
                          UINT style = CS_DBLCLKS);

// One registration function per class; each lives beside its class.
void RegisterDialogClass();
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterMenuPopupClass();
void RegisterScrollBarClass();
void RegisterComboBoxClass();
void RegisterTabControlClass();
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterEditClass();
void RegisterUpDownClass();
void RegisterTrackBarClass();
void RegisterProgressClass();
void RegisterToolTipClass();

}  // namespace platform::winsys
