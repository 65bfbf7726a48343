#pragma once
// CQZ_PostscriptParser_Image: a picture the program draws, decoded into a
// bitmap for the receiver. Two paths make one: the "image" operator with an
// image dictionary whose data follow in the file as ASCII85 text, and the
// "%%BeginBinary:" sections of a common image procedure set.
//
// Samples are converted from the current colour space of the graphics
// state into a 32-bit bitmap (bytes B, G, R, A per pixel, rows in the order
// of the data). The data decide how many pixels there are: pixels the data
// do not reach stay transparent. Only 8-bit samples and the ASCII85,
// run-length, Flate and LZW filters are understood; for anything else no bitmap is made
// and the context's `undecodedImages` counts the picture.
#include <cstdint>
#include <vector>

#include "geometry/math/matrix.h"
#include "importexport/postscript/ps_binary_image.h"

struct POSTSCRIPT_INTERPRETER;
class CQZ_Image;
class CQZ_PostscriptVM_Object_Dict;
class CQZ_PostscriptVM_Object_StringBinaryData;

class CQZ_PostscriptParser_Image {
public:
    explicit CQZ_PostscriptParser_Image(POSTSCRIPT_INTERPRETER* owner) : context(owner) {}
    // Deletes a bitmap the receiver left in `raster`.
    virtual ~CQZ_PostscriptParser_Image();
    CQZ_PostscriptParser_Image(const CQZ_PostscriptParser_Image&) = delete;
    CQZ_PostscriptParser_Image& operator=(const CQZ_PostscriptParser_Image&) = delete;

    POSTSCRIPT_INTERPRETER* context;
    MATRIX_3X3 imageMatrix = MATRIX_3X3::Identity();  // "ImageMatrix" (or "M")
    // Whether the program gave the matrix: a picture without one fills the
    // unit square (an identity matrix given maps one sample to one unit).
    bool hasImageMatrix = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerComponent = 0;
    // The decoded bitmap. The receiver takes it during OnImage by moving the
    // pointer out (leaving null); what it leaves goes with the record.
    CQZ_Image* raster = nullptr;
    uint8_t planar = 0;  // the components lie in planes, row by row
    // "Interpolate": the picture may be smoothed when scaled; otherwise
    // (the default) each sample is drawn as a sharp square.
    bool interpolate = false;
};

// The most pixels a picture may have: 2^26, a bitmap of 256 MB.
inline constexpr int64_t kMaxPostscriptImagePixels = int64_t{1} << 26;

// The "image" operator's dictionary form: reads the data that follow in the
// input and calls OnImage when a bitmap was made.
void DecodeImageDictionary(CQZ_PostscriptParser_Image* record, CQZ_PostscriptVM_Object_Dict* dict,
                           POSTSCRIPT_INTERPRETER* context);

// The decoder of "%%BeginBinary:" image sections that every context uses
// unless a caller installs another.
// The operand form of "image" and "colorimage": `sources` are the data
// procedures (one, or one for each component with `planes`) or strings;
// `components` 1 (grey), 3 (RGB) or 4 (CMYK). A procedure that reads
// "currentfile" finds the hexadecimal data that follow in the input. The
// picture goes to OnImage; one that cannot be read is counted in
// `undecodedImages`.
struct PS_IMAGE_OPERANDS {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerComponent = 0;
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    std::vector<CQZ_PostscriptVM_Object*> sources;  // not owned
    int32_t components = 1;
    bool planes = false;
    // "imagemask": 1-bit samples that paint the fill colour where they are
    // 1 (polarity true) or 0 (false) and leave the rest transparent.
    bool mask = false;
    bool polarity = false;
    double maskColor[3] = {0.0, 0.0, 0.0};
};
void DecodeImageOperands(const PS_IMAGE_OPERANDS& operands, POSTSCRIPT_INTERPRETER* context);

class CQZ_PostscriptImageSectionDecoder final : public CQZ_PostscriptBinaryImageDecoder {
public:
    // Null only when the operand stack holds no image dictionary at all
    // (code 3); otherwise a record, with a bitmap when the data decoded.
    CQZ_PostscriptParser_Image* DecodeBinaryImage(
        POSTSCRIPT_INTERPRETER* context,
        CQZ_PostscriptVM_Object_StringBinaryData* section) override;
    bool HasBitmap(CQZ_PostscriptParser_Image* image) override;
    void Destroy(CQZ_PostscriptParser_Image* image) override;
};

CQZ_PostscriptBinaryImageDecoder* DefaultPostscriptImageDecoder();
