#pragma once
// The importers of cut files ("*.fcm", "*.plt") in the import job's table.
void InstallCutFileImporters();
