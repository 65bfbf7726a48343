#pragma once
// What the Import and Open Project choosers draw in their side panel: a
// project's stored picture, scaled down to fit with its proportions kept
// (a smaller one at its own size) and centred on the panel's grey.
#include <cairo.h>

#include <string>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"

// The grey around a project's picture.
inline constexpr double kChooserPanelGrey = 0.8;

// The project's stored preview picture; false when the file holds none
// that reads.
bool ReadProjectPicture(const CQZ_FilePath& path, CQZ_Image& picture);
// Fills the target with the grey and, given a picture with pixels, draws it
// fitted and centred.
void DrawPictureInPanel(cairo_surface_t* target, const CQZ_Image* picture);
// Fills the whole target with one grey level (1 white).
void FillPanel(cairo_surface_t* target, double grey);
// An RGB surface holding the picture's pixels; null without pixels. The
// caller destroys it.
cairo_surface_t* PictureSurface(const CQZ_Image& picture);
// The text after the last dot of the file name, in lower case; empty
// without one.
std::u16string LowerExtensionOf(const std::u16string& path);
