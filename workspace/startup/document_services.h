#pragma once
// The services the documents need from the libraries below the main window:
// the project file versions, page tiling, undo managers, selection sets and
// project notes, auto-save, and the user's stroke set. Installed once at
// start-up, before any document is made.
void InstallDocumentServices();
