#pragma once
// A default pen library that records the colours it is asked for and answers
// a set pen.
#include <vector>

#include "model/services/pen_library.h"

namespace service_fakes {

class FakePenLibrary : public CQZ_PenLibrary {
public:
    const CQZ_PenRecord* FindNearestPen(const CQZ_Color& colour) override {
        asked.push_back(colour);
        return answer;
    }
    const CQZ_PenRecord* answer = nullptr;
    std::vector<CQZ_Color> asked;
};

}  // namespace service_fakes
