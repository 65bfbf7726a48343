#pragma once
// The colours of the program's self-drawn chrome (its bars, tool palette and
// rulers) in the desktop's look. Their greys are made for a light desktop; on
// a dark one (a button face darker than mid-grey) each grey is taken as the
// same share of the face as it is of white, so the chrome stays dark around
// light text and keeps its steps of shade.
#include <cstddef>
#include <cstdint>

#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/sys_colors.h"

namespace platform {

// Whether the desktop's button face is dark.
bool DesktopLookIsDark();

// `lightLook`, a grey as the chrome shows it on a light desktop, in the
// desktop's look.
COLORREF ChromeShade(COLORREF lightLook);

// Makes `brush` (owned by the caller, may be null) a solid brush of
// ChromeShade(`lightLook`), made anew when the desktop's look changed it.
void KeepChromeBrush(HBRUSH& brush, COLORREF lightLook);

// A copy of an icon drawn in greys for the light chrome (black line art),
// to show on the dark chrome: its greys turned over in lightness, its
// colours and transparency kept. Null when the icon has no colour picture;
// the caller destroys it.
HICON MakeIconForDarkChrome(HICON icon);

// The same turn for a picture's own pixels (`count` of `bytesPerPixel`,
// 3 or 4 with the alpha last, in any order of the colour channels).
void TurnGreysOverForDarkChrome(std::uint8_t* pixels, std::size_t count, int bytesPerPixel);

}  // namespace platform
