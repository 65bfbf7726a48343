#include "importexport/postscript/ps_reader.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_number_text.h"

namespace {

constexpr int32_t kPsLineBufferSize = 1024;

// Searches the stream from its start for the signature. After a mismatch
// the search starts afresh at the next byte; the byte that failed is not
// tried as the signature's first character again.
bool PsStreamHasSignature(FILE* stream, const char* signature) {
    if (!stream) return false;
    off_t size = -1;
    if (fseeko(stream, 0, SEEK_END) == 0) size = ftello(stream);
    if (fseeko(stream, 0, SEEK_SET) != 0) return false;
    const size_t length = std::strlen(signature);
    size_t matched = 0;
    for (off_t read = 0; size < 0 || read < size; ++read) {
        const int c = std::getc(stream);
        if (c == EOF) return false;
        if (c != static_cast<unsigned char>(signature[matched])) {
            matched = 0;
            continue;
        }
        if (++matched < length) continue;
        // Through the end of the signature's line.
        int next = std::getc(stream);
        while (next != EOF && next != '\r' && next != '\n') next = std::getc(stream);
        return true;
    }
    return false;
}

}  // namespace

POSTSCRIPT_READER::POSTSCRIPT_READER()
    : lineBuffer(kPsLineBufferSize), capacity(kPsLineBufferSize) {}

POSTSCRIPT_READER::~POSTSCRIPT_READER() {
    Free();
}

void POSTSCRIPT_READER::Free() {
    ReleaseObject(pendingObject);
    pendingObject = nullptr;
    std::vector<char>().swap(lineBuffer);
    capacity = 0;
    available = 0;
    cursor = 0;
}

void POSTSCRIPT_READER::StartRun(FILE* input) {
    stream = input;
    endOfInput = 0;
    failCode = 0;
    nesting = 0;
    procedureDepth = 0;
    available = 0;
    cursor = 0;
    ReleaseObject(pendingObject);
    pendingObject = nullptr;
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::Fail(int32_t code) {
    if (failCode == 0) failCode = code;
    if (interpreter) interpreter->errorCode = failCode;
    return nullptr;
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::CutShort() {
    if (endOfInput && failCode == 0) return Fail(PS_ERROR_INPUT_TRUNCATED);
    return nullptr;
}

bool POSTSCRIPT_READER::TokenFits(size_t length) {
    const int64_t limit = interpreter ? interpreter->limits.tokenLength : 1 << 23;
    if (static_cast<int64_t>(length) <= limit) return true;
    Fail(PS_ERROR_INPUT_TOO_LONG);
    return false;
}

bool POSTSCRIPT_READER::ReadLine() {
    available = 0;
    cursor = 0;
    if (!stream || failCode) return false;
    if (capacity > kPsLineBufferSize || lineBuffer.size() < kPsLineBufferSize) {
        std::vector<char>(kPsLineBufferSize).swap(lineBuffer);
        capacity = kPsLineBufferSize;
    }
    // One context reads its stream on one thread: the per-character lock of
    // getc buys nothing and took a tenth of a large file's run.
    int c = getc_unlocked(stream);
    while (c == '\r' || c == '\n') c = getc_unlocked(stream);
    if (c == EOF) {
        endOfInput = 1;
        return false;
    }
    const int64_t limit = interpreter ? interpreter->limits.lineLength : 1 << 24;
    int32_t stored = 0;
    while (c != EOF && c != '\r' && c != '\n') {
        if (stored >= limit) {
            Fail(PS_ERROR_INPUT_TOO_LONG);
            return false;
        }
        // Room for this character, the line feed and the zero byte.
        if (stored + 2 >= capacity) {
            capacity *= 2;
            lineBuffer.resize(capacity);
        }
        lineBuffer[stored++] = static_cast<char>(c);
        c = getc_unlocked(stream);
    }
    lineBuffer[stored] = '\n';
    lineBuffer[stored + 1] = '\0';
    available = stored + 1;
    return true;
}

void POSTSCRIPT_READER::SkipWhitespace() {
    while (available > 0 && IsPostscriptTextSpace(Peek())) Consume();
}

namespace {

bool IsPsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsPsDataSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0';
}

}  // namespace

std::string POSTSCRIPT_READER::TakeHexWords(int64_t digits) {
    std::string text;
    if (pendingObject || failCode) return text;
    int64_t taken = 0;
    while (taken < digits) {
        while (available > 0 && IsPsDataSpace(Peek())) Consume();
        if (available <= 0) {
            if (!ReadLine()) break;
            continue;
        }
        // One word: taken only when it is all digits.
        int32_t length = 0;
        while (length < available && !IsPsDataSpace(lineBuffer[cursor + length])) ++length;
        for (int32_t i = 0; i < length; ++i) {
            if (!IsPsHexDigit(lineBuffer[cursor + i])) return text;
        }
        text.append(&lineBuffer[cursor], length);
        text.push_back(' ');
        taken += length;
        Consume(length);
    }
    return text;
}

namespace {

// Whether the stream opens with "%!" (after white space, a stray Ctrl-D or a
// UTF-8 byte order mark), as PostScript without the conforming "%!PS-Adobe"
// line does ("%!", "%!PS", "%!PS-AdobeFont"); leaves the stream after that
// line when it does.
bool PsStreamStartsWithMagic(FILE* stream) {
    if (!stream || fseeko(stream, 0, SEEK_SET) != 0) return false;
    int c = std::getc(stream);
    if (c == 0xEF) {
        if (std::getc(stream) != 0xBB || std::getc(stream) != 0xBF) return false;
        c = std::getc(stream);
    }
    const auto leading = [](int b) {
        return b == ' ' || b == '\t' || b == '\r' || b == '\n' || b == 0x04;
    };
    for (int skipped = 0; skipped < 4096 && leading(c); ++skipped) c = std::getc(stream);
    if (c != '%' || std::getc(stream) != '!') return false;
    int next = std::getc(stream);
    while (next != EOF && next != '\r' && next != '\n') next = std::getc(stream);
    return true;
}

// Words that only a PostScript program is made of (none of them a word of
// prose); one of them among the first 4 KB, with a first word that could
// open a program, makes a file without any magic line PostScript.
bool IsPsTellingWord(const std::string& word) {
    static const char* const kWords[] = {
        "def",        "bind",        "moveto",      "lineto",       "curveto",      "rlineto",
        "rmoveto",    "rcurveto",    "closepath",   "newpath",      "eofill",       "gsave",
        "grestore",   "setgray",     "setrgbcolor", "setcmykcolor", "setlinewidth", "findfont",
        "scalefont",  "setfont",     "showpage",    "colorimage",   "setdash",      "currentpoint",
        "setlinecap", "setlinejoin", "sethsbcolor", "rectfill",     "rectstroke",
    };
    for (const char* known : kWords) {
        if (word == known) return true;
    }
    return false;
}

// Whether a file without a magic line reads as a program: text only, its
// first word a number, a literal name, a procedure, an array, a string or
// one of the telling words, and a telling word among its first 4 KB.
bool PsStreamLooksLikeProgram(FILE* stream) {
    if (!stream || fseeko(stream, 0, SEEK_SET) != 0) return false;
    char buffer[4096];
    const size_t length = std::fread(buffer, 1, sizeof buffer, stream);
    if (fseeko(stream, 0, SEEK_SET) != 0) return false;
    const std::string_view text(buffer, length);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') {
            return false;
        }
    }
    const auto delimiter = [](char c) { return std::strchr(" \t\r\n\f()<>[]{}/%", c) != nullptr; };
    bool first = true;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '%') {
            while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
            continue;
        }
        if (std::strchr(" \t\r\n\f", c)) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !delimiter(text[end])) ++end;
        if (end == at) {
            // A delimiter that opens a token: a program may well start so.
            first = false;
            ++at;
            continue;
        }
        const std::string word(text.substr(at, end - at));
        if (IsPsTellingWord(word)) return true;
        const bool number = std::strchr("0123456789+-.", word[0]) != nullptr;
        if (first && !number) return false;
        first = false;
        at = end;
    }
    return false;
}

}  // namespace

bool FileHasPostScriptHeader(FILE* stream) {
    // A program that opens with "%!" is PostScript even without the
    // "%!PS-Adobe" line; otherwise the signature may follow a binary
    // preview header or other leading bytes.
    if (PsStreamStartsWithMagic(stream)) return true;
    if (PsStreamHasSignature(stream, "%!PS-Adobe")) return true;
    // Hand-written programs often carry no magic line at all.
    return PsStreamLooksLikeProgram(stream);
}

bool FileHasPdfHeader(FILE* stream) {
    return PsStreamHasSignature(stream, "%PDF-");
}
