#include "importexport/postscript/ps_object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_trace.h"
#include "platform/core/address_checker.h"

// Debug builds and builds with the address checker stop at a double
// release; optimised builds leave the object alone.
#if !defined(NDEBUG) || defined(ZV_ADDRESS_CHECKER)
constexpr bool kPsStopOnDoubleRelease = true;
#else
constexpr bool kPsStopOnDoubleRelease = false;
#endif

CQZ_PostscriptVM_Object::CQZ_PostscriptVM_Object(int32_t type)
    : typeCode(type), account(ActivePostscriptAccount()) {
    if (account) account->ObjectMade();
}

CQZ_PostscriptVM_Object::~CQZ_PostscriptVM_Object() {
    typeCode = PS_TYPE_DESTROYED;
    if (account) account->ObjectDestroyed();
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object::Clone() {
    ++refCount;
    return this;
}

bool CQZ_PostscriptVM_Object::CopyFrom(CQZ_PostscriptVM_Object*) {
    return false;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object::CopyInto(CQZ_PostscriptVM_Object*) {
    return nullptr;
}

int32_t CQZ_PostscriptVM_Object::GetInt() {
    return 0;
}

double CQZ_PostscriptVM_Object::GetReal() {
    return 0.0;
}

std::string CQZ_PostscriptVM_Object::GetText() {
    return text;
}

void CQZ_PostscriptVM_Object::SetInt(int32_t) {}

void CQZ_PostscriptVM_Object::SetReal(double) {}

bool CQZ_PostscriptVM_Object::SetText(const char* newText) {
    text = newText ? newText : "";
    return true;
}

int32_t CQZ_PostscriptVM_Object::GetLength() {
    return 0;
}

bool CQZ_PostscriptVM_Object::Execute(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(Clone());
    return true;
}

namespace {

// Objects whose last reference went while another object was being
// destroyed. A nested structure (an array in an array in an array...) is
// thus destroyed level by level in one loop instead of by recursion, which a
// deep enough structure would carry past the end of the native stack.
thread_local std::vector<CQZ_PostscriptVM_Object*>* t_pendingPsDestruction = nullptr;

void DestroyPsObject(CQZ_PostscriptVM_Object* object) {
    if (t_pendingPsDestruction) {
        t_pendingPsDestruction->push_back(object);
        return;
    }
    std::vector<CQZ_PostscriptVM_Object*> pending;
    t_pendingPsDestruction = &pending;
    delete object;
    while (!pending.empty()) {
        CQZ_PostscriptVM_Object* next = pending.back();
        pending.pop_back();
        delete next;
    }
    t_pendingPsDestruction = nullptr;
}

}  // namespace

int32_t ReleaseObject(CQZ_PostscriptVM_Object* object) {
    if (!object) return 0;
    const int32_t remaining = --object->refCount;
    if (remaining < 0) {
        PS_TRACE("delete ERR: %p", static_cast<void*>(object));
        if constexpr (kPsStopOnDoubleRelease) {
            std::fprintf(stderr, "PostScript object %p released once too often\n",
                         static_cast<void*>(object));
            std::abort();
        }
        return remaining;
    }
    if (remaining == 0) {
        PS_TRACE("delete: %p", static_cast<void*>(object));
        DestroyPsObject(object);
    }
    return remaining;
}
