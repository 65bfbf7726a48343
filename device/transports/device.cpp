/*
 * Keeps the state that the concrete transports inherit and gives them defaults and text helpers.
 * The constructor puts the port record and the line settings into a defined state, the setters
 * copy into them, and the destructor releases the port record. The log is a borrowed pointer and
 * is left alone. Reset and Control do no work here and only answer.
 */
#include "device/transports/device.h"

#include "foundation/text/log_file.h"

CQZ_Device::CQZ_Device() {
    InitDevicePort(port);
    InitPortSettings(settings);
}

CQZ_Device::~CQZ_Device() {
    DestroyDevicePort(port);
}

bool CQZ_Device::SetPortSettings(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    return true;
}

bool CQZ_Device::Reset() {
    return true;
}

void CQZ_Device::SetLog(CQZ_LogFile* file) {
    log = file;
}

void CQZ_Device::SetDevicePort(const DEVICE_PORT* from) {
    if (!from) {
        ClearDevicePort(port);
        return;
    }
    TraceDebugMessage("SET DEVICE PORT: %s", from->path.ToUtf8String().c_str());
    CopyDevicePort(port, *from);
}

bool CQZ_Device::Control(std::uint32_t, void*, std::uint32_t) {
    return false;
}

bool CQZ_Device::IsDigitsW(const char16_t* text, bool allowColon) const {
    // Null and empty text are refused, so a true answer promises at least one accepted character.
    // "10:2" passes with allowColon and fails at the ':' without it.
    if (!text || !*text) return false;
    for (; *text; ++text) {
        if (!((*text >= u'0' && *text <= u'9') || (allowColon && *text == u':'))) return false;
    }
    return true;
}

bool CQZ_Device::IsDigitsA(const char* text, bool allowColon) const {
    if (!text || !*text) return false;
    for (; *text; ++text) {
        if (!((*text >= '0' && *text <= '9') || (allowColon && *text == ':'))) return false;
    }
    return true;
}

std::u16string CQZ_Device::ToLowerCopy(const char16_t* text) const {
    // Null becomes the empty text, since a string cannot be built from a null pointer.
    std::u16string copy(text ? text : u"");
    for (char16_t& c : copy) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return copy;
}
