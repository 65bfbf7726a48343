#pragma once
// The roots of the removable drives mounted now: mounts whose block device
// the kernel marks removable, or which sit on the USB bus. A drive's root is
// its mount point. Tests give their own mount table and sysfs tree.
#include <string>
#include <vector>

struct REMOVABLE_DRIVE_SOURCES {
    std::string mountTable = "/proc/self/mountinfo";
    std::string sysfsRoot = "/sys";
};

// In the order of the mount table.
std::vector<std::string> FindRemovableDriveRoots(
    const REMOVABLE_DRIVE_SOURCES& sources = REMOVABLE_DRIVE_SOURCES{});

// One line of the mount table: the device numbers ("8:17") and the mount
// point with its octal escapes undone; false for a line that is not one.
bool ParseMountInfoLine(const std::string& line, std::string& deviceNumbers,
                        std::string& mountPoint);
