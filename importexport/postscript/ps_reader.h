#pragma once
// POSTSCRIPT_READER: turns the input stream into objects, one per call. It
// reads the file line by line (a line never holds a carriage return and
// always ends with one line feed, whatever the file's line ends were) and
// scans tokens from the current line; strings, procedures, hexadecimal and
// ASCII85 strings, binary sections and metadata packets read further lines
// themselves. Comments become comment objects, "%%" and "%AI" comments
// structured comments that carry the rest of their line as arguments.
//
// The input is hostile: a line or a token past the context's limits, or
// tokens nested too deep, end the reading with their own error code, and an
// input that ends inside a token is reported as cut short rather than as a
// normal end.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/postscript/ps_token_source.h"

struct POSTSCRIPT_INTERPRETER;
class CQZ_PostscriptVM_Object_CommentStructured;

// NextToken flags.
enum : int32_t {
    PS_TOKEN_PLAIN_AS_NAME = 1,   // a plain token is an executable name, no number
    PS_TOKEN_BINARY_SECTION = 2,  // read the data of a "%%BeginBinary:" section
    // ASCII85 text that follows in the input up to its "~>" (the data of an
    // image), as the characters of a StringAscii85.
    PS_TOKEN_ASCII85_DATA = 4,
};

struct POSTSCRIPT_READER : public CQZ_PostscriptTokenSource {
    POSTSCRIPT_READER();
    POSTSCRIPT_READER(const POSTSCRIPT_READER&) = delete;
    POSTSCRIPT_READER& operator=(const POSTSCRIPT_READER&) = delete;
    ~POSTSCRIPT_READER() override;

    // Gives the reader a stream for a run: clears the end and failure marks,
    // drops the buffered line and an object left pending by an earlier run.
    void StartRun(FILE* input);
    // Frees the line buffer and the pending object.
    void Free();

    // The next object with one reference for the caller, or null (end of
    // input, a token that gives no object, or a failure of the reading).
    CQZ_PostscriptVM_Object* NextToken(int32_t flags);
    CQZ_PostscriptVM_Object* NextToken(POSTSCRIPT_INTERPRETER*, int32_t flags) override {
        return NextToken(flags);
    }
    bool AtEnd() const override { return endOfInput != 0 && failCode == 0; }
    int32_t InputFailure() const override { return failCode; }

    // Reads the next line into the buffer; false at the end of the stream
    // (endOfInput set) or when the line is too long (failCode set).
    bool ReadLine();
    // Advances over white space within the current line.
    void SkipWhitespace();
    // Drops what the buffer still holds of the current line.
    void DropLine() { available = 0; }
    // The hexadecimal data that follow in the input (an image's samples
    // after its operator), as text: whole words of hexadecimal digits until
    // `digits` digits are taken; a word of anything else, the end of the
    // input or a pending object ends them early and stays unread.
    std::string TakeHexWords(int64_t digits);

    FILE* stream = nullptr;  // not owned
    std::vector<char> lineBuffer;
    int32_t capacity = 0;
    int32_t available = 0;  // characters of the line not yet consumed, line feed included
    int32_t cursor = 0;     // index of the next character in lineBuffer
    CQZ_PostscriptVM_Object* pendingObject = nullptr;  // owned
    POSTSCRIPT_INTERPRETER* interpreter = nullptr;
    uint8_t endOfInput = 0;
    // Why the reading stopped early (an error code), 0 while it did not.
    int32_t failCode = 0;
    // Nesting of token reads (procedures in procedures, "/" names, comment
    // arguments), against the context's limit.
    int32_t nesting = 0;
    int32_t procedureDepth = 0;

    // Token readers, after their opening characters were consumed.
    CQZ_PostscriptVM_Object* ReadString();
    CQZ_PostscriptVM_Object* ReadHexString();
    CQZ_PostscriptVM_Object* ReadAscii85String();
    CQZ_PostscriptVM_Object* ReadQuestionString();
    CQZ_PostscriptVM_Object* ReadXPacket();
    CQZ_PostscriptVM_Object* ReadProcedure();
    CQZ_PostscriptVM_Object* ReadLiteralName();
    CQZ_PostscriptVM_Object* ReadComment();
    CQZ_PostscriptVM_Object* ReadStructuredComment();
    CQZ_PostscriptVM_Object* ReadIllustratorComment();
    CQZ_PostscriptVM_Object* ReadBinarySection();

    // The character at the cursor (the line always ends with a line feed).
    char Peek() const { return lineBuffer[cursor]; }
    void Consume(int32_t count = 1) {
        cursor += count;
        available -= count;
    }
    // Records why the reading stops and answers null.
    CQZ_PostscriptVM_Object* Fail(int32_t code);
    // Fails as cut short when the stream ended, else passes the null on.
    CQZ_PostscriptVM_Object* CutShort();
    // Whether a token of `length` characters passes the limit (fails if not).
    bool TokenFits(size_t length);
    // Tokens up to the end of the current line into the comment's arguments.
    void ReadArgumentsToLineEnd(CQZ_PostscriptVM_Object_CommentStructured* comment);

private:
    CQZ_PostscriptVM_Object* ScanToken(int32_t flags);
};

// The number a plain token stands for, else an executable name.
CQZ_PostscriptVM_Object* ParseNumberToken(std::string_view text);

// Whether the stream holds "%!PS-Adobe" (or "%PDF-") anywhere; after a
// match it stands after the line end that follows.
bool FileHasPostScriptHeader(FILE* stream);
bool FileHasPdfHeader(FILE* stream);
