#include "device/transports/bluetooth_library.h"

#include "device/transports/bluetooth_functions.h"
#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

bool BindAll(void* handle, BLUETOOTH_LIBRARY& l) {
    return BindLibrarySymbol(handle, "hci_get_route", l.hciGetRoute) &&
           BindLibrarySymbol(handle, "hci_open_dev", l.hciOpenDev) &&
           BindLibrarySymbol(handle, "hci_inquiry", l.hciInquiry) &&
           BindLibrarySymbol(handle, "hci_read_remote_name", l.hciReadRemoteName) &&
           BindLibrarySymbol(handle, "hci_close_dev", l.hciCloseDev) &&
           BindLibrarySymbol(handle, "bt_free", l.free) &&
           BindLibrarySymbol(handle, "sdp_connect", l.sdpConnect) &&
           BindLibrarySymbol(handle, "sdp_close", l.sdpClose) &&
           BindLibrarySymbol(handle, "sdp_uuid16_create", l.sdpUuid16Create) &&
           BindLibrarySymbol(handle, "sdp_list_append", l.sdpListAppend) &&
           BindLibrarySymbol(handle, "sdp_list_free", l.sdpListFree) &&
           BindLibrarySymbol(handle, "sdp_service_search_attr_req", l.sdpServiceSearchAttrReq) &&
           BindLibrarySymbol(handle, "sdp_get_access_protos", l.sdpGetAccessProtos) &&
           BindLibrarySymbol(handle, "sdp_get_proto_port", l.sdpGetProtoPort) &&
           BindLibrarySymbol(handle, "sdp_record_free", l.sdpRecordFree);
}

platform::LazyLibrary<BLUETOOTH_LIBRARY>& Binding() {
    return platform::ProcessLibrary<BLUETOOTH_LIBRARY>(ZV_BLUETOOTH_LIBRARY_FILE, "Bluetooth",
                                                       "lacks a function", BindAll);
}

}  // namespace

const BLUETOOTH_LIBRARY* GetBluetoothLibrary(std::string* error) {
    return Binding().Get(error);
}

void SetBluetoothLibraryName(const char* fileName) {
    Binding().SetFileName(fileName);
}
