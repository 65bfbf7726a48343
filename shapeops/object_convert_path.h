#pragma once
// CQZ_MivoObjectUtilsPath: Object to Path. Every added object is rebuilt as
// plain outlines in its place: a shape as a plain shape holding its drawn
// outline (a blackout's holes left out), a text as a group of its glyph
// outlines, a text on a path as its text's outlines (the path is dropped);
// groups and folders keep their place and have their children converted;
// images stay as they are. A custom dashed stroke becomes real dashes.
#include <vector>

#include "shapeops/object_utils_base.h"

// ConvertObjectToPaths flag: texts become folders of glyph outlines rather
// than groups.
inline constexpr int kConvertTextToFolders = 1;
// ConvertObjectToPaths flag: an arch text becomes a "<Text Folder>" of one
// folder of glyph outlines per word.
inline constexpr int kConvertArchTextToWordFolders = 2;

class CQZ_MivoObjectUtilsPath : public CQZ_MivoObjectUtilsBase {
public:
    // Bakes the transform of each source's top-level owner into its
    // outlines, then converts every source; true when an object was
    // replaced.
    bool ConvertToPaths();
    // Converts one object (and what it holds); true when it was replaced
    // (an image needs no change and counts as converted).
    bool ConvertObjectToPaths(CQZ_MivoObject* object, int flags);

    // Replaces the text by a "<Text Folder>" of one folder of glyph outlines
    // per word; the folder, or null when nothing changed.
    CQZ_MivoObject* ConvertTextToWordFolders(CQZ_MivoObject* text, int flags);

    // The objects made in place of converted ones.
    std::vector<CQZ_MivoObject*> replacedObjects;
};
