#pragma once
// COPY_BUFFER: the program's own clipboard of design objects (copies that
// belong to no page), with the offset and number of repeated pastes, and the
// paste that fills a rectangle of the page with a grid of copies.
#include <vector>

class CQZ_MivoObject;
class CQZ_SelectionSet;
class CQZ_UndoAction;
struct FONT_CACHE;
struct PAGE_DATA;

// The rectangle a fill covers and the gap between its copies (and before the
// first row and column), all in inches.
struct PASTE_FILL_SETTINGS {
    double areaLeft = 0.0;
    double areaRight = 0.0;
    double areaTop = 0.0;
    double areaBottom = 0.0;
    double spacing = 0.0;
};

// The shift of each repeated paste, inches.
inline constexpr double kPasteStep = 0.25;

class COPY_BUFFER {
public:
    COPY_BUFFER() = default;
    ~COPY_BUFFER() { Free(); }
    COPY_BUFFER(const COPY_BUFFER&) = delete;
    COPY_BUFFER& operator=(const COPY_BUFFER&) = delete;

    // Replaces the content by copies of the selected objects, last selected
    // first, each brought into page coordinates. Resets the paste offset
    // (also when it fails); false only without a selection.
    bool CopySelection(CQZ_SelectionSet* selection);
    // Adds copies of the content to the page and selects them: with repeat
    // shifted by a growing offset, otherwise in place; each copy's name gets
    // the paste number as " (n)". The action, when given, receives an added
    // layer per copy; the font cache, when given, the fonts of the copies.
    // False only without a page.
    bool Paste(PAGE_DATA* page, bool repeat, CQZ_UndoAction* action, FONT_CACHE* fontCache);
    // Fills the settings' rectangle with a grid of copies of the content,
    // gathered in one new folder "<Fill>" added to the page. False only
    // without a page.
    bool PasteFill(PAGE_DATA* page, const PASTE_FILL_SETTINGS& settings);
    // Deletes every held object.
    void Clear();
    // Clear, and the list's storage is released.
    void Free();

    bool IsEmpty() const { return objects.empty(); }

    std::vector<CQZ_MivoObject*> objects;  // owned
    double offsetX = 0.0;
    double offsetY = 0.0;
    int pasteNumber = 0;
};

// Deletes every object of a list of the buffer's form (owned pointers) and
// empties it.
void DeleteObjectList(std::vector<CQZ_MivoObject*>& objects);
