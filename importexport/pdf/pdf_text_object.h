#pragma once
// The text object opened by `BT`: what the text operators set while it is
// open. Device colours set between `BT` and `ET` go here, not to the colour
// callbacks.

struct PDF_TEXT_OBJECT {
    bool hasStrokeColor = false;
    double strokeColor[3] = {0, 0, 0};  // red, green, blue, 0..1
    bool hasFillColor = false;
    double fillColor[3] = {0, 0, 0};
};
