#pragma once
// The picture beside the cursor while a folder is dragged in a library
// tree: the folder icon and the folder's name on white, one line high.
#include <string>

#include "ui/draw/draw_surface.h"

// Draws the picture into `picture` (made at its size: the name's width in
// the dialog font plus 32, 16 high); false when no surface can be made.
bool DrawFolderDragPicture(DRAW_SURFACE* picture, const std::u16string& name);
