// The version choice's factory for versions 4 to 6; the versions it does not
// make go to the factory that was installed before it.
#include <memory>

#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"

namespace {

class MeskV456Factory : public CQZ_MeskVersionFactory {
public:
    std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION version) override {
        switch (version) {
        case MESK_VERSION::V4: return std::make_unique<CQZ_MivoMeskV4>();
        case MESK_VERSION::V5: return std::make_unique<CQZ_MivoMeskV5>();
        case MESK_VERSION::V6: return std::make_unique<CQZ_MivoMeskV6>();
        default: return older ? older->Create(version) : nullptr;
        }
    }

    CQZ_MeskVersionFactory* older = nullptr;
};

}  // namespace

void InstallMeskV456Factory() {
    static MeskV456Factory factory;
    CQZ_MeskVersionFactory* current = GetMeskVersionFactory();
    if (current != &factory) factory.older = current;
    SetMeskVersionFactory(&factory);
}
