#include "device/transports/bluetooth_socket.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "device/transports/bluetooth_functions.h"
#include "device/transports/bluetooth_library.h"
#include "foundation/text/log_file.h"
#include "platform/text/utf.h"

namespace {

// An inquiry of about ten seconds (8 x 1.28 s), at most this many answers.
constexpr int kInquiryLength = 8;
constexpr int kInquiryMaxAnswers = 255;

std::uint64_t AddressWord(const bdaddr_t& address) {
    std::uint64_t word = 0;
    for (int i = 5; i >= 0; --i) word = (word << 8) | address.b[i];
    return word;
}

bdaddr_t AddressOf(std::uint64_t word) {
    bdaddr_t address{};
    for (int i = 0; i < 6; ++i) address.b[i] = static_cast<std::uint8_t>(word >> (8 * i));
    return address;
}

std::u16string UpperAscii(const std::u16string& text) {
    std::u16string copy(text);
    for (char16_t& c : copy) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return copy;
}

// The RFCOMM channel of the device's serial service (the "any channel" of
// a connection): the first service record that names an RFCOMM channel.
int LookUpRfcommChannel(const BLUETOOTH_LIBRARY& bt, const bdaddr_t& address) {
    bdaddr_t any{};
    bdaddr_t remote = address;
    sdp_session_t* session = bt.sdpConnect(&any, &remote, SDP_RETRY_IF_BUSY);
    if (!session) return -1;
    uuid_t serialPort;
    bt.sdpUuid16Create(&serialPort, SERIAL_PORT_SVCLASS_ID);
    sdp_list_t* search = bt.sdpListAppend(nullptr, &serialPort);
    std::uint32_t range = 0x0000FFFF;
    sdp_list_t* attributes = bt.sdpListAppend(nullptr, &range);
    sdp_list_t* records = nullptr;
    int channel = -1;
    if (bt.sdpServiceSearchAttrReq(session, search, SDP_ATTR_REQ_RANGE, attributes, &records) ==
        0) {
        for (sdp_list_t* item = records; item; item = item->next) {
            auto* record = static_cast<sdp_record_t*>(item->data);
            sdp_list_t* protocols = nullptr;
            if (channel < 0 && bt.sdpGetAccessProtos(record, &protocols) == 0) {
                const int found = bt.sdpGetProtoPort(protocols, RFCOMM_UUID);
                if (found > 0) channel = found;
                for (sdp_list_t* p = protocols; p; p = p->next) {
                    bt.sdpListFree(static_cast<sdp_list_t*>(p->data), nullptr);
                }
                bt.sdpListFree(protocols, nullptr);
            }
            bt.sdpRecordFree(record);
        }
        bt.sdpListFree(records, nullptr);
    }
    bt.sdpListFree(search, nullptr);
    bt.sdpListFree(attributes, nullptr);
    bt.sdpClose(session);
    return channel;
}

// The library, or null with its failure written to the transport's log.
const BLUETOOTH_LIBRARY* LoadBluetooth(CQZ_LogFile* log) {
    std::string error;
    const BLUETOOTH_LIBRARY* bt = GetBluetoothLibrary(&error);
    if (bt == nullptr && log) log->Printf("%s", error.c_str());
    return bt;
}

}  // namespace

CQZ_BluetoothDeviceWinSock::~CQZ_BluetoothDeviceWinSock() {
    Close();
}

bool CQZ_BluetoothDeviceWinSock::FindDevice(std::uint16_t, std::uint16_t, const char16_t* name) {
    const BLUETOOTH_LIBRARY* bt = LoadBluetooth(log);
    if (bt == nullptr) return false;
    const int adapter = bt->hciGetRoute(nullptr);
    if (adapter < 0) return false;
    const int hci = bt->hciOpenDev(adapter);
    if (hci < 0) return false;
    inquiry_info* answers = nullptr;
    const int count = bt->hciInquiry(adapter, kInquiryLength, kInquiryMaxAnswers, nullptr, &answers,
                                     IREQ_CACHE_FLUSH);
    const std::u16string wanted(name ? name : u"");
    bool matched = false;
    for (int i = 0; i < count && !matched; ++i) {
        char remoteName[249] = {};
        if (bt->hciReadRemoteName(hci, &answers[i].bdaddr, sizeof remoteName - 1, remoteName, 0) <
            0) {
            remoteName[0] = 0;
        }
        if (UpperAscii(platform::Utf8ToUtf16(remoteName)).find(wanted) == std::u16string::npos) {
            continue;
        }
        port.number = 0;
        port.bluetoothAddress = AddressWord(answers[i].bdaddr);
        matched = true;
    }
    bt->free(answers);
    bt->hciCloseDev(hci);
    return matched;
}

bool CQZ_BluetoothDeviceWinSock::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    Close();
    const BLUETOOTH_LIBRARY* bt = LoadBluetooth(log);
    if (bt == nullptr) return false;
    socketHandle = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
    if (socketHandle < 0) return false;
    const bdaddr_t address = AddressOf(port.bluetoothAddress);
    const int channel = LookUpRfcommChannel(*bt, address);
    if (channel <= 0 || channel > 30) return false;
    sockaddr_rc remote{};
    remote.rc_family = AF_BLUETOOTH;
    remote.rc_bdaddr = address;
    remote.rc_channel = static_cast<std::uint8_t>(channel);
    // A failed connect leaves the socket for Close.
    return ::connect(socketHandle, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
}

bool CQZ_BluetoothDeviceWinSock::Close() {
    if (socketHandle >= 0) {
        ::shutdown(socketHandle, SHUT_WR);
        ::close(socketHandle);
    }
    socketHandle = -1;
    return true;
}

bool CQZ_BluetoothDeviceWinSock::IsOpen() const {
    return socketHandle >= 0;
}

bool CQZ_BluetoothDeviceWinSock::WriteChunk(const void* bytes, std::uint32_t length,
                                            std::uint32_t& written) {
    written = 0;
    const ssize_t count = ::send(socketHandle, bytes, length, MSG_NOSIGNAL);
    if (count < 0) return false;
    written = static_cast<std::uint32_t>(count);
    return true;
}

bool CQZ_BluetoothDeviceWinSock::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    const ssize_t count = ::recv(socketHandle, buffer, length, 0);
    if (count > 0) read = static_cast<std::uint32_t>(count);
    return true;
}
