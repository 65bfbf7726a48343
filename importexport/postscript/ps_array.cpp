/*
 * Stores PostScript arrays as lists of counted cells and runs them, either as executable arrays or
 * as procedures. Every array enters itself in the container set of its account, if it has one, and
 * leaves it on destruction, which lets BreakPostscriptCycles find it. Since a cell may be listed
 * by several arrays, code that replaces an element changes the object inside the cell and never
 * the cell itself. ReleaseElements is the counterpart of ShareCells and NewPsCell: it gives back
 * one share per listed cell and frees the cell with its last share.
 */
#include "importexport/postscript/ps_array.h"

#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_trace.h"
#include "importexport/postscript/ps_values.h"

namespace {

// The cell takes over the caller's reference to the object and starts with one share, that of the
// array about to list it.
PS_ELEMENT_CELL* NewPsCell(CQZ_PostscriptVM_Object* object) {
    return new PS_ELEMENT_CELL{object, 1};
}

// Whether the active context's budget takes `count` more objects.
bool PsObjectsFit(int64_t count) {
    // With no account active on the thread there is no budget, and any count fits.
    CQZ_PostscriptVM_Account* account = ActivePostscriptAccount();
    return !account || account->Reserve(count);
}

}  // namespace

CQZ_PostscriptVM_Object_Array::CQZ_PostscriptVM_Object_Array(int32_t count)
    : CQZ_PostscriptVM_Object_Array(PS_TYPE_ARRAY, count) {}

CQZ_PostscriptVM_Object_Array::CQZ_PostscriptVM_Object_Array(int32_t type, int32_t count)
    : CQZ_PostscriptVM_Object(type) {
    // Done before the early return below, so that empty arrays are listed too; they may gain
    // elements later.
    if (CQZ_PostscriptVM_Account* owner = CountedIn()) owner->containers.insert(this);
    // The budget is asked for all elements at once, so the array gets either every cell or none. A
    // caller that needs the cells has to check the length.
    if (count <= 0 || !PsObjectsFit(count)) return;
    elements.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        elements.push_back(NewPsCell(new CQZ_PostscriptVM_Object_Null));
}

CQZ_PostscriptVM_Object_Array::~CQZ_PostscriptVM_Object_Array() {
    // The account keeps plain pointers, so the entry must go before the array does.
    if (CQZ_PostscriptVM_Account* owner = CountedIn()) owner->containers.erase(this);
    CQZ_PostscriptVM_Object_Array::ReleaseElements();
}

void CQZ_PostscriptVM_Object_Array::ReleaseElements() {
    // An element may hold the last reference to this array: detach first.
    std::vector<PS_ELEMENT_CELL*> cells;
    cells.swap(elements);
    for (PS_ELEMENT_CELL* cell : cells) {
        // Another array still lists this cell, so the cell and its object stay.
        if (--cell->shareCount > 0) continue;
        ReleaseObject(cell->object);
        delete cell;
    }
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Array::Copy() {
    return new CQZ_PostscriptVM_Object_Array;
}

void CQZ_PostscriptVM_Object_Array::CloneElementsFrom(const CQZ_PostscriptVM_Object_Array& source) {
    // The shorter of the two lengths bounds the loop; cells beyond it keep their objects.
    for (size_t i = 0; i < source.elements.size() && i < elements.size(); ++i) {
        CQZ_PostscriptVM_Object* object = source.elements[i]->object;
        // Clone before releasing: if both arrays list the same cell, the object released below is
        // the very one being cloned.
        CQZ_PostscriptVM_Object* clone = object ? object->Clone() : nullptr;
        ReleaseObject(elements[i]->object);
        elements[i]->object = clone;
    }
}

bool CQZ_PostscriptVM_Object_Array::CopyFrom(CQZ_PostscriptVM_Object* source) {
    if (!source || source->typeCode != typeCode) return false;
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(source);
    if (array->elements.size() > elements.size()) return false;
    CloneElementsFrom(*array);
    return true;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Array::CopyInto(
    CQZ_PostscriptVM_Object* destination) {
    if (!destination || destination->typeCode != PS_TYPE_ARRAY) return nullptr;
    auto* target = static_cast<CQZ_PostscriptVM_Object_Array*>(destination);
    // A shorter destination has no cell for the tail: refused rather than
    // written past its end.
    if (target->elements.size() < elements.size()) return nullptr;
    target->CloneElementsFrom(*this);
    auto* result = new CQZ_PostscriptVM_Object_Array;
    result->ShareCells(*this, 0, GetLength());
    return result;
}

void CQZ_PostscriptVM_Object_Array::ShareCells(const CQZ_PostscriptVM_Object_Array& source,
                                               int32_t index, int32_t count) {
    elements.reserve(elements.size() + count);
    for (int32_t i = 0; i < count; ++i) {
        PS_ELEMENT_CELL* cell = source.elements[index + i];
        ++cell->shareCount;
        elements.push_back(cell);
    }
}

bool CQZ_PostscriptVM_Object_Array::Execute(POSTSCRIPT_INTERPRETER* context) {
    if (executable != 1) return CQZ_PostscriptVM_Object::Execute(context);
    // Elements may run code that changes this array: read each cell afresh.
    for (size_t i = 0; i < elements.size(); ++i) {
        // The extra reference keeps the element alive while it runs, even if its code stores
        // something else in the cell.
        ExecuteObject(context, RetainObject(elements[i]->object));
    }
    return true;
}

void CQZ_PostscriptVM_Object_Array::Append(CQZ_PostscriptVM_Object* object) {
    if (object) elements.push_back(NewPsCell(object));
}

void CQZ_PostscriptVM_Object_Array::Prepend(CQZ_PostscriptVM_Object* object) {
    if (object) elements.insert(elements.begin(), NewPsCell(object));
}

bool CQZ_PostscriptVM_Object_Array::SetElement(int32_t index, CQZ_PostscriptVM_Object* object) {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return false;
    PS_ELEMENT_CELL* cell = elements[index];
    CQZ_PostscriptVM_Object* old = cell->object;
    // The cell gets its new object before the old one is released, since that release may destroy
    // further objects and must not leave a dead pointer in the cell.
    cell->object = object;
    ReleaseObject(old);
    return true;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_Array::ElementAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return nullptr;
    return elements[index]->object;
}

int32_t CQZ_PostscriptVM_Object_Array::GetElementInt(int32_t index) const {
    CQZ_PostscriptVM_Object* object = ElementAt(index);
    // An index out of range and an empty cell both give 0, which looks the same as a stored zero.
    return object ? object->GetInt() : 0;
}

CQZ_PostscriptVM_Object_Array* CQZ_PostscriptVM_Object_Array::GetInterval(int32_t index,
                                                                          int32_t count) {
    // The sum is formed in 64 bits so it cannot overflow. With length 3, index 1 and count 2 give
    // last = 2, which fits; index 0 and count 0 give -1, which turns into 4294967295 and is
    // refused. The sign tests are still needed: index -1 with count 3 would give 1.
    const auto last = static_cast<uint32_t>(static_cast<int64_t>(index) + count - 1);
    if (index < 0 || count < 0 || last >= elements.size()) return nullptr;
    auto* interval = new CQZ_PostscriptVM_Object_Array;
    interval->ShareCells(*this, index, count);
    return interval;
}

void CQZ_PostscriptVM_Object_Array::BindNames(POSTSCRIPT_INTERPRETER* context) {
    for (PS_ELEMENT_CELL* cell : elements) {
        // Only direct elements are bound; a procedure nested in this one is passed over. A name
        // the dictionary stack does not know keeps the binding it had.
        if (!cell->object || cell->object->typeCode != PS_TYPE_NAME) continue;
        auto* name = static_cast<CQZ_PostscriptVM_Object_Name*>(cell->object);
        if (CQZ_PostscriptVM_Object* value = context->dictStack.LookupName(name->text)) {
            name->boundValue = value;
        }
    }
}

CQZ_PostscriptVM_Object_Proc::CQZ_PostscriptVM_Object_Proc() : CQZ_PostscriptVM_Object_Array(0) {
    executable = 1;
}

bool CQZ_PostscriptVM_Object_Proc::Execute(POSTSCRIPT_INTERPRETER* context) {
    PS_TRACE("--------- proc execute: %s", text.c_str());
    // The event comes before the first element runs, and so also for an empty procedure.
    OnProcedureEvent(1);
    for (size_t i = 0; i < elements.size(); ++i) {
        // A failure leaves the rest of the body unrun and goes up to the caller, whereas the plain
        // array above ignores the result.
        if (!ExecuteObject(context, RetainObject(elements[i]->object))) return false;
        // "exit" ends the innermost loop: what follows it in this body, and
        // in every body between, does not run.
        if (context->exitRequested) return true;
    }
    return true;
}
