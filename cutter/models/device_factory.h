#pragma once
// The cutter models make their devices, but the devices live in a library
// above them: that library installs its maker here at start-up.
class CQZ_MivoCutter;
class CQZ_MivoDevice;

// A new device for the cutter, owned by the caller; null when the cutter
// has no device of its own.
using CUTTER_DEVICE_FACTORY = CQZ_MivoDevice* (*)(CQZ_MivoCutter& cutter);

void SetCutterDeviceFactory(CUTTER_DEVICE_FACTORY factory);
// Null while no factory is installed.
CQZ_MivoDevice* CreateCutterDevice(CQZ_MivoCutter& cutter);
