/* A stand-in for libftdi1 that the FTDI transports' tests load instead of
 * the system's: a list of chips the test describes and a text record of the
 * calls that set the chip up. Built once whole and once without one of the
 * functions (FAKE_FTDI_NO_VERSION, FAKE_FTDI_NO_BITMODE). */
#include <ftdi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FAKE_FTDI_MAX_DEVICES 8

struct libusb_device {
    int index;
};

typedef struct {
    int vendor;
    int product;
    char description[64];
} FakeFtdiDevice;

static FakeFtdiDevice fakeDevices[FAKE_FTDI_MAX_DEVICES];
static struct libusb_device fakeDeviceObjects[FAKE_FTDI_MAX_DEVICES];
static int fakeDeviceCount;
static char fakeCalls[4096];
static struct ftdi_context* fakeLastContext;
static int fakeOpened = -1;
static int fakeBytesWritten;
static int fakeWriteCalls;

static void record(const char* format, int a, int b, int c) {
    char line[64];
    snprintf(line, sizeof line, format, a, b, c);
    strncat(fakeCalls, line, sizeof fakeCalls - strlen(fakeCalls) - 1);
}

/* The test's controls. */
void fake_ftdi_reset(void) {
    fakeDeviceCount = 0;
    fakeCalls[0] = 0;
    fakeOpened = -1;
    fakeBytesWritten = 0;
    fakeWriteCalls = 0;
}
void fake_ftdi_add_device(int vendor, int product, const char* description) {
    if (fakeDeviceCount >= FAKE_FTDI_MAX_DEVICES) return;
    fakeDevices[fakeDeviceCount].vendor = vendor;
    fakeDevices[fakeDeviceCount].product = product;
    snprintf(fakeDevices[fakeDeviceCount].description, 64, "%s", description);
    fakeDeviceObjects[fakeDeviceCount].index = fakeDeviceCount;
    ++fakeDeviceCount;
}
const char* fake_ftdi_calls(void) {
    return fakeCalls;
}
int fake_ftdi_opened(void) {
    return fakeOpened;
}
int fake_ftdi_bytes_written(void) {
    return fakeBytesWritten;
}
int fake_ftdi_write_calls(void) {
    return fakeWriteCalls;
}
void fake_ftdi_timeouts(int* readMs, int* writeMs) {
    *readMs = fakeLastContext ? fakeLastContext->usb_read_timeout : -1;
    *writeMs = fakeLastContext ? fakeLastContext->usb_write_timeout : -1;
}

/* The library's functions. */
struct ftdi_context* ftdi_new(void) {
    struct ftdi_context* context = calloc(1, sizeof *context);
    context->usb_read_timeout = 5000;
    context->usb_write_timeout = 5000;
    fakeLastContext = context;
    return context;
}
void ftdi_free(struct ftdi_context* ftdi) {
    if (ftdi == fakeLastContext) fakeLastContext = NULL;
    free(ftdi);
}
int ftdi_usb_find_all(struct ftdi_context* ftdi, struct ftdi_device_list** devlist, int vendor,
                      int product) {
    (void)ftdi;
    int count = 0;
    struct ftdi_device_list** tail = devlist;
    *devlist = NULL;
    for (int i = 0; i < fakeDeviceCount; ++i) {
        if (fakeDevices[i].vendor != vendor || fakeDevices[i].product != product) continue;
        struct ftdi_device_list* node = calloc(1, sizeof *node);
        node->dev = &fakeDeviceObjects[i];
        *tail = node;
        tail = &node->next;
        ++count;
    }
    return count;
}
void ftdi_list_free(struct ftdi_device_list** devlist) {
    struct ftdi_device_list* node = *devlist;
    while (node) {
        struct ftdi_device_list* next = node->next;
        free(node);
        node = next;
    }
    *devlist = NULL;
}
int ftdi_usb_get_strings(struct ftdi_context* ftdi, struct libusb_device* dev, char* manufacturer,
                         int mnf_len, char* description, int desc_len, char* serial,
                         int serial_len) {
    (void)ftdi;
    (void)manufacturer;
    (void)mnf_len;
    (void)serial;
    (void)serial_len;
    if (description && desc_len > 0) {
        snprintf(description, (size_t)desc_len, "%s", fakeDevices[dev->index].description);
    }
    return 0;
}
#ifndef FAKE_FTDI_NO_VERSION
struct ftdi_version_info ftdi_get_library_version(void) {
    struct ftdi_version_info info;
    memset(&info, 0, sizeof info);
    info.major = 1;
    info.minor = 5;
    return info;
}
#endif
int ftdi_usb_open_dev(struct ftdi_context* ftdi, struct libusb_device* dev) {
    fakeLastContext = ftdi;
    fakeOpened = dev->index;
    record("open %d;", dev->index, 0, 0);
    return 0;
}
int ftdi_usb_close(struct ftdi_context* ftdi) {
    (void)ftdi;
    fakeOpened = -1;
    return 0;
}
int ftdi_usb_reset(struct ftdi_context* ftdi) {
    (void)ftdi;
    return 0;
}
int ftdi_tcioflush(struct ftdi_context* ftdi) {
    (void)ftdi;
    return 0;
}
int ftdi_set_baudrate(struct ftdi_context* ftdi, int baudrate) {
    (void)ftdi;
    record("baud %d;", baudrate, 0, 0);
    return 0;
}
int ftdi_set_line_property(struct ftdi_context* ftdi, enum ftdi_bits_type bits,
                           enum ftdi_stopbits_type sbit, enum ftdi_parity_type parity) {
    (void)ftdi;
    record("line %d %d %d;", (int)bits, (int)sbit, (int)parity);
    return 0;
}
int ftdi_setflowctrl(struct ftdi_context* ftdi, int flowctrl) {
    (void)ftdi;
    record("flow %#x;", flowctrl, 0, 0);
    return 0;
}
int ftdi_setflowctrl_xonxoff(struct ftdi_context* ftdi, unsigned char xon, unsigned char xoff) {
    (void)ftdi;
    record("xonxoff %#x %#x;", xon, xoff, 0);
    return 0;
}
int ftdi_setdtr(struct ftdi_context* ftdi, int state) {
    (void)ftdi;
    (void)state;
    return 0;
}
int ftdi_setrts(struct ftdi_context* ftdi, int state) {
    (void)ftdi;
    (void)state;
    return 0;
}
int ftdi_write_data(struct ftdi_context* ftdi, const unsigned char* buf, int size) {
    (void)ftdi;
    (void)buf;
    fakeBytesWritten += size;
    ++fakeWriteCalls;
    return size;
}
int ftdi_read_data(struct ftdi_context* ftdi, unsigned char* buf, int size) {
    (void)ftdi;
    (void)buf;
    (void)size;
    return 0;
}
int ftdi_poll_modem_status(struct ftdi_context* ftdi, unsigned short* status) {
    (void)ftdi;
    *status = 0;
    return 0;
}
int ftdi_set_latency_timer(struct ftdi_context* ftdi, unsigned char latency) {
    (void)ftdi;
    record("latency %d;", latency, 0, 0);
    return 0;
}
#ifndef FAKE_FTDI_NO_BITMODE
int ftdi_set_bitmode(struct ftdi_context* ftdi, unsigned char bitmask, unsigned char mode) {
    (void)ftdi;
    record("bitmode %d %d;", bitmask, mode, 0);
    return 0;
}
#endif
