#pragma once
// What printing an image with registration marks needs of the print settings:
// the printing code fills it from its own settings.
struct CQZ_ImagePrintSettings {
    bool rotate = false;      // the page is printed turned
    double pageHeight = 6.0;  // printable height, inches
    double dpiX = 96.0;       // printer dots per inch
    double dpiY = 96.0;
    double originX = 0.0;  // print origin offset, printer pixels
    double originY = 0.0;
};
