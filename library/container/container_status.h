#pragma once
// What a failed container load tells the user, by its status.
#include "foundation/text/wide_string.h"

// False (and an empty text) for status 0.
bool DescribeContainerStatus(int status, CQZ_String& text);
