#pragma once
// The import and export dialogs this library brings to the main window:
// Import DXF, Import PDF / Import MTC, the export file dialog with its two
// options dialogs, the plot options and FCM Batch Convert. Installed once
// at start-up; without it the commands use the stored settings.
void InstallImportExportDialogs();
