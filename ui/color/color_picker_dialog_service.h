#pragma once
// Makes the colour picker dialog the picker that colour buttons run.

// Installs the process-wide service (once is enough; again changes nothing).
void InstallColorPickerDialogService();
