#pragma once
// What the library entries share when they draw: the scope that keeps the
// surface's cairo state, pictures shrunk and centred in a cell or fitted
// into a rectangle's corner, and the white bitmaps the library views take.
#include <cstdint>
#include <functional>

#include "model/kinds/picture.h"
#include "platform/winsys/gdi/win_types.h"

struct DRAW_SURFACE;

// Saves the cairo state and counts one more save on the surface for as long
// as it lives.
class CQZ_EntryDrawingScope {
public:
    explicit CQZ_EntryDrawingScope(DRAW_SURFACE* surface);
    ~CQZ_EntryDrawingScope();
    CQZ_EntryDrawingScope(const CQZ_EntryDrawingScope&) = delete;
    CQZ_EntryDrawingScope& operator=(const CQZ_EntryDrawingScope&) = delete;

private:
    DRAW_SURFACE* surface_;
};

// A picture wider or taller than the rectangle is shrunk to fit, aspect kept
// (a smaller one keeps its size), then copied centred in it, flipped
// vertically with ENTRY_DRAW_FLIP.
void DrawPictureCentred(DRAW_SURFACE* surface, const platform::RECT& rectangle, CQZ_Image picture,
                        std::uint32_t flags);
// The picture resized to fit the rectangle (enlarged or reduced, aspect
// kept) and copied at its top-left corner.
void DrawPictureAtCorner(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                         CQZ_Image picture);

// A new 24-bit bitmap of width x height (at least 1 x 1), white, with what
// `draw` puts into the rectangle (0, 0, width, height); the caller owns it.
platform::HBITMAP MakeEntryBitmap(
    int width, int height,
    const std::function<void(DRAW_SURFACE*, const platform::RECT&)>& draw);
