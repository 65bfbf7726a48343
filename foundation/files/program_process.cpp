#include "foundation/files/program_process.h"

#include <unistd.h>

bool RegisterProgramInstance() {
    return platform::HoldInstanceLock(kProgramProductCode);
}

std::int32_t IdentifyProgramProcess(std::uint32_t processId, std::int32_t productCode,
                                    platform::InstanceClaim& claim) {
    claim.Release();
    if (processId == 0) return 0;
    // This process is an instance of this program and of no other product.
    if (processId == static_cast<std::uint32_t>(getpid())) {
        return productCode == kProgramProductCode ? productCode : 0;
    }
    std::int32_t runningCode = 0;
    switch (claim.Claim(processId, &runningCode)) {
    case platform::InstanceState::Gone: return 0;
    case platform::InstanceState::Running:
        // An unreadable code still marks a live instance of the family.
        return runningCode == 0 || runningCode == productCode ? productCode : 0;
    case platform::InstanceState::Unknown:
    default: return productCode;
    }
}

std::int32_t IdentifyProgramProcess(std::uint32_t processId, std::int32_t productCode) {
    platform::InstanceClaim claim;
    return IdentifyProgramProcess(processId, productCode, claim);
}
