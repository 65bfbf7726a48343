#pragma once
// The peers' side of the benchmarks that write a PNG: cairo's PNG writer
// into the same safe write the program's export uses, so that both sides
// write their file the same way.
#include <cairo.h>

#include <string>

#include "platform/files/file_system.h"

inline bool WritePngSafely(cairo_surface_t* surface, const std::string& png) {
    platform::AtomicFile file;
    if (file.Open(png) != 0) return false;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* bytes, unsigned int size) {
            return static_cast<platform::AtomicFile*>(closure)->Write(bytes, size) == 0
                       ? CAIRO_STATUS_SUCCESS
                       : CAIRO_STATUS_WRITE_ERROR;
        },
        &file);
    return status == CAIRO_STATUS_SUCCESS && file.Commit() == 0;
}
