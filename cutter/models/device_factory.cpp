#include "cutter/models/device_factory.h"

#include <atomic>

namespace {

// Installed once on the main thread; read by the cut UI.
std::atomic<CUTTER_DEVICE_FACTORY> g_deviceFactory{nullptr};

}  // namespace

void SetCutterDeviceFactory(CUTTER_DEVICE_FACTORY factory) {
    g_deviceFactory.store(factory);
}

CQZ_MivoDevice* CreateCutterDevice(CQZ_MivoCutter& cutter) {
    const CUTTER_DEVICE_FACTORY factory = g_deviceFactory.load();
    return factory ? factory(cutter) : nullptr;
}
