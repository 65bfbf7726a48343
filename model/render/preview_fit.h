#pragma once
// Where content lands when it is drawn into a pixel rectangle: the largest
// size with the content's aspect ratio, centred. The previews, the fitted
// drawing of object lists and the group thumbnails share it.
#include <vector>

#include "model/object/object.h"

struct PREVIEW_FIT {
    double left, top;              // the content's position, inches
    double width, height;          // its size in inches
    double rectWidth, rectHeight;  // the rectangle in inches (pixels / 96)
    double fitWidth, fitHeight;    // the content's fitted size in the rectangle

    // Device pixels per internal unit.
    double Scale() const { return fitWidth / width; }
};

// The content of width x height inches at (left, top) fitted into the
// rectangle. A zero size is taken as it is (see OneIfZero).
PREVIEW_FIT FitSizeIntoRect(double left, double top, double width, double height,
                            const platform::RECT& rectangle);
// One object, a zero extent counting as one inch.
PREVIEW_FIT FitIntoRect(CQZ_MivoObject& object, const platform::RECT& rectangle);

inline double OneIfZero(double inches) {
    return inches == 0.0 ? 1.0 : inches;
}

// The extent of a list of objects in inches: one object's own position and
// size; for several the smallest left and top of their positions and the
// size of the union of their bounds. A zero extent counts as one inch.
void MeasureObjects(const std::vector<CQZ_MivoObject*>& objects, double& left, double& top,
                    double& width, double& height);

// Saves the context (the surface's save depth + 1) and maps the fitted
// content onto the rectangle: scale, centring translation, a one-pixel line
// width. The translation after the scale comes back in offset x and y.
// False, with nothing saved, when the scale is not a positive number: cairo
// would refuse every later drawing on the context.
bool BeginFittedDrawing(DRAW_SURFACE* surface, const PREVIEW_FIT& fit,
                        const platform::RECT& rectangle, double* offsetX = nullptr,
                        double* offsetY = nullptr);
// Restores what BeginFittedDrawing saved.
void EndFittedDrawing(DRAW_SURFACE* surface);
