#pragma once
// Split Path: an object's outline cut at its two selected anchors into two
// new shapes: the second holds the run between the two anchors, the first
// the runs before and after it (two paths), named after the object with
// " (Split 1)" and " (Split 2)" and looking like it.
#include <cstdint>
#include <utility>

class CQZ_MivoObject;
class CQZ_MivoObjectShape;

enum SPLIT_PATH_RESULT : std::int32_t {
    SPLIT_PATH_OK = 0,
    SPLIT_PATH_SHORT_SEGMENT = 1,    // a curve segment cut short
    SPLIT_PATH_WRONG_SELECTION = 2,  // not exactly two selected anchors on one path
    SPLIT_PATH_CANNOT_SPLIT = 4,     // a part would hold fewer than two anchors
};

// On SPLIT_PATH_OK the pair holds the two new detached shapes (owned by the
// caller); on failure it is left empty and the object is untouched.
std::int32_t SplitPathAtSelectedNodes(std::pair<CQZ_MivoObjectShape*, CQZ_MivoObjectShape*>& out,
                                      CQZ_MivoObject* object);
