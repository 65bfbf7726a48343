// Run-time binding of the DNS-SD library: loaded on first use, each function
// looked up once.
#include "device/localnet/dnssd_binding.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <mutex>
#include <string>

namespace {

constexpr char kSystemDnsSdLibrary[] = "libdns_sd.so.1";

std::mutex g_dnssdMutex;
std::string g_dnssdName = kSystemDnsSdLibrary;
void* g_dnssdHandle = nullptr;
bool g_dnssdTried = false;

void* Library() {
    std::lock_guard<std::mutex> lock(g_dnssdMutex);
    if (!g_dnssdTried) {
        g_dnssdTried = true;
        // The compatibility layer otherwise prints a warning on every use.
        setenv("AVAHI_COMPAT_NOWARN", "1", 0);
        g_dnssdHandle = dlopen(g_dnssdName.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return g_dnssdHandle;
}

template <typename Function>
Function Bind(const char* name) {
    void* library = Library();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

// Each function's address, looked up on its first call.
#define DNSSD_FUNCTION(name)                                         \
    static const auto bound = Bind<decltype(&::name)>(#name);       \
    (void)0

}  // namespace

void SetDnsSdLibraryName(const char* fileName) {
    std::lock_guard<std::mutex> lock(g_dnssdMutex);
    if (g_dnssdTried) return;
    g_dnssdName = fileName ? fileName : kSystemDnsSdLibrary;
}

bool IsDnsSdLibraryLoaded() {
    return Library() != nullptr;
}

DNSServiceErrorType DNSServiceRegister(DNSServiceRef* service, DNSServiceFlags flags,
                                       std::uint32_t interfaceIndex, const char* name,
                                       const char* type, const char* domain, const char* host,
                                       std::uint16_t networkOrderPort, std::uint16_t txtLength,
                                       const void* txtRecord, DNSServiceRegisterReply reply,
                                       void* context) {
    DNSSD_FUNCTION(DNSServiceRegister);
    if (!bound) return kDNSServiceErr_Unknown;
    return bound(service, flags, interfaceIndex, name, type, domain, host, networkOrderPort,
                 txtLength, txtRecord, reply, context);
}

DNSServiceErrorType DNSServiceBrowse(DNSServiceRef* service, DNSServiceFlags flags,
                                     std::uint32_t interfaceIndex, const char* type,
                                     const char* domain, DNSServiceBrowseReply reply,
                                     void* context) {
    DNSSD_FUNCTION(DNSServiceBrowse);
    if (!bound) return kDNSServiceErr_Unknown;
    return bound(service, flags, interfaceIndex, type, domain, reply, context);
}

DNSServiceErrorType DNSServiceProcessResult(DNSServiceRef service) {
    DNSSD_FUNCTION(DNSServiceProcessResult);
    if (!bound) return kDNSServiceErr_Unknown;
    return bound(service);
}

int DNSServiceRefSockFD(DNSServiceRef service) {
    DNSSD_FUNCTION(DNSServiceRefSockFD);
    return bound ? bound(service) : -1;
}

void DNSServiceRefDeallocate(DNSServiceRef service) {
    DNSSD_FUNCTION(DNSServiceRefDeallocate);
    if (bound) bound(service);
}

void TXTRecordCreate(TXTRecordRef* record, std::uint16_t bufferLength, void* buffer) {
    DNSSD_FUNCTION(TXTRecordCreate);
    if (bound) bound(record, bufferLength, buffer);
}

void TXTRecordDeallocate(TXTRecordRef* record) {
    DNSSD_FUNCTION(TXTRecordDeallocate);
    if (bound) bound(record);
}
