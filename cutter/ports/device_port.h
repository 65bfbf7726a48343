#pragma once
// The connection records the cutter settings keep for the device output: one
// remembered port per connection kind and the serial line settings, with the
// port's XML element ("devport"), its display text, the port lists of the
// connection controls and the last-port preference values. The device output
// opens its transports with these records.
#include <cstdint>
#include <memory>
#include <vector>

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
    DEVICE_PORT_PRINT_SERVER = 10,  // written with the default word "usb"
};

struct DEVICE_PORT {
    std::int32_t kind = DEVICE_PORT_USB;
    // COM or LPT number, Bluetooth channel, position of a local network
    // service, TCP port of the print-server port.
    std::int32_t number = 0;
    CQZ_String path;  // TCP/IP address, Bluetooth address text, service name
    CQZ_String name;  // display name, printer name or device path
    std::uint64_t bluetoothAddress = 0;
};

// Kind 0, number 0, empty texts, no Bluetooth address.
void InitDevicePort(DEVICE_PORT& port);
// Frees the texts (the record stays usable, empty).
void DestroyDevicePort(DEVICE_PORT& port);
// Kind, number, path and name; the Bluetooth address stays.
void CopyDevicePort(DEVICE_PORT& to, const DEVICE_PORT& from);
// Number, path, name and Bluetooth address cleared; the kind stays.
void ClearDevicePort(DEVICE_PORT& port);
// The kind word of the port element and the preference names ("usb" for a
// kind without one).
const char* DevicePortKindWord(std::int32_t kind);
// Whether the port names something to open: a TCP/IP port by its address, a
// printer by its name or number, any other by a number above 0.
bool IsDevicePortSet(const DEVICE_PORT& port);
// Display text: "<>" or the printer name, "LPT%d", "COM%d", with the name in
// parentheses after the number when it has one.
inline constexpr std::size_t kDevicePortNameLength = 128;
void FormatDevicePortName(const DEVICE_PORT& port, CQZ_String& text);
// One spaced self-closing "devport" element and a line break.
void WriteDevicePortXml(const DEVICE_PORT& port, CQZ_XmlWriter& writer);
// Reads one "devport" element: a known kind word sets the kind, "p" the
// number (with C prefixes), non-empty "path" and "n" the texts.
void ReadDevicePortXml(DEVICE_PORT& port, const CQZ_XmlElement& element);
// "<prefix>_last_com_port_<kind>", "_last_bsd_path_<kind>", "_last_name_<kind>".
void WriteLastPortPrefs(const DEVICE_PORT& port, CQZ_PrefsManager& prefs, const char16_t* prefix);

// Candidate ports of one connection kind; the list owns its entries.
using DEVICE_PORT_LIST = std::vector<std::unique_ptr<DEVICE_PORT>>;
void ClearDevicePortList(DEVICE_PORT_LIST& list);
void DestroyDevicePortList(DEVICE_PORT_LIST& list);
// Two ports are equal when their kinds are and their addresses (TCP/IP) or
// numbers (every other kind) are. Takes the port into the list unless an
// equal one is listed (then the port stays the caller's); false for null.
bool DevicePortListContains(DEVICE_PORT_LIST& list, std::unique_ptr<DEVICE_PORT>& port);
// The first equal entry and its 1-based position, or null.
DEVICE_PORT* FindDevicePort(const DEVICE_PORT_LIST& list, const DEVICE_PORT& port,
                            std::int32_t* position = nullptr);

// Serial-line option bits of PORT_SETTINGS::flags.
enum : std::uint32_t {
    PORT_FLAG_RTS_CTS = 0x1,
    PORT_FLAG_DTR_DSR = 0x2,
    PORT_FLAG_XON_XOFF = 0x4,
    PORT_FLAG_RTS_HANDSHAKE = 0x8,
    PORT_FLAG_DTR_HANDSHAKE = 0x10,
    PORT_FLAG_LEAVE_LINE = 0x20,
};

// Line settings handed to a transport when it opens.
struct PORT_SETTINGS {
    std::uint32_t flags = PORT_FLAG_XON_XOFF;
    std::uint32_t baudRate = 38400;
    std::int32_t value1 = 1;  // copied with the record; not read
    std::int32_t value2 = 0;
    std::uint8_t dataBits = 8;
    std::uint8_t value3 = 0;
    std::uint8_t xonChar = 0x11;
    std::uint8_t xoffChar = 0x13;
    std::uint32_t tcpPort = 0;
    std::uint32_t readTotalTimeoutConstant = 500;  // ms
    std::uint32_t writeTotalTimeoutConstant = 0;   // ms; 0: the transport's own limit
    std::uint32_t readIntervalTimeout = 0;
    std::uint32_t readTotalTimeoutMultiplier = 0;  // ms per byte
    std::uint32_t writeTotalTimeoutMultiplier = 0;
    std::int32_t value4 = 1;
    std::int32_t value5 = 1;
    CQZ_String localNetworkPassword;
    CQZ_String secondText;        // not copied
    std::int32_t usbOutPipe = 0;  // 0: the endpoint found
    std::int32_t usbInPipe = 0;
    std::uint8_t value6 = 1;
    bool oneDocumentPerWrite = false;

    // Sets the line of an open serial device from this record: speed, raw
    // 8-bit mode, no parity, one stop bit, and only for flags of exactly 4
    // the XON/XOFF characters, DTR and RTS on and CTS output flow. Timeouts
    // are the writer's own on this system. True; the system's answers are
    // not checked.
    bool ApplyCommState(int handle) const;
};

// The defaults above (the cutter settings' reset sets its own).
void InitPortSettings(PORT_SETTINGS& settings);
// Every field but the second text; the password as a copy of its own.
void CopyPortSettings(PORT_SETTINGS& to, const PORT_SETTINGS& from);
