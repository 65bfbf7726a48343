#pragma once
// The web-address record through which the commands that open web pages hand
// an address (and, for other callers, parameters and data) to the desktop.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/wide_string.h"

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
