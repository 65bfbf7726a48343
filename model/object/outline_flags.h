#pragma once
// Flags of the outline operations of CQZ_MivoObject.
#include "platform/core/flag_enum.h"

// Flags of CQZ_MivoObject::ApplyStyleOutline; no flag is read yet.
enum STYLE_OUTLINE_FLAGS : int {
    STYLE_OUTLINE_NONE = 0,
};
template <>
inline constexpr bool kIsFlagEnum<STYLE_OUTLINE_FLAGS> = true;
