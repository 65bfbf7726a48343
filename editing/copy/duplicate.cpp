/*
 * Copies a set of objects into a grid or around a common centre and leaves the originals where
 * they are. Both operations measure the joint extent, derive a step from it or from the settings,
 * and pass each source with a placing function to a DuplicateSink, which clones, places and names
 * the copy and collects it. The first cell or turn has no shift, so its copies lie on the
 * originals. New objects are only appended to the results; adding them to a page is left to the
 * caller.
 */
#include "editing/copy/duplicate.h"

#include <algorithm>
#include <functional>

#include "model/group/group.h"
#include "model/object/object.h"

namespace {

// Where the copies go: into a new group "<duplicate>" or straight into the
// results.
class DuplicateSink {
public:
    // The sink holds the group by a plain pointer until Finish passes it on, so Finish has to run
    // after the last Add or the group and its copies are lost.
    DuplicateSink(std::vector<CQZ_MivoObject*>& results, bool grouped) : results_(results) {
        if (grouped) {
            group_ = new CQZ_MivoObjectGroup;
            group_->name = CQZ_String(u"<duplicate>");
        }
    }

    // Copies the source, places the copy, and hands it on with its name.
    void Add(CQZ_MivoObject* source, const std::function<void(CQZ_MivoObject*)>& place) {
        CQZ_MivoObject* copy = source->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        if (copy == nullptr) return;
        // The copy is placed while it still stands alone, before it joins the group, so the
        // placing function works in the coordinates of the source.
        place(copy);
        copy->RebuildAllAttachments(REBUILD_NONE);
        copy->name.Append(u" <dup>");
        if (group_ == nullptr) {
            results_.push_back(copy);
        } else if (!group_->AddChild(copy)) {
            delete copy;
        }
    }

    // The group, when asked for, goes to the results last.
    void Finish() {
        if (group_ != nullptr) results_.push_back(group_);
        // Cleared so that a second Finish cannot put the same group into the results twice.
        group_ = nullptr;
    }

private:
    std::vector<CQZ_MivoObject*>& results_;
    CQZ_MivoObjectGroup* group_ = nullptr;
};

double AnchorPoint(std::int32_t anchor, double start, double end) {
    if (anchor == DUPLICATE_ANCHOR_START) return start;
    if (anchor == DUPLICATE_ANCHOR_END) return end;
    // Any other anchor value means the middle: for 2 to 6 the start gives 2, the end 6, and the
    // rest 4.
    return start + (end - start) * 0.5;
}

}  // namespace

bool ComputeObjectsExtent(const std::vector<CQZ_MivoObject*>& objects, BOX_2D& extent) {
    if (objects.empty()) return false;
    bool first = true;
    for (CQZ_MivoObject* object : objects) {
        double left = 0.0;
        double top = 0.0;
        double width = 0.0;
        double height = 0.0;
        object->GetPosition(left, top);
        object->GetSize(width, height);
        // The first object sets the box outright. Starting from zeros would pull the extent to the
        // origin: a lone object at 3 would seem to begin at 0.
        if (first) {
            extent = BOX_2D{left, top, left + width, top + height};
            first = false;
            continue;
        }
        extent.x0 = std::min(extent.x0, left);
        extent.y0 = std::min(extent.y0, top);
        extent.x1 = std::max(extent.x1, left + width);
        extent.y1 = std::max(extent.y1, top + height);
    }
    return true;
}

// The two lists must be different vectors: ungrouped copies are appended to the results while the
// objects are being looped over, which would invalidate the loop.
bool DuplicateObjects(const std::vector<CQZ_MivoObject*>& objects,
                      std::vector<CQZ_MivoObject*>& results, const DUPLICATE_SETTINGS& settings) {
    BOX_2D extent{};
    if (!ComputeObjectsExtent(objects, extent)) return false;
    DuplicateSink sink(results, settings.group);
    // The step is the extent of the whole set plus the gap: a set 2.0 wide with spacing 0.5 is
    // shifted by 0, 2.5 and 5.0 over three columns.
    const double columnStep = (extent.x1 - extent.x0) + settings.horizontalSpacing;
    const double rowStep = (extent.y1 - extent.y0) + settings.verticalSpacing;
    double dy = 0.0;
    for (std::int32_t row = 0; row < settings.rows; ++row) {
        double dx = 0.0;
        for (std::int32_t column = 0; column < settings.columns; ++column) {
            // The whole set is copied for each cell, so 2 rows by 3 columns of two objects give up
            // to 12 copies.
            for (CQZ_MivoObject* source : objects) {
                sink.Add(source, [dx, dy](CQZ_MivoObject* copy) {
                    copy->Translate(dx, dy, TRANSFORM_COMMIT);
                });
            }
            dx += columnStep;
        }
        dy += rowStep;
    }
    sink.Finish();
    return true;
}

bool DuplicateObjectsRotated(const std::vector<CQZ_MivoObject*>& objects,
                             std::vector<CQZ_MivoObject*>& results,
                             const ROTATED_DUPLICATE_SETTINGS& settings) {
    BOX_2D extent{};
    if (!ComputeObjectsExtent(objects, extent)) return false;
    DuplicateSink sink(results, settings.group);
    double step = 0.0;
    // A custom angle is the step between neighbouring turns, not the total. Otherwise the count
    // shares out a full circle: 4 gives 90 degrees, and the turns stand at 0, 90, 180 and 270.
    if (settings.customAngle != 0) {
        step = settings.angle;
    } else if (settings.count > 0) {
        step = 360.0 / settings.count;
    }
    // Direction 0 only flips the sign of the step, so the same four turns become 0, -90, -180 and
    // -270; a negative custom angle is flipped as well.
    if (settings.direction == 0) step = -step;
    // The offset moves the centre away from the anchor: an extent from 2 to 6 anchored in the
    // middle with offset 1 turns about 5.
    const double centreX =
        AnchorPoint(settings.horizontalAnchor, extent.x0, extent.x1) + settings.offsetX;
    const double centreY =
        AnchorPoint(settings.verticalAnchor, extent.y0, extent.y1) + settings.offsetY;
    double angle = 0.0;
    for (std::int32_t set = 0; set < settings.count; ++set) {
        for (CQZ_MivoObject* source : objects) {
            // The model's SetRotation turns about the copy's own centre; the
            // copies turn about the common centre, so the pivot is kept.
            sink.Add(source, [centreX, centreY, angle](CQZ_MivoObject* copy) {
                copy->SetPivot(centreX, centreY);
                copy->Rotate(angle, angle, TRANSFORM_COMMIT);
            });
        }
        angle += step;
    }
    sink.Finish();
    return true;
}
