#pragma once
// The colours paths carry, kept once each: a path holds a 32-bit handle
// instead of the whole record, as most paths of a page share a few colours.
// Handles are counted; a colour no path holds any more is forgotten and its
// slot reused. Paths are made and freed on worker threads too, hence the lock
// around acquiring and releasing; reading a handle held takes none.
#include <cstdint>

#include "foundation/system/color.h"

using PATH_COLOUR_HANDLE = std::uint32_t;

// The colour a path is made with (white, RGB, opaque); needs no counting.
inline constexpr PATH_COLOUR_HANDLE kDefaultPathColour = 0;

// A handle of a colour equal to the given one, field by field and bit for bit
// (so that what is read back is exactly what was set), counted once.
PATH_COLOUR_HANDLE AcquirePathColour(const CQZ_Color& colour);
// One more count on a handle already held.
void RetainPathColour(PATH_COLOUR_HANDLE handle);
// One count less; the last one forgets the colour.
void ReleasePathColour(PATH_COLOUR_HANDLE handle);
// The colour of a handle held.
const CQZ_Color& PathColourOf(PATH_COLOUR_HANDLE handle);
// How many colours other than the default are held now.
std::uint32_t HeldPathColourCount();
