#pragma once
// The dialogs this library brings to the main window: installed once, the
// main window's Move, Rotate, Scale, Duplicate, Duplicate Rotated and Send
// Layer To Page commands open them.
void InstallWorkspaceDialogs();
