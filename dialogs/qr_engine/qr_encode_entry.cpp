// The QR module's entry: qrcodegen's code copied into the caller's grid.
#include <qrcodegen.hpp>

#include <cstdio>
#include <exception>
#include <new>

#include "dialogs/generators/qr_module_entries.h"

namespace {

// Encodes a text with qrcodegen and reports through a status and the caller's record: ZvQrEncode
// clears the record, fills the grid and sets the size last, while Fail puts the size back to 0 and
// stores a reason, cut to its buffer.
std::int32_t Fail(ZV_QR_CODE* code, std::int32_t status, const char* reason) {
    code->size = 0;
    std::snprintf(code->reason, sizeof code->reason, "%s", reason);
    return status;
}

}  // namespace

std::int32_t ZvQrEncode(const char* text, std::int32_t ecc, ZV_QR_CODE* code) {
    using qrcodegen::QrCode;
    code->size = 0;
    code->reason[0] = '\0';
    if (ecc < ZV_QR_ECC_LOW || ecc > ZV_QR_ECC_HIGH)
        return Fail(code, ZV_QR_FAILED, "unknown error correction level");
    try {
        // The cast needs the ZV_QR_ECC_ values to number the levels as QrCode::Ecc does.
        const QrCode encoded = QrCode::encodeText(text, static_cast<QrCode::Ecc>(ecc));
        const int size = encoded.getSize();
        if (size <= 0 || size > kZvQrMaxSide)
            return Fail(code, ZV_QR_FAILED, "unexpected code size");
        // Rows are packed by the code's own side, not by kZvQrMaxSide: with size 21, x 3 and y 2
        // land at 2 * 21 + 3 = 45.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                code->modules[y * size + x] = encoded.getModule(x, y) ? 1 : 0;
        code->size = size;
        return ZV_QR_OK;
    } catch (const qrcodegen::data_too_long& tooLong) {
        return Fail(code, ZV_QR_TOO_LONG, tooLong.what());
    } catch (const std::bad_alloc&) {
        return Fail(code, ZV_QR_FAILED, "out of memory");
    } catch (const std::exception& failure) {
        return Fail(code, ZV_QR_FAILED, failure.what());
    }
}
