/*
 * Keeps the interpreter's graphics states as a stack and hangs soft masks and their groups on its
 * entries. An ExtGState dictionary changes the current entry and passes blend mode and alphas on
 * to the callbacks; its soft mask opens a new group and then runs the mask's form as nested
 * content between a push and a pop. The live text state and font sit in the reader, so a push
 * saves them into the entry below and a pop writes them back. The stack's vectors hold
 * unique_ptrs, so the plain pointers between entries, groups and masks stay valid while the
 * vectors grow.
 */
#include "importexport/pdf/pdf_graphics_state.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_stream_data.h"

namespace {

// Both spaces start as DeviceGray, so an entry has usable stroke and fill spaces before the
// content selects one.
std::unique_ptr<PDF_GRAPHICS_STATE> NewPdfGraphicsState(PDF_STATE_STACK& stack) {
    auto state = std::make_unique<PDF_GRAPHICS_STATE>();
    state->reader = stack.reader;
    InitColorSpace(&state->strokeSpace, stack.reader, PDF_SIDE_STROKE);
    InitColorSpace(&state->fillSpace, stack.reader, PDF_SIDE_FILL);
    LoadNamedColorSpace(&state->strokeSpace, "DeviceGray", nullptr);
    LoadNamedColorSpace(&state->fillSpace, "DeviceGray", nullptr);
    return state;
}

const PoDoFo::PdfObject* PdfDictionaryEntry(const PoDoFo::PdfObject* object, const char* key) {
    return object->GetDictionary().GetKey(PoDoFo::PdfName(key));
}

}  // namespace

PDF_GRAPHICS_STATE* CurrentGraphicsState(PDF_STATE_STACK& stack) {
    // PopGraphicsState clears the pointer without removing the bottom entry, so the default entry
    // made here can land above an older one.
    if (!stack.current) {
        stack.entries.push_back(NewPdfGraphicsState(stack));
        stack.current = stack.entries.back().get();
    }
    return stack.current;
}

void PushGraphicsState(PDF_STATE_STACK& stack) {
    // A push always lands above an entry, so that its pop restores one.
    PDF_GRAPHICS_STATE& below = *CurrentGraphicsState(stack);
    // The text values go into the entry below, not the new one: the reader carries on with the
    // live values, and the matching pop needs the saved ones.
    if (stack.reader) {
        below.text = stack.reader->TextState;
        below.font = stack.reader->CurrentFontObject;
        below.fontSize = stack.reader->CurrentFontSize;
    }
    auto state = NewPdfGraphicsState(stack);
    CopyGraphicsState(*state, below);
    // The reference to the entry below survives this call, since a growing vector moves the
    // unique_ptrs and not the states.
    stack.entries.push_back(std::move(state));
    stack.current = stack.entries.back().get();
}

void PopGraphicsState(PDF_STATE_STACK& stack) {
    if (stack.entries.size() < 2) {
        stack.current = nullptr;
        return;
    }
    // The dropped entry is kept alive to the end of the function because its soft mask is still
    // compared after the removal.
    std::unique_ptr<PDF_GRAPHICS_STATE> removed = std::move(stack.entries.back());
    stack.entries.pop_back();
    stack.current = stack.entries.back().get();
    if (stack.reader) {
        stack.reader->TextState = stack.current->text;
        stack.reader->CurrentFontObject = stack.current->font;
        stack.reader->CurrentFontSize = stack.current->fontSize;
    }
    // A mask set after the push differs from the restored entry's and ends here. A mask inherited
    // through the push is the same pointer in both entries, so it stays in force and no callback
    // is made.
    if (removed->softMask && stack.current->softMask != removed->softMask && stack.reader) {
        const PDF_PAGE_CALLBACKS& callbacks = stack.reader->Callbacks;
        if (callbacks.EndSoftMask)
            callbacks.EndSoftMask(stack.reader->UserData, stack.current, true);
    }
}

void ClearGraphicsStates(PDF_STATE_STACK& stack) {
    stack.current = nullptr;
    stack.entries.clear();
    stack.groups.clear();
    stack.masks.clear();
}

// Leaves out the reader, which NewPdfGraphicsState has set, and the text state and font, which
// PushGraphicsState handles. A new field that `q` must carry over has to be added here.
void CopyGraphicsState(PDF_GRAPHICS_STATE& destination, const PDF_GRAPHICS_STATE& source) {
    destination.blendMode = source.blendMode;
    destination.rootGroup = source.rootGroup;
    destination.softMask = source.softMask;
    destination.currentGroup = source.currentGroup;
    destination.strokeSpace = source.strokeSpace;
    destination.fillSpace = source.fillSpace;
    std::copy(source.ctm, source.ctm + 6, destination.ctm);
}

// The product is built in a local array, so the result may be the same array as either operand.
// Order matters: scaling by 2 and then moving by 10 gives an offset of 10, while moving first
// gives 20.
void MultiplyPdfMatrix(const double a[6], const double b[6], double result[6]) {
    const double r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                         a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                         a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
    std::copy(r, r + 6, result);
}

// Divides the adjugate by the determinant. {2, 0, 0, 2, 10, 0} has determinant 4 and inverts to
// {0.5, 0, 0, 0.5, -5, 0}.
bool InvertPdfMatrix(const double m[6], double result[6]) {
    const double determinant = m[0] * m[3] - m[1] * m[2];
    if (!std::isfinite(determinant) || determinant == 0) return false;
    const double r[6] = {m[3] / determinant,
                         -m[1] / determinant,
                         -m[2] / determinant,
                         m[0] / determinant,
                         (m[2] * m[5] - m[3] * m[4]) / determinant,
                         (m[1] * m[4] - m[0] * m[5]) / determinant};
    // A tiny determinant can pass the test above and still overflow the quotients, so they are
    // checked before the result is written.
    for (double v : r)
        if (!std::isfinite(v)) return false;
    std::copy(r, r + 6, result);
    return true;
}

// The position in the table is the mode number, so the order of the names is fixed: "Normal" is 0,
// "Multiply" 1, "Exclusion" 11. The comparison is case-sensitive, and the loop bound must match
// the table's length.
int32_t PdfBlendModeFromName(const char* name) {
    static const char* const kNames[] = {"Normal",    "Multiply",  "Screen",     "Overlay",
                                         "Darken",    "Lighten",   "ColorDodge", "ColorBurn",
                                         "HardLight", "SoftLight", "Difference", "Exclusion"};
    for (int32_t mode = 0; mode < 12; ++mode)
        if (std::strcmp(name, kNames[mode]) == 0) return mode;
    return -1;
}

bool ApplyExtGState(PDF_PAGE_READER& reader, const PoDoFo::PdfObject* extGState,
                    PoDoFo::PdfMemDocument* document) {
    // Fetched before the dictionary is checked, so an entry exists afterwards in any case;
    // LoadSoftMask returns false without a current one.
    PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader.StateStack);
    if (!extGState || !extGState->IsDictionary()) return true;
    const PDF_PAGE_CALLBACKS& callbacks = reader.Callbacks;
    void* user = reader.UserData;

    if (const PoDoFo::PdfObject* mode = PdfDictionaryEntry(extGState, "BM");
        mode && mode->IsName()) {
        const int32_t blend = PdfBlendModeFromName(mode->GetName().GetName().c_str());
        // An unknown name keeps the mode in force, and the callback is then told that mode again.
        if (blend >= 0) state.blendMode = blend;
        if (callbacks.SetBlendMode) callbacks.SetBlendMode(state.blendMode, user);
    }
    // Integers and reals are both taken, so 1 and 1.0 count alike. The alphas are not kept in the
    // entry; they go to the callbacks alone.
    if (const PoDoFo::PdfObject* alpha = PdfDictionaryEntry(extGState, "CA");
        alpha && (alpha->IsReal() || alpha->IsNumber()) && callbacks.SetStrokeAlpha)
        callbacks.SetStrokeAlpha(alpha->GetReal(), user);
    if (const PoDoFo::PdfObject* alpha = PdfDictionaryEntry(extGState, "ca");
        alpha && (alpha->IsReal() || alpha->IsNumber()) && callbacks.SetFillAlpha)
        callbacks.SetFillAlpha(alpha->GetReal(), user);

    const PoDoFo::PdfObject* mask = PdfDictionaryEntry(extGState, "SMask");
    if (!mask) return true;
    if (mask->IsName()) {
        const std::string& name = mask->GetName().GetName();
        if (name == "None")
            state.softMask = nullptr;
        else if (name == "Luminosity")
            BeginSoftMaskGroup(state, PdfSoftMaskKind::Luminosity);
        else if (name == "Alpha")
            BeginSoftMaskGroup(state, PdfSoftMaskKind::Alpha);
        return true;
    }
    const PoDoFo::PdfObject* maskDictionary = ResolvePdfObject(mask, document);
    if (!maskDictionary || !maskDictionary->IsDictionary()) return true;
    // The kind is settled before BeginSoftMaskGroup is called, so a dictionary without a known "S"
    // creates no group and fires no callback.
    const PoDoFo::PdfObject* kindName = PdfDictionaryEntry(maskDictionary, "S");
    if (!kindName || !kindName->IsName()) return true;
    PdfSoftMaskKind kind;
    if (kindName->GetName().GetName() == "Luminosity")
        kind = PdfSoftMaskKind::Luminosity;
    else if (kindName->GetName().GetName() == "Alpha")
        kind = PdfSoftMaskKind::Alpha;
    else
        return true;
    PDF_SOFT_MASK* softMask = BeginSoftMaskGroup(state, kind);
    return LoadSoftMask(*softMask, maskDictionary, document);
}

// Expects a state whose reader is set. The new group becomes the state's current one, so a mask
// begun inside another hangs its group below the outer group; the root group is set only when no
// group was current.
PDF_SOFT_MASK* BeginSoftMaskGroup(PDF_GRAPHICS_STATE& state, PdfSoftMaskKind kind) {
    PDF_PAGE_READER& reader = *state.reader;
    reader.StateStack.masks.push_back(std::make_unique<PDF_SOFT_MASK>());
    PDF_SOFT_MASK* mask = reader.StateStack.masks.back().get();
    mask->kind = kind;
    mask->reader = &reader;
    PDF_TRANSPARENCY_GROUP* group = CreateTransparencyGroup(reader);
    if (state.currentGroup)
        state.currentGroup->childGroups.push_back(group);
    else
        state.rootGroup = group;
    group->softMask = mask;
    mask->group = group;
    state.currentGroup = group;
    state.softMask = mask;
    // Called last, when mask, group and state already point to each other, so the callback finds
    // the links complete.
    if (reader.Callbacks.BeginSoftMask) reader.Callbacks.BeginSoftMask(reader.UserData, &reader);
    return mask;
}

// Most input it cannot use returns true, leaving the mask with its group but without content.
// False is returned only when the stack has no current entry.
bool LoadSoftMask(PDF_SOFT_MASK& mask, const PoDoFo::PdfObject* maskDictionary,
                  PoDoFo::PdfMemDocument* document) {
    PDF_PAGE_READER& reader = *mask.reader;
    if (!reader.StateStack.current) return false;
    if (!maskDictionary || !maskDictionary->IsDictionary()) return true;
    const PoDoFo::PdfObject* formReference = PdfDictionaryEntry(maskDictionary, "G");
    if (!formReference || !formReference->IsReference()) return true;
    const PoDoFo::PdfObject* form = ResolvePdfObject(formReference, document);
    if (!form || !form->IsDictionary() || !PdfMayRunNested(reader, form)) return true;

    if (const PoDoFo::PdfObject* groupEntry = PdfDictionaryEntry(form, "Group");
        groupEntry && groupEntry->IsReference()) {
        const PoDoFo::PdfObject* group = ResolvePdfObject(groupEntry, document);
        if (group && group->IsDictionary()) LoadGroupAttributes(*mask.group, group, document);
    }
    // The mask form's resources are in force while its content runs.
    PDF_FORM_XOBJECT pushed;
    pushed.reader = &reader;
    PushFormResources(reader.ResourceStack, form, document, pushed);
    // The top of the resource stack belongs to this form only if PushFormResources really pushed
    // that category, hence the test of each flag.
    if (pushed.pushedExtGState) mask.extGStateResources = reader.ResourceStack.extGStates.back();
    if (pushed.pushedXObject) mask.xobjectResources = reader.ResourceStack.xobjects.back();

    std::vector<char> content;
    // The destructor takes the form's resources off again on every way out, also when the nested
    // content throws.
    struct PopPushed {
        PDF_FORM_XOBJECT& pushed;
        ~PopPushed() { PopFormResources(pushed); }
    } pop{pushed};
    if (AppendDecodedStream(form, content) && !content.empty()) {
        // The pushed copy shares this mask, so the pop below does not end it. Changes the mask's
        // content makes to the state are dropped there.
        PushGraphicsState(reader.StateStack);
        RunNestedContent(reader, form, content);
        PopGraphicsState(reader.StateStack);
    }
    return true;
}

// The stack owns the group; the returned pointer holds until DeleteTransparencyGroup or
// ClearGraphicsStates removes it.
PDF_TRANSPARENCY_GROUP* CreateTransparencyGroup(PDF_PAGE_READER& reader) {
    reader.StateStack.groups.push_back(std::make_unique<PDF_TRANSPARENCY_GROUP>());
    PDF_TRANSPARENCY_GROUP* group = reader.StateStack.groups.back().get();
    group->reader = &reader;
    return group;
}

// An entry that is missing or of the wrong type leaves its flag as it was. An "S" with another
// name sets the transparency flag to false.
bool LoadGroupAttributes(PDF_TRANSPARENCY_GROUP& group, const PoDoFo::PdfObject* groupDictionary,
                         PoDoFo::PdfMemDocument*) {
    if (!groupDictionary || !groupDictionary->IsDictionary()) return false;
    if (!group.reader || !group.reader->StateStack.current) return false;
    if (const PoDoFo::PdfObject* isolated = PdfDictionaryEntry(groupDictionary, "I");
        isolated && isolated->IsBool())
        group.isolated = isolated->GetBool();
    if (const PoDoFo::PdfObject* knockout = PdfDictionaryEntry(groupDictionary, "K");
        knockout && knockout->IsBool())
        group.knockout = knockout->GetBool();
    if (const PoDoFo::PdfObject* kind = PdfDictionaryEntry(groupDictionary, "S");
        kind && kind->IsName())
        group.transparency = kind->GetName().GetName() == "Transparency";
    return true;
}

// Erasing the owning pointer destroys the group but does not unlink it from a parent's
// childGroups, a state or a mask, so the caller must have no such links left. A group not found in
// the list is left alone.
void DeleteTransparencyGroup(PDF_TRANSPARENCY_GROUP* group) {
    if (!group || !group->reader) return;
    auto& groups = group->reader->StateStack.groups;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->get() == group) {
            groups.erase(it);
            return;
        }
    }
}
