#pragma once
// Arrays and procedures. Elements live in cells that several arrays may list
// at once (an interval, the result of "copy"): a store through one shows in
// all, and a cell goes with the last array that lists it.
#include <cstdint>
#include <vector>

#include "importexport/postscript/ps_object.h"

struct PS_ELEMENT_CELL {
    CQZ_PostscriptVM_Object* object;  // owned; null in an emptied string cell
    int32_t shareCount;
};

class CQZ_PostscriptVM_Object_Array : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_Array() : CQZ_PostscriptVM_Object_Array(0) {}
    // `count` cells, each holding a new null; none when the context's object
    // budget cannot take them.
    explicit CQZ_PostscriptVM_Object_Array(int32_t count);
    ~CQZ_PostscriptVM_Object_Array() override;

    // A new empty plain array.
    CQZ_PostscriptVM_Object* Copy() override;
    // Clones of the source's elements into the first cells; false unless the
    // source is an array no longer than this one.
    bool CopyFrom(CQZ_PostscriptVM_Object* source) override;
    // Clones of the elements into the destination's first cells; answers a
    // new array sharing this array's cells, or null unless the destination
    // is an array at least as long.
    CQZ_PostscriptVM_Object* CopyInto(CQZ_PostscriptVM_Object* destination) override;
    int32_t GetLength() override { return static_cast<int32_t>(elements.size()); }
    // Executable: runs every element, failures included; literal: pushes itself.
    bool Execute(POSTSCRIPT_INTERPRETER* context) override;
    virtual void ReleaseElements();

    void Append(CQZ_PostscriptVM_Object* object);
    void Prepend(CQZ_PostscriptVM_Object* object);
    // Stores into a cell (releasing its object); false out of range, and the
    // reference then stays the caller's.
    bool SetElement(int32_t index, CQZ_PostscriptVM_Object* object);
    // The element, no reference given; null out of range.
    CQZ_PostscriptVM_Object* ElementAt(int32_t index) const;
    int32_t GetElementInt(int32_t index) const;
    // A new array sharing `count` cells from `index`; null unless
    // index + count - 1, taken unsigned, is below the length.
    virtual CQZ_PostscriptVM_Object_Array* GetInterval(int32_t index, int32_t count);
    // Points every name element at what the dictionary stack finds for it.
    void BindNames(POSTSCRIPT_INTERPRETER* context);

    std::vector<PS_ELEMENT_CELL*> elements;

protected:
    // Lists the cells of `source` from `index` in this array.
    void ShareCells(const CQZ_PostscriptVM_Object_Array& source, int32_t index, int32_t count);
    // Replaces the objects of the first cells by clones of the source's.
    void CloneElementsFrom(const CQZ_PostscriptVM_Object_Array& source);
    explicit CQZ_PostscriptVM_Object_Array(int32_t type, int32_t count);
};

// An array that the reader closed as "{...}": executable from the start; runs
// its elements in order and stops at the first that fails.
class CQZ_PostscriptVM_Object_Proc : public CQZ_PostscriptVM_Object_Array {
public:
    CQZ_PostscriptVM_Object_Proc();
    bool Execute(POSTSCRIPT_INTERPRETER* context) override;
    // Called with 0 when the reader closes the procedure, with 1 when it runs.
    virtual void OnProcedureEvent(int32_t) {}
};
