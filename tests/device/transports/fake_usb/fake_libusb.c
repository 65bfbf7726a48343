/* A stand-in for libusb-1.0 that the USB transports' tests load instead of
 * the system's: a table of devices the test describes, each with bulk
 * endpoints on interface 0, and a record of what the transport did. */
#include <libusb.h>
#include <stdlib.h>
#include <string.h>

#define FAKE_USB_MAX_DEVICES 8
#define FAKE_USB_MAX_ENDPOINTS 8
#define FAKE_USB_MAX_BYTES 65536

struct libusb_context {
    int unused;
};
struct libusb_device {
    int index;
};
struct libusb_device_handle {
    int index;
};

typedef struct {
    uint16_t vendor;
    uint16_t product;
    uint8_t bus;
    uint8_t address;
    unsigned char endpoints[FAKE_USB_MAX_ENDPOINTS];
    int endpointCount;
    int kernelDriverActive;
} FakeUsbDevice;

static struct libusb_context fakeContext;
static FakeUsbDevice fakeDevices[FAKE_USB_MAX_DEVICES];
static struct libusb_device fakeDeviceObjects[FAKE_USB_MAX_DEVICES];
static struct libusb_device_handle fakeHandles[FAKE_USB_MAX_DEVICES];
static int fakeDeviceCount;
static int fakeLastEndpoint = -1;
static int fakeDetached;
static int fakeAttached;
static int fakeClaimed;
static int fakeOpenHandles;
static unsigned char fakeWritten[FAKE_USB_MAX_BYTES];
static int fakeWrittenLength;
static unsigned char fakeReply[64];
static int fakeReplyLength;

/* The test's controls. */
void fake_usb_reset(void) {
    memset(fakeDevices, 0, sizeof fakeDevices);
    fakeDeviceCount = 0;
    fakeLastEndpoint = -1;
    fakeDetached = fakeAttached = fakeClaimed = fakeOpenHandles = 0;
    fakeWrittenLength = 0;
    fakeReplyLength = 0;
}
void fake_usb_add_device(uint16_t vendor, uint16_t product, uint8_t bus, uint8_t address,
                         const unsigned char* endpoints, int endpointCount, int kernelDriver) {
    if (fakeDeviceCount >= FAKE_USB_MAX_DEVICES || endpointCount > FAKE_USB_MAX_ENDPOINTS) return;
    FakeUsbDevice* device = &fakeDevices[fakeDeviceCount];
    device->vendor = vendor;
    device->product = product;
    device->bus = bus;
    device->address = address;
    memcpy(device->endpoints, endpoints, (size_t)endpointCount);
    device->endpointCount = endpointCount;
    device->kernelDriverActive = kernelDriver;
    fakeDeviceObjects[fakeDeviceCount].index = fakeDeviceCount;
    fakeHandles[fakeDeviceCount].index = fakeDeviceCount;
    ++fakeDeviceCount;
}
void fake_usb_set_reply(const unsigned char* bytes, int length) {
    fakeReplyLength = length > 64 ? 64 : length;
    memcpy(fakeReply, bytes, (size_t)fakeReplyLength);
}
int fake_usb_last_endpoint(void) {
    return fakeLastEndpoint;
}
int fake_usb_detached(void) {
    return fakeDetached;
}
int fake_usb_attached(void) {
    return fakeAttached;
}
int fake_usb_claimed(void) {
    return fakeClaimed;
}
int fake_usb_open_handles(void) {
    return fakeOpenHandles;
}
int fake_usb_written(unsigned char* bytes, int max) {
    int length = fakeWrittenLength < max ? fakeWrittenLength : max;
    memcpy(bytes, fakeWritten, (size_t)length);
    return fakeWrittenLength;
}

/* The library's functions the transports bind. */
int libusb_init(libusb_context** context) {
    if (context) *context = &fakeContext;
    return 0;
}
void libusb_exit(libusb_context* context) {
    (void)context;
}
ssize_t libusb_get_device_list(libusb_context* context, libusb_device*** list) {
    (void)context;
    libusb_device** devices = calloc((size_t)fakeDeviceCount + 1, sizeof *devices);
    for (int i = 0; i < fakeDeviceCount; ++i) devices[i] = &fakeDeviceObjects[i];
    *list = devices;
    return fakeDeviceCount;
}
void libusb_free_device_list(libusb_device** list, int unref) {
    (void)unref;
    free(list);
}
int libusb_get_device_descriptor(libusb_device* device, struct libusb_device_descriptor* out) {
    memset(out, 0, sizeof *out);
    out->idVendor = fakeDevices[device->index].vendor;
    out->idProduct = fakeDevices[device->index].product;
    return 0;
}
uint8_t libusb_get_bus_number(libusb_device* device) {
    return fakeDevices[device->index].bus;
}
uint8_t libusb_get_device_address(libusb_device* device) {
    return fakeDevices[device->index].address;
}
int libusb_open(libusb_device* device, libusb_device_handle** handle) {
    *handle = &fakeHandles[device->index];
    ++fakeOpenHandles;
    return 0;
}
void libusb_close(libusb_device_handle* handle) {
    (void)handle;
    --fakeOpenHandles;
}
libusb_device* libusb_get_device(libusb_device_handle* handle) {
    return &fakeDeviceObjects[handle->index];
}
int libusb_kernel_driver_active(libusb_device_handle* handle, int interface) {
    (void)interface;
    return fakeDevices[handle->index].kernelDriverActive;
}
int libusb_detach_kernel_driver(libusb_device_handle* handle, int interface) {
    (void)interface;
    fakeDevices[handle->index].kernelDriverActive = 0;
    ++fakeDetached;
    return 0;
}
int libusb_attach_kernel_driver(libusb_device_handle* handle, int interface) {
    (void)interface;
    fakeDevices[handle->index].kernelDriverActive = 1;
    ++fakeAttached;
    return 0;
}
int libusb_claim_interface(libusb_device_handle* handle, int interface) {
    (void)handle;
    if (interface != 0) return LIBUSB_ERROR_NOT_FOUND;
    ++fakeClaimed;
    return 0;
}
int libusb_release_interface(libusb_device_handle* handle, int interface) {
    (void)handle;
    (void)interface;
    --fakeClaimed;
    return 0;
}
int libusb_set_interface_alt_setting(libusb_device_handle* handle, int interface, int setting) {
    (void)handle;
    return interface == 0 && setting == 0 ? 0 : LIBUSB_ERROR_NOT_FOUND;
}
int libusb_get_active_config_descriptor(libusb_device* device,
                                        struct libusb_config_descriptor** config) {
    const FakeUsbDevice* fake = &fakeDevices[device->index];
    struct libusb_endpoint_descriptor* endpoints =
        calloc((size_t)fake->endpointCount + 1, sizeof *endpoints);
    for (int i = 0; i < fake->endpointCount; ++i) {
        endpoints[i].bEndpointAddress = fake->endpoints[i];
        endpoints[i].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    }
    struct libusb_interface_descriptor* setting = calloc(1, sizeof *setting);
    setting->bNumEndpoints = (uint8_t)fake->endpointCount;
    setting->endpoint = endpoints;
    struct libusb_interface* interface = calloc(1, sizeof *interface);
    interface->altsetting = setting;
    interface->num_altsetting = 1;
    struct libusb_config_descriptor* made = calloc(1, sizeof *made);
    made->bNumInterfaces = 1;
    made->interface = interface;
    *config = made;
    return 0;
}
void libusb_free_config_descriptor(struct libusb_config_descriptor* config) {
    if (!config) return;
    free((void*)config->interface->altsetting->endpoint);
    free((void*)config->interface->altsetting);
    free((void*)config->interface);
    free(config);
}
int libusb_bulk_transfer(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data,
                         int length, int* transferred, unsigned int timeout) {
    (void)handle;
    (void)timeout;
    fakeLastEndpoint = endpoint;
    if (endpoint & LIBUSB_ENDPOINT_IN) {
        int count = length < fakeReplyLength ? length : fakeReplyLength;
        memcpy(data, fakeReply, (size_t)count);
        *transferred = count;
        return 0;
    }
    if (fakeWrittenLength + length > FAKE_USB_MAX_BYTES) return LIBUSB_ERROR_OVERFLOW;
    memcpy(fakeWritten + fakeWrittenLength, data, (size_t)length);
    fakeWrittenLength += length;
    *transferred = length;
    return 0;
}
