#pragma once
// Helpers of the reader tests: a context reading a text from memory, and a
// text form of the objects the reader gives.
#include <cstdio>
#include <string>
#include <vector>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_object.h"

namespace ps_reader_test {

// A stream over a copy of the bytes (fmemopen), closed with the object.
class MemoryStream {
public:
    explicit MemoryStream(std::string bytes);
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    FILE* get() const { return file; }

private:
    std::string data;
    FILE* file = nullptr;
};

// Tokens and what they hold: 5 1.5 /lit exec (str) <hex:4865> <~85~>
// {proc} mark:[ %comment %%Keyword[args] none
std::string DumpToken(CQZ_PostscriptVM_Object* object);

// Every object the reader gives for the text, up to the end of the input
// (at most `limit`), each dumped and released; a null token shows as
// "none" and stops the dump.
std::vector<std::string> DumpTokens(POSTSCRIPT_INTERPRETER& context, const std::string& text,
                                    size_t limit = 1000);

// The keywords of every structured comment the reader gives, in file order,
// also those in procedures and among the arguments of other comments.
std::vector<std::string> StructuredKeywords(POSTSCRIPT_INTERPRETER& context, FILE* stream);

}  // namespace ps_reader_test
