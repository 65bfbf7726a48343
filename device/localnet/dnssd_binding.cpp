// Run-time binding of the DNS-SD library: loaded on first use, each function
// looked up once.
#include "device/localnet/dnssd_binding.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <mutex>
#include <string>

namespace {

constexpr char kSystemDnsSdLibrary[] = "libdns_sd.so.1";

// These values index both arrays of DnsSdBinding, and the count at the end sizes them, so a new
// function goes before it.
enum DNSSD_ENTRY : int {
    DNSSD_REGISTER,
    DNSSD_BROWSE,
    DNSSD_PROCESS_RESULT,
    DNSSD_REF_SOCK_FD,
    DNSSD_REF_DEALLOCATE,
    DNSSD_TXT_CREATE,
    DNSSD_TXT_DEALLOCATE,
    DNSSD_ENTRY_COUNT,
};

// The mutex guards every other field here. The flags keep "not tried yet" apart from "tried and
// failed", both of which show as a null pointer, so a missing library or function is not searched
// for again on each call.
struct DnsSdBinding {
    std::mutex mutex;
    std::string name = kSystemDnsSdLibrary;
    void* handle = nullptr;
    bool tried = false;
    void* entries[DNSSD_ENTRY_COUNT] = {};
    bool looked[DNSSD_ENTRY_COUNT] = {};
};

DnsSdBinding& Binding() {
    static DnsSdBinding binding;
    return binding;
}

// The caller must hold the mutex, which is not recursive, so it is not taken again here. A failed
// load is remembered: the answer stays null until SetDnsSdLibraryName clears the flag.
void* LoadLocked(DnsSdBinding& binding) {
    if (!binding.tried) {
        binding.tried = true;
        // The compatibility layer otherwise prints a warning on every use.
        setenv("AVAHI_COMPAT_NOWARN", "1", 0);
        // Immediate binding makes a library with unresolved functions fail here, where null is
        // handled, instead of in the middle of a later call.
        binding.handle = dlopen(binding.name.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return binding.handle;
}

// The function's address, looked up on its first call; null without it.
template <typename Function>
Function Bind(DNSSD_ENTRY entry, const char* name) {
    DnsSdBinding& binding = Binding();
    // The lock ends when the address is returned, so the library's function runs without it. A
    // reply callback may therefore call these functions again without a deadlock.
    std::lock_guard<std::mutex> lock(binding.mutex);
    if (!binding.looked[entry]) {
        binding.looked[entry] = true;
        void* library = LoadLocked(binding);
        binding.entries[entry] = library ? dlsym(library, name) : nullptr;
    }
    return reinterpret_cast<Function>(binding.entries[entry]);
}

// The pointer type comes from the header's declaration and the looked-up text from the same name,
// so a declaration must match the library's function exactly; nothing checks it at run time.
#define DNSSD_FUNCTION(entry, name) const auto bound = Bind<decltype(&::name)>(entry, #name)

}  // namespace

void SetDnsSdLibraryName(const char* fileName) {
    DnsSdBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    binding.name = fileName ? fileName : kSystemDnsSdLibrary;
    // The earlier library stays loaded: references it made may still live.
    binding.handle = nullptr;
    binding.tried = false;
    // The stored addresses belong to the earlier library. With the flags left set, Bind would go
    // on returning them.
    for (int i = 0; i < DNSSD_ENTRY_COUNT; ++i) {
        binding.entries[i] = nullptr;
        binding.looked[i] = false;
    }
}

bool IsDnsSdLibraryLoaded() {
    DnsSdBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    return LoadLocked(binding) != nullptr;
}

DNSServiceErrorType DNSServiceRegister(DNSServiceRef* service, DNSServiceFlags flags,
                                       std::uint32_t interfaceIndex, const char* name,
                                       const char* type, const char* domain, const char* host,
                                       std::uint16_t networkOrderPort, std::uint16_t txtLength,
                                       const void* txtRecord, DNSServiceRegisterReply reply,
                                       void* context) {
    DNSSD_FUNCTION(DNSSD_REGISTER, DNSServiceRegister);
    // The reference is not written on this path, so a caller has to go by the error code before
    // using it.
    if (!bound) return kDNSServiceErr_Unknown;
    return bound(service, flags, interfaceIndex, name, type, domain, host, networkOrderPort,
                 txtLength, txtRecord, reply, context);
}

DNSServiceErrorType DNSServiceBrowse(DNSServiceRef* service, DNSServiceFlags flags,
                                     std::uint32_t interfaceIndex, const char* type,
                                     const char* domain, DNSServiceBrowseReply reply,
                                     void* context) {
    DNSSD_FUNCTION(DNSSD_BROWSE, DNSServiceBrowse);
    if (!bound) return kDNSServiceErr_Unknown;
    return bound(service, flags, interfaceIndex, type, domain, reply, context);
}

DNSServiceErrorType DNSServiceProcessResult(DNSServiceRef service) {
    DNSSD_FUNCTION(DNSSD_PROCESS_RESULT, DNSServiceProcessResult);
    if (!bound) return kDNSServiceErr_Unknown;
    return bound(service);
}

// Without the library the answer is -1, which is no descriptor: test for it before waiting on the
// socket.
int DNSServiceRefSockFD(DNSServiceRef service) {
    DNSSD_FUNCTION(DNSSD_REF_SOCK_FD, DNSServiceRefSockFD);
    return bound ? bound(service) : -1;
}

void DNSServiceRefDeallocate(DNSServiceRef service) {
    DNSSD_FUNCTION(DNSSD_REF_DEALLOCATE, DNSServiceRefDeallocate);
    if (bound) bound(service);
}

// Without the library the record keeps whatever it held, and the caller is not told.
void TXTRecordCreate(TXTRecordRef* record, std::uint16_t bufferLength, void* buffer) {
    DNSSD_FUNCTION(DNSSD_TXT_CREATE, TXTRecordCreate);
    if (bound) bound(record, bufferLength, buffer);
}

void TXTRecordDeallocate(TXTRecordRef* record) {
    DNSSD_FUNCTION(DNSSD_TXT_DEALLOCATE, TXTRecordDeallocate);
    if (bound) bound(record);
}
