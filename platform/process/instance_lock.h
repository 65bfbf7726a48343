#pragma once
// Whether a process id still belongs to a running instance of the program.
// Every instance holds an exclusive flock on "<pid>.lock" in the instance
// folder for as long as it runs; the kernel drops the lock when the process
// ends, however it ends. A reused process id therefore never looks like an
// instance: the new process holds no lock.
//
// Whoever finds a lock file unheld may claim it: while the claim lives, a new
// instance with that id waits for it, so clean-up of the old instance's
// folders cannot race the new one.
#include <cstdint>
#include <string>

namespace platform {

// The folder of the lock files: "zevadezode-instances" in the private
// temporary folder unless set (tests set their own).
std::string InstanceLockFolder();
void SetInstanceLockFolder(const std::string& folder);

// Takes this process's lock (once per process; a forked child takes its
// own) and records the product code in it. False when the lock file cannot
// be made.
bool HoldInstanceLock(std::int32_t productCode);

enum class InstanceState {
    Running,  // the lock is held
    Gone,     // nobody holds it
    Unknown,  // cannot tell (no lock folder, no access...)
};

class InstanceClaim {
public:
    InstanceClaim() = default;
    ~InstanceClaim() { Release(); }
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;

    // Checks the process id; when its owner is gone the claim holds the lock
    // until Release. `productCode` receives the running instance's code (0
    // when unknown).
    InstanceState Claim(std::uint32_t processId, std::int32_t* productCode = nullptr);
    // Removes the claimed lock file and lets go.
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace platform
