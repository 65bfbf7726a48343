/*
 * Finds removable drives by reading the mount table line by line and checking each block device in
 * sysfs. ParseMountInfoLine supplies the device numbers and the mount point, and IsRemovableDevice
 * turns the numbers into a sysfs path. Files that cannot be read count as no drive, so a failure
 * gives fewer or no roots instead of an error.
 */
#include "cutui/settings/removable_drives.h"

#include <cstdint>
#include <sstream>

#include "platform/files/file_system.h"

namespace {

// The mount table and the sysfs flags are small; anything larger is not one.
constexpr std::uint64_t kMaxMountTable = 4u << 20;
// The flag file holds a digit and a line break, so a small limit is enough.
constexpr std::uint64_t kMaxFlagFile = 64;

bool ReadText(const std::string& path, std::uint64_t limit, std::string& text) {
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path, bytes, limit) != 0) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// "\040" and its kin back to their characters.
std::string Unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A full escape needs three more characters: in "a\040b" the backslash is at 1 and 1 + 3
        // is below 6, so "040" becomes a space. A shorter or non-octal sequence is copied as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                // The loop's own increment steps over the fourth character of the escape.
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

bool FlagSet(const std::string& path) {
    std::string text;
    return ReadText(path, kMaxFlagFile, text) && !text.empty() && text[0] == '1';
}

// The device's sysfs folder, or its disk's for a partition, is removable, or
// the device hangs off a USB controller.
bool IsRemovableDevice(const std::string& sysfsRoot, const std::string& numbers) {
    const std::string link = sysfsRoot + "/dev/block/" + numbers;
    // A partition's folder has no flag of its own. For 8:17 the link leads to the partition's
    // folder inside its disk's folder, so ".." after the link reaches the disk.
    if (FlagSet(link + "/removable") || FlagSet(link + "/../removable")) return true;
    std::string target;
    if (platform::ReadSymbolicLink(link, target) != 0) return false;
    // The link's target spells out the device path, where a USB bus appears as a part such as
    // "/usb1". This catches USB disks that report themselves as fixed.
    return target.find("/usb") != std::string::npos;
}

}  // namespace

bool ParseMountInfoLine(const std::string& line, std::string& deviceNumbers,
                        std::string& mountPoint) {
    std::istringstream fields(line);
    std::string id, parent, numbers, root, point;
    // Splitting at blanks works because the table writes a space within a path as \040; undoing
    // the escapes must therefore wait until after the split.
    if (!(fields >> id >> parent >> numbers >> root >> point)) return false;
    if (numbers.find(':') == std::string::npos) return false;
    deviceNumbers = numbers;
    mountPoint = Unescape(point);
    return !mountPoint.empty();
}

std::vector<std::string> FindRemovableDriveRoots(const REMOVABLE_DRIVE_SOURCES& sources) {
    std::vector<std::string> roots;
    std::string table;
    if (!ReadText(sources.mountTable, kMaxMountTable, table)) return roots;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::string numbers, point;
        if (!ParseMountInfoLine(line, numbers, point)) continue;
        // Major 0 is a device-less file system (tmpfs, proc, ...).
        if (numbers.rfind("0:", 0) == 0) continue;
        if (IsRemovableDevice(sources.sysfsRoot, numbers)) roots.push_back(point);
    }
    return roots;
}
