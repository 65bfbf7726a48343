#pragma once
// Where an object lands when it is drawn into a pixel rectangle: the largest
// size with the object's aspect ratio, centred. The previews and the group
// thumbnails share it.
#include "model/object/object.h"

struct PREVIEW_FIT {
    double left, top;              // the object's position, inches
    double width, height;          // its size in inches; a zero extent counts as 1
    double rectWidth, rectHeight;  // the rectangle in inches (pixels / 96)
    double fitWidth, fitHeight;    // the object's fitted size in the rectangle
};

PREVIEW_FIT FitIntoRect(CQZ_MivoObject& object, const platform::RECT& rectangle);
