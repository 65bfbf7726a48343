/*
 * Keeps the interpreter's object references in vectors whose last element is the top. A reference
 * moves in with Push and out with Pop, while Peek, At and the lookups lend a pointer that is good
 * only while the element stays. The array and dictionary builders pop down to their own mark;
 * CopyTop and IndexCopy go through Push, so the depth limit covers them too. The dictionary and
 * halftone stacks hold further references beside the vector, which their ReleaseAll drops as well.
 */
#include "importexport/postscript/ps_stack.h"

#include <algorithm>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_standard_dicts.h"

namespace {

// The text must match too: a "<<" mark met while looking for "[" is gathered as an ordinary
// element.
bool IsPsMarkWithText(const CQZ_PostscriptVM_Object* object, const char* markText) {
    return object->typeCode == PS_TYPE_MARK && object->text == markText;
}

}  // namespace

CQZ_PostscriptVM_Stack::~CQZ_PostscriptVM_Stack() {
    CQZ_PostscriptVM_Stack::ReleaseAll();
}

void CQZ_PostscriptVM_Stack::Push(CQZ_PostscriptVM_Object* object) {
    if (!object) return;
    // The reference is consumed even when the push is refused, so the caller must not release it
    // again. With maxSize 2 the third push is refused.
    if (static_cast<int64_t>(elements.size()) >= maxSize) {
        overflowed = true;
        ReleaseObject(object);
        return;
    }
    elements.push_back(object);
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Stack::Pop() {
    if (elements.empty()) return nullptr;
    CQZ_PostscriptVM_Object* top = elements.back();
    elements.pop_back();
    return top;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Stack::Peek(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return nullptr;
    return elements[elements.size() - 1 - index];
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Stack::At(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return nullptr;
    return elements[index];
}

CQZ_PostscriptVM_Object_Array* CQZ_PostscriptVM_Stack::MakeArrayToMark() {
    auto* array = new CQZ_PostscriptVM_Object_Array;
    // Collected top first and reversed once: prepending one by one would cost
    // the square of a long array's length.
    std::vector<CQZ_PostscriptVM_Object*> popped;
    while (CQZ_PostscriptVM_Object* object = Pop()) {
        if (IsPsMarkWithText(object, "[")) {
            ReleaseObject(object);
            // For "[ 1 2 3" popped holds 3, 2, 1, and the reverse walk appends 1, 2, 3.
            for (auto it = popped.rbegin(); it != popped.rend(); ++it) array->Append(*it);
            return array;
        }
        popped.push_back(object);
    }
    for (CQZ_PostscriptVM_Object* object : popped) ReleaseObject(object);
    ReleaseObject(array);
    return nullptr;
}

CQZ_PostscriptVM_Object_Dict* CQZ_PostscriptVM_Stack::MakeDictToMark() {
    std::vector<CQZ_PostscriptVM_Object*> popped;
    bool marked = false;
    while (CQZ_PostscriptVM_Object* object = Pop()) {
        if (IsPsMarkWithText(object, "<<")) {
            ReleaseObject(object);
            marked = true;
            break;
        }
        popped.push_back(object);
    }
    if (!marked) {
        for (CQZ_PostscriptVM_Object* object : popped) ReleaseObject(object);
        return nullptr;
    }
    auto* dict = new CQZ_PostscriptVM_Object_Dict("D");
    // Bottom first again, so that keys stand at even positions: "<< /a 1 /b" gives /a, 1, /b,
    // where /a pairs with 1 and /b is left for the release after the loop.
    std::reverse(popped.begin(), popped.end());
    size_t i = 0;
    for (; i + 1 < popped.size(); i += 2) {
        // The dictionary takes over the value's reference only when PutObject succeeds; the key's
        // is given up here either way.
        if (!dict->PutObject(popped[i], popped[i + 1])) ReleaseObject(popped[i + 1]);
        ReleaseObject(popped[i]);
    }
    if (i < popped.size()) ReleaseObject(popped[i]);
    return dict;
}

int32_t CQZ_PostscriptVM_Stack::Size() const {
    return static_cast<int32_t>(elements.size());
}

// With a mark present the result is also its Peek index: for "[ 1 2" on top it is 2, and Peek(2)
// is the mark.
int32_t CQZ_PostscriptVM_Stack::CountToMark() const {
    int32_t count = 0;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it, ++count) {
        if ((*it)->typeCode == PS_TYPE_MARK) return count;
    }
    return count;
}

// The qualified Pop passes by the dictionary stack's override, which would stop at three elements
// and leave them unreleased.
void CQZ_PostscriptVM_Stack::ReleaseAll() {
    while (CQZ_PostscriptVM_Object* object = CQZ_PostscriptVM_Stack::Pop()) ReleaseObject(object);
}

void CQZ_PostscriptVM_Stack::ClearToMark() {
    while (CQZ_PostscriptVM_Object* object = CQZ_PostscriptVM_Stack::Pop()) {
        const bool mark = object->typeCode == PS_TYPE_MARK;
        ReleaseObject(object);
        if (mark) return;
    }
}

bool CQZ_PostscriptVM_Stack::CopyTop(int32_t n) {
    if (n < 0 || n > Size()) return false;
    // An index, not an iterator, because a push may move the vector's storage. A refused push
    // shows in overflowed, not in the result.
    const size_t first = elements.size() - n;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) Push(elements[first + i]->Clone());
    return true;
}

bool CQZ_PostscriptVM_Stack::IndexCopy(int32_t n) {
    CQZ_PostscriptVM_Object* object = Peek(n);
    if (!object) return false;
    Push(object->Clone());
    return true;
}

void CQZ_PostscriptVM_Stack::CopyRange(CQZ_PostscriptVM_Object_Array* array, int32_t start) {
    if (!array) return;
    for (size_t j = 0; j < elements.size(); ++j) {
        // Added in 64 bits so that a start near the int32_t limit cannot overflow. Positions
        // outside the array are skipped: start -1 drops the bottom element and puts the next one
        // at 0.
        const int64_t position = static_cast<int64_t>(start) + static_cast<int64_t>(j);
        if (position < 0 || position >= array->GetLength()) continue;
        CQZ_PostscriptVM_Object* clone = elements[j]->Clone();
        if (!array->SetElement(static_cast<int32_t>(position), clone)) ReleaseObject(clone);
    }
}

bool CQZ_PostscriptVM_Stack::Roll(int32_t n, int32_t j) {
    if (n < 0 || n > Size()) return false;
    if (n == 0 || j == 0) return true;
    // j single-step moves equal one rotation by j modulo n: a huge j costs no
    // more than a small one.
    int64_t shift = static_cast<int64_t>(j) % n;
    // The remainder keeps the sign of j, so a roll down becomes the matching roll up: n = 3, j =
    // -1 gives shift 2, and a b c turns into b c a.
    if (shift < 0) shift += n;
    const auto first = elements.end() - n;
    std::rotate(first, elements.end() - shift, elements.end());
    return true;
}

CQZ_PostscriptVM_DictStack::~CQZ_PostscriptVM_DictStack() {
    CQZ_PostscriptVM_DictStack::ReleaseAll();
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_DictStack::Pop() {
    // Right after CreateStandardDictionaries fills an empty stack it holds four, so one Pop takes
    // systemai_dict and the next returns null.
    if (elements.size() < 4) return nullptr;
    return CQZ_PostscriptVM_Stack::Pop();
}

void CQZ_PostscriptVM_DictStack::ReleaseAll() {
    CQZ_PostscriptVM_Stack::ReleaseAll();
    for (CQZ_PostscriptVM_Object_Dict** held :
         {&errordict, &internaldict, &pagedevicedict, &GlobalFontDirectory}) {
        ReleaseObject(*held);
        *held = nullptr;
    }
    // These three were released with the elements, so they are only cleared; releasing them here
    // would drop references no longer held.
    systemdict = userdict = globaldict = nullptr;
}

namespace {

// The long names tried after the dictionaries failed to define a name.
struct PS_NAME_FALLBACK {
    const char* name;
    const char* replacement;
};

constexpr PS_NAME_FALLBACK kPsShortNames[] = {
    {"mo", "moveto"},
    {"li", "lineto"},
    {"cv", "curveto"},
    {"cp", "closepath"},
    {"f", "fill"},
    {"ef", "eofill"},
    {"s", "stroke"},
    {"colr", "setcolor"},
    {"gry", "setgray"},
    {"rgb", "setrgbcolor"},
    {"cmyk", "setcmykcolor"},
    {"clp", "clip"},
    {"eclp", "eoclip"},
    {"ct", "concat"},
    // Foreign names that stand for an operator of ours.
    {"CorelPtrnDoFill", "eofill"},
    {"FontMatrix", "fontmatrixkludge"},
};

const char* PsFallbackNameFor(const std::string& name) {
    for (const PS_NAME_FALLBACK& entry : kPsShortNames) {
        if (name == entry.name) return entry.replacement;
    }
    return nullptr;
}

}  // namespace

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_DictStack::LookupName(
    const std::string& name, CQZ_PostscriptVM_Object_Dict** where) const {
    const std::string* wanted = &name;
    std::string replacement;
    // The replacements are no short names themselves: two rounds at most.
    for (int round = 0; round < 2; ++round) {
        // Each round searches the whole stack before a replacement is tried, so a program's own
        // "mo" wins over "moveto".
        const uint32_t keyBit = CQZ_PostscriptVM_Object_Dict::KeyBit(*wanted);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if ((*it)->typeCode != PS_TYPE_DICT) continue;
            auto* dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(*it);
            if (CQZ_PostscriptVM_Object* value = dict->Lookup(*wanted, keyBit)) {
                if (where) *where = dict;
                return value;
            }
        }
        const char* longName = PsFallbackNameFor(*wanted);
        if (!longName) break;
        replacement = longName;
        wanted = &replacement;
    }
    if (where) *where = nullptr;
    return nullptr;
}

CQZ_PostscriptVM_Object_Dict* CQZ_PostscriptVM_DictStack::FindDictionaryByName(
    const std::string& name) const {
    // Walks upwards, against LookupName's direction: of two dictionaries with the same name the
    // lower one is found.
    for (CQZ_PostscriptVM_Object* object : elements) {
        if (object->typeCode == PS_TYPE_DICT && object->text == name) {
            return static_cast<CQZ_PostscriptVM_Object_Dict*>(object);
        }
    }
    return nullptr;
}

CQZ_PostscriptVM_HalftoneStack::~CQZ_PostscriptVM_HalftoneStack() {
    CQZ_PostscriptVM_HalftoneStack::ReleaseAll();
}

void CQZ_PostscriptVM_HalftoneStack::ReleaseAll() {
    CQZ_PostscriptVM_Stack::ReleaseAll();
    ReleaseObject(defaultHalftone);
    ReleaseObject(currentHalftone);
    // Cleared because the destructor calls ReleaseAll again after a run has already done so.
    defaultHalftone = currentHalftone = nullptr;
}
