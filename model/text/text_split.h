#pragma once
// Breaking texts apart into a folder "<Text Folder>" of smaller texts of the
// same kind (one per letter, word or line), each glyph staying where it was
// on the page. A straight or vertical text keeps its place, emptied, with
// the folder in front of its layer's other objects; an arch text is replaced
// by the folder; a text on a path is replaced by a folder of copies of its
// group path, path included. No undo is recorded; callers snapshot the page.
#include <vector>

#include "platform/core/flag_enum.h"

class CQZ_MivoObject;

// What each new text holds; without a flag the whole text stays one text.
enum TEXT_SPLIT_FLAGS : int {
    TEXT_SPLIT_WHOLE = 0,
    TEXT_SPLIT_LETTERS = 1,  // one text per letter; white space is dropped
    TEXT_SPLIT_WORDS = 2,    // one text per run between white space
    TEXT_SPLIT_LINES = 4,    // one text per line; the line breaks are dropped (a text on a
                             // path or an arch text has one line: it stays as it is)
};
template <>
inline constexpr bool kIsFlagEnum<TEXT_SPLIT_FLAGS> = true;

// The name of the folder that takes a broken text's place.
inline constexpr char16_t kTextFolderName[] = u"<Text Folder>";

// Breaks every listed text (a text on a path: or its group path) that lies
// in a parent and has a glyph other than white space; the texts that are
// replaced (arch texts, group paths) are deleted. Other objects stay as
// they are. Answers the folders made, in list order.
std::vector<CQZ_MivoObject*> SplitTexts(const std::vector<CQZ_MivoObject*>& objects,
                                        TEXT_SPLIT_FLAGS mode);
