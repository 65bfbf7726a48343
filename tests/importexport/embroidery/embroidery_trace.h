#pragma once
// A path sink that records the drawing calls of a read as text, with the
// coordinates back in tenths of a millimetre, and the files the tests build.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "importexport/embroidery/embroidery_pattern.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace embroidery_test {

struct Trace {
    std::vector<std::string> calls;
    std::string Joined() const {
        std::string all;
        for (const std::string& call : calls) all += (all.empty() ? "" : " ") + call;
        return all;
    }
};

inline std::string Tenths(double inches) {
    const double tenths = inches / kEmbroideryUnitToInch;
    char text[32];
    std::snprintf(text, sizeof text, "%ld", std::lround(tenths));
    return text;
}

inline void Bind(EMBROIDERY_PATH_SINK& sink, Trace& trace) {
    sink.user = &trace;
    sink.BeginShape = [](void* user) { static_cast<Trace*>(user)->calls.push_back("B"); };
    sink.EndShape = [](void* user) { static_cast<Trace*>(user)->calls.push_back("E"); };
    sink.SetColor = [](std::uint32_t color, void* user) {
        char text[16];
        std::snprintf(text, sizeof text, "C%06X", color);
        static_cast<Trace*>(user)->calls.push_back(text);
    };
    sink.MoveTo = [](double x, double y, void* user) {
        static_cast<Trace*>(user)->calls.push_back("M" + Tenths(x) + "," + Tenths(y));
    };
    sink.LineTo = [](double x, double y, void* user) {
        static_cast<Trace*>(user)->calls.push_back("L" + Tenths(x) + "," + Tenths(y));
    };
    sink.CurveTo = [](double, double, double, double, double, double, void* user) {
        static_cast<Trace*>(user)->calls.push_back("curve");
    };
}

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v & 0xFF));
    return bytes;
}

// Reads `bytes` written to a file with `read`, returning the trace (and the
// result through `ok`).
template <typename Reader, typename ReadFunction>
Trace ReadBytes(const std::string& bytes, ReadFunction read, bool* ok = nullptr,
                const char* name = "design.bin") {
    testing_support::TempDir dir;
    const auto path = dir.write(name, bytes);
    Reader reader;
    Trace trace;
    Bind(reader, trace);
    const bool result = read(reader, testing_support::PathOf(path));
    if (ok != nullptr) *ok = result;
    return trace;
}

}  // namespace embroidery_test
