#pragma once
// A gradient as the drawing surface fills with it: the design object
// model's gradients hand themselves over in this plain form.
#include <vector>

#include "foundation/system/color.h"

struct DRAW_GRADIENT_STOP {
    float offset = 0;
    CQZ_Color color{};
    float alpha = 1;
};

struct DRAW_GRADIENT {
    int kind = 0;             // 1 radial, anything else linear
    double x0 = 0, y0 = 0;    // start (linear) or inner centre (radial)
    double x1 = 0, y1 = 0;    // end (linear) or outer centre (radial)
    double rx0 = 0, ry0 = 0;  // a point on the inner circle
    double rx1 = 0, ry1 = 0;  // a point on the outer circle
    // The points' frame onto the user space (a, b, c, d, e, f): a radial
    // gradient's circles drawn as ellipses.
    double matrix[6] = {1, 0, 0, 1, 0, 0};
    std::vector<DRAW_GRADIENT_STOP> stops;
};
