#pragma once
// Is a process id a running instance of this program? Answered by the lock
// file every instance holds (see platform/process/instance_lock.h), so that a
// reused process id never counts as an instance.
#include <cstdint>

#include "platform/process/instance_lock.h"

// This program's product code.
constexpr std::int32_t kProgramProductCode = 30;

// Takes this process's instance lock; start-up does this before it makes any
// folder named after the process id.
bool RegisterProgramInstance();

// `productCode` when the process runs an instance of that product, else 0.
// When the answer cannot be had (no access to the lock files) the process
// counts as running, so that nothing of a live instance is ever removed.
std::int32_t IdentifyProgramProcess(std::uint32_t processId, std::int32_t productCode);

// The same; when the answer is 0 because the owner has ended, `claim` holds
// the id until released, so that a new instance given the same id waits
// while the old one's folders are cleaned up.
std::int32_t IdentifyProgramProcess(std::uint32_t processId, std::int32_t productCode,
                                    platform::InstanceClaim& claim);

// Counts the running instances of this program (this one included) by the
// lock files they hold. False when the lock folder cannot be listed: then
// nobody can tell whether another instance runs.
bool CountProgramInstances(std::int32_t& count);
