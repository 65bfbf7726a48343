#pragma once
// CQZ_MivoObjectUtilsChop: the crop of the shape operations. The leaves of
// the added objects whose bounds overlap the rectangle keep only their parts
// inside it (closed outlines as areas, open ones as lines); a text across
// the edge becomes a group of its glyphs' parts; the leaves wholly outside
// are deleted. When no leaf overlaps, nothing changes.
#include <vector>

#include "model/object/pick_flags.h"

class CQZ_MivoObject;

class CQZ_MivoObjectUtilsChop {
public:
    // The object's leaves and texts become sources (hidden and locked ones
    // and images are left out).
    void AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    void AddObjects(const std::vector<CQZ_MivoObject*>& objects, LEAVES_FLAGS flags);
    // Crops to the rectangle (inches, any corner order); the number of
    // leaves that overlapped it.
    int Run(double x0, double y0, double x1, double y1);

    std::vector<CQZ_MivoObject*> sources;
};
