/*
 * Fills the context's dictionary and halftone stacks at the start of a run. Both creating
 * functions overwrite the stacks' pointers without releasing what they held, so ReleaseAll must
 * come between two runs; RunPostscriptProgram sees to that before it returns.
 */
#include "importexport/postscript/ps_standard_dicts.h"

#include "importexport/postscript/postscript_interpreter.h"

namespace {

template <typename Dict, typename... Extra>
Dict* MakeFilledPsDict(const char* name, Extra... extra) {
    // InstallEntries is virtual, so it is called on the finished object.
    auto* dict = new Dict(name, extra...);
    dict->InstallEntries();
    return dict;
}

}  // namespace

// Values out of range become 3, among them the 0 that RunPostscriptFile passes without a header.
int32_t PostscriptLanguageLevel(int32_t headerLevel) {
    return headerLevel >= 1 && headerLevel <= 3 ? headerLevel : 3;
}

void CreateStandardDictionaries(POSTSCRIPT_INTERPRETER* context, int32_t languageLevel) {
    CQZ_PostscriptVM_DictStack& stack = context->dictStack;
    stack.systemdict = MakeFilledPsDict<CQZ_PostscriptVM_Object_DictSystem>(
        "systemdict", PostscriptLanguageLevel(languageLevel));
    stack.Push(stack.systemdict);
    stack.globaldict = new CQZ_PostscriptVM_Object_Dict("globaldict");
    stack.Push(stack.globaldict);
    stack.userdict = new CQZ_PostscriptVM_Object_Dict("userdict");
    stack.Push(stack.userdict);
    stack.errordict = new CQZ_PostscriptVM_Object_Dict("errordict");
    stack.internaldict = MakeFilledPsDict<CQZ_PostscriptVM_Object_Dict>("internaldict");
    stack.pagedevicedict = new CQZ_PostscriptVM_Object_Dict("pagedevicedict");
    stack.GlobalFontDirectory = new CQZ_PostscriptVM_Object_Dict("GlobalFontDirectory");
    // Pushed last, so LookupName comes to it before userdict, globaldict and systemdict.
    stack.Push(MakeFilledPsDict<CQZ_PostscriptVM_Object_DictAi>("systemai_dict"));
}

void CreateHalftoneDictionaries(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_HalftoneStack& stack = context->halftoneStack;
    stack.defaultHalftone = MakeFilledPsDict<CQZ_PostscriptVM_Object_DictHalftone>("default");
    stack.currentHalftone = MakeFilledPsDict<CQZ_PostscriptVM_Object_DictHalftone>("current");
}
