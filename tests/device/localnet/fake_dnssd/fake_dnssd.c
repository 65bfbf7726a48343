/* A stand-in DNS-SD client library for the tablet server's tests: each
 * reference is a socket pair, nothing is announced. Built without
 * DNSServiceBrowse when FAKE_DNSSD_NO_BROWSE is defined. Processing a
 * reference with nothing to read aborts: the real library blocks there. */
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

typedef struct _DNSServiceRef_t {
    int fds[2];
} *DNSServiceRef;

static DNSServiceRef lastRegistration;
static int processedResults;

/* For the tests: a result for the last registration, and how many results
 * were processed. */
void FakeDnsSdPostRegistrationResult(void) {
    if (lastRegistration) (void)!write(lastRegistration->fds[1], "r", 1);
}

int FakeDnsSdProcessedResults(void) {
    return processedResults;
}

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
    const int32_t made = MakeReference(reference);
    if (made == 0) lastRegistration = *reference;
    return made;
}

#ifndef FAKE_DNSSD_NO_BROWSE
int32_t DNSServiceBrowse(DNSServiceRef* reference, uint32_t flags, uint32_t interfaceIndex,
                         const char* type, const char* domain, void* reply, void* context) {
    (void)flags, (void)interfaceIndex, (void)type, (void)domain, (void)reply, (void)context;
    return MakeReference(reference);
}
#endif

int32_t DNSServiceProcessResult(DNSServiceRef reference) {
    struct pollfd waiting = {reference->fds[0], POLLIN, 0};
    if (poll(&waiting, 1, 0) != 1) {
        fprintf(stderr, "DNSServiceProcessResult with nothing to read would block\n");
        abort();
    }
    char drain[64];
    while (recv(reference->fds[0], drain, sizeof drain, MSG_DONTWAIT) > 0) {
    }
    ++processedResults;
    return 0;
}

int DNSServiceRefSockFD(DNSServiceRef reference) {
    return reference ? reference->fds[0] : -1;
}

void DNSServiceRefDeallocate(DNSServiceRef reference) {
    if (!reference) return;
    if (reference == lastRegistration) lastRegistration = NULL;
    close(reference->fds[0]);
    close(reference->fds[1]);
    free(reference);
}
