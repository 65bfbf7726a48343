#pragma once
// A decoded picture as a cairo image surface, for drawing it.
#include <cairo.h>

#include <cstdint>

#include "model/kinds/picture.h"

// A new ARGB32 surface (premultiplied alpha) holding the picture of any
// depth; with silhouette every pixel is white with the picture's alpha. The
// caller destroys it; check its status.
cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, bool silhouette = false);

// Pixels of a picture, from (left, top), right and bottom excluded.
struct PICTURE_AREA {
    std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
};

// As above, with only the area's pixels filled and the rest left
// transparent, for a large picture of which only a part is drawn: the
// surface's pages outside the area are never touched.
cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, const PICTURE_AREA& filled,
                                   bool silhouette = false);
