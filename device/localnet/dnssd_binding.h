#pragma once
// The DNS-SD client library, bound at run time: the system's DNS-SD
// compatibility library when it is installed. Without the library, or
// without one of its functions, the calls answer as the library would for an
// unknown failure (kDNSServiceErr_Unknown, a socket of -1, or nothing).
#include <cstdint>

using DNSServiceRef = struct _DNSServiceRef_t*;
using DNSServiceFlags = std::uint32_t;
using DNSServiceErrorType = std::int32_t;

constexpr DNSServiceErrorType kDNSServiceErr_NoError = 0;
constexpr DNSServiceErrorType kDNSServiceErr_Unknown = -65537;
constexpr DNSServiceFlags kDNSServiceFlagsAdd = 0x2;

union TXTRecordRef {
    char privateData[16];
    char* forceAlignment;
};

using DNSServiceRegisterReply = void (*)(DNSServiceRef service, DNSServiceFlags flags,
                                         DNSServiceErrorType error, const char* name,
                                         const char* type, const char* domain, void* context);
using DNSServiceBrowseReply = void (*)(DNSServiceRef service, DNSServiceFlags flags,
                                       std::uint32_t interfaceIndex, DNSServiceErrorType error,
                                       const char* serviceName, const char* type,
                                       const char* replyDomain, void* context);

DNSServiceErrorType DNSServiceRegister(DNSServiceRef* service, DNSServiceFlags flags,
                                       std::uint32_t interfaceIndex, const char* name,
                                       const char* type, const char* domain, const char* host,
                                       std::uint16_t networkOrderPort, std::uint16_t txtLength,
                                       const void* txtRecord, DNSServiceRegisterReply reply,
                                       void* context);
DNSServiceErrorType DNSServiceBrowse(DNSServiceRef* service, DNSServiceFlags flags,
                                     std::uint32_t interfaceIndex, const char* type,
                                     const char* domain, DNSServiceBrowseReply reply,
                                     void* context);
DNSServiceErrorType DNSServiceProcessResult(DNSServiceRef service);
int DNSServiceRefSockFD(DNSServiceRef service);
void DNSServiceRefDeallocate(DNSServiceRef service);
void TXTRecordCreate(TXTRecordRef* record, std::uint16_t bufferLength, void* buffer);
void TXTRecordDeallocate(TXTRecordRef* record);

// The library to load instead of the system's (tests: a stand-in or a
// missing one), loaded at the next call. Null restores the system's. Only
// while no reference of the earlier library is alive.
void SetDnsSdLibraryName(const char* fileName);
// Whether the library was found (loads it on first use).
bool IsDnsSdLibraryLoaded();
