#pragma once
// The element bodies the version 4 to 6 classes share, each told the
// version's form: the read and write modes taken from the flags of Read and
// Write, the data element with the document's settings, and the pages.
#include <cstdint>
#include <functional>
#include <optional>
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

// Reads a child of the "vandrel" root for a whole-file read: a result ends
// the read with it; none goes on with the next child.
using MESK_PART_READER =
    std::function<std::optional<bool>(const std::u16string& name, const CQZ_XmlElement& part)>;
// The whole-file read that versions 2 to 6 share: the context set up for
// the path, document and flags, the file parsed (MESK_ERROR_PARSE when it
// does not), the import suffix, then the wrapper's children: the "vandrel"
// root (its version numbers, and its children to `readPart`), the
// single-page "mivo_undo" and "mivo2_data". False without a "vandrel" root;
// a read that succeeds leaves the document at least one page.
bool ReadMeskWrapper(CQZ_MivoMesk& mesk, const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                     MESK_READ_FLAGS readFlags, const MESK_PART_READER& readPart);

// The mat width or height: the thousandths attribute, else the inches of the
// older one (truncated, saturated); absent both, the field stays.
void ReadMatLength(const CQZ_XmlElement& element, const char* thousandths, const char* inches,
                   std::int32_t& field);
// "mat_orientation" (which recomputes the cut area) and "mat_units", each
// when the word is known.
void ReadMatOrientationAndUnits(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document);
// " mat_orientation" and " mat_units" with their words, empty for a value
// without one.
void WriteMatOrientationAndUnits(CQZ_XmlWriter& writer, const PROJECT_DOCUMENT& document);
// " cut_machine" and " cut_model" of the primary cutter, escaped; nothing
// without one.
void WritePrimaryCutterAttributes(CQZ_XmlWriter& writer);
// The "pages" list: "current" when the document has a current page, then
// every page through the version's WritePage (only the current page when
// `currentOnly`).
void WritePagesList(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer,
                    bool currentOnly);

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
