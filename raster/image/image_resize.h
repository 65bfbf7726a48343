#pragma once
// The picture's resampling operations: resizing in place or into another
// picture, and blending a picture (resampled to fit) into a rectangle.
#include "model/kinds/picture.h"

// Resamples the picture to width x height, or with keepAspect to the largest
// size of its proportions inside it. Nothing happens without pixels, for the
// current size, or for a size the resampler refuses.
void ResizeImage(CQZ_Image& image, int width, int height, bool keepAspect);

// A resampled copy fitted inside width x height into target (its resolution
// kept); the target stays untouched when the fitted size is the source's.
void ResizeImageInto(const CQZ_Image& image, CQZ_Image* target, int width, int height);

// Blends source into the rectangle of image, resampled to the rectangle's
// size, weighted by its alpha (32-bit sources) and by opacity, which is held
// to 0..1. The rectangle is clipped to the picture; the picture's alpha
// stays. 24- and 32-bit pictures only.
void BlendImageInto(CQZ_Image& image, const CQZ_Image* source, const IMAGE_RECT& target,
                    double opacity);
