#pragma once
// A user stroke set held in memory: patterns are found by their lengths and
// added at the end.
#include <cstring>
#include <memory>
#include <vector>

#include "model/object/dash_pattern.h"
#include "model/services/user_stroke_set.h"

namespace service_fakes {

class FakeStrokeSet : public CQZ_UserStrokeSet {
public:
    int Describe(const DASH_PATTERN& pattern, CQZ_DashLengths& out) override {
        out = pattern.dashes;
        int count = 0;
        while (count < 8 && out.lengths[count] != 0) ++count;
        return count;
    }
    DASH_PATTERN* Find(const CQZ_DashLengths& lengths) override {
        for (auto& pattern : patterns) {
            if (pattern->dashes.custom == lengths.custom &&
                std::memcmp(pattern->dashes.lengths, lengths.lengths, sizeof lengths.lengths) == 0)
                return pattern.get();
        }
        return nullptr;
    }
    DASH_PATTERN* Add(const CQZ_DashLengths& lengths) override {
        patterns.push_back(std::make_unique<DASH_PATTERN>(DASH_PATTERN{lengths}));
        return patterns.back().get();
    }
    DASH_PATTERN* PatternAt(int index) override {
        return index < static_cast<int>(patterns.size()) ? patterns[index].get() : nullptr;
    }
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;
};

}  // namespace service_fakes
