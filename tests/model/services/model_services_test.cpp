// The service record and the test guard, walked member by member through
// MODEL_SERVICE_LIST so that a new service is covered without a new line here.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/services/model_services.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

// A record whose members are all distinct, non-null and unlike any real
// address: member i holds base + 16 * i.
MODEL_SERVICES Numbered(std::uintptr_t base) {
    MODEL_SERVICES services;
    std::uintptr_t next = base;
#define NUMBER_SERVICE(type, member)                \
    services.member = reinterpret_cast<type>(next); \
    next += 16;
    MODEL_SERVICE_LIST(NUMBER_SERVICE)
#undef NUMBER_SERVICE
    return services;
}

// Every member of the installed record equals the expected one.
void ExpectInstalled(const MODEL_SERVICES& expected) {
    const MODEL_SERVICES& installed = ModelServices();
#define EXPECT_SERVICE(type, member)                  \
    {                                                 \
        SCOPED_TRACE(#member);                        \
        EXPECT_EQ(installed.member, expected.member); \
    }
    MODEL_SERVICE_LIST(EXPECT_SERVICE)
#undef EXPECT_SERVICE
}

}  // namespace

TEST(ModelServices, NoServiceIsInstalledBeforeALibraryInstallsOne) {
    ExpectInstalled(MODEL_SERVICES{});
}

TEST(ModelServices, TheGuardPutsBackEveryServiceItFound) {
    const MODEL_SERVICES outer = Numbered(0x10000);
    ScopedModelServices outerGuard;
    InstallModelServices(outer);
    {
        ScopedModelServices guard;
        const MODEL_SERVICES inner = Numbered(0x20000);
        InstallModelServices(inner);
        ExpectInstalled(inner);
    }
    ExpectInstalled(outer);
}

TEST(ModelServices, InstallingOneServiceKeepsTheOthers) {
    const MODEL_SERVICES outer = Numbered(0x10000);
    ScopedModelServices guard;
    InstallModelServices(outer);
    const MODEL_SERVICES replacements = Numbered(0x20000);
#define REPLACE_ONE(type, member)                                              \
    {                                                                          \
        SCOPED_TRACE(#member);                                                 \
        ScopedModelServices one(&MODEL_SERVICES::member, replacements.member); \
        MODEL_SERVICES expected = outer;                                       \
        expected.member = replacements.member;                                 \
        ExpectInstalled(expected);                                             \
    }
    MODEL_SERVICE_LIST(REPLACE_ONE)
#undef REPLACE_ONE
    ExpectInstalled(outer);
}
