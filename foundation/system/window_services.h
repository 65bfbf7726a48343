#pragma once
// Small window services: the monitor work area, the enumeration callback that
// enables or disables child windows, and the web-address record the web-page
// commands hand to the desktop.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/wide_string.h"
#include "platform/window/window_services.h"

// left, top, right, bottom of the work area of the monitor that holds the
// window (the primary monitor when none does). True.
bool GetMonitorWorkArea(std::int32_t rect[4], platform::WindowHandle window);

// Enumeration callback: enables or disables one child; true so that the
// enumeration goes on.
bool EnableChildWindowProc(platform::WindowHandle child, bool enable);

struct WEB_ADDRESS_RECORD {
    CQZ_String address;
    std::vector<std::pair<std::u16string, std::u16string>> parameters;  // name and value
    std::uint32_t parameterCount = 0;
    std::unique_ptr<std::uint8_t[]> firstBlock;
    std::uint32_t firstBlockSize = 0;
    std::unique_ptr<std::uint8_t[]> secondBlock;
    std::uint32_t secondBlockSize = 0;
};

// A record holding only the address, as the web-page commands make it.
WEB_ADDRESS_RECORD* NewWebAddressRecord(const char16_t* address);
// Drops every parameter pair and both byte blocks; the address stays.
void ClearWebAddressRecord(WEB_ADDRESS_RECORD& record);
// Frees the record made by NewWebAddressRecord with all it holds.
void DestroyWebAddressRecord(WEB_ADDRESS_RECORD* record);
// Hands the address to the desktop's browser; false when that fails.
bool OpenWebAddress(const WEB_ADDRESS_RECORD& record);
