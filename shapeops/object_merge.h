#pragma once
// CQZ_MivoObjectUtilsMerge: the Merge command's operation: every outline of
// the added objects, children included, copied into one compound shape
// "<Merge>" with the first leaf's look, without any boolean (overlapping
// outlines stay as they are).
#include <cstdint>

#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectUtilsMerge : public CQZ_MivoObjectUtilsBase {
public:
    // The merged shape, in the sources' place with flags bit 0 (the sources
    // deleted); null without a leaf or a path.
    CQZ_MivoObject* Merge(std::uint32_t flags);
};

// Copies the outlines of the object's children, then its own, into the
// target's outline; the number of paths copied.
int MergeObjectPathsInto(CQZ_MivoObject* object, CQZ_MivoObject* target);
