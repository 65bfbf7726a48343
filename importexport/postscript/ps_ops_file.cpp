// File and filter operators: only what inline image data needs (reading a
// file object's bytes, stacking decode filters); the rest answer fixed
// results.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_number_text.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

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

bool PsReadString(POSTSCRIPT_INTERPRETER* context) {
    PsHeld buffer = PopPsOperand(context);
    if (!buffer || buffer->typeCode != PS_TYPE_STRING) {
        return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    PsHeld file = PopPsOperand(context);
    if (!file || file->typeCode != PS_TYPE_FILE) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const int32_t wanted = buffer->GetLength();
    const std::vector<uint8_t> bytes =
        static_cast<CQZ_PostscriptVM_Object_File*>(file.get())->ReadBytes(wanted);
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String(bytes.data(), bytes.size()));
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
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String(bytes.data(), bytes.size()));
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

bool PsCurrentFile(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->fileStack.Peek(0);
    if (top && top->typeCode == PS_TYPE_FILE) {
        context->operandStack.Push(RetainObject(top));
    } else {
        context->operandStack.Push(new CQZ_PostscriptVM_Object_File);
    }
    return true;
}

bool PsFilter(POSTSCRIPT_INTERPRETER* context) {
    PsHeld name = PopPsOperand(context);
    if (!name) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld source = PopPsOperand(context);
    if (!source) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (source->typeCode == PS_TYPE_FILE) {
        auto* file = static_cast<CQZ_PostscriptVM_Object_File*>(source.get());
        const std::string kind = name->GetText();
        if (kind == "ASCII85Decode") {
            file->filters.push_back(new CQZ_PostscriptVM_Object_FileFilter_Ascii85);
        } else if (kind == "RunLengthDecode") {
            file->filters.push_back(new CQZ_PostscriptVM_Object_FileFilter_RunLength);
        } else if (kind == "FlateDecode") {
            file->filters.push_back(new CQZ_PostscriptVM_Object_FileFilter_Flate);
        } else {
            // A filter the interpreter cannot decode stays in the chain:
            // it decodes to nothing, and the image that reads the file
            // reports that it was not decoded.
            file->filters.push_back(new CQZ_PostscriptVM_Object_FileFilter(kind.c_str()));
        }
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

// Passes over the encrypted lines that follow in the input: what is left
// of the current line, then whole lines up to the trailer of zeros (or a
// "cleartomark" line, for a font that leaves the zeros out), which stay
// unread.
void SkipEncryptedPart(POSTSCRIPT_READER& reader) {
    reader.DropLine();
    while (reader.ReadLine()) {
        const std::string_view line(reader.lineBuffer.data() + reader.cursor,
                                    static_cast<size_t>(reader.available));
        if (IsEncryptedPartTrailer(line) || line.find("cleartomark") != std::string_view::npos) {
            return;
        }
        reader.DropLine();
    }
}

}  // namespace

// "file eexec": the encrypted part of a Type 1 font. The interpreter draws
// no text, so the part is passed over undecrypted, and the operands are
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
    if (source->typeCode == PS_TYPE_FILE && context->tokenSource == &context->reader &&
        context->fileStack.Size() == 0) {
        SkipEncryptedPart(context->reader);
    }
    CQZ_PostscriptVM_Object* font = context->operandStack.Peek(0);
    if (font && font->typeCode == PS_TYPE_DICT) ReleaseObject(context->operandStack.Pop());
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Mark("["));
    return true;
}
