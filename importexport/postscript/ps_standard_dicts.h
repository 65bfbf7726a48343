#pragma once
// The dictionaries every run makes afresh: systemdict and its companions on
// the dictionary stack, the Illustrator procedure set above them, and the two
// halftone dictionaries. Their built-in entries come from InstallEntries of
// each class.
#include <cstdint>

#include "importexport/postscript/ps_dict.h"

struct POSTSCRIPT_INTERPRETER;

class CQZ_PostscriptVM_Object_DictSystem : public CQZ_PostscriptVM_Object_Dict {
public:
    CQZ_PostscriptVM_Object_DictSystem(const char* name, int32_t level)
        : CQZ_PostscriptVM_Object_Dict(name), languageLevel(level) {}
    // Registers the operators (and the languagelevel integer).
    bool InstallEntries() override;

    int32_t languageLevel;
};

// The one- and two-letter procedures of the Illustrator procedure set,
// defined natively ("m", "l", "c", "f", "S", "k", "Xa"...).
class CQZ_PostscriptVM_Object_DictAi : public CQZ_PostscriptVM_Object_Dict {
public:
    using CQZ_PostscriptVM_Object_Dict::CQZ_PostscriptVM_Object_Dict;
    bool InstallEntries() override;
};

class CQZ_PostscriptVM_Object_DictHalftone : public CQZ_PostscriptVM_Object_Dict {
public:
    using CQZ_PostscriptVM_Object_Dict::CQZ_PostscriptVM_Object_Dict;
};

// The language level systemdict gets: the header's when it is 1, 2 or 3.
int32_t PostscriptLanguageLevel(int32_t headerLevel);

// Makes systemdict, globaldict and userdict (pushed, bottom to top), then
// errordict, internaldict, pagedevicedict and GlobalFontDirectory (held by
// the dictionary stack only), then pushes systemai_dict.
void CreateStandardDictionaries(POSTSCRIPT_INTERPRETER* context, int32_t languageLevel);

// Makes the "default" and "current" halftone dictionaries.
void CreateHalftoneDictionaries(POSTSCRIPT_INTERPRETER* context);
