#pragma once
// CQZ_MivoObjectUtilsPathSegmentJoin: Join Paths. Open paths of the added
// objects whose end points meet (within 0.8 internal units in x and in y)
// are joined into longer paths, across objects; a path taken into another
// leaves its object, and an object left without paths is deleted. A path
// whose ends meet after a join closes into a ring.
// CQZ_MivoObjectUtilsPathSegmentUnjoin: the Unjoin command's operation; its
// result collection (CollectResults) names the pieces and changes nothing.
#include <vector>

#include "shapeops/object_utils_base.h"

class BEZIER_PATH;

class CQZ_MivoObjectUtilsPathSegmentJoin : public CQZ_MivoObjectUtilsBase {
public:
    void JoinSegments();
};

class CQZ_MivoObjectUtilsPathSegmentUnjoin : public CQZ_MivoObjectUtilsBase {};

// One pass over the objects: every open path takes in the candidates that
// meet one of its ends; the number of joins. Emptied objects are deleted and
// leave the list.
int JoinSegmentsPass(std::vector<CQZ_MivoObject*>& objects);
// The same joins within one list of detached paths until none is left to
// make: the joined paths are deleted and leave the list.
void JoinOpenPaths(std::vector<BEZIER_PATH*>& paths);
