// The installed record of the object model's services.
#include "model/services/model_services.h"

namespace {

MODEL_SERVICES g_services;

}  // namespace

const MODEL_SERVICES& ModelServices() {
    return g_services;
}

void InstallModelServices(const MODEL_SERVICES& services) {
    g_services = services;
}
