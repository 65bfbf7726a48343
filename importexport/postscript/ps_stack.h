#pragma once
// The interpreter's stacks of object references: the operand stack, the file
// stack, the dictionary stack with the standard dictionaries, and the
// halftone stack. A stack owns one reference to each element.
//
// Every stack has a depth limit (the context sets it from its budget): a
// push past it releases the object and marks the stack overflowed, which
// ends the run with its own error code. A hostile file therefore cannot grow
// a stack until memory runs out.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "importexport/postscript/ps_object.h"

class CQZ_PostscriptVM_Object_Array;
class CQZ_PostscriptVM_Object_Dict;
class CQZ_PostscriptVM_Object_DictHalftone;

class CQZ_PostscriptVM_Stack {
public:
    CQZ_PostscriptVM_Stack() = default;
    CQZ_PostscriptVM_Stack(const CQZ_PostscriptVM_Stack&) = delete;
    CQZ_PostscriptVM_Stack& operator=(const CQZ_PostscriptVM_Stack&) = delete;
    virtual ~CQZ_PostscriptVM_Stack();

    // Takes over the caller's reference; a null object is ignored.
    virtual void Push(CQZ_PostscriptVM_Object* object);
    // The top with its reference; null when empty.
    virtual CQZ_PostscriptVM_Object* Pop();
    // `index` places below the top, no reference given; null out of range.
    virtual CQZ_PostscriptVM_Object* Peek(int32_t index) const;
    // `index` from the bottom, no reference given; null out of range.
    virtual CQZ_PostscriptVM_Object* At(int32_t index) const;
    // Pops down to the nearest "[" mark into an array, in stack order; null
    // (everything popped released) when there is no such mark.
    virtual CQZ_PostscriptVM_Object_Array* MakeArrayToMark();
    // Pops down to the nearest "<<" mark; the elements pair up as key and
    // value from the bottom, an unpaired last one is dropped. Null (all
    // popped released) when there is no such mark.
    virtual CQZ_PostscriptVM_Object_Dict* MakeDictToMark();
    virtual int32_t Size() const;
    // Elements above the topmost mark of any text; the size without a mark.
    virtual int32_t CountToMark() const;
    virtual void ReleaseAll();
    // Releases down to the topmost mark, the mark included (all without one).
    virtual void ClearToMark();
    // Pushes clones of the top n elements in their order; false below n.
    virtual bool CopyTop(int32_t n);
    // Pushes a clone of the element n places below the top.
    virtual bool IndexCopy(int32_t n);
    // Stores clones of the elements, bottom first, into the array from `start`.
    virtual void CopyRange(CQZ_PostscriptVM_Object_Array* array, int32_t start);
    // Rolls the top n elements by j places (j > 0 upwards); false for n < 0
    // or n > size.
    virtual bool Roll(int32_t n, int32_t j);

    std::vector<CQZ_PostscriptVM_Object*> elements;  // bottom first
    int32_t maxSize = std::numeric_limits<int32_t>::max();
    bool overflowed = false;
};

class CQZ_PostscriptVM_DictStack : public CQZ_PostscriptVM_Stack {
public:
    ~CQZ_PostscriptVM_DictStack() override;

    // Null while only the three standard dictionaries are left.
    CQZ_PostscriptVM_Object* Pop() override;
    // Releases the stack and the four standard dictionaries held beside it.
    void ReleaseAll() override;
    // The value of a name through the stack from the top, then under the long
    // name of a short one; no reference given. `where` gets the dictionary.
    CQZ_PostscriptVM_Object* LookupName(const std::string& name,
                                        CQZ_PostscriptVM_Object_Dict** where = nullptr) const;
    // The first dictionary from the bottom named exactly `name`.
    CQZ_PostscriptVM_Object_Dict* FindDictionaryByName(const std::string& name) const;

    // The first three stand on the stack, which holds their references; the
    // other four are held here.
    CQZ_PostscriptVM_Object_Dict* systemdict = nullptr;
    CQZ_PostscriptVM_Object_Dict* userdict = nullptr;
    CQZ_PostscriptVM_Object_Dict* globaldict = nullptr;
    CQZ_PostscriptVM_Object_Dict* errordict = nullptr;
    CQZ_PostscriptVM_Object_Dict* internaldict = nullptr;
    CQZ_PostscriptVM_Object_Dict* pagedevicedict = nullptr;
    CQZ_PostscriptVM_Object_Dict* GlobalFontDirectory = nullptr;
};

class CQZ_PostscriptVM_HalftoneStack : public CQZ_PostscriptVM_Stack {
public:
    ~CQZ_PostscriptVM_HalftoneStack() override;
    // Also releases the two halftone dictionaries.
    void ReleaseAll() override;

    CQZ_PostscriptVM_Object_DictHalftone* defaultHalftone = nullptr;
    CQZ_PostscriptVM_Object_DictHalftone* currentHalftone = nullptr;
};
