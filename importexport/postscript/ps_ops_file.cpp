// File and filter operators: only what inline image data needs (reading a
// file object's bytes, stacking decode filters); the rest answer fixed
// results.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_number_text.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

// The most bytes a filter gives: a few kilobytes of runs or of a Flate or
// LZW stream must not fill the memory.
constexpr size_t kMaxStringFilterBytes = size_t{64} << 20;

// The rest of the program's current line after the delimiter that ended
// the last token, or its next line when nothing is left; false at the end
// of the input.
bool ReadProgramLine(POSTSCRIPT_READER& reader, std::string& line) {
    if (reader.available > 0 && IsPostscriptTextSpace(reader.Peek())) reader.Consume();
    if (reader.available == 0 && !reader.ReadLine()) return false;
    // The line always ends with its line feed.
    line.assign(reader.lineBuffer.data() + reader.cursor,
                static_cast<size_t>(std::max(reader.available - 1, 0)));
    reader.DropLine();
    return true;
}

}  // namespace

bool PsFile(POSTSCRIPT_INTERPRETER* context) {
    if (!PsDiscardTwo(context)) return false;
    context->operandStack.Push(new CQZ_PostscriptVM_Object_File);
    return true;
}

bool PsRead(POSTSCRIPT_INTERPRETER* context) {
    if (!PsDiscardOne(context)) return false;
    PushPsBool(context, false);
    return true;
}

namespace {

// The bytes read go into the buffer's own cells (a buffer that is an
// interval of a larger string fills that string: run-length readers build
// their rows so), and the part they fill is pushed.
void PushReadInto(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_String* buffer,
                  const std::vector<uint8_t>& bytes) {
    const auto count = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < count; ++i) buffer->SetElementChar(i, bytes[static_cast<size_t>(i)]);
    CQZ_PostscriptVM_Object_String* filled = buffer->GetInterval(0, count);
    context->operandStack.Push(filled ? filled
                                      : new CQZ_PostscriptVM_Object_String(bytes.data(), bytes.size()));
}

// A file that decodes the program's own input through filters, ASCII85
// first ("currentfile /ASCII85Decode filter /LZWDecode filter"), is decoded
// whole at its first read: the text ends at its "~>", so the data's end is
// known, and each read then takes decoded bytes. A filter that decodes
// nothing leaves the file empty.
void DecodeFilteredInput(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_File* file) {
    if (file->filters.empty() || !file->filters[0] || file->filters[0]->text != "ASCII85Decode" ||
        !file->pullFrom || file->pullFrom != context->tokenSource) {
        return;
    }
    PsHeld text(context->tokenSource->NextToken(context, PS_TOKEN_ASCII85_DATA));
    auto* characters = dynamic_cast<CQZ_PostscriptVM_Object_String*>(text.get());
    std::vector<uint8_t> data;
    if (characters) data = characters->GetBytesTerminated();
    for (CQZ_PostscriptVM_Object_FileFilter* filter : file->filters) {
        std::vector<uint8_t> decoded;
        size_t count = 0;
        if (filter) filter->outputLimit = kMaxStringFilterBytes;
        if (!filter || !filter->Decode(data.data(), data.size(), count, decoded)) decoded.clear();
        if (decoded.size() > kMaxStringFilterBytes) decoded.resize(kMaxStringFilterBytes);
        data = std::move(decoded);
    }
    for (CQZ_PostscriptVM_Object_FileFilter* filter : file->filters) ReleaseObject(filter);
    file->filters.clear();
    file->pullFrom = nullptr;
    file->ReadFrom(std::move(data));
}

}  // namespace

bool PsReadString(POSTSCRIPT_INTERPRETER* context) {
    PsHeld buffer = PopPsOperand(context);
    if (!buffer || buffer->typeCode != PS_TYPE_STRING) {
        return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    PsHeld file = PopPsOperand(context);
    if (!file || file->typeCode != PS_TYPE_FILE) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const int32_t wanted = buffer->GetLength();
    auto* source = static_cast<CQZ_PostscriptVM_Object_File*>(file.get());
    DecodeFilteredInput(context, source);
    const std::vector<uint8_t> bytes = source->ReadBytes(wanted);
    PushReadInto(context, static_cast<CQZ_PostscriptVM_Object_String*>(buffer.get()), bytes);
    PushPsBool(context, static_cast<int32_t>(bytes.size()) == wanted);
    return true;
}

bool PsReadHexString(POSTSCRIPT_INTERPRETER* context) {
    PsHeld buffer = PopPsOperand(context);
    if (!buffer) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld file = PopPsOperand(context);
    if (!file) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (buffer->typeCode != PS_TYPE_STRING || file->typeCode != PS_TYPE_FILE) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    const int32_t wanted = buffer->GetLength();
    const std::vector<uint8_t> bytes =
        static_cast<CQZ_PostscriptVM_Object_File*>(file.get())->ReadHexBytes(wanted);
    PushReadInto(context, static_cast<CQZ_PostscriptVM_Object_String*>(buffer.get()), bytes);
    PushPsBool(context, static_cast<int32_t>(bytes.size()) == wanted);
    return true;
}

// "file string readline substring bool": the next line of the file, at
// most as long as the string, and whether a line end followed it. The
// program's own input gives the rest of the line after the token just read,
// else its next line, so that a loop that reads up to a marker line ends
// there; an image's data file gives its next line; another file is at its
// end. Operands of other types keep the stack in shape.
bool PsReadLine(POSTSCRIPT_INTERPRETER* context) {
    PsHeld buffer = PopPsOperand(context);
    if (!buffer) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld file = PopPsOperand(context);
    if (!file) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (file->typeCode != PS_TYPE_FILE || buffer->typeCode != PS_TYPE_STRING) {
        context->operandStack.Push(new CQZ_PostscriptVM_Object_String);
        PushPsBool(context, true);
        return true;
    }
    auto* source = static_cast<CQZ_PostscriptVM_Object_File*>(file.get());
    std::string line;
    bool ended = false;
    if (source->cursor) {
        ended = source->ReadLine(line);
    } else if (context->tokenSource == &context->reader && context->fileStack.Size() == 0) {
        ended = ReadProgramLine(context->reader, line);
    }
    const size_t room = static_cast<size_t>(std::max(buffer->GetLength(), 0));
    if (line.size() > room) line.resize(room);
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String(
        reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    PushPsBool(context, ended);
    return true;
}

bool PsFilePosition(POSTSCRIPT_INTERPRETER* context) {
    if (!PsDiscardOne(context)) return false;
    PushPsInt(context, 0);
    return true;
}

namespace {

// A file over the program's own input from the reader's position.
CQZ_PostscriptVM_Object_File* NewProgramInput(POSTSCRIPT_INTERPRETER* context) {
    auto* file = new CQZ_PostscriptVM_Object_File;
    file->pullFrom = &context->reader;
    file->pullDigits = std::numeric_limits<int32_t>::max();
    return file;
}

}  // namespace

bool PsCurrentFile(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->fileStack.Peek(0);
    if (top && top->typeCode == PS_TYPE_FILE) {
        context->operandStack.Push(RetainObject(top));
    } else if (!top && context->tokenSource == &context->reader) {
        if (!context->programFile) context->programFile = NewProgramInput(context);
        context->operandStack.Push(RetainObject(context->programFile));
    } else {
        context->operandStack.Push(new CQZ_PostscriptVM_Object_File);
    }
    return true;
}

namespace {

CQZ_PostscriptVM_Object_FileFilter* MakeFilter(const std::string& kind) {
    if (kind == "ASCII85Decode") return new CQZ_PostscriptVM_Object_FileFilter_Ascii85;
    if (kind == "ASCIIHexDecode") return new CQZ_PostscriptVM_Object_FileFilter_AsciiHex;
    if (kind == "RunLengthDecode") return new CQZ_PostscriptVM_Object_FileFilter_RunLength;
    if (kind == "FlateDecode") return new CQZ_PostscriptVM_Object_FileFilter_Flate;
    if (kind == "LZWDecode") return new CQZ_PostscriptVM_Object_FileFilter_Lzw;
    // A filter the interpreter cannot decode: it decodes to nothing, and an
    // image that reads through it reports that it was not decoded.
    return new CQZ_PostscriptVM_Object_FileFilter(kind.c_str());
}

}  // namespace

// "source name filter file": over a file the filter joins its chain (the
// image that reads the file decodes through it); over a string the file
// reads the string's decoded bytes ("(48656c6c6f) /ASCIIHexDecode filter").
bool PsFilter(POSTSCRIPT_INTERPRETER* context) {
    PsHeld name = PopPsOperand(context);
    if (!name) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld source = PopPsOperand(context);
    if (!source) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const std::string kind = name->GetText();
    if (source.get() == context->programFile) {
        // A filter over the program's input is a file of its own: the next
        // "currentfile" is the plain input again.
        source.reset(NewProgramInput(context));
    }
    if (source->typeCode == PS_TYPE_FILE) {
        auto* file = static_cast<CQZ_PostscriptVM_Object_File*>(source.get());
        file->filters.push_back(MakeFilter(kind));
    } else if (source->typeCode == PS_TYPE_STRING) {
        std::vector<uint8_t> coded;
        static_cast<CQZ_PostscriptVM_Object_String*>(source.get())->GetBytes(coded);
        PsHeld filter(MakeFilter(kind));
        auto* decoder = static_cast<CQZ_PostscriptVM_Object_FileFilter*>(filter.get());
        decoder->outputLimit = kMaxStringFilterBytes;
        std::vector<uint8_t> decoded;
        size_t count = 0;
        if (!decoder->Decode(coded.data(), coded.size(), count, decoded)) decoded.clear();
        if (decoded.size() > kMaxStringFilterBytes) decoded.resize(kMaxStringFilterBytes);
        auto* file = new CQZ_PostscriptVM_Object_File;
        file->ReadFrom(std::move(decoded));
        context->operandStack.Push(file);
        return true;
    }
    context->operandStack.Push(source.release());
    return true;
}

// "file status": true, the interpreter's files stay open to the end of the
// run. "filename status": false, the interpreter never looks at the file
// system.
bool PsStatus(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (operand->typeCode == PS_TYPE_FILE) {
        PushPsBool(context, true);
        return true;
    }
    if (operand->typeCode == PS_TYPE_STRING) {
        PushPsBool(context, false);
        return true;
    }
    return FailPs(context, PS_ERROR_TYPE_CHECK);
}

namespace {

// The zeros that close the encrypted part of a Type 1 font: a line of
// nothing but "0" (512 of them in all, usually eight lines of 64).
bool IsEncryptedPartTrailer(std::string_view line) {
    size_t zeros = 0;
    for (const char c : line) {
        if (c == '0') {
            ++zeros;
        } else if (c != ' ' && c != '\t' && c != '\n') {
            return false;
        }
    }
    return zeros >= 16;
}

bool IsHexText(std::string_view line) {
    for (const char c : line) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != ' ' && c != '\t' && c != '\n') return false;
    }
    return true;
}

// Passes over the encrypted lines that follow in the input: what is left
// of the current line, then whole lines up to the trailer of zeros (or a
// "cleartomark" line, for a font that leaves the zeros out), which stay
// unread. The lines are kept in `hex` while they are hexadecimal text and
// within `room` (emptied otherwise: a binary part is not kept).
void SkipEncryptedPart(POSTSCRIPT_READER& reader, std::string& hex, size_t room) {
    reader.DropLine();
    bool keeping = true;
    while (reader.ReadLine()) {
        const std::string_view line(reader.lineBuffer.data() + reader.cursor,
                                    static_cast<size_t>(reader.available));
        if (IsEncryptedPartTrailer(line) || line.find("cleartomark") != std::string_view::npos) {
            if (!keeping) hex.clear();
            return;
        }
        if (keeping && IsHexText(line) && hex.size() + line.size() <= room) {
            hex.append(line);
        } else {
            keeping = false;
        }
        reader.DropLine();
    }
    hex.clear();
}

// A font program FreeType reads: a clear part of the font's matrix over the
// encrypted part as the file gave it, and the trailer.
std::vector<uint8_t> FontProgram(CQZ_PostscriptVM_Object_Dict* font, const std::string& hex) {
    double matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    CQZ_PostscriptVM_Object* given = font->Lookup("FontMatrix");
    if (given && (given->typeCode == PS_TYPE_ARRAY || given->typeCode == PS_TYPE_PACKED_ARRAY) &&
        given->GetLength() == 6) {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(given);
        for (int32_t i = 0; i < 6; ++i) {
            CQZ_PostscriptVM_Object* element = array->ElementAt(i);
            if (element && IsPsNumber(element) && std::isfinite(element->GetReal()))
                matrix[i] = element->GetReal();
        }
    }
    std::string text =
        "%!PS-AdobeFont-1.0: Carried\n11 dict begin\n/FontType 1 def\n/FontName /Carried def\n"
        "/PaintType 0 def\n/FontMatrix [";
    // Numbers the PostScript way whatever the locale.
    for (const double value : matrix) {
        char number[32];
        const auto written =
            std::to_chars(number, number + sizeof number, value, std::chars_format::general, 9);
        text.append(number, written.ptr);
        text += ' ';
    }
    text += "] readonly def\n";
    text +=
        "/FontBBox {0 0 1000 1000} readonly def\n/Encoding StandardEncoding def\n"
        "currentdict end\ncurrentfile eexec\n";
    text += hex;
    for (int i = 0; i < 8; ++i) text += std::string(64, '0') + "\n";
    text += "cleartomark\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Keeps the program of the font below the "eexec" operands, and the font
// itself under its name for "findfont" (the encrypted part would define it).
void KeepCarriedFont(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_Dict* font,
                     const std::string& hex) {
    CQZ_PostscriptVM_Object* nameObject = font->Lookup("FontName");
    if (!nameObject || hex.empty()) return;
    const std::string name = nameObject->GetText();
    if (name.empty() || context->fontPrograms.count(name) != 0) return;
    std::vector<uint8_t> program = FontProgram(font, hex);
    if (context->fontProgramBytes + static_cast<int64_t>(program.size()) >
        kMaxPostscriptFontProgramBytes) {
        return;
    }
    if (context->fontDirectory.count(name) == 0 &&
        context->fontDirectory.size() >= kMaxPostscriptFonts) {
        return;
    }
    context->fontProgramBytes += static_cast<int64_t>(program.size());
    context->fontPrograms[name] = std::move(program);
    CQZ_PostscriptVM_Object*& slot = context->fontDirectory[name];
    CQZ_PostscriptVM_Object* previous = slot;
    slot = RetainObject(font);
    ReleaseObject(previous);
}

}  // namespace

// "file eexec": the encrypted part of a Type 1 font. The part is passed
// over undecrypted (kept as the font's program for the glyph source, with
// the font under its name), and the operands are
// left as the part leaves them: the font dictionary below it taken (the
// part ends by defining the font, which the font operators do not keep)
// and a mark pushed (its closing "mark currentfile closefile"), which the
// "cleartomark" after the zeros takes again.
bool PsEexec(POSTSCRIPT_INTERPRETER* context) {
    PsHeld source = PopPsOperand(context);
    if (!source) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (source->typeCode != PS_TYPE_FILE && source->typeCode != PS_TYPE_STRING) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    // Only the program's own input is read past; a string, or the data of
    // a picture procedure, holds the whole part already.
    std::string hex;
    if (source->typeCode == PS_TYPE_FILE && context->tokenSource == &context->reader &&
        context->fileStack.Size() == 0) {
        const int64_t room = kMaxPostscriptFontProgramBytes - context->fontProgramBytes;
        SkipEncryptedPart(context->reader, hex, static_cast<size_t>(std::max<int64_t>(room, 0)));
    }
    CQZ_PostscriptVM_Object* font = context->operandStack.Peek(0);
    if (font && font->typeCode == PS_TYPE_DICT) {
        KeepCarriedFont(context, static_cast<CQZ_PostscriptVM_Object_Dict*>(font), hex);
        ReleaseObject(context->operandStack.Pop());
    }
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Mark("["));
    return true;
}
