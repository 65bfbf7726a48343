/*
 * Keeps a list of dash patterns that starts with a default-constructed one and the built-in ones
 * and afterwards only grows. Each pattern has its own allocation, so pointers handed out stay
 * valid when the vector reallocates. The mutex guards the list during a call, not the patterns
 * behind the returned pointers.
 */
#include "workspace/startup/user_stroke_set.h"

#include "model/services/model_services.h"

namespace {

// The built-in dash styles after the solid entry: dash and gap lengths.
constexpr double kBuiltInDashes[][2] = {{6.0, 6.0}, {6.0, 3.0}, {5.0, 2.0}, {4.0, 4.0}, {2.0, 2.0}};

}  // namespace

CQZ_MivoUserStrokeSet::CQZ_MivoUserStrokeSet() {
    patterns_.push_back(std::make_unique<DASH_PATTERN>());
    for (const auto& lengths : kBuiltInDashes) {
        auto pattern = std::make_unique<DASH_PATTERN>();
        pattern->lengths[0] = lengths[0];
        pattern->lengths[1] = lengths[1];
        pattern->Normalize();
        patterns_.push_back(std::move(pattern));
    }
}

DASH_PATTERN* CQZ_MivoUserStrokeSet::Find(const DASH_PATTERN& pattern) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& known : patterns_) {
        if (known->IsSame(pattern)) return known.get();
    }
    return nullptr;
}

// Appends a copy without looking for an equal one; a caller that wants no duplicates asks Find
// first.
DASH_PATTERN* CQZ_MivoUserStrokeSet::Add(const DASH_PATTERN& pattern) {
    const std::lock_guard<std::mutex> lock(mutex_);
    patterns_.push_back(std::make_unique<DASH_PATTERN>(pattern));
    return patterns_.back().get();
}

DASH_PATTERN* CQZ_MivoUserStrokeSet::PatternAt(int index) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= patterns_.size()) return nullptr;
    return patterns_[static_cast<std::size_t>(index)].get();
}

void InstallUserStrokeSet() {
    if (ModelServices().userStrokeSet != nullptr) return;
    // Lives as long as the process: objects keep pointing to its patterns.
    static CQZ_MivoUserStrokeSet set;
    InstallModelService(&MODEL_SERVICES::userStrokeSet, &set);
}
