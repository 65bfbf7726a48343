/*
 * Builds and duplicates the simple values, names, marks and comments the interpreter works with.
 * Duplicating makes a new object from the stored value or text, so changing one later leaves the
 * other alone. Structured comments also own their argument objects and release them when
 * destroyed.
 */
#include "importexport/postscript/ps_values.h"

#include <cmath>
#include <limits>

#include "importexport/postscript/ps_dsc.h"

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Null::Clone() {
    return new CQZ_PostscriptVM_Object_Null;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Boolean::Clone() {
    return new CQZ_PostscriptVM_Object_Boolean(value);
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Int::Clone() {
    return new CQZ_PostscriptVM_Object_Int(value);
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Real::Clone() {
    return new CQZ_PostscriptVM_Object_Real(value);
}

int32_t CQZ_PostscriptVM_Object_Real::GetInt() {
    // A double outside the 32-bit range (or NaN) has no defined conversion.
    if (std::isnan(value)) return 0;
    // Both bounds are exact as doubles, so whatever passes them fits: 2147483647.5 stops here,
    // while -3.7 goes on and becomes -3.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The reader passes 1 for a name to be executed, such as "moveto", and 0 for a literal one, such
// as "/moveto".
CQZ_PostscriptVM_Object_Name::CQZ_PostscriptVM_Object_Name(const std::string& name,
                                                           int32_t isExecutable)
    : CQZ_PostscriptVM_Object(PS_TYPE_NAME) {
    text = name;
    executable = isExecutable;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Name::Clone() {
    return new CQZ_PostscriptVM_Object_Name(text, executable);
}

CQZ_PostscriptVM_Object_Mark::CQZ_PostscriptVM_Object_Mark(const std::string& markText)
    : CQZ_PostscriptVM_Object(PS_TYPE_MARK) {
    text = markText;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Mark::Clone() {
    return new CQZ_PostscriptVM_Object_Mark(text);
}

CQZ_PostscriptVM_Object_Comment::CQZ_PostscriptVM_Object_Comment(const std::string& commentText)
    : CQZ_PostscriptVM_Object(PS_TYPE_COMMENT) {
    text = commentText;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Comment::Copy() {
    return new CQZ_PostscriptVM_Object_Comment(text);
}

CQZ_PostscriptVM_Object_CommentStructured::CQZ_PostscriptVM_Object_CommentStructured(
    const char* keyword)
    : CQZ_PostscriptVM_Object(PS_TYPE_STRUCTURED_COMMENT) {
    if (keyword) text = keyword;
    // The members' default values are set before this body runs, so the version and keyword filled
    // in here are kept.
    code = ClassifyStructuredComment(text, aiVersion, aiKeyword);
}

CQZ_PostscriptVM_Object_CommentStructured::~CQZ_PostscriptVM_Object_CommentStructured() {
    ReleaseArguments();
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_CommentStructured::Copy() {
    // The constructor classifies the keyword again, so the code, version and Illustrator keyword
    // need no copying.
    return new CQZ_PostscriptVM_Object_CommentStructured(text.c_str());
}

void CQZ_PostscriptVM_Object_CommentStructured::ReleaseArguments() {
    for (CQZ_PostscriptVM_Object* argument : arguments) ReleaseObject(argument);
    // Emptying the list keeps the destructor from releasing the same arguments again after an
    // earlier call.
    arguments.clear();
}
