#pragma once
// The serial ports of the system as the chip and Bluetooth searches walk
// them: the devices of the tty walk whose port name is "COM" and a run of
// digits, with that number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/tty_devices.h"

struct COM_PORT_DEVICE {
    std::int32_t number = 0;
    platform::TTY_DEVICE_INFO info;
};

std::vector<COM_PORT_DEVICE> ListComPortDevices();
// A copy with A-Z lowered and every other character kept (never the
// locale's rules: a Turkish "I" must stay an "i").
std::u16string LowerAsciiCopy(std::u16string_view text);
// Whether the lowered text holds the fragment.
bool ContainsLowered(std::u16string_view text, std::u16string_view fragment);
