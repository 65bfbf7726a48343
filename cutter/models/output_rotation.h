#pragma once
// The process-wide output rotation: the angle (degrees) the device turns the
// output by while it runs a command list, and the mat it turns it on
// (inches). The cutter models read it when they orient device points.
struct OUTPUT_ROTATION {
    double angle = 0.0;
    double matWidth = 0.0;
    double matHeight = 0.0;
};

void SetOutputRotation(double angle, double matWidth, double matHeight);
const OUTPUT_ROTATION& GetOutputRotation();
