#pragma once
// The program's own "COM n" and "LPT n" names for the system's serial and
// parallel devices. Linux has no such numbers, so the program keeps a map of
// its own in the preferences: a serial device that the device walk lists
// gets the lowest free number the first time it is seen and keeps it under
// its stable /dev/serial/by-id name; "LPT n" without an entry is
// /dev/lp(n-1). Any character device may be given a number by hand (a
// pseudo-terminal in the tests, an adapter the walk does not know).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

enum class PortFamily { Com, Lpt };

// Where the map is kept; the preferences in the program, memory in tests.
class PortMapStore {
public:
    virtual ~PortMapStore() = default;
    virtual std::map<std::int32_t, std::string> Load(PortFamily family) = 0;
    virtual void Save(PortFamily family, std::int32_t number, const std::string& path) = 0;
};

// The preferences key "Ports" with values "COM<n>" and "LPT<n>".
std::unique_ptr<PortMapStore> MakePreferencesPortMapStore();

class PortMap {
public:
    explicit PortMap(std::unique_ptr<PortMapStore> store);

    // The device path of a number; empty when the number names nothing.
    std::string DevicePath(PortFamily family, std::int32_t number);
    // The number of a device path, giving it the lowest free one when it has
    // none yet; 0 for an empty path.
    std::int32_t NumberOf(PortFamily family, const std::string& path);
    // Gives a number to a character device; false (and nothing kept) for a
    // number below 1 or a path that is not a character device.
    bool Register(PortFamily family, std::int32_t number, const std::string& path);

private:
    std::map<std::int32_t, std::string>& Entries(PortFamily family);

    std::unique_ptr<PortMapStore> store_;
    std::map<std::int32_t, std::string> com_;
    std::map<std::int32_t, std::string> lpt_;
    bool loaded_[2] = {false, false};
    std::mutex mutex_;
};

// The process-wide map, kept in the preferences unless replaced.
PortMap& GetPortMap();
// Replaces the process-wide map (tests: a memory store); null restores the
// preferences one on next use.
void SetPortMapStore(std::unique_ptr<PortMapStore> store);

// A store that only remembers while it lives.
std::unique_ptr<PortMapStore> MakeMemoryPortMapStore();

}  // namespace platform
