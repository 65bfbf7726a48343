#pragma once
// The device library's maker of cutter devices, installed into the cutter
// models at start-up (they sit below this library).

// After this, the Brantle cutter's CreateDevice makes a CQZ_MivoDeviceBrantle.
void InstallDeviceFactory();
