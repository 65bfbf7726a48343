#pragma once
// Conditional processing: whether an element's requiredFeatures,
// requiredExtensions and systemLanguage let a switch choose it.
#include <string_view>

#include "importexport/svg/svg_number.h"

// True when every condition the attributes carry holds for this reader.
bool SvgConditionsPass(SvgAttributes attributes);

// The user's language: the first of LANGUAGE, else of the messages locale
// ("tr" for "tr_TR.UTF-8"); empty for the "C" and "POSIX" locales and when
// none is set.
std::string_view SvgUserLanguage();

// Whether a systemLanguage value (comma-separated language tags) names the
// language, or a tag of which it is the first part before a '-'.
bool SvgLanguageListMatches(std::string_view list, std::string_view language);
