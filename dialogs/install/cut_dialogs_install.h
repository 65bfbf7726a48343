#pragma once
// The cut windows this library brings to the main window's set of cut
// dialogs: Cut Settings, Cutter Settings, Test Cut, Set Origin, Replace
// Tool, Manage My Cutters and Cutting Machine Not Found. Installed once at
// start-up; without it the cut commands show nothing.
void InstallCutDialogs();
