#pragma once
// The Page Size list's text of a custom mat size: its name and its size in
// its own unit ("Vinyl (30.48 x 60.96 cm)"); numbers in the "C" form.
#include <string>

#include "matview/matsizes/custom_mat_sizes.h"

std::u16string MatSizeMenuText(const CUSTOM_MAT_SIZE& entry);
