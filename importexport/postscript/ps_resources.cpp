/*
 * Keeps the resource categories of a run and carries out the operators that define, find and
 * undefine instances in them. The store maps a category name to a dictionary and owns one
 * reference to it; that dictionary holds the category's own entries and the program's instances
 * side by side. InitResourceCategories fills the store, the operators pop their operands and work
 * on it through the lookup functions here, and ReleaseResourceCategories empties it. Pointers
 * returned by the create and find functions are borrowed from the store.
 */
#include "importexport/postscript/ps_resources.h"

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_values.h"

namespace {

// After "Category", in the order a run makes them.
const char* const kPsResourceCategories[] = {
    // clang-format off
    "Font", "CIDFont", "CMap", "FontSet", "Encoding", "Form", "Pattern", "ProcSet",
    "ColorSpace", "Halftone", "ColorRendering", "IdiomSet", "InkParams", "TrapParams",
    "OutputDevice", "Localization", "PDL", "HWOptions", "Filter", "ColorSpaceFamily",
    "Emulator", "IODevice", "ColorRenderingType", "FMapType", "FontType", "FormType",
    "HalftoneType", "ImageType", "PatternType", "FunctionType", "ShadingType", "TrappingType",
    // clang-format on
};

// An executable procedure holding the one operator. The operator carries the
// name of its systemdict twin: an operator inside a procedure runs through
// the lookup of its name.
CQZ_PostscriptVM_Object* PsProcedureOf(CQZ_PostscriptVM_Object* op, const char* name) {
    op->SetText(name);
    auto* proc = new CQZ_PostscriptVM_Object_Proc;
    proc->Append(op);
    return proc;
}

// Pops the category, then the key; a missing key drops the category.
bool PopPsCategoryAndKey(POSTSCRIPT_INTERPRETER* context, PsHeld& key, PsHeld& category) {
    // Operands come off in reverse: for "/Helvetica /Font findresource" the category Font is on
    // top and the key Helvetica below it.
    category = PopPsOperand(context);
    if (!category) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    return CountPsKeyText(context, key.get()) && CountPsKeyText(context, category.get());
}

}  // namespace

// Instances later go into this same dictionary, so a lookup by key can also meet the entries
// installed here.
bool CQZ_PostscriptVM_Object_DictCategory::InstallEntries() {
    Put("DefineResource",
        PsProcedureOf(new CQZ_PostscriptVM_Object_Operator_DefineResource, "defineresource"));
    Put("UndefineResource",
        PsProcedureOf(new CQZ_PostscriptVM_Object_Operator_UndefineResource, "undefineresource"));
    Put("FindResource",
        PsProcedureOf(new CQZ_PostscriptVM_Object_Operator_FindResource, "findresource"));
    Put("ResourceStatus",
        PsProcedureOf(new CQZ_PostscriptVM_Object_Operator_ResourceStatus, "resourcestatus"));
    Put("ResourceForAll",
        PsProcedureOf(new CQZ_PostscriptVM_Object_Operator_ResourceForAll, "resourceforall"));
    Put("Category", new CQZ_PostscriptVM_Object_Name("", 0));
    Put("InstanceType", new CQZ_PostscriptVM_Object_Name("", 0));
    Put("ResourceFileName", new CQZ_PostscriptVM_Object_Proc);
    return true;
}

bool InitResourceCategories(RESOURCE_STORE& store) {
    CQZ_PostscriptVM_Object_DictCategory* categories = CreateResourceCategory(store, "Category");
    // Filled by hand rather than through CreateResourceCategory, which would enter it in the store
    // as a category of its own; here it is only an instance inside "Category".
    auto* generic = new CQZ_PostscriptVM_Object_DictCategory;
    generic->InstallEntries();
    categories->Put("Generic", generic);
    for (const char* name : kPsResourceCategories) CreateResourceCategory(store, name);
    return true;
}

CQZ_PostscriptVM_Object_DictCategory* CreateResourceCategory(RESOURCE_STORE& store,
                                                             const std::string& name) {
    auto* category = new CQZ_PostscriptVM_Object_DictCategory;
    category->InstallEntries();
    // When the name is already taken, try_emplace leaves the old pointer in the slot. The old
    // dictionary's reference is then given up and the new one takes its place, so a borrowed
    // pointer to the old one must not be used after this call.
    auto [slot, inserted] = store.try_emplace(name, category);
    if (!inserted) {
        ReleaseObject(slot->second);
        slot->second = category;
    }
    return category;
}

CQZ_PostscriptVM_Object_Dict* FindResourceCategory(const RESOURCE_STORE& store,
                                                   const std::string& name) {
    // Uses find so that asking for an unknown category does not create it.
    const auto found = store.find(name);
    return found == store.end() ? nullptr : found->second;
}

CQZ_PostscriptVM_Object* FindResourceInstance(const RESOURCE_STORE& store,
                                              const std::string& category, const std::string& key) {
    CQZ_PostscriptVM_Object_Dict* dict = FindResourceCategory(store, category);
    return dict ? dict->Lookup(key) : nullptr;
}

void ReleaseResourceCategories(RESOURCE_STORE& store) {
    // The store is emptied before anything is released, so nothing that runs during a release can
    // reach a dictionary already given up through it.
    RESOURCE_STORE old;
    old.swap(store);
    for (auto& [name, category] : old) ReleaseObject(category);
}

bool PsFindResource(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key, category;
    if (!PopPsCategoryAndKey(context, key, category)) return false;
    CQZ_PostscriptVM_Object* instance =
        FindResourceInstance(context->resourceStore, category->GetText(), key->GetText());
    // The dictionary keeps its own reference, so the stack gets an extra one. A missing category
    // or key pushes a null object and still counts as success.
    context->operandStack.Push(instance ? RetainObject(instance)
                                        : new CQZ_PostscriptVM_Object_Null);
    return true;
}

// Expects key, instance and category, with the category on top. Operands already popped are not
// put back when a later one is missing; their holders drop them.
bool PsDefineResource(POSTSCRIPT_INTERPRETER* context) {
    PsHeld category = PopPsOperand(context);
    if (!category) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld instance = PopPsOperand(context);
    if (!instance) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!CountPsKeyText(context, key.get()) || !CountPsKeyText(context, category.get())) {
        return false;
    }
    const std::string name = category->GetText();
    CQZ_PostscriptVM_Object_Dict* dict = FindResourceCategory(context->resourceStore, name);
    // Defining into an unknown category creates it, with the standard entries, before the instance
    // goes in.
    if (!dict) dict = CreateResourceCategory(context->resourceStore, name);
    const std::string keyText = key->GetText();
    // Two references are needed: the retained one goes to the dictionary, and the one held since
    // the pop moves to the stack as the operator's result.
    dict->Put(keyText.c_str(), RetainObject(instance.get()));
    context->operandStack.Push(instance.release());
    return true;
}

bool PsUndefineResource(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key, category;
    if (!PopPsCategoryAndKey(context, key, category)) return false;
    // An unknown category is no error: there is nothing to remove, and the operator succeeds
    // without creating it.
    if (CQZ_PostscriptVM_Object_Dict* dict =
            FindResourceCategory(context->resourceStore, category->GetText())) {
        dict->Remove(key->GetText());
    }
    return true;
}

bool PsResourceStatus(POSTSCRIPT_INTERPRETER* context) {
    if (!PsDiscardTwo(context)) return false;
    // False stands alone on the stack; only a true answer would have status and size values
    // beneath it.
    PushPsBool(context, false);
    return true;
}
