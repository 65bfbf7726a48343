#pragma once
// A decoded picture as a cairo image surface, for drawing it.
#include <cairo.h>

#include "model/kinds/picture.h"

// A new ARGB32 surface (premultiplied alpha) holding the picture of any
// depth; with silhouette every pixel is white with the picture's alpha. The
// caller destroys it; check its status.
cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, bool silhouette = false);
