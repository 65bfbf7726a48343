// File and filter operators: only what inline image data needs (reading a
// file object's bytes, stacking decode filters); the rest answer fixed
// results.
#include <string>
#include <vector>

#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"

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

bool PsReadLine(POSTSCRIPT_INTERPRETER* context) {
    if (!PsDiscardTwo(context)) return false;
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String);
    PushPsBool(context, true);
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
