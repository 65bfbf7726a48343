#pragma once
// The entry of the QR module (modules/qr): QR codes are encoded by
// qrcodegen, which every start would map and bind for a dialog few users
// open, so the program loads the module when it makes its first QR code
// instead (dialogs/generators/qr_module.h). Only a text goes in and a plain
// grid of modules comes out. The same entry is linked directly into the
// tests, benchmarks and fuzzers.
#include <cstdint>

extern "C" {

// The error correction level asked for.
enum ZV_QR_ECC : std::int32_t {
    ZV_QR_ECC_LOW = 0,
    ZV_QR_ECC_MEDIUM = 1,
    ZV_QR_ECC_QUARTILE = 2,
    ZV_QR_ECC_HIGH = 3,
};

enum ZV_QR_STATUS : std::int32_t {
    ZV_QR_OK = 0,
    ZV_QR_TOO_LONG = 1,  // more than a version-40 code holds at the level
    ZV_QR_FAILED = 2,    // the encoder failed otherwise (the reason says how)
};

// The sides of a version-40 code, the largest.
inline constexpr std::int32_t kZvQrMaxSide = 177;

// An encoded code, filled by the entry.
struct ZV_QR_CODE {
    std::int32_t size;  // modules a side
    // Row after row from the top, `size` bytes each: 1 dark, 0 light.
    std::uint8_t modules[kZvQrMaxSide * kZvQrMaxSide];
    char reason[160];  // why it failed (NUL-terminated), else empty
};

// Encodes the UTF-8 text (ending at its first NUL) in the segment modes,
// the smallest version and the mask the encoder chooses, at `ecc` raised as
// far as that version allows. A ZV_QR_STATUS; the code's size is 0 unless
// it is ZV_QR_OK.
__attribute__((visibility("default"))) std::int32_t ZvQrEncode(const char* text, std::int32_t ecc,
                                                               ZV_QR_CODE* code);
}

// The module's file name, beside the program.
inline constexpr const char16_t* kQrModuleName = u"zevadezode-qr.so";
