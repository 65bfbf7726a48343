#include "cutter/ports/device_port.h"

#include <algorithm>
#include <climits>
#include <string>

#include "cutter/files/cutter_xml.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "platform/serial/serial_line.h"
#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

namespace {

struct KIND_WORD {
    std::int32_t kind;
    const char* word;
};

// The reading order: a word found twice would take the later kind.
constexpr KIND_WORD kKindWords[] = {
    {DEVICE_PORT_USB, "usb"},
    {DEVICE_PORT_SERIAL, "serial"},
    {DEVICE_PORT_BLUETOOTH, "bluetooth"},
    {DEVICE_PORT_PARALLEL, "parallel"},
    {DEVICE_PORT_PRINTER, "printer"},
    {DEVICE_PORT_LOCAL_NETWORK, "localnet"},
    {DEVICE_PORT_BLUETOOTH_LE, "bluetoothle"},
    {DEVICE_PORT_TCP, "tcp"},
    {DEVICE_PORT_AIRPRINT, "airprint"},
    {DEVICE_PORT_FILE, "file"},
};

// A number with C prefixes (0x hexadecimal, a leading 0 octal); what does
// not read as a number gives 0, and a number past the 32-bit range is held
// at its end.
std::int32_t ParsePortNumber(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t end = 0;
    const long long value = platform::ParseIntegerC(text, 0, &end);
    if (end == 0) return 0;
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool SamePort(const DEVICE_PORT& a, const DEVICE_PORT& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == DEVICE_PORT_TCP) return a.path.view() == b.path.view();
    return a.number == b.number;
}

}  // namespace

void InitDevicePort(DEVICE_PORT& port) {
    port.kind = DEVICE_PORT_USB;
    ClearDevicePort(port);
}

void DestroyDevicePort(DEVICE_PORT& port) {
    port.path = CQZ_String();
    port.name = CQZ_String();
}

void CopyDevicePort(DEVICE_PORT& to, const DEVICE_PORT& from) {
    if (&to == &from) return;
    to.kind = from.kind;
    to.number = from.number;
    to.path.AssignString(from.path);
    to.name.AssignString(from.name);
}

void ClearDevicePort(DEVICE_PORT& port) {
    port.number = 0;
    port.path.Assign(u"");
    port.name.Assign(u"");
    port.bluetoothAddress = 0;
}

const char* DevicePortKindWord(std::int32_t kind) {
    for (const KIND_WORD& entry : kKindWords) {
        if (entry.kind == kind) return entry.word;
    }
    return "usb";
}

bool IsDevicePortSet(const DEVICE_PORT& port) {
    if (port.kind == DEVICE_PORT_TCP) return !port.path.IsEmpty();
    if (port.kind == DEVICE_PORT_PRINTER) return !port.name.IsEmpty() || port.number > 0;
    return port.number > 0;
}

void FormatDevicePortName(const DEVICE_PORT& port, CQZ_String& text) {
    std::u16string out;
    if (port.kind == DEVICE_PORT_PRINTER) {
        out = port.name.IsEmpty() ? std::u16string(u"<>") : port.name.ToWString();
    } else {
        out = port.kind == DEVICE_PORT_PARALLEL ? u"LPT" : u"COM";
        out += platform::Utf8ToUtf16(std::to_string(port.number));
        if (!port.name.IsEmpty()) out += u" (" + port.name.ToWString() + u")";
    }
    // The display buffer holds 127 characters and the terminator.
    if (out.size() > kDevicePortNameLength - 1) out.resize(kDevicePortNameLength - 1);
    text.Assign(std::u16string_view(out));
}

void WriteDevicePortXml(const DEVICE_PORT& port, CQZ_XmlWriter& writer) {
    writer << "<devport";
    WriteWordAttribute(writer, "t", DevicePortKindWord(port.kind));
    WriteIntAttribute(writer, "p", port.number);
    WriteTextAttribute(writer, "path", port.path);
    WriteTextAttribute(writer, "n", port.name);
    writer << " />\n";
}

void ReadDevicePortXml(DEVICE_PORT& port, const CQZ_XmlElement& element) {
    CQZ_String text;
    if (ReadTextAttribute(element, "t", text) && !text.IsEmpty()) {
        const std::string word = text.ToUtf8String();
        for (const KIND_WORD& entry : kKindWords) {
            if (word == entry.word) {
                port.kind = entry.kind;
                break;
            }
        }
    }
    if (ReadTextAttribute(element, "p", text)) port.number = ParsePortNumber(text.ToUtf8String());
    if (ReadTextAttribute(element, "path", text) && !text.IsEmpty()) port.path.AssignString(text);
    if (ReadTextAttribute(element, "n", text) && !text.IsEmpty()) port.name.AssignString(text);
}

void WriteLastPortPrefs(const DEVICE_PORT& port, CQZ_PrefsManager& prefs, const char16_t* prefix) {
    std::u16string base(prefix ? prefix : u"");
    const std::u16string kind = platform::Utf8ToUtf16(DevicePortKindWord(port.kind));
    // Each value name fits the 128-character name buffer.
    const auto name = [&](const char16_t* middle) {
        std::u16string text = base + middle + kind;
        if (text.size() > kDevicePortNameLength - 1) text.resize(kDevicePortNameLength - 1);
        return text;
    };
    prefs.WriteInt(name(u"_last_com_port_").c_str(), port.number);
    prefs.WriteString(name(u"_last_bsd_path_").c_str(), port.path.c_str());
    prefs.WriteString(name(u"_last_name_").c_str(), port.name.c_str());
}

void ClearDevicePortList(DEVICE_PORT_LIST& list) {
    list.clear();
}

void DestroyDevicePortList(DEVICE_PORT_LIST& list) {
    DEVICE_PORT_LIST().swap(list);
}

bool DevicePortListContains(DEVICE_PORT_LIST& list, std::unique_ptr<DEVICE_PORT>& port) {
    if (!port) return false;
    if (FindDevicePort(list, *port)) return true;
    list.push_back(std::move(port));
    return true;
}

DEVICE_PORT* FindDevicePort(const DEVICE_PORT_LIST& list, const DEVICE_PORT& port,
                            std::int32_t* position) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && SamePort(*list[i], port)) {
            if (position) *position = static_cast<std::int32_t>(i + 1);
            return list[i].get();
        }
    }
    return nullptr;
}

void InitPortSettings(PORT_SETTINGS& settings) {
    settings = PORT_SETTINGS{};
}

void CopyPortSettings(PORT_SETTINGS& to, const PORT_SETTINGS& from) {
    if (&to == &from) return;
    CQZ_String keep = std::move(to.secondText);
    to = from;  // CQZ_String copies deeply
    to.secondText = std::move(keep);
}

bool PORT_SETTINGS::ApplyCommState(int handle) const {
    platform::SetCommState(handle, baudRate, dataBits, flags == PORT_FLAG_XON_XOFF, xonChar,
                           xoffChar);
    return true;
}
