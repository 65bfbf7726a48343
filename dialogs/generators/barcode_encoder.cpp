#include "dialogs/generators/barcode_encoder.h"

#include <cstring>
#include <memory>
#include <string>

#include "dialogs/generators/zint_library.h"
#include "platform/text/utf.h"

namespace {

struct SYMBOL_DELETER {
    decltype(&::ZBarcode_Delete) destroy;
    void operator()(zint_symbol* symbol) const { destroy(symbol); }
};

constexpr double kModulesPerInch = 72.0;
constexpr float kUnitsPerModuleScale = 0.5f;

}  // namespace

BARCODE_SETTINGS::BARCODE_SETTINGS() : kind(1), text(u""), width(1.5), height(0.5) {
    outputFile.SetPath(u"");
}

int BarcodeSymbology(std::int32_t kind) {
    switch (kind) {
    case 0: return BARCODE_CODE39;
    case 1: return BARCODE_CODE128;
    case 2: return BARCODE_EANX;
    case 3: return BARCODE_GS1_128;
    case 4: return BARCODE_UPCA;
    case 5: return BARCODE_UPCE;
    default: return BARCODE_CODE128;
    }
}

bool CQZ_ZintBarcode::CreateBarcodeFile(const BARCODE_SETTINGS& settings) {
    const ZINT_LIBRARY* zint = GetZintLibrary();
    if (zint == nullptr) {
        errorCode = BARCODE_NO_LIBRARY;
        return false;
    }
    std::unique_ptr<zint_symbol, SYMBOL_DELETER> symbol(zint->create(),
                                                        SYMBOL_DELETER{zint->destroy});
    if (!symbol) {
        errorCode = BARCODE_NO_SYMBOL;
        return false;
    }
    symbol->symbology = BarcodeSymbology(settings.kind);
    // One drawing unit per module (zint's vector output draws a module two
    // units wide at scale 1): read at 72 units an inch, the symbol is as
    // wide as the preset asks.
    symbol->scale = kUnitsPerModuleScale;
    // zint's file name is a fixed field; a path that does not fit is
    // refused rather than cut, which would name another file.
    const std::string path = settings.outputFile.GetPathUtf8();
    if (path.size() >= sizeof(symbol->outfile)) {
        errorCode = BARCODE_FILE_ACCESS;
        return false;
    }
    std::memcpy(symbol->outfile, path.c_str(), path.size() + 1);
    // zint keeps the larger of this width and the one the data needs.
    symbol->height = static_cast<float>(static_cast<int>(settings.height * kModulesPerInch));
    symbol->width = settings.width > 0.0 ? static_cast<int>(settings.width * kModulesPerInch) : 0;
    const std::string utf8 = platform::Utf16ToUtf8(settings.text.view());
    int result = zint->encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                              static_cast<int>(utf8.size()));
    if (result != 0) {
        errorCode = result;
        return false;
    }
    result = zint->print(symbol.get(), 0);
    if (result != 0) {
        errorCode = result;
        return false;
    }
    errorCode = BARCODE_OK;
    return true;
}
