#pragma once
// The words a cutter device shows: the progress states of a cut (string ids
// of the progress dialog) and what the user reads when a cut fails.
#include <cstdint>
#include <string>

// Progress status string ids.
enum : std::uint32_t {
    kProgressInitializing = 157,  // "Initializing..."
    kProgressCutting = 160,       // "Cutting..."
    kProgressSaving = 816,        // "Saving..."
    kProgressScanning = 924,      // "Scanning..."
};

// The message of a failed cut's error code. Empty for success and for the
// connection failure, which has a dialog of its own (the cutter was not
// found).
std::u16string DeviceErrorMessage(std::int32_t errorCode);
