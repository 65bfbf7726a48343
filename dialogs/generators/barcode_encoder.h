#pragma once
// BARCODE_SETTINGS and CQZ_ZintBarcode: what the barcode generator asks for
// and the thin holder that has the zint library encode it and write the
// symbol as a vector drawing. The output file's extension chooses zint's
// format (".svg" for the generator); the drawing has one unit per module,
// so read at 72 units an inch the symbol has the size the settings ask for.
#include <cstdint>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

// zint's result codes the generator tells apart, and the missing library.
enum BARCODE_ERROR : std::int32_t {
    BARCODE_OK = 0,
    BARCODE_TOO_LONG = 5,
    BARCODE_INVALID_DATA = 6,
    BARCODE_INVALID_CHECK = 7,
    BARCODE_INVALID_OPTION = 8,
    BARCODE_ENCODING_PROBLEM = 9,
    BARCODE_FILE_ACCESS = 10,
    BARCODE_NO_SYMBOL = 11,
    // None of zint's: the library could not be loaded (GetZintLibrary says why).
    BARCODE_NO_LIBRARY = 100,
};

struct BARCODE_SETTINGS {
    BARCODE_SETTINGS();

    // 0 Code 39, 1 Code 128, 2 EAN, 3 EAN 128, 4 UPC, 5 UPC E; any other
    // value encodes as Code 128.
    std::int32_t kind;
    CQZ_String text;
    CQZ_FilePath outputFile;
    double width;   // inches: the least width (72 modules an inch)
    double height;  // inches: the bar height (72 modules an inch)
};

// zint's symbology number of a kind.
int BarcodeSymbology(std::int32_t kind);

class CQZ_ZintBarcode {
public:
    virtual ~CQZ_ZintBarcode() = default;

    // Encodes the text and writes the symbol to the output file; false with
    // the reason in errorCode. A path longer than zint's file name field is
    // refused with BARCODE_FILE_ACCESS before anything is written.
    bool CreateBarcodeFile(const BARCODE_SETTINGS& settings);

    std::int32_t errorCode = BARCODE_OK;
};
