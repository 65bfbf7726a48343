#pragma once
// A transport seen as the write port of a cut's output.
#include <functional>

#include "device/devices/chunked_flush.h"

class CQZ_Device;

// Writes go to the transport (not owned); cancelled may be empty. Chunk
// pauses sleep for real.
CHUNKED_FLUSH_PORT TransportFlushPort(CQZ_Device& transport, std::function<bool()> cancelled);
