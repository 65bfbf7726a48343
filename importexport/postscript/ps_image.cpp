/*
 * Turns the pictures a PostScript program draws into 32-bit bitmaps. DecodeImageOperands collects
 * bytes by running the program's data procedures and widens each sample to a byte, while
 * DecodeImageDictionary and DecodeBinaryImage send coded data through a chain of filters. All
 * three get a transparent bitmap from MakeRaster and colour as many pixels as the data reach. The
 * first two hand the record to OnImage themselves; DecodeBinaryImage returns it to its caller.
 * Data procedures run on the context's own operand and file stacks, so the helpers remove what is
 * left above the starting depth.
 */
#include "importexport/postscript/ps_image.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/system/color.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_trace.h"
#include "model/kinds/picture.h"

namespace {

// How the samples of a row lie: components together per pixel, or in planes
// (the first component of every pixel, then the second...).
enum class SampleLayout { Interleaved, Planar };

// The clamp comes before the cast because converting a double outside the byte's range is
// undefined. The fraction is cut, not rounded: 0.5 gives 127.5 and so 127, and 1.0 gives 255.
uint8_t ComponentByte(double component) {
    return static_cast<uint8_t>(std::clamp(component, 0.0, 1.0) * 255.0);
}

// Writes what the data hold into the bitmap; a pixel whose samples are not
// all present stays transparent. `rowBytes` may exceed what the components
// use (the rest of the row is skipped).
void FillPixels(CQZ_Image& raster, const std::vector<uint8_t>& data, int32_t components,
                SampleLayout layout, uint64_t rowBytes) {
    // Held in 64 bits so that the offsets below, which are products of 32-bit sizes, do not wrap.
    const uint64_t width = raster.width;
    for (uint64_t row = 0; row < raster.height; ++row) {
        const uint64_t rowStart = row * rowBytes;
        // Row offsets only rise, so once a row starts past the end no later row has data either.
        // Those rows keep the zeros MakeRaster wrote.
        if (rowStart >= data.size()) return;
        for (uint64_t x = 0; x < width; ++x) {
            uint8_t samples[4] = {0, 0, 0, 0};
            bool present = true;
            for (int32_t c = 0; c < components; ++c) {
                // Planes lie within one row, not across the whole picture. With width 10 and 3
                // components, the second component (c = 1) of pixel x = 4 is at rowStart + 14 when
                // planar and at rowStart + 13 when interleaved.
                const uint64_t at = layout == SampleLayout::Planar
                                        ? rowStart + static_cast<uint64_t>(c) * width + x
                                        : rowStart + x * static_cast<uint64_t>(components) + c;
                if (at >= data.size()) {
                    present = false;
                    break;
                }
                samples[c] = data[at];
            }
            if (!present) continue;
            uint8_t rgb[3];
            if (components == 1) {
                rgb[0] = rgb[1] = rgb[2] = samples[0];
            } else if (components == 3) {
                std::copy(samples, samples + 3, rgb);
            } else {
                // Any count other than 1 or 3 lands here and is read as CMYK, so callers pass only
                // 1, 3 or 4; more than 4 would also overrun `samples`. The conversion works on
                // fractions of 1, hence the division by 255 and the scaling back.
                double red = 0.0, green = 0.0, blue = 0.0;
                ConvertCmykToRgb(samples[0] / 255.0, samples[1] / 255.0, samples[2] / 255.0,
                                 samples[3] / 255.0, red, green, blue);
                rgb[0] = ComponentByte(red);
                rgb[1] = ComponentByte(green);
                rgb[2] = ComponentByte(blue);
            }
            uint8_t* pixel = raster.pixels.data() + (row * width + x) * 4u;
            pixel[0] = rgb[2];
            pixel[1] = rgb[1];
            pixel[2] = rgb[0];
            pixel[3] = 255;
        }
    }
}

// A transparent bitmap of the record's size; null when the size is none or
// past the cap.
CQZ_Image* MakeRaster(const CQZ_PostscriptParser_Image* record) {
    // Taken in 64 bits because 70000 by 70000 would overflow an int32_t. Two negative sizes give a
    // positive product, so each side also has its own check.
    const int64_t pixels = static_cast<int64_t>(record->width) * record->height;
    if (record->width <= 0 || record->height <= 0 || pixels > kMaxPostscriptImagePixels) {
        return nullptr;
    }
    auto* raster = new CQZ_Image;
    raster->width = static_cast<uint32_t>(record->width);
    raster->height = static_cast<uint32_t>(record->height);
    raster->bitsPerPixel = 32;
    // Zero covers the alpha byte too. The fill functions set alpha to 255 only on pixels they
    // write, which is what keeps unreached pixels transparent.
    raster->pixels.assign(static_cast<size_t>(pixels) * 4u, 0);
    return raster;
}

// The room a filter may fill: every sample of the picture at up to four
// bytes a pixel, within the cap.
size_t DecodeRoom(const CQZ_PostscriptParser_Image* record) {
    // A negative product is raised to 0 and an oversized one cut to the cap, so a bad size cannot
    // ask for a huge buffer before MakeRaster refuses it. A 100 by 50 picture gets 20000 bytes,
    // whatever its number of components.
    const int64_t pixels = std::clamp<int64_t>(static_cast<int64_t>(record->width) * record->height,
                                               0, kMaxPostscriptImagePixels);
    return static_cast<size_t>(pixels) * 4u;
}

// A null entry counts as unknown, which lets RunFilters dereference every filter of a list that
// passed AllFiltersKnown.
bool IsKnownFilter(const CQZ_PostscriptVM_Object_FileFilter* filter) {
    return filter && (filter->text == "ASCII85Decode" || filter->text == "ASCIIHexDecode" ||
                      filter->text == "RunLengthDecode" || filter->text == "FlateDecode" ||
                      filter->text == "LZWDecode");
}

// An empty list passes, so a caller that needs at least one filter tests for that itself.
bool AllFiltersKnown(const std::vector<CQZ_PostscriptVM_Object_FileFilter*>& filters) {
    return std::all_of(filters.begin(), filters.end(), IsKnownFilter);
}

// The bytes through the filters in order; empty when one gives nothing.
// Only the last filter gives the picture's samples and stops at their
// room; the ones before it give coded data (a Flate stream may well be
// longer than the samples it holds), bounded by the largest picture's room.
std::vector<uint8_t> RunFilters(const std::vector<CQZ_PostscriptVM_Object_FileFilter*>& filters,
                                std::vector<uint8_t> data, size_t samplesRoom) {
    const size_t codedRoom = static_cast<size_t>(kMaxPostscriptImagePixels) * 4u;
    for (size_t i = 0; i < filters.size(); ++i) {
        CQZ_PostscriptVM_Object_FileFilter* filter = filters[i];
        // With ASCII85Decode followed by FlateDecode, the first step gets codedRoom and the second
        // samplesRoom. A single filter is also the last one and gets samplesRoom.
        const size_t room = i + 1 == filters.size() ? samplesRoom : codedRoom;
        std::vector<uint8_t> decoded;
        size_t count = room;
        // The limit is set on the filter object as well as passed in `count`, and the result is
        // cut once more below, so the next step never receives more than `room` bytes.
        filter->outputLimit = room;
        if (!filter->Decode(data.data(), data.size(), count, decoded)) return {};
        if (decoded.size() > room) decoded.resize(room);
        data = std::move(decoded);
    }
    // With no filters the input comes back unchanged, and is not cut to samplesRoom either.
    return data;
}

// Leaves errorCode alone: an unreadable picture is counted and traced, and is not raised here as
// an error of the program.
void NoteUndecodedImage(POSTSCRIPT_INTERPRETER* context, const char* why) {
    ++context->undecodedImages;
    PS_TRACE("image not decoded: %s", why);
}

// `missing` is used only when neither key is present; an entry that is present and holds 0 gives
// 0. `otherKey` may be null when there is just one spelling.
int32_t IntEntry(CQZ_PostscriptVM_Object_Dict* dict, const char* key, const char* otherKey,
                 int32_t missing) {
    CQZ_PostscriptVM_Object* value = dict->Lookup(key);
    if (!value && otherKey) value = dict->Lookup(otherKey);
    return value ? value->GetInt() : missing;
}

void ReadImageMatrix(CQZ_PostscriptParser_Image* record, CQZ_PostscriptVM_Object* value) {
    // Anything but an array of exactly six entries leaves the identity here and hasImageMatrix
    // untouched, so the receiver can tell a default from an identity the program gave.
    record->imageMatrix = MATRIX_3X3::Identity();
    if (!value || (value->typeCode != PS_TYPE_ARRAY && value->typeCode != PS_TYPE_PACKED_ARRAY) ||
        value->GetLength() != 6) {
        return;
    }
    ReadMatrixArray(static_cast<CQZ_PostscriptVM_Object_Array*>(value), record->imageMatrix);
    record->hasImageMatrix = true;
}

// The entry must be a real boolean: an integer 1 under this key does not turn smoothing on.
bool ReadInterpolate(CQZ_PostscriptVM_Object_Dict* dict) {
    CQZ_PostscriptVM_Object* value = dict->Lookup("Interpolate");
    return value && value->typeCode == PS_TYPE_BOOLEAN && value->GetInt() != 0;
}

// Planes only when the dictionary says there are several sources.
uint8_t ReadPlanar(CQZ_PostscriptVM_Object_Dict* dict) {
    CQZ_PostscriptVM_Object* value = dict->Lookup("MultipleDataSources");
    return value && value->typeCode == PS_TYPE_BOOLEAN && value->GetInt() != 0 ? 1 : 0;
}

// The callback is optional. The record stays with the caller, whose destructor deletes the bitmap
// unless the receiver has taken the pointer during the call.
void DeliverImage(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptParser_Image* record) {
    if (context->OnImage) context->OnImage(record, context->userData);
}

// Returns the same object under its own type, with no new reference, so the result is valid only
// as long as the dictionary entry it came from.
CQZ_PostscriptVM_Object_File* AsFile(CQZ_PostscriptVM_Object* object) {
    return object && object->typeCode == PS_TYPE_FILE
               ? static_cast<CQZ_PostscriptVM_Object_File*>(object)
               : nullptr;
}

// Runs an image data procedure over the section's bytes: the procedure
// reads them through "currentfile". Each pass must read something: one that
// reads nothing would repeat for ever, so the reading ends there.
std::vector<uint8_t> RunDataProcedure(POSTSCRIPT_INTERPRETER* context,
                                      CQZ_PostscriptVM_Object* procedure,
                                      const std::vector<uint8_t>& bytes, size_t room) {
    // Checked before anything is allocated, because the procedure can run only with its file on
    // top of the file stack.
    if (context->fileStack.Size() >= context->fileStack.maxSize) return {};
    auto* file = new CQZ_PostscriptVM_Object_File;
    // The file only points into `bytes`; the caller's vector must stay alive and unchanged until
    // the file is popped below.
    file->source = bytes.data();
    file->sourceLength = static_cast<int32_t>(bytes.size());
    file->cursor = file->source;
    context->fileStack.Push(file);
    const int32_t depth = context->operandStack.Size();
    while (file->readCount < file->sourceLength) {
        // Each pass is charged as an operation, so a long picture can be stopped even while it is
        // still reading.
        if (!CountPostscriptOperation(context)) break;
        const int32_t before = file->readCount;
        const bool ran = procedure->Execute(context);
        // What a pass leaves (the string it read) is the picture's, not the
        // program's.
        while (context->operandStack.Size() > depth) ReleaseObject(context->operandStack.Pop());
        if (!ran || !PsRunGoesOn(context) || file->readCount == before) break;
    }
    std::vector<uint8_t> decoded;
    // The file starts without filters, so the list is examined after the run, when the procedure
    // has had its chance to attach some. What is decoded is `consumed`, the file's own record of
    // the bytes read, and not the whole section.
    if (AllFiltersKnown(file->filters)) {
        decoded = RunFilters(file->filters, file->consumed, room);
    } else {
        NoteUndecodedImage(context, "unknown filter");
    }
    ReleaseObject(context->fileStack.Pop());
    return decoded;
}

// CMYK and RGB sections are read as planes within each row whatever the record's `planar` field
// says; that field is not passed in. The division below relies on MakeRaster having refused a zero
// width or height.
void FillBinaryRaster(CQZ_Image& raster, const std::vector<uint8_t>& data,
                      const std::string& space) {
    const uint64_t width = raster.width;
    if (space == "DeviceCMYK") {
        FillPixels(raster, data, 4, SampleLayout::Planar, 4 * width);
        return;
    }
    if (space == "DeviceRGB") {
        FillPixels(raster, data, 3, SampleLayout::Planar, 3 * width);
        return;
    }
    // Other spaces: the data tell the bytes per pixel. A "band" value of
    // the program is never larger than that, so rows are that long.
    const uint64_t perPixel = data.size() / (width * raster.height);
    // The division drops the remainder: 200 bytes for a 10 by 6 picture give 3. Above four, the
    // first four planes are taken as CMYK and the row length perPixel * width steps over the
    // others.
    if (perPixel >= 4) {
        FillPixels(raster, data, 4, SampleLayout::Planar, perPixel * width);
    } else if (perPixel == 3) {
        FillPixels(raster, data, 3, SampleLayout::Planar, 3 * width);
    } else if (perPixel == 1) {
        FillPixels(raster, data, 1, SampleLayout::Interleaved, width);
    }
}

// Every sample scaled to a byte (a sample of fewer bits spans 0..255 too),
// `components` to a pixel; rows of `rowBytes` in the data.
std::vector<uint8_t> SamplesAsBytes(const std::vector<uint8_t>& data, int32_t bits,
                                    uint64_t samplesPerRow, uint64_t rowBytes, uint64_t rows) {
    std::vector<uint8_t> out;
    out.reserve(samplesPerRow * rows);
    // The largest value a sample can hold: 1, 3, 15 or 255. `bits` must be 1, 2, 4 or 8, so that a
    // sample never straddles two bytes and one read is enough.
    const uint32_t top = (1u << bits) - 1;
    for (uint64_t row = 0; row < rows; ++row) {
        for (uint64_t s = 0; s < samplesPerRow; ++s) {
            const uint64_t bit = s * bits;
            const uint64_t at = row * rowBytes + bit / 8;
            // Stopping here leaves `out` shorter than the picture, and callers take its length as
            // the number of samples that really arrived.
            if (at >= data.size()) return out;
            // The first sample sits in the highest bits. With 2 bits and s = 5, bit is 10, so the
            // second byte of the row is shifted right by 8 - 2 - 2 = 4; a value of 2 becomes 2 *
            // 255 / 3 = 170.
            const uint32_t value = (data[at] >> (8 - bits - bit % 8)) & top;
            out.push_back(static_cast<uint8_t>(value * 255 / top));
        }
    }
    return out;
}

// A mask's samples (one byte each, 0 or 255): the mask colour where they
// paint, transparent elsewhere.
void FillMaskPixels(CQZ_Image& raster, const std::vector<uint8_t>& samples,
                    const PS_IMAGE_OPERANDS& operands) {
    // An exact comparison is enough because SamplesAsBytes turns a 1-bit sample into exactly 0 or
    // 255.
    const uint8_t painted = operands.polarity ? 255 : 0;
    const uint8_t blue = ComponentByte(operands.maskColor[2]);
    const uint8_t green = ComponentByte(operands.maskColor[1]);
    const uint8_t red = ComponentByte(operands.maskColor[0]);
    // One sample stands for one pixel, so the smaller count bounds both the read and the write
    // when the data are short.
    const size_t count = std::min<size_t>(samples.size(), raster.pixels.size() / 4u);
    for (size_t i = 0; i < count; ++i) {
        if (samples[i] != painted) continue;
        uint8_t* pixel = raster.pixels.data() + i * 4u;
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
        pixel[3] = 255;
    }
}

// Runs the data procedures until each has given its plane's bytes; a pass
// that gives nothing, or a procedure that gives no string, ends it.
void CollectProcedureData(POSTSCRIPT_INTERPRETER* context,
                          const std::vector<CQZ_PostscriptVM_Object*>& sources, uint64_t needed,
                          std::vector<std::vector<uint8_t>>& planes) {
    // Everything above this depth belongs to the data procedures; operands below it are the
    // program's and must survive the picture.
    const int32_t depth = context->operandStack.Size();
    bool going = true;
    while (going) {
        bool filled = true;
        for (const std::vector<uint8_t>& plane : planes) filled = filled && plane.size() >= needed;
        // `needed` is the byte count for each source, not for all together, so the loop goes on
        // while even one plane is short. Every round is charged as an operation, which bounds
        // sources that keep giving bytes to a plane already full.
        if (filled || !CountPostscriptOperation(context)) return;
        bool gave = false;
        for (size_t i = 0; i < sources.size() && going; ++i) {
            CQZ_PostscriptVM_Object* source = sources[i];
            // A string stands for a procedure that returns it on each round, so a short string
            // repeats until its plane is full. The clone is pushed because the operand popped
            // below is released, while the sources are not owned here.
            if (source->typeCode == PS_TYPE_STRING) {
                context->operandStack.Push(source->Clone());
            } else if (!source->Execute(context) || !PsRunGoesOn(context)) {
                going = false;
                break;
            }
            // The source left no result. Popping now would take one of the program's own operands.
            if (context->operandStack.Size() <= depth) {
                going = false;
                break;
            }
            PsHeld result = PopPsOperand(context);
            if (result->typeCode != PS_TYPE_STRING) going = false;
            auto* text = dynamic_cast<CQZ_PostscriptVM_Object_String*>(result.get());
            if (text) {
                const std::vector<uint8_t> bytes = text->GetBytesTerminated();
                if (!bytes.empty()) gave = true;
                std::vector<uint8_t>& plane = planes[i];
                // Only what the plane still lacks is appended: with needed = 100 and 90 bytes
                // held, a 20-byte string adds 10. The inner min keeps the unsigned subtraction
                // from wrapping.
                plane.insert(
                    plane.end(), bytes.begin(),
                    bytes.begin() +
                        static_cast<std::ptrdiff_t>(std::min<uint64_t>(
                            bytes.size(), needed - std::min<uint64_t>(needed, plane.size()))));
            }
            // What else the procedure left is the picture's, not the program's.
            while (context->operandStack.Size() > depth) ReleaseObject(context->operandStack.Pop());
        }
        // Judged over a whole round, so one source returning an empty string does not stop the
        // others. The sources run in turn because they may share one input, and each must take its
        // own part in order.
        if (!gave) return;
    }
}

}  // namespace

// Operands and size are checked before any procedure runs, so a picture refused by these checks
// leaves its sources uncalled.
void DecodeImageOperands(const PS_IMAGE_OPERANDS& operands, POSTSCRIPT_INTERPRETER* context) {
    const int32_t bits = operands.bitsPerComponent;
    const int32_t components = operands.components;
    if (operands.sources.empty() || (components != 1 && components != 3 && components != 4)) {
        return NoteUndecodedImage(context, "no data source");
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
        return NoteUndecodedImage(context, "sample size not read");
    }
    CQZ_PostscriptParser_Image record(context);
    record.width = operands.width;
    record.height = operands.height;
    record.bitsPerComponent = bits;
    record.imageMatrix = operands.matrix;
    record.hasImageMatrix = true;
    record.planar = operands.planes ? 1 : 0;
    std::unique_ptr<CQZ_Image> raster(MakeRaster(&record));
    if (!raster) {
        // A size of zero or less draws nothing and is not counted as undecoded; only a positive
        // size that MakeRaster refused is.
        if (record.width > 0 && record.height > 0) NoteUndecodedImage(context, "too large");
        return;
    }
    const uint64_t width = raster->width, height = raster->height;
    const uint64_t perSource = operands.planes ? 1 : static_cast<uint64_t>(components);
    // Each row is padded to a whole byte: 10 pixels of one 1-bit component take 2 bytes, and 10
    // pixels of three 4-bit components take 15. With `planes` each source carries one component,
    // hence perSource = 1.
    const uint64_t rowBytes = (width * perSource * bits + 7) / 8;
    const uint64_t needed = rowBytes * height;
    std::vector<std::vector<uint8_t>> planes(operands.sources.size());
    // The procedures read "currentfile": the hexadecimal data after the
    // operator, taken from the input as they read them (coded data such as
    // runs may take more digits than the samples).
    if (context->fileStack.Size() >= context->fileStack.maxSize) return;
    auto* file = new CQZ_PostscriptVM_Object_File;
    // Digits can be pulled only when the program itself is being read through the context's
    // reader; with another token source the file stays without input of its own.
    if (context->tokenSource == &context->reader) {
        file->pullFrom = &context->reader;
        // Two digits make a byte, so this allows twice the plain hexadecimal length plus 64: for
        // needed = 15 and one source, 124 digits against 30.
        file->pullDigits = static_cast<int64_t>(needed * planes.size() * 4 + 64);
    }
    context->fileStack.Push(file);
    CollectProcedureData(context, operands.sources, needed, planes);
    ReleaseObject(context->fileStack.Pop());
    // One byte a sample, interleaved.
    std::vector<uint8_t> samples;
    if (operands.planes) {
        std::vector<std::vector<uint8_t>> scaled;
        for (const std::vector<uint8_t>& plane : planes)
            scaled.push_back(SamplesAsBytes(plane, bits, width, rowBytes, height));
        samples.assign(width * height * planes.size(), 0);
        for (size_t c = 0; c < scaled.size(); ++c) {
            for (size_t i = 0; i < scaled[c].size(); ++i)
                samples[i * scaled.size() + c] = scaled[c][i];
        }
        // Only whole pixels are kept, as many as the shortest plane has. Planes of 100, 100 and 80
        // samples leave 240 bytes, or 80 pixels; without the cut, the zeros filled in above would
        // be drawn as colour.
        size_t complete = samples.size();
        for (const std::vector<uint8_t>& plane : scaled)
            complete = std::min(complete, plane.size() * scaled.size());
        samples.resize(complete);
    } else {
        samples = SamplesAsBytes(planes[0], bits, width * perSource, rowBytes, height);
    }
    if (samples.empty()) return NoteUndecodedImage(context, "no data");
    if (operands.mask) {
        FillMaskPixels(*raster, samples, operands);
    } else {
        FillPixels(*raster, samples, components, SampleLayout::Interleaved,
                   width * static_cast<uint64_t>(components));
    }
    // Ownership passes to the record, a local object, so a receiver must take the bitmap before
    // OnImage returns and must not keep the record.
    record.raster = raster.release();
    DeliverImage(context, &record);
}

CQZ_PostscriptParser_Image::~CQZ_PostscriptParser_Image() {
    delete raster;
}

void DecodeImageDictionary(CQZ_PostscriptParser_Image* record, CQZ_PostscriptVM_Object_Dict* dict,
                           POSTSCRIPT_INTERPRETER* context) {
    // Missing sizes become 0, which MakeRaster refuses, and a missing BitsPerComponent becomes 0,
    // which fails the 8-bit test below.
    record->width = IntEntry(dict, "Width", nullptr, 0);
    record->height = IntEntry(dict, "Height", nullptr, 0);
    record->bitsPerComponent = IntEntry(dict, "BitsPerComponent", nullptr, 0);
    record->planar = ReadPlanar(dict);
    record->interpolate = ReadInterpolate(dict);
    ReadImageMatrix(record, dict->Lookup("ImageMatrix"));
    CQZ_PostscriptVM_Object_File* file = AsFile(dict->Lookup("DataSource"));
    if (!file) return;
    // The data follow in the input as ASCII85 text; without that filter
    // first there is no telling where they end.
    const std::vector<CQZ_PostscriptVM_Object_FileFilter*>& filters = file->filters;
    if (filters.empty() || !filters[0] || filters[0]->text != "ASCII85Decode" ||
        !context->tokenSource) {
        NoteUndecodedImage(context, "data not in ASCII85");
        return;
    }
    // The data are taken from the input before the remaining checks, so a picture refused by them
    // has still had its text consumed and reading resumes after it.
    PsHeld text(context->tokenSource->NextToken(context, PS_TOKEN_ASCII85_DATA));
    auto* characters = dynamic_cast<CQZ_PostscriptVM_Object_String*>(text.get());
    if (!characters) return;
    if (!AllFiltersKnown(filters)) return NoteUndecodedImage(context, "unknown filter");
    if (record->bitsPerComponent != 8) return NoteUndecodedImage(context, "not 8-bit samples");
    std::unique_ptr<CQZ_Image> raster(MakeRaster(record));
    if (!raster) {
        if (record->width > 0 && record->height > 0) NoteUndecodedImage(context, "too large");
        return;
    }
    // The token still holds the coded characters, so the chain is run from its first filter,
    // ASCII85Decode, onwards.
    const std::vector<uint8_t> data =
        RunFilters(filters, characters->GetBytesTerminated(), DecodeRoom(record));
    if (data.empty()) return;
    const std::string space = CurrentPsState(context)->ColorSpaceName();
    const SampleLayout layout = record->planar ? SampleLayout::Planar : SampleLayout::Interleaved;
    const uint64_t width = raster->width;
    if (space == "DeviceCMYK") {
        FillPixels(*raster, data, 4, layout, 4 * width);
    } else if (space == "DeviceRGB") {
        FillPixels(*raster, data, 3, layout, 3 * width);
    } else if (space == "DeviceGray") {
        // With a single component both layouts give the same offsets, so `planar` need not be
        // consulted.
        FillPixels(*raster, data, 1, SampleLayout::Interleaved, width);
    }
    record->raster = raster.release();
    DeliverImage(context, record);
}

// The caller owns the returned record and gives it back through Destroy; OnImage is not called
// here. The popped operand is held until the end because `dict` and the entries looked up in it
// are borrowed from it.
CQZ_PostscriptParser_Image* CQZ_PostscriptImageSectionDecoder::DecodeBinaryImage(
    POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_StringBinaryData* section) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) {
        context->errorCode = PS_ERROR_STACK_UNDERFLOW;
        return nullptr;
    }
    auto record = std::make_unique<CQZ_PostscriptParser_Image>(context);
    if (section->headerLine != "img" && section->headerLine != "beginimage")
        return record.release();
    if (operand->typeCode != PS_TYPE_DICT) return record.release();
    auto* dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(operand.get());
    // The short key wins when both are present. Unlike the dictionary form, a missing sample size
    // here means 8 bits.
    record->width = IntEntry(dict, "W", "Width", 0);
    record->height = IntEntry(dict, "H", "Height", 0);
    record->bitsPerComponent = IntEntry(dict, "BitPerComponent", "BitsPerComponent", 8);
    record->planar = ReadPlanar(dict);
    record->interpolate = ReadInterpolate(dict);
    CQZ_PostscriptVM_Object* matrix = dict->Lookup("M");
    ReadImageMatrix(record.get(), matrix ? matrix : dict->Lookup("ImageMatrix"));

    std::vector<uint8_t> bytes;
    section->GetBytes(bytes);
    const size_t room = DecodeRoom(record.get());
    CQZ_PostscriptVM_Object_Dict* userdict = context->dictStack.userdict;
    CQZ_PostscriptVM_Object* agm = userdict ? userdict->Lookup("Adobe_AGM_Image") : nullptr;
    CQZ_PostscriptVM_Object* source = dict->Lookup("DataSource");
    std::vector<uint8_t> data;
    // The userdict entry takes precedence: when it exists the dictionary's own procedure is not
    // run, and the filters must come from that entry.
    if (!agm && source && IsPsProcedure(source)) {
        data = RunDataProcedure(context, source, bytes, room);
    } else {
        CQZ_PostscriptVM_Object_File* filterFile = nullptr;
        if (agm && agm->typeCode == PS_TYPE_DICT) {
            auto* agmDict = static_cast<CQZ_PostscriptVM_Object_Dict*>(agm);
            CQZ_PostscriptVM_Object* entry = agmDict->Lookup("AGMIMG_fl");
            if (!entry) entry = agmDict->Lookup("AGMIMG_filter");
            filterFile = AsFile(entry);
        }
        if (!filterFile || filterFile->filters.empty()) {
            NoteUndecodedImage(context, "no decoding filter");
            return record.release();
        }
        if (!AllFiltersKnown(filterFile->filters)) {
            NoteUndecodedImage(context, "unknown filter");
            return record.release();
        }
        // The section's bytes can be moved because this branch makes no further use of them; the
        // procedure branch needs them alive while its file points into them.
        data = RunFilters(filterFile->filters, std::move(bytes), room);
    }
    if (record->bitsPerComponent != 8) {
        NoteUndecodedImage(context, "not 8-bit samples");
        return record.release();
    }
    if (data.empty()) return record.release();
    CQZ_Image* raster = MakeRaster(record.get());
    if (!raster) {
        if (record->width > 0 && record->height > 0) NoteUndecodedImage(context, "too large");
        return record.release();
    }
    FillBinaryRaster(*raster, data, CurrentPsState(context)->ColorSpaceName());
    record->raster = raster;
    return record.release();
}

bool CQZ_PostscriptImageSectionDecoder::HasBitmap(CQZ_PostscriptParser_Image* image) {
    return image && image->raster;
}

// Deletes the bitmap too, through the destructor. It suits records made with new, as
// DecodeBinaryImage makes them, not the local one in DecodeImageOperands.
void CQZ_PostscriptImageSectionDecoder::Destroy(CQZ_PostscriptParser_Image* image) {
    delete image;
}

// One object shared by all callers, created on first use and living until the program ends; nobody
// may delete it.
CQZ_PostscriptBinaryImageDecoder* DefaultPostscriptImageDecoder() {
    static CQZ_PostscriptImageSectionDecoder decoder;
    return &decoder;
}
