#include "foundation/system/window_services.h"

bool GetMonitorWorkArea(std::int32_t rect[4], platform::WindowHandle window) {
    const platform::SCREEN_RECT area = platform::CurrentWindowServices().MonitorWorkArea(window);
    rect[0] = area.left;
    rect[1] = area.top;
    rect[2] = area.right;
    rect[3] = area.bottom;
    return true;
}

bool EnableChildWindowProc(platform::WindowHandle child, bool enable) {
    platform::CurrentWindowServices().EnableWindow(child, enable);
    return true;
}

WEB_ADDRESS_RECORD* NewWebAddressRecord(const char16_t* address) {
    auto* record = new WEB_ADDRESS_RECORD;
    record->address = CQZ_String::InitFromWide(address);
    return record;
}

void ClearWebAddressRecord(WEB_ADDRESS_RECORD& record) {
    record.parameters.clear();
    record.parameterCount = 0;
    record.firstBlock.reset();
    record.secondBlock.reset();
    record.firstBlockSize = 0;
    record.secondBlockSize = 0;
}

void DestroyWebAddressRecord(WEB_ADDRESS_RECORD* record) {
    delete record;
}

bool OpenWebAddress(const WEB_ADDRESS_RECORD& record) {
    if (record.address.IsEmpty()) return false;
    return platform::CurrentWindowServices().OpenAddress(record.address.ToUtf8String());
}
