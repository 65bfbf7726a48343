#pragma once
// The workspace's Copy, Cut, Paste, Paste in Place and Paste (Auto Fill)
// commands over one COPY_BUFFER: each edit is one undo step of the page's
// document, and a copy leaves the object marker on the system clipboard so
// that other programs (and other running copies of this one) see a change.
#include <cstdint>

#include "editing/copy/copy_buffer.h"

class CQZ_Clipboard;
struct PROJECT_DOCUMENT;

// The 4-byte block put under the private object format after a copy.
inline constexpr std::uint32_t kClipboardObjectMarker = 1234;
// The gap of Paste (Auto Fill), inches.
inline constexpr double kAutoFillSpacing = 0.1;

// What Paste takes from the system clipboard: the first of its formats that
// can be pasted.
enum PASTE_SOURCE : int {
    PASTE_SOURCE_NONE = 0,
    PASTE_SOURCE_TEXT = 1,     // pasted as text by the caller
    PASTE_SOURCE_BITMAP = 2,   // pasted as an image by the caller
    PASTE_SOURCE_OBJECTS = 3,  // the copy buffer's objects
};

// Empties the system clipboard and puts the marker under the private object
// format (registered here); false when the clipboard could not take it.
bool PublishObjectMarker(CQZ_Clipboard& clipboard);

// Copy: the page's selection into the buffer, then the marker onto the
// clipboard (when one is given) if the buffer holds objects. Answers whether
// the paste commands are enabled (the buffer holds objects).
bool CopyCommand(COPY_BUFFER& buffer, PAGE_DATA* page, CQZ_Clipboard* clipboard);
// Cut: as Copy, and the selected objects leave the page in one undo step
// "Cut". Answers whether the paste commands are enabled.
bool CutCommand(COPY_BUFFER& buffer, PAGE_DATA* page, FONT_CACHE* fontCache,
                CQZ_Clipboard* clipboard);
// Which source a Paste takes from the clipboard; without a clipboard the
// buffer's objects when it holds any.
PASTE_SOURCE PasteSourceOf(CQZ_Clipboard* clipboard, const COPY_BUFFER& buffer);
// Paste (repeat) and Paste in Place of the buffer into the page, one undo
// step each ("Paste", "Paste in Place"). True when objects were added.
bool PasteCommand(COPY_BUFFER& buffer, PAGE_DATA* page, bool repeat, FONT_CACHE* fontCache);
// The document's cutting area with the auto fill spacing; the ranges are
// exchanged for a turned mat (orientation 1).
PASTE_FILL_SETTINGS AutoFillSettings(const PROJECT_DOCUMENT& document);
// Paste (Auto Fill) into the page as one page-snapshot undo step "Auto fill".
bool PasteFillCommand(COPY_BUFFER& buffer, PAGE_DATA* page);
