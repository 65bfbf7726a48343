/*
 * Maps a device error code to the text shown to the user; codes without a case of their own, such
 * as DEVICE_ERROR_NO_JOB, get the general message.
 */
#include "device/devices/device_messages.h"

#include "device/devices/chunked_flush.h"

std::u16string DeviceErrorMessage(std::int32_t errorCode) {
    switch (errorCode) {
    case DEVICE_ERROR_NONE:
    // Callers must check the code itself, as an empty text does not prove success.
    case DEVICE_ERROR_NO_CONNECTION: return {};
    case DEVICE_ERROR_REGMARKS: return u"Failed to cut (Error: 1100)";
    case DEVICE_ERROR_NOT_READY: return u"Failed to start cut";
    case DEVICE_ERROR_CONNECTION_LOST:
        return u"The connection to the cutter was lost: the cut was not sent completely.";
    case DEVICE_ERROR_OUTPUT_FILE:
        return u"The cut could not be saved: the output file could not be created or written.";
    default: return u"An error occurred while trying to cut";
    }
}
