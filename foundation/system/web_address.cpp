/*
 * Makes, empties, frees and opens web-address records; opening uses only the address, not the
 * parameters or blocks.
 */
#include "foundation/system/web_address.h"

#include "platform/winsys/desktop.h"

WEB_ADDRESS_RECORD* NewWebAddressRecord(const char16_t* address) {
    auto* record = new WEB_ADDRESS_RECORD;
    record->address = CQZ_String::InitFromWide(address);
    return record;
}

void ClearWebAddressRecord(WEB_ADDRESS_RECORD& record) {
    record.parameters.clear();
    // The count and the block sizes are separate fields, so they are reset along with the data
    // they describe.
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
    return platform::OpenAddressOnDesktop(record.address.ToUtf8String());
}
