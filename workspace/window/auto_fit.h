#pragma once
// Where Auto Fit puts the selection: the document's cutting area less a
// small inset, cut back to the material when it is smaller, in inches.
struct PROJECT_DOCUMENT;

struct AUTO_FIT_BOX {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

AUTO_FIT_BOX AutoFitBox(const PROJECT_DOCUMENT& document);
