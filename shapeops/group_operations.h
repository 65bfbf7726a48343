#pragma once
// Restructuring the object tree for the main window's group, ungroup and
// clipping commands and for the automatic nesting, which ungroups its parts
// before moving them. The functions work on a plain list of objects (usually
// a copy of the selection), move objects between parents and name the
// containers they make. They record no undo steps; their callers do.
#include <vector>

class CQZ_MivoObject;

// The names of the containers made here.
inline constexpr char16_t kGroupName[] = u"<group>";
inline constexpr char16_t kClipPathName[] = u"<ClipPath>";
inline constexpr char16_t kClipMaskName[] = u"<ClipMask>";
inline constexpr char16_t kReleasedClipName[] = u"<Group>";

void AppendNonNullPointers(std::vector<CQZ_MivoObject*>& destination,
                           const std::vector<CQZ_MivoObject*>& source);

// A new group "<group>" of the objects, taken out of their parents, in the
// reverse order of the list, with the highlight colour of the last one. It
// is in no parent yet. Null for an empty list.
CQZ_MivoObject* GroupObjects(const std::vector<CQZ_MivoObject*>& objects);

// Breaks up every listed container that lies in a parent, in list order: a
// text on a path or an arch text becomes its outlines in its place; any
// other text becomes a folder of one-glyph texts on top of its parent; any
// other container hands its children (transform applied) to the top of its
// parent. The containers are deleted. Always true.
bool UngroupObjects(const std::vector<CQZ_MivoObject*>& objects);

// Clip groups: one listed group of at least two children becomes the clip
// group itself; several objects are gathered, back to front by paint order
// (`paintOrder` must be current), into a new group in the place of the
// backmost one. Null when nothing was made.
CQZ_MivoObject* MakeClipPathGroup(const std::vector<CQZ_MivoObject*>& objects);
CQZ_MivoObject* MakeClipMaskGroup(const std::vector<CQZ_MivoObject*>& objects);

// Clip groups become plain groups; the names the clip commands gave become
// "<Group>", names the user chose stay. True when an object was a clip group.
bool ReleaseClipGroups(const std::vector<CQZ_MivoObject*>& objects);

// The text's glyphs go, one per new text of the text's kind, into a new
// folder "<Text Folder>" on top of the text's parent, each where it was on
// the page; line breaks are dropped. The emptied text stays for the caller
// to delete. False (nothing changed) for an object that is not a text in a
// parent.
bool MakeTextFolder(CQZ_MivoObject* text);

// The text (or a text on a path's text) is replaced in its parent by a
// folder of its glyph outlines and deleted. False, with nothing changed,
// when it is no text in a parent.
bool ConvertTextToPathsInPlace(CQZ_MivoObject* text);
