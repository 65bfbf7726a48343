#pragma once
// A user stroke set of plain patterns: Find compares with IsSame, Add keeps a
// copy, PatternAt answers by index; Save counts its calls and answers
// `saveResult`.
#include <memory>
#include <vector>

#include "model/object/dash_pattern.h"
#include "model/services/user_stroke_set.h"

namespace service_fakes {

class FakeUserStrokeSet : public CQZ_UserStrokeSet {
public:
    DASH_PATTERN* Find(const DASH_PATTERN& wanted) override {
        for (auto& pattern : patterns) {
            if (pattern->IsSame(wanted)) return pattern.get();
        }
        return nullptr;
    }
    DASH_PATTERN* Add(const DASH_PATTERN& pattern) override {
        patterns.push_back(std::make_unique<DASH_PATTERN>(pattern));
        return patterns.back().get();
    }
    DASH_PATTERN* PatternAt(int index) override {
        return index >= 0 && index < static_cast<int>(patterns.size()) ? patterns[index].get()
                                                                         : nullptr;
    }
    bool Save() override {
        ++saves;
        return saveResult;
    }
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;
    int saves = 0;
    bool saveResult = true;
};

}  // namespace service_fakes
