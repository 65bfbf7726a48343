#pragma once
// Saves the object model's service record for one test scope and puts it
// back on the way out; the one way tests install services.
#include <type_traits>

#include "model/services/model_services.h"

class ScopedModelServices {
public:
    ScopedModelServices() : saved_(ModelServices()) {}
    // Saves the record, then installs one service over it.
    template <typename Service>
    ScopedModelServices(Service MODEL_SERVICES::*member, std::type_identity_t<Service> service)
        : ScopedModelServices() {
        InstallModelService(member, service);
    }
    ~ScopedModelServices() { InstallModelServices(saved_); }
    ScopedModelServices(const ScopedModelServices&) = delete;
    ScopedModelServices& operator=(const ScopedModelServices&) = delete;

    // Installs one more service until the scope ends.
    template <typename Service>
    void Install(Service MODEL_SERVICES::*member, std::type_identity_t<Service> service) {
        InstallModelService(member, service);
    }

private:
    MODEL_SERVICES saved_;
};
