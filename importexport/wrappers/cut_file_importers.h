#pragma once
// The importers of cut files ("*.fcm", "*.plt") and of the design files of
// other cutting programs ("*.gsd", "*.wpc", "*.mtc") in the import job's table.
void InstallCutFileImporters();
