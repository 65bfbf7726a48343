/* A stand-in DNS-SD client library for the tablet server's tests: each
 * reference is a socket pair, nothing is announced. Built without
 * DNSServiceBrowse when FAKE_DNSSD_NO_BROWSE is defined. */
#include <stdint.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

typedef struct _DNSServiceRef_t {
    int fds[2];
} *DNSServiceRef;

static int32_t MakeReference(DNSServiceRef* reference) {
    DNSServiceRef made = calloc(1, sizeof *made);
    if (!made) return -65539;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, made->fds) != 0) {
        free(made);
        return -65537;
    }
    *reference = made;
    return 0;
}

int32_t DNSServiceRegister(DNSServiceRef* reference, uint32_t flags, uint32_t interfaceIndex,
                           const char* name, const char* type, const char* domain,
                           const char* host, uint16_t port, uint16_t txtLength,
                           const void* txtRecord, void* reply, void* context) {
    (void)flags, (void)interfaceIndex, (void)name, (void)domain, (void)host, (void)port;
    (void)txtLength, (void)txtRecord, (void)reply, (void)context;
    if (!type || !*type) return -65540; /* bad parameter */
    return MakeReference(reference);
}

#ifndef FAKE_DNSSD_NO_BROWSE
int32_t DNSServiceBrowse(DNSServiceRef* reference, uint32_t flags, uint32_t interfaceIndex,
                         const char* type, const char* domain, void* reply, void* context) {
    (void)flags, (void)interfaceIndex, (void)type, (void)domain, (void)reply, (void)context;
    return MakeReference(reference);
}
#endif

int32_t DNSServiceProcessResult(DNSServiceRef reference) {
    char drain[64];
    while (recv(reference->fds[0], drain, sizeof drain, MSG_DONTWAIT) > 0) {
    }
    return 0;
}

int DNSServiceRefSockFD(DNSServiceRef reference) {
    return reference ? reference->fds[0] : -1;
}

void DNSServiceRefDeallocate(DNSServiceRef reference) {
    if (!reference) return;
    close(reference->fds[0]);
    close(reference->fds[1]);
    free(reference);
}
