#include "model/document/guideline.h"

CQZ_MivoGuideline::CQZ_MivoGuideline()
    : colour{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB} {
    // Entered as RGB, which stays the master; the CMYK form is derived.
    colour.SetRgb(0.0, 0.0, 1.0);
}
