#pragma once
// The functions of the Bluetooth library the socket transport calls
// (device/transports/bluetooth_library.h loads them). The library's headers
// declare short unprefixed names: only the files that call it include them,
// and those compile on their own.
#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>

struct BLUETOOTH_LIBRARY {
    decltype(&::hci_get_route) hciGetRoute = nullptr;
    decltype(&::hci_open_dev) hciOpenDev = nullptr;
    decltype(&::hci_inquiry) hciInquiry = nullptr;
    decltype(&::hci_read_remote_name) hciReadRemoteName = nullptr;
    decltype(&::hci_close_dev) hciCloseDev = nullptr;
    decltype(&::bt_free) free = nullptr;
    decltype(&::sdp_connect) sdpConnect = nullptr;
    decltype(&::sdp_close) sdpClose = nullptr;
    decltype(&::sdp_uuid16_create) sdpUuid16Create = nullptr;
    decltype(&::sdp_list_append) sdpListAppend = nullptr;
    decltype(&::sdp_list_free) sdpListFree = nullptr;
    decltype(&::sdp_service_search_attr_req) sdpServiceSearchAttrReq = nullptr;
    decltype(&::sdp_get_access_protos) sdpGetAccessProtos = nullptr;
    decltype(&::sdp_get_proto_port) sdpGetProtoPort = nullptr;
    decltype(&::sdp_record_free) sdpRecordFree = nullptr;
};
