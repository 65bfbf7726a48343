#pragma once
// The element bodies the version 4 to 6 classes share, each told the
// version's form: the read and write modes taken from the flags of Read and
// Write, the data element with the document's settings, and the pages.
#include <cstdint>
#include <string>

#include "foundation/xml/xml_reader.h"

#include "projectfile/base/child_elements.h"
#include "projectfile/v456/mesk_v456.h"

// One attribute of a start tag: a blank, the name, an equals sign and the
// value between double quotes (numbers in the project files' number form).
void WriteAttributeDouble(CQZ_XmlWriter& writer, const char* name, double value);
void WriteAttributeInt(CQZ_XmlWriter& writer, const char* name, std::int32_t value);
void WriteAttributeUInt(CQZ_XmlWriter& writer, const char* name, std::uint32_t value);
// "true" or "false".
void WriteAttributeBool(CQZ_XmlWriter& writer, const char* name, bool value);

// The context's read mode (MESK_CONTEXT_READ_*) for Read's flags.
std::int32_t MeskV456ReadMode(MESK_READ_FLAGS readFlags);
// The context's write mode (MESK_CONTEXT_WRITE_*) for Write's flags.
std::int32_t MeskV456WriteMode(const MESK_V456_FORM& form, MESK_WRITE_FLAGS writeFlags);

// The word of a tool code in "tool_type"; null for a code without one.
const char* MeskToolWord(const MESK_V456_FORM& form, std::int32_t tool);
// The code of a "tool_type" word; -1 for a word the version does not know.
std::int32_t MeskToolCode(const MESK_V456_FORM& form, const std::u16string& word);

void WriteDataElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PROJECT_DOCUMENT* document,
                      CQZ_XmlWriter& writer);
// Always true; pages that cannot be read are left out.
bool ReadDataElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PROJECT_DOCUMENT* document,
                     const CQZ_XmlElement& element);

// The "page" element and the "pages" list; see page_element.cpp.
void WritePageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PAGE_DATA* page,
                      CQZ_XmlWriter& writer);
bool ReadPageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PAGE_DATA* page,
                     const CQZ_XmlElement& element);
bool ReadPagesElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PROJECT_DOCUMENT* document,
                      const CQZ_XmlElement& element);
bool ReadSelectionElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PAGE_DATA* page,
                          const CQZ_XmlElement& element);
// "<selection>" with one "select" line per selected object, in selection
// order; written also when nothing is selected.
void WriteSelectionElement(CQZ_SelectionSet* selection, CQZ_XmlWriter& writer);

// The page's guidelines (versions 5 and 6): written also without any.
void WriteGuides(const PAGE_DATA& page, CQZ_XmlWriter& writer);
// Adds the guidelines to the page's lists; one with the same direction, x
// and y as a guideline already there is left out.
void ReadGuides(PAGE_DATA& page, const CQZ_XmlElement& element);

// Every child element makes an object through the version's factory; those
// made are offered to the saved selection and appended to the parent.
bool ReadObjectListElement(CQZ_MivoMesk& mesk, CQZ_MivoObject* parent,
                           const CQZ_XmlElement& element);
