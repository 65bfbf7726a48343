#pragma once
// The registration calibration: how the marks found on the printed sheet
// differ from where the design put them. One process-wide record, set by a
// calibration and applied by the cutter model to every output point; no lock
// (a calibration is complete before the point conversion of a cut begins).
struct REGMARK_CALIBRATION {
    double scaleX = 1.0, scaleY = 1.0;    // ratios
    double centreX = 0.0, centreY = 0.0;  // inches
    double angle = 0.0;                   // degrees
    double offsetX = 0.0, offsetY = 0.0;  // inches
};

REGMARK_CALIBRATION& GetRegMarkCalibration();
// Back to identity: scales 1, everything else 0.
void ResetRegMarkCalibration();
