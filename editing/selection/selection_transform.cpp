// Resizing, rotating, skewing and mirroring the selection, the saved state
// of a drag, and the step that brings the owners' transforms into their
// content first.
#include <algorithm>
#include <functional>
#include <utility>

#include "editing/selection/layout_refresh.h"
#include "editing/selection/selection_set.h"
#include "model/object/object.h"

namespace {

// Extents at or below this (inches) are too small to scale from.
constexpr double kUsableExtent = 0.0001;

}  // namespace

// Scales each object by the ratio of the wanted size to the selection's present size. Sizes are in
// inches.
bool SELECTION_SET::Resize(double width, double height, bool keepProportions, bool scaleStroke) {
    // Between BeginTransform and the end of a drag the owners are left alone, so the steps of a
    // drag do not bake them again. Otherwise baking comes first, since the size is measured after
    // it.
    if (!transformInProgress) {
        BakeParentTransforms(TRANSFORM_NONE);
    }
    double currentWidth = 0.0;
    double currentHeight = 0.0;
    GetSize(currentWidth, currentHeight);
    const bool widthUsable = currentWidth > kUsableExtent;
    const bool heightUsable = currentHeight > kUsableExtent;
    if (keepProportions) {
        // An unchanged width means that the height leads; otherwise the width leads and the passed
        // height is replaced. For a 4 by 2 selection, height 3 gives width 4 / 2 * 3 = 6, and
        // width 8 gives height 2 / 4 * 8 = 4.
        if (width == currentWidth) {
            if (heightUsable) width = currentWidth / currentHeight * height;
        } else if (widthUsable) {
            height = currentHeight / currentWidth * width;
        }
    }
    // A side too small to divide by keeps factor 1, so a flat horizontal line can still be
    // widened.
    const double sx = widthUsable ? width / currentWidth : 1.0;
    const double sy = heightUsable ? height / currentHeight : 1.0;
    for (CQZ_MivoObject* object : objects) {
        object->Scale(sx, sy, kCommitWithoutParents);
        if (scaleStroke) {
            // A stroke has one width, so it takes the mean of both factors: 2 across and 1 down
            // widen it by 1.5.
            object->ScaleStrokeWidth((sx + sy) * 0.5);
        }
    }
    RefreshLayouts(objects);
    return true;
}

bool SELECTION_SET::SetWidth(double width, bool keepProportions, bool scaleStroke) {
    double currentWidth = 0.0;
    double currentHeight = 0.0;
    GetSize(currentWidth, currentHeight);
    return Resize(width, currentHeight, keepProportions, scaleStroke);
}

// Passing the present width is what tells Resize that the height leads.
bool SELECTION_SET::SetHeight(double height, bool keepProportions, bool scaleStroke) {
    double currentWidth = 0.0;
    double currentHeight = 0.0;
    GetSize(currentWidth, currentHeight);
    return Resize(currentWidth, height, keepProportions, scaleStroke);
}

void SELECTION_SET::SetPivot(double x, double y) {
    for (CQZ_MivoObject* object : objects) {
        object->SetPivot(x, y);
    }
}

// Equal angles on both axes make a plain turn.
bool SELECTION_SET::Rotate(double degrees) {
    return Skew(degrees, degrees);
}

bool SELECTION_SET::Skew(double degreesX, double degreesY) {
    for (CQZ_MivoObject* object : objects) {
        object->Rotate(degreesX, degreesY, kCommitWithoutParents);
    }
    RefreshLayouts(objects);
    return true;
}

void SELECTION_SET::FlipHorizontal(double axisX) {
    // The owners' transforms are pushed down first, so that the mirroring about the page axis is
    // not altered by a group's own transform.
    PushOwnerTransforms();
    for (CQZ_MivoObject* object : objects) {
        object->MirrorHorizontal(true, axisX);
    }
}

void SELECTION_SET::FlipVertical(double axisY) {
    PushOwnerTransforms();
    for (CQZ_MivoObject* object : objects) {
        object->MirrorVertical(true, axisY);
    }
}

// Saves each object's state for RestoreTransform, and the flag makes Resize skip baking.
void SELECTION_SET::BeginTransform() {
    transformInProgress = true;
    for (CQZ_MivoObject* object : objects) {
        object->SaveTransformState();
    }
}

void SELECTION_SET::RestoreTransform() {
    for (CQZ_MivoObject* object : objects) {
        object->RestoreTransformState();
    }
}

// Objects with owners B, A, B give (B,0), (A,1), (B,2), then (A,1), (B,0) without the repeat, and
// finally B, A.
std::vector<CQZ_MivoObject*> SELECTION_SET::DistinctOwners() const {
    // Each owner with the list position of its first object: sorted by
    // owner to drop the repeats, then back into list order.
    std::vector<std::pair<CQZ_MivoObject*, size_t>> firsts;
    firsts.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        firsts.emplace_back(CQZ_MivoObject::FindTopObject(objects[i]), i);
    }
    std::sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) {
        // std::less orders unrelated pointers reliably, where a bare < need not. The position
        // breaks ties, so std::unique, which keeps the first of equal neighbours, keeps the
        // earliest.
        if (a.first != b.first) return std::less<CQZ_MivoObject*>()(a.first, b.first);
        return a.second < b.second;
    });
    firsts.erase(std::unique(firsts.begin(), firsts.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 firsts.end());
    std::sort(firsts.begin(), firsts.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<CQZ_MivoObject*> owners;
    owners.reserve(firsts.size());
    for (const auto& entry : firsts) {
        owners.push_back(entry.first);
    }
    return owners;
}

// Going by owner applies the step once to a group, however many of its objects are listed.
void SELECTION_SET::BakeParentTransforms(TRANSFORM_FLAGS mode) {
    for (CQZ_MivoObject* owner : DistinctOwners()) {
        owner->ApplyIdentityTransform(mode);
    }
}

void SELECTION_SET::PushOwnerTransforms() {
    for (CQZ_MivoObject* owner : DistinctOwners()) {
        owner->FlattenGroupTransform();
    }
}
