#pragma once
// The temporary files AtomicFile writes beside their targets, and the
// removal of those a killed program left behind.
//
// A temporary file is named ".<target name>.<pid>-<start>-<8 random>.tmp":
// the process that writes it, by its id and its start time (clock ticks
// after boot, 0 where unknown), so a later run can tell a file whose writer
// is gone from one a live writer still fills. Older runs wrote
// ".<target name>.<8 random>.tmp", without the owner.
#include <cstdint>
#include <string>

namespace platform {

// The temporary file name for the target's last path component, owned by
// the process with the id and start time, with the random part given.
std::string TemporaryNameFor(const std::string& targetName, std::int64_t pid,
                             std::uint64_t startTime, const std::string& random);
// A fresh temporary path beside the target, owned by this process.
std::string NewTemporaryPathFor(const std::string& target);

// The start time of a process as /proc tells it; false when it cannot be read.
bool ProcessStartTime(std::int64_t pid, std::uint64_t& startTime);

// Removes the stale temporary files of the target from its folder: those of
// a writer that is gone and untouched for ten minutes, and those without an
// owner in their name untouched for a day. A live writer's file, this
// process's own and every other name stay. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& target);

}  // namespace platform
