/*
 * Gives every chip operation a default answer, so that a derived transport overrides just what its
 * way of reaching the chip supports.
 */
#include "device/transports/ftdi_base.h"

bool CQZ_FtdiBase::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    return false;
}
bool CQZ_FtdiBase::Open(const PORT_SETTINGS&) {
    return false;
}
bool CQZ_FtdiBase::Close() {
    return false;
}
bool CQZ_FtdiBase::Reset() {
    return false;
}
bool CQZ_FtdiBase::Write(const void*, std::uint32_t, std::uint32_t& written) {
    // The count is set on refusal too, so a caller that adds it up never reads a stale value.
    written = 0;
    return false;
}
bool CQZ_FtdiBase::Read(void*, std::uint32_t, std::uint32_t& read) {
    read = 0;
    return false;
}
// True lets a caller load the driver first and go on, even with a transport that has no library to
// load.
bool CQZ_FtdiBase::LoadDriver() {
    return true;
}
bool CQZ_FtdiBase::UnloadDriver() {
    return true;
}
bool CQZ_FtdiBase::SetBaudRate(std::uint32_t) {
    return false;
}
bool CQZ_FtdiBase::SetFlowControl(std::uint16_t, std::uint8_t, std::uint8_t) {
    return false;
}
bool CQZ_FtdiBase::SetDataCharacteristics(std::uint8_t, std::uint8_t, std::uint8_t) {
    return false;
}
bool CQZ_FtdiBase::SetTimeouts(std::uint32_t, std::uint32_t) {
    return false;
}
// Unlike the counts of Write and Read, the three outputs stay untouched here.
bool CQZ_FtdiBase::GetStatus(std::uint32_t&, std::uint32_t&, std::uint32_t&) {
    return false;
}
bool CQZ_FtdiBase::WriteBytewise(const void*, std::uint32_t, std::uint32_t& written) {
    written = 0;
    return false;
}
