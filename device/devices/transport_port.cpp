#include "device/devices/transport_port.h"

#include <chrono>
#include <thread>

#include "device/transports/device.h"

CHUNKED_FLUSH_PORT TransportFlushPort(CQZ_Device& transport, std::function<bool()> cancelled) {
    CHUNKED_FLUSH_PORT port;
    port.write = [&transport](const void* bytes, std::uint32_t length, std::uint32_t& written) {
        return transport.Write(bytes, length, written);
    };
    port.cancelled = std::move(cancelled);
    port.sleep = [](std::uint32_t ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    return port;
}
