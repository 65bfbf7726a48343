#pragma once
// The simple values (copied by Clone), the marks and comments the reader
// makes, and the save token.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_object.h"

class CQZ_PostscriptVM_Object_Null : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_Null() : CQZ_PostscriptVM_Object(PS_TYPE_NULL) {}
    CQZ_PostscriptVM_Object* Clone() override;
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
};

class CQZ_PostscriptVM_Object_Boolean : public CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object_Boolean(int32_t v)
        : CQZ_PostscriptVM_Object(PS_TYPE_BOOLEAN), value(v) {}
    CQZ_PostscriptVM_Object* Clone() override;
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
    int32_t GetInt() override { return value; }
    void SetInt(int32_t v) override { value = v; }

    int32_t value;
};

class CQZ_PostscriptVM_Object_Int : public CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object_Int(int32_t v)
        : CQZ_PostscriptVM_Object(PS_TYPE_INTEGER), value(v) {}
    CQZ_PostscriptVM_Object* Clone() override;
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
    int32_t GetInt() override { return value; }
    double GetReal() override { return value; }
    void SetInt(int32_t v) override { value = v; }

    int32_t value;
};

class CQZ_PostscriptVM_Object_Real : public CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object_Real(double v)
        : CQZ_PostscriptVM_Object(PS_TYPE_REAL), value(v) {}
    CQZ_PostscriptVM_Object* Clone() override;
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
    // Truncates toward zero; values beyond 32 bits saturate.
    int32_t GetInt() override;
    double GetReal() override { return value; }
    void SetInt(int32_t v) override { value = v; }
    void SetReal(double v) override { value = v; }

    double value;
};

class CQZ_PostscriptVM_Object_Name : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_Name(const std::string& name, int32_t isExecutable);
    // Same text and executable flag; the bound value stays behind.
    CQZ_PostscriptVM_Object* Clone() override;
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }

    // What "bind" found for the name; not owned, never read by execution.
    CQZ_PostscriptVM_Object* boundValue = nullptr;
};

// "[", "]", "<<" or ">>"; the "mark" operator makes "[".
class CQZ_PostscriptVM_Object_Mark : public CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object_Mark(const std::string& markText);
    CQZ_PostscriptVM_Object* Clone() override;
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
    bool Execute(POSTSCRIPT_INTERPRETER*) override { return true; }
};

// A comment line after its "%", without the line end.
class CQZ_PostscriptVM_Object_Comment : public CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object_Comment(const std::string& commentText);
    CQZ_PostscriptVM_Object* Copy() override;
};

// A "%%" (or Illustrator "%AI") comment: its keyword as text and the tokens
// that followed it on the line. The code (and, for Illustrator comments, the
// version and keyword) comes from the keyword when the comment is made.
class CQZ_PostscriptVM_Object_CommentStructured : public CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object_CommentStructured(const char* keyword);
    ~CQZ_PostscriptVM_Object_CommentStructured() override;
    // A new comment of the same keyword, without arguments.
    CQZ_PostscriptVM_Object* Copy() override;
    void ReleaseArguments();

    int32_t code = 1;
    std::vector<CQZ_PostscriptVM_Object*> arguments;
    int32_t aiVersion = 0;
    std::string aiKeyword;
};

// The token "save" pushes and "restore" consumes.
class CQZ_PostscriptVM_Object_Save : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_Save() : CQZ_PostscriptVM_Object(PS_TYPE_SAVE) {}
    CQZ_PostscriptVM_Object* Copy() override { return new CQZ_PostscriptVM_Object_Save; }
};
