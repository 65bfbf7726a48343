#pragma once
// The registration correction: how the marks found on the printed sheet
// differ from where the design put them. One process-wide record, filled by
// the registration-mark readers and read by the cutter model for every
// output point; no lock (the marks are read before the point conversion of a
// cut begins). The cut screen resets it before marks are read again.
struct REGISTRATION_CORRECTION {
    double scaleX = 1.0, scaleY = 1.0;  // ratios; 1 without a correction
    // The five correction values.
    double centreX = 0.0, centreY = 0.0;  // inches
    double angle = 0.0;                   // degrees
    double offsetX = 0.0, offsetY = 0.0;  // inches
    // The four marks as read: four values each.
    double marks[4][4] = {};
};

REGISTRATION_CORRECTION& GetRegistrationCorrection();
// Back to no correction: scales 1, the correction values and marks 0.
// Returns 0.0.
double ResetRegistrationCorrection();
