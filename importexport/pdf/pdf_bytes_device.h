#pragma once
// A PoDoFo input device that reads bytes kept elsewhere, without a copy:
// PoDoFo's own device over a buffer copies it twice, which for a document of
// some megabytes costs more than reading its page. The bytes may be followed
// by more bytes of another buffer, read as if they were one.

#include <podofo/podofo.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes (and the tail after them) must outlive the device and every
// object PoDoFo reads from it.
PoDoFo::PdfRefCountedInputDevice PdfBytesDevice(const std::uint8_t* bytes, std::size_t size,
                                                const std::string* tail = nullptr);
