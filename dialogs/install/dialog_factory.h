#pragma once
// The dialogs this library brings to the main window: installed once, the
// main window's Move, Rotate, Scale, Duplicate, Duplicate Rotated, Send
// Layer To Page, page properties, Guidelines, New Project and Project Info
// commands open them.
void InstallWorkspaceDialogs();
