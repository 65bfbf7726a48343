#pragma once
// Flags of CQZ_MivoObject::Clone. Which properties the copy takes is the
// second argument, of the COPY_FLAGS family (copy_flags.h).
#include "platform/core/flag_enum.h"

enum CLONE_FLAGS : int {
    // A new object with the asked properties only: no outline, a new id.
    CLONE_BARE = 0,
    // The outline, the transform and both bounds are copied.
    CLONE_OUTLINE = 1,
    // The copy keeps the source's id instead of taking a new one.
    CLONE_KEEP_ID = 2,
};
template <>
inline constexpr bool kIsFlagEnum<CLONE_FLAGS> = true;
