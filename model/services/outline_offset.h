#pragma once
// The shape operations' offset of one object's outline (subsystem 18's
// CQZ_MivoObjectUtilsOffset), which grows the shadow of a shadowed object.
// The shape operations install the service at start-up; without one no
// shadow outline is built (the object keeps its style and its own outline).
#include <cstdint>
#include <memory>

class CQZ_MivoObject;

// Corner forms of the offset.
enum CQZ_OffsetCorner : int32_t {
    OFFSET_CORNER_SQUARE = 0,
    OFFSET_CORNER_ROUND = 1,
    OFFSET_CORNER_MITER = 2,
};

// The request as the offset reads it; the last four values are passed as
// they stand and the outline offset does not read them.
struct OUTLINE_OFFSET_REQUEST {
    int32_t corner = OFFSET_CORNER_ROUND;
    double distance = 0.0;  // internal units, outward
    double miterLimit = 8.0;
    double arcTolerance = 0.1;
    uint8_t flag = 1;
    uint8_t secondFlag = 0;
    int32_t unused[3] = {128, 75, 2};
};

class CQZ_OutlineOffsetService {
public:
    virtual ~CQZ_OutlineOffsetService() = default;
    // A new shape holding the object's outline offset outward, or null.
    virtual std::unique_ptr<CQZ_MivoObject> OffsetObject(CQZ_MivoObject* object,
                                                         const OUTLINE_OFFSET_REQUEST& request) = 0;
};

// The caller keeps ownership; null removes the service.
