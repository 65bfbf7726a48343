// The version choice's factory for version 1; the versions it does not make
// go to the factory that was installed before it.
#include <memory>

#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v1/mesk_v1.h"

namespace {

class MeskV1Factory : public CQZ_MeskVersionFactory {
public:
    std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION version) override {
        if (version == MESK_VERSION::V1) return std::make_unique<CQZ_MivoMeskV1>();
        return older ? older->Create(version) : nullptr;
    }

    CQZ_MeskVersionFactory* older = nullptr;
};

}  // namespace

void InstallMeskV1Factory() {
    static MeskV1Factory factory;
    CQZ_MeskVersionFactory* current = GetMeskVersionFactory();
    if (current != &factory) factory.older = current;
    SetMeskVersionFactory(&factory);
}
