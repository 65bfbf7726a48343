#include "cutter/ports/device_port.h"

#include <string>

#include "cutter/files/cutter_xml.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/utf.h"

namespace {

struct KIND_WORD {
    std::int32_t kind;
    const char* word;
};

constexpr KIND_WORD kKindWords[] = {
    {DEVICE_PORT_USB, "usb"},
    {DEVICE_PORT_SERIAL, "serial"},
    {DEVICE_PORT_BLUETOOTH, "bluetooth"},
    {DEVICE_PORT_PARALLEL, "parallel"},
    {DEVICE_PORT_PRINTER, "printer"},
    {DEVICE_PORT_LOCAL_NETWORK, "localnet"},
    {DEVICE_PORT_AIRPRINT, "airprint"},
    {DEVICE_PORT_TCP, "tcp"},
    {DEVICE_PORT_BLUETOOTH_LE, "bluetoothle"},
    {DEVICE_PORT_FILE, "file"},
};

}  // namespace

void InitDevicePort(DEVICE_PORT& port) {
    port.kind = DEVICE_PORT_USB;
    port.extraText1.Assign(u"");
    port.extraText2.Assign(u"");
    ClearDevicePort(port);
}

void ClearDevicePort(DEVICE_PORT& port) {
    port.number = 0;
    port.path.Assign(u"");
    port.name.Assign(u"");
    port.flag = false;
}

const char* DevicePortKindWord(std::int32_t kind) {
    for (const KIND_WORD& entry : kKindWords) {
        if (entry.kind == kind) return entry.word;
    }
    return "usb";
}

void WriteDevicePortXml(CQZ_XmlWriter& writer, const DEVICE_PORT& port) {
    writer << "<devport";
    WriteWordAttribute(writer, "t", DevicePortKindWord(port.kind));
    WriteUIntAttribute(writer, "p", port.number);
    WriteTextAttribute(writer, "path", port.path);
    WriteTextAttribute(writer, "n", port.name);
    writer << " />\n";
}

void ReadDevicePortXml(const CQZ_XmlElement& element, DEVICE_PORT& port) {
    CQZ_String text;
    if (ReadTextAttribute(element, "t", text)) {
        const std::string word = text.ToUtf8String();
        for (const KIND_WORD& entry : kKindWords) {
            if (word == entry.word) port.kind = entry.kind;
        }
    }
    ReadUIntAttribute(element, "p", port.number);
    if (ReadTextAttribute(element, "path", text) && !text.IsEmpty()) port.path.AssignString(text);
    if (ReadTextAttribute(element, "n", text) && !text.IsEmpty()) port.name.AssignString(text);
}

void SaveDevicePortToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix,
                           const DEVICE_PORT& port) {
    const std::u16string base(prefix ? prefix : u"");
    const std::u16string kind = platform::Utf8ToUtf16(DevicePortKindWord(port.kind));
    prefs.WriteInt((base + u"_last_com_port_" + kind).c_str(), port.number);
    prefs.WriteString((base + u"_last_bsd_path_" + kind).c_str(), port.path.c_str());
    prefs.WriteString((base + u"_last_name_" + kind).c_str(), port.name.c_str());
}

void InitPortSettings(PORT_SETTINGS& settings) {
    settings = PORT_SETTINGS{};
}
