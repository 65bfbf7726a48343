#pragma once
// Plotter files the running program writes, read back through hp2xx: the
// range its report gives and the box of what it draws.
#include <string>

namespace program_driver {

struct BOUNDS {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    void Add(double x, double y);
};

// The "Coordinate range: (x0, y0) ... (x1, y1)" line of hp2xx's report.
bool ReportedRange(const std::string& report, BOUNDS& out);

// The box of the PNG picture's non-white pixels, and its size; false when
// it cannot be read or has none.
bool DrawnPixels(const std::string& png, int& left, int& top, int& right, int& bottom, int& width,
                 int& height);

}  // namespace program_driver
