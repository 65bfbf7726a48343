#pragma once
// The "project_notes", "project_help" and "font" elements as project files
// of versions 2 and 3 write and read them. The version classes' WriteFont,
// ReadFont, WriteProjectNotes, ReadProjectNotes, WriteProjectHelp and
// ReadProjectHelp are these, with their version's form.
#include <cstdint>

class CQZ_XmlWriter;
struct CQZ_XmlElement;
struct FONT_CACHE;
struct FONT_INFO;
struct PROJECT_NOTES;

// Version 2 has the contact fields only; version 3 adds the category,
// keywords, description, kind of project and help; version 5 (and 6) also
// writes the project id after the notes text when it is above 0.
enum class MESK_NOTES_FORM { Version2 = 2, Version3 = 3, Version5 = 5 };

void WriteProjectNotesElement(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer,
                              MESK_NOTES_FORM form);
// Sets the id to 0, then every attribute present replaces its field.
bool ReadProjectNotesElement(PROJECT_NOTES& notes, const CQZ_XmlElement& element,
                             MESK_NOTES_FORM form);
// Version 3: nothing without help.
void WriteProjectHelpElement(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer);
// The help type and text; the files of an HTML help stay in the project file
// until CQZ_MivoMesk::ReadHelpFromFile puts them into a folder.
bool ReadProjectHelpElement(PROJECT_NOTES& notes, const CQZ_XmlElement& element);

void WriteFontElement(const FONT_INFO& font, CQZ_XmlWriter& writer);
// The source kind and style from the element; the face from the first font
// of the cache with the element's face name (version 3: an empty name looks
// up the font's own face). A name no font has becomes a system font of that
// name, drawn in the desktop's sans face until the font is there. Without a
// cache both readers search the program's current one (g_currentFontCache).
bool ReadFontElement(FONT_INFO& font, const CQZ_XmlElement& element, MESK_NOTES_FORM form,
                     const FONT_CACHE* cache);
// The font element of versions 4 to 6: a face name no font has is kept as
// a system font of that name. True only when the element has no "name".
bool ReadFontElementWithFallback(FONT_INFO& font, const CQZ_XmlElement& element,
                                 const FONT_CACHE* cache);
