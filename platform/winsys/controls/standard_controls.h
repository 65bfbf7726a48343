#pragma once
// The standard and common control classes of the window system, registered
// once before the first window is made.

namespace platform::winsys {

// Registers every standard control class on its first call; later calls do
// nothing.
void EnsureStandardControls();

// One registration per control class, each in the file of its class.
void RegisterEditClass();
void RegisterUpDownClass();
void RegisterTrackBarClass();
void RegisterProgressClass();
void RegisterToolTipClass();

}  // namespace platform::winsys
