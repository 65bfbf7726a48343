#pragma once
// CQZ_PostscriptVM_Object: the base of every interpreter value. Values are
// reference counted: a new object carries one reference for its maker;
// pushing, putting into a container and popping move a reference; Clone hands
// out a new one (the same object for composite values, a fresh copy for
// simple ones); ReleaseObject drops one and destroys the object with the last.
#include <cstdint>
#include <string>

class CQZ_PostscriptVM_Account;
struct POSTSCRIPT_INTERPRETER;

// Type codes; the "type" operator names them.
enum : int32_t {
    PS_TYPE_DESTROYED = 0,
    PS_TYPE_BOOLEAN = 1,
    PS_TYPE_FONT = 2,
    PS_TYPE_INTEGER = 3,
    PS_TYPE_MARK = 4,
    PS_TYPE_NAME = 5,
    PS_TYPE_NULL = 6,
    PS_TYPE_OPERATOR = 7,
    PS_TYPE_REAL = 8,
    PS_TYPE_ARRAY = 9,
    PS_TYPE_DICT = 10,
    PS_TYPE_FILE = 11,
    PS_TYPE_GSTATE = 12,
    PS_TYPE_PACKED_ARRAY = 13,
    PS_TYPE_SAVE = 14,
    PS_TYPE_STRING = 15,
    PS_TYPE_COMMENT = 16,
    PS_TYPE_STRUCTURED_COMMENT = 17,
};

// Access levels, set by "readonly" and its kin and only ever tested by them.
enum : int32_t {
    PS_ACCESS_UNLIMITED = 0,
    PS_ACCESS_READ_ONLY = 1,
    PS_ACCESS_EXECUTE_ONLY = 2,
    PS_ACCESS_NONE = 3,
};

class CQZ_PostscriptVM_Object {
public:
    explicit CQZ_PostscriptVM_Object(int32_t type);
    CQZ_PostscriptVM_Object(const CQZ_PostscriptVM_Object&) = delete;
    CQZ_PostscriptVM_Object& operator=(const CQZ_PostscriptVM_Object&) = delete;

    // A reference to use elsewhere: this object with one more reference.
    virtual CQZ_PostscriptVM_Object* Clone();
    // A new object of the same kind without contents.
    virtual CQZ_PostscriptVM_Object* Copy() = 0;
    virtual bool CopyFrom(CQZ_PostscriptVM_Object* source);
    virtual CQZ_PostscriptVM_Object* CopyInto(CQZ_PostscriptVM_Object* destination);
    virtual int32_t GetInt();
    virtual double GetReal();
    virtual std::string GetText();
    virtual void SetInt(int32_t value);
    virtual void SetReal(double value);
    virtual bool SetText(const char* newText);
    virtual int32_t GetLength();
    // Pushes a Clone of the object on the operand stack.
    virtual bool Execute(POSTSCRIPT_INTERPRETER* context);
    virtual ~CQZ_PostscriptVM_Object();

    int32_t typeCode;
    int32_t executable = 0;
    int32_t access = PS_ACCESS_UNLIMITED;
    std::string text;
    int32_t refCount = 1;

protected:
    CQZ_PostscriptVM_Account* CountedIn() const { return account; }

private:
    // Where the object was counted (null when made outside any context).
    CQZ_PostscriptVM_Account* account;
};

// Drops one reference and destroys the object with the last; answers the
// references left. A release below zero is a double release: debug and
// sanitizer builds stop there, others leave the object alone.
int32_t ReleaseObject(CQZ_PostscriptVM_Object* object);

// Takes one more reference and answers the object.
inline CQZ_PostscriptVM_Object* RetainObject(CQZ_PostscriptVM_Object* object) {
    if (object) ++object->refCount;
    return object;
}
