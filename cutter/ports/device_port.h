#pragma once
// The connection records the cutter settings keep for the device output: one
// remembered port per connection kind and the serial line settings, with the
// port's XML element ("devport") and preference values. The device output
// opens its transports with these records.
#include <cstdint>

#include "foundation/text/wide_string.h"

class CQZ_PrefsManager;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

// Kinds of a port record.
enum : std::int32_t {
    DEVICE_PORT_USB = 0,
    DEVICE_PORT_SERIAL = 1,
    DEVICE_PORT_BLUETOOTH = 2,
    DEVICE_PORT_PARALLEL = 3,
    DEVICE_PORT_PRINTER = 4,
    DEVICE_PORT_LOCAL_NETWORK = 5,
    DEVICE_PORT_AIRPRINT = 6,
    DEVICE_PORT_TCP = 7,
    DEVICE_PORT_BLUETOOTH_LE = 8,
    DEVICE_PORT_FILE = 9,
};

struct DEVICE_PORT {
    std::int32_t kind = DEVICE_PORT_USB;
    std::uint32_t number = 0;  // COM or LPT number and the like
    CQZ_String path;
    CQZ_String name;
    CQZ_String extraText1;
    CQZ_String extraText2;
    bool flag = false;  // reset when the port is cleared
};

// Kind 0, number 0, empty texts, flag cleared.
void InitDevicePort(DEVICE_PORT& port);
// Number, path, name and flag cleared; the kind stays.
void ClearDevicePort(DEVICE_PORT& port);
// The kind word of the port element ("usb" for a kind without one).
const char* DevicePortKindWord(std::int32_t kind);
// One spaced self-closing "devport" element and a line break.
void WriteDevicePortXml(CQZ_XmlWriter& writer, const DEVICE_PORT& port);
// Reads one "devport" element: a known kind word sets the kind, "p" the
// number, non-empty "path" and "n" the texts.
void ReadDevicePortXml(const CQZ_XmlElement& element, DEVICE_PORT& port);
// "<prefix>_last_com_port_<kind>", "_last_bsd_path_<kind>", "_last_name_<kind>".
void SaveDevicePortToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix,
                           const DEVICE_PORT& port);

// Serial line settings handed to the transport when it opens.
struct PORT_SETTINGS {
    std::int32_t flowControl = 4;  // 4: hardware handshake; any other value: none
    std::uint32_t baudRate = 38400;
    std::int32_t reserved1 = 1;
    std::int32_t dataBits = 8;
    std::uint8_t xonChar = 0x11;
    std::uint8_t xoffChar = 0x13;
    std::uint32_t readTotalTimeout = 500;  // ms
    std::uint32_t writeTotalTimeout = 0;
    std::uint32_t intervalTimeout = 0;
    std::uint32_t timeoutMultiplier = 0;
    std::int32_t reserved2 = 1;
    std::int32_t reserved3 = 1;
    CQZ_String text1;
    CQZ_String text2;
};

// Baud 38400, hardware handshake and the values above.
void InitPortSettings(PORT_SETTINGS& settings);
