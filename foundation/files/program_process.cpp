/*
 * Tells whether a process id belongs to a live instance by asking for a claim on its lock, and
 * counts instances by running the ids found in the lock folder's file names through the same test.
 * The calling process never claims itself; it is recognised by its own id.
 */
#include "foundation/files/program_process.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/file_system.h"

bool RegisterProgramInstance() {
    return platform::HoldInstanceLock(kProgramProductCode);
}

std::int32_t IdentifyProgramProcess(std::uint32_t processId, std::int32_t productCode,
                                    platform::InstanceClaim& claim) {
    // Drops what an earlier call left in the claim, so that the early returns below never leave a
    // stale id held.
    claim.Release();
    if (processId == 0) return 0;
    // This process is an instance of this program and of no other product.
    if (processId == static_cast<std::uint32_t>(getpid())) {
        return productCode == kProgramProductCode ? productCode : 0;
    }
    std::int32_t runningCode = 0;
    switch (claim.Claim(processId, &runningCode)) {
    case platform::InstanceState::Gone: return 0;
    // For product 30, a running code of 30 or 0 answers 30, and any other code answers 0.
    case platform::InstanceState::Running:
        // An unreadable code still marks a live instance of the family.
        return runningCode == 0 || runningCode == productCode ? productCode : 0;
    case platform::InstanceState::Unknown:
    default: return productCode;
    }
}

std::int32_t IdentifyProgramProcess(std::uint32_t processId, std::int32_t productCode) {
    // This claim lasts only for the call; clean-up that needs the id held takes the form with a
    // claim of its own.
    platform::InstanceClaim claim;
    return IdentifyProgramProcess(processId, productCode, claim);
}

bool CountProgramInstances(std::int32_t& count) {
    count = 0;
    std::vector<std::string> names;
    if (platform::ListDirectory(platform::InstanceLockFolder(), names) != 0) return false;
    bool selfCounted = false;
    for (const std::string& name : names) {
        const std::size_t dot = name.find(".lock");
        // The suffix must end the name: "123.lock" passes with dot 3 and size 8, while ".lock" and
        // "123.lock.tmp" are skipped.
        if (dot == std::string::npos || dot == 0 || dot + 5 != name.size()) continue;
        std::uint32_t processId = 0;
        bool digits = true;
        for (std::size_t i = 0; i < dot && digits; ++i) {
            const char c = name[i];
            // The bound is tested before the multiplication, so the id stays at or below 999999999
            // and cannot overflow 32 bits.
            digits = c >= '0' && c <= '9' && processId < 100000000u;
            if (digits) processId = processId * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (!digits || processId == 0) continue;
        if (processId == static_cast<std::uint32_t>(getpid())) selfCounted = true;
        if (IdentifyProgramProcess(processId, kProgramProductCode) == kProgramProductCode) ++count;
    }
    // This process runs whether or not it holds a lock file.
    if (!selfCounted) ++count;
    return true;
}
