#pragma once
// Where a run takes its objects from: the file reader, or a list in tests.
#include <cstdint>

#include "importexport/postscript/ps_object.h"

struct POSTSCRIPT_INTERPRETER;

class CQZ_PostscriptTokenSource {
public:
    virtual ~CQZ_PostscriptTokenSource() = default;
    // The next object with one reference, or null.
    virtual CQZ_PostscriptVM_Object* NextToken(POSTSCRIPT_INTERPRETER* context, int32_t flags) = 0;
    // Whether the input has ended (a null token is then no error).
    virtual bool AtEnd() const = 0;
    // The error code of an input that could not be read to its end (cut
    // inside a token, a line or token past its limit); 0 otherwise. A null
    // token then ends the run as failed with this code.
    virtual int32_t InputFailure() const { return 0; }
};
