/*
 * Builds byte sequences for the FCM reader and records what the reader reports about them. Bytes
 * appends values and returns itself, so a file can be written as one chain of calls. ReadFcmBytes
 * connects a Trace to an FCM_FILE, opens the bytes from memory and runs ReadFcm, which fills the
 * trace in call order.
 */
#pragma once
// Little-endian byte building and callback tracing for the FCM tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "importexport/fcm/fcm_file.h"

namespace fcm_test {

struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& Text(const char* text) {
        data.insert(data.end(), text, text + std::strlen(text));
        return *this;
    }
    Bytes& U8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    // The low byte goes first, so 0x1234 is stored as 34 12. U32 sends its low half through here
    // first, which keeps the same order for four bytes.
    Bytes& U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        return U8(static_cast<std::uint8_t>(v >> 8));
    }
    Bytes& U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        return U16(static_cast<std::uint16_t>(v >> 16));
    }
    Bytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    // The bit pattern is copied, not the value converted: 1.0f is stored as 00 00 80 3F.
    Bytes& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    Bytes& Append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
};

// The callbacks as text lines, "begin", "move 1 2", ...
struct Trace {
    std::vector<std::string> lines;
    static std::string Num(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    // The callbacks capture nothing and reach the trace through the user pointer, so the trace
    // must stay in place while the file is read.
    void Attach(FCM_FILE& file) {
        file.user = this;
        file.beginPiece = [](void* u) { static_cast<Trace*>(u)->lines.push_back("begin"); };
        file.endPiece = [](void* u) { static_cast<Trace*>(u)->lines.push_back("end"); };
        file.moveTo = [](double x, double y, void* u) {
            static_cast<Trace*>(u)->lines.push_back("move " + Num(x) + " " + Num(y));
        };
        file.lineTo = [](double x, double y, void* u) {
            static_cast<Trace*>(u)->lines.push_back("line " + Num(x) + " " + Num(y));
        };
        file.curveTo = [](double x1, double y1, double x2, double y2, double x3, double y3,
                          void* u) {
            static_cast<Trace*>(u)->lines.push_back("curve " + Num(x1) + " " + Num(y1) + " " +
                                                    Num(x2) + " " + Num(y2) + " " + Num(x3) + " " +
                                                    Num(y3));
        };
        file.circle = [](double r, double cx, double cy, void* u) {
            static_cast<Trace*>(u)->lines.push_back("circle " + Num(r) + " " + Num(cx) + " " +
                                                    Num(cy));
        };
    }
};

// Reads the bytes through the callbacks into the trace; the read's answer.
inline bool ReadFcmBytes(const std::vector<std::uint8_t>& bytes, Trace& trace) {
    FCM_FILE file;
    trace.Attach(file);
    std::vector<std::uint8_t> copy = bytes;
    // An empty vector may have a null data pointer. The extra byte gives a valid address, while
    // the length passed on is still 0.
    if (copy.empty()) copy.push_back(0);
    if (!file.reader.OpenMemory(copy.data(), static_cast<std::uint32_t>(bytes.size()),
                                BIT_READER_COPY))
        return false;
    return ReadFcm(file);
}

}  // namespace fcm_test
