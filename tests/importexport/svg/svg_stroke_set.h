#pragma once
// The user's stroke set for an import test: dash patterns the importer adds
// are kept here for the test's life.
#include <memory>
#include <vector>

#include "../../model/services/scoped_model_services.h"
#include "model/object/dash_pattern.h"
#include "model/services/user_stroke_set.h"

namespace svg_test {

class StrokeSet : public CQZ_UserStrokeSet {
public:
    StrokeSet() : installed_(&MODEL_SERVICES::userStrokeSet, this) {}
    DASH_PATTERN* Find(const DASH_PATTERN& pattern) override {
        for (const auto& p : patterns)
            if (p->IsSame(pattern)) return p.get();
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
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;

private:
    ScopedModelServices installed_;
};

}  // namespace svg_test
