/*
 * Gives the cutter models a function that makes a new device for a cutter of the Brantle kind and
 * returns null for every other kind.
 */
#include "device/devices/device_factory.h"

#include "cutter/models/brantle.h"
#include "cutter/models/device_factory.h"
#include "device/devices/brantle_device.h"

namespace {

CQZ_MivoDevice* MakeCutterDevice(CQZ_MivoCutter& cutter) {
    if (cutter.kind == kBrantleCutterKind) return new CQZ_MivoDeviceBrantle(&cutter);
    return nullptr;
}

}  // namespace

void InstallDeviceFactory() {
    SetCutterDeviceFactory(&MakeCutterDevice);
}
