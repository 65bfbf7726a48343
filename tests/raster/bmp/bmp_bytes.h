#pragma once
// BMP files built byte by byte for the reader's tests.
#include <cstdint>
#include <string>

namespace bmp_test {

// A small BMP built byte by byte: 40-byte info header, `entries` colour
// table entries, then the rows as given (at `dataAt` when it is given).
inline std::string MakeBmp(int width, int height, int bits, std::uint32_t compression,
                           const std::string& table, const std::string& rows,
                           std::uint32_t dataAt = 0) {
    auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
    };
    std::string s = "BM";
    put32(s, 0);
    put32(s, 0);
    put32(s, dataAt != 0 ? dataAt : std::uint32_t(54 + table.size()));
    put32(s, 40);
    put32(s, std::uint32_t(width));
    put32(s, std::uint32_t(height));
    s += char(1), s += char(0), s += char(bits), s += char(0);
    put32(s, compression);
    put32(s, std::uint32_t(rows.size()));
    put32(s, 3780);
    put32(s, 3780);
    put32(s, std::uint32_t(table.size() / 4));
    put32(s, 0);
    s += table;
    if (dataAt > s.size()) s.resize(dataAt, '\x55');
    s += rows;
    for (int i = 0; i < 4; ++i) s[2 + i] = char(s.size() >> (8 * i));  // the file size
    return s;
}

}  // namespace bmp_test
