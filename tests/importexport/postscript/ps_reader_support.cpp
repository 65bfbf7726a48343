/*
 * Turns PostScript text into token objects through the context's reader and renders them as
 * strings that tests can compare. DumpTokens wraps the text in a MemoryStream, pulls objects until
 * input or limit ends, and has DumpToken render each one before releasing it. StructuredKeywords
 * runs a similar loop over a caller's stream but gathers only comment keywords. Both start a new
 * run on the context's single reader, so their loops must not be interleaved.
 */
#include "ps_reader_support.h"

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"
#include "ps_test_support.h"

namespace ps_reader_test {

// The stream reads straight from data's buffer, so data must be filled first (it is declared
// before file) and stay unchanged while the stream is open.
MemoryStream::MemoryStream(std::string bytes) : data(std::move(bytes)) {
    // fmemopen refuses an empty buffer: an empty file is a stream at its end.
    file = data.empty() ? std::tmpfile() : fmemopen(data.data(), data.size(), "rb");
}

// Closes the stream while its buffer still exists, since members are destroyed only after this
// body; file is null if opening failed.
MemoryStream::~MemoryStream() {
    if (file) std::fclose(file);
}

std::string DumpToken(CQZ_PostscriptVM_Object* object) {
    if (!object) return "none";
    if (auto* hex = dynamic_cast<CQZ_PostscriptVM_Object_StringHexData*>(object)) {
        std::vector<uint8_t> bytes;
        hex->GetBytes(bytes);
        std::string digits;
        for (const uint8_t byte : bytes) {
            // High digit first: byte 0x4A gives 4, then 10, which is "A".
            digits += "0123456789ABCDEF"[byte >> 4];
            digits += "0123456789ABCDEF"[byte & 15];
        }
        return "<hex:" + digits + ">";
    }
    if (dynamic_cast<CQZ_PostscriptVM_Object_StringAscii85*>(object)) {
        return "<~" + object->GetText() + ">";
    }
    if (auto* binary = dynamic_cast<CQZ_PostscriptVM_Object_StringBinaryData*>(object)) {
        return "binary:" + binary->headerLine + ":" + binary->GetText();
    }
    switch (object->typeCode) {
    // The suffix tells a real from an integer of equal value: 1e3 gives "1000r", 1000 gives
    // "1000".
    case PS_TYPE_REAL: return ps_test::Describe(object) + "r";
    case PS_TYPE_COMMENT: return "%" + object->text;
    case PS_TYPE_STRUCTURED_COMMENT: {
        auto* comment = static_cast<CQZ_PostscriptVM_Object_CommentStructured*>(object);
        std::string text = comment->text + "[";
        for (size_t i = 0; i < comment->arguments.size(); ++i) {
            if (i) text += ' ';
            text += DumpToken(comment->arguments[i]);
        }
        return text + "]";
    }
    case PS_TYPE_ARRAY: {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
        std::string text = array->executable ? "{" : "[";
        for (int32_t i = 0; i < array->GetLength(); ++i) {
            if (i) text += ' ';
            text += DumpToken(array->ElementAt(i));
        }
        return text + (array->executable ? "}" : "]");
    }
    default: return ps_test::Describe(object);
    }
}

std::vector<std::string> DumpTokens(POSTSCRIPT_INTERPRETER& context, const std::string& text,
                                    size_t limit) {
    MemoryStream stream(text);
    context.reader.StartRun(stream.get());
    std::vector<std::string> dump;
    while (dump.size() < limit) {
        CQZ_PostscriptVM_Object* object = context.reader.NextToken(0);
        if (!object) {
            // Null at the end of input adds nothing; null before it leaves a visible "none", as
            // "<4G>" does.
            if (!context.reader.AtEnd()) dump.push_back("none");
            break;
        }
        dump.push_back(DumpToken(object));
        ReleaseObject(object);
    }
    // Detaches the reader before the local stream is closed on return.
    context.reader.StartRun(nullptr);
    return dump;
}

namespace {

// Adds a comment's own keyword before descending into its arguments, which keeps file order. It
// only borrows the objects; the caller releases the outermost one.
void CollectKeywords(CQZ_PostscriptVM_Object* object, std::vector<std::string>& keywords) {
    if (!object) return;
    if (object->typeCode == PS_TYPE_STRUCTURED_COMMENT) {
        auto* comment = static_cast<CQZ_PostscriptVM_Object_CommentStructured*>(object);
        keywords.push_back(comment->text);
        for (CQZ_PostscriptVM_Object* argument : comment->arguments) {
            CollectKeywords(argument, keywords);
        }
    } else if (object->typeCode == PS_TYPE_ARRAY) {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
        for (int32_t i = 0; i < array->GetLength(); ++i)
            CollectKeywords(array->ElementAt(i), keywords);
    }
}

}  // namespace

std::vector<std::string> StructuredKeywords(POSTSCRIPT_INTERPRETER& context, FILE* stream) {
    context.reader.StartRun(stream);
    std::vector<std::string> keywords;
    while (true) {
        CQZ_PostscriptVM_Object* object = context.reader.NextToken(0);
        if (!object) {
            // A failed reader may not be at its end, so failCode must also stop the loop.
            if (context.reader.AtEnd() || context.reader.failCode) break;
            continue;  // a lone ">" or a bad hexadecimal string
        }
        CollectKeywords(object, keywords);
        ReleaseObject(object);
    }
    return keywords;
}

}  // namespace ps_reader_test
