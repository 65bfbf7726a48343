#pragma once
// A text's glyphs as plain outlines: one shape per glyph that has a path,
// with a copy of the glyph's drawn outline and the text's fill and stroke,
// gathered in a new group (or folder) named like the text. What Text to Path
// and Object to Path put in a text's place.
class CQZ_MivoObject;

// Null for an object that is not a text; the group may be empty when no
// glyph has a path. The caller owns the result.
CQZ_MivoObject* CreateTextOutlines(CQZ_MivoObject* text, bool asFolder);

// The text's glyph outlines in a folder "<Text Folder>" of one folder per
// word (white space ends a word and is left out). Null for an object that
// is not a text; the caller owns the result.
CQZ_MivoObject* CreateWordFolders(CQZ_MivoObject* text);

// The text inside a text on a path (a group path), the object itself when
// it is a text; null otherwise.
CQZ_MivoObject* TextOfObject(CQZ_MivoObject* object);
