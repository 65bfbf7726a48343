#pragma once
// Flags of CQZ_MivoObject::GetPathList: which attached outline stands in for
// the object's own.
#include "platform/core/flag_enum.h"

enum PATH_LIST_FLAGS : int {
    PATH_LIST_OWN = 0,  // the object's own outline
    PATH_LIST_RHINESTONE = 1,
    PATH_LIST_LATTICE = 2,
    PATH_LIST_STYLE = 4,  // the style object's, for styles 1 and 3
    PATH_LIST_LINE_FILL = 8,
    PATH_LIST_PIERCE = 0x10,
    PATH_LIST_ALL = 0xffff,  // everything that stands in for the object
};
template <>
inline constexpr bool kIsFlagEnum<PATH_LIST_FLAGS> = true;
