#pragma once
// The step that turns the data of a "%%BeginBinary:" section into an image:
// the image decoding installs one in the context (`binaryImageDecoder`).
// Sections whose first line is neither "img" nor "beginimage" hold no image
// and never reach it.
#include <cstdint>

struct POSTSCRIPT_INTERPRETER;
class CQZ_PostscriptParser_Image;
class CQZ_PostscriptVM_Object_StringBinaryData;

class CQZ_PostscriptBinaryImageDecoder {
public:
    virtual ~CQZ_PostscriptBinaryImageDecoder() = default;
    // A new image record decoded from the section (it may take the image
    // dictionary from the operand stack); null when the section does not
    // decode.
    virtual CQZ_PostscriptParser_Image* DecodeBinaryImage(
        POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_StringBinaryData* section) = 0;
    // Whether the record holds a bitmap to hand to OnImage.
    virtual bool HasBitmap(CQZ_PostscriptParser_Image* image) = 0;
    // Destroys a record made by Decode (a bitmap passed on survives it).
    virtual void Destroy(CQZ_PostscriptParser_Image* image) = 0;
};
