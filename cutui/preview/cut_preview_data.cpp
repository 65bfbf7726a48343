/*
 * Keeps the list of objects to draw and works out the area they cover, while the cut selection and
 * mirror flags live in the job list and are only passed through. AddObject turns null away, but
 * GetObjects hands out the list itself, so the code that walks it checks for null again. GetBounds
 * asks GetCutSelection on entry, so its result follows the job list's flag at the time of the
 * call.
 */
#include "cutui/preview/cut_preview_data.h"

#include <algorithm>

#include "cutter/jobs/cut_job_list.h"
#include "model/object/object.h"

namespace {

// Takes pointers out of the list without deleting the objects. Null entries go too, and are tested
// first because drop gets a reference.
template <class Drop>
void DropPreviewObjects(std::vector<CQZ_MivoObject*>& objects, Drop drop) {
    std::erase_if(objects,
                  [&](CQZ_MivoObject* object) { return object == nullptr || drop(*object); });
}

}  // namespace

bool CQZ_MivoControlCutPreviewData::AddObject(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    objects.push_back(object);
    return true;
}

void CQZ_MivoControlCutPreviewData::AddObjects(const std::vector<CQZ_MivoObject*>& range) {
    for (CQZ_MivoObject* object : range) AddObject(object);
}

void CQZ_MivoControlCutPreviewData::Clear() {
    objects.clear();
}

bool CQZ_MivoControlCutPreviewData::GetBounds(BOX_2D& out) {
    const bool selectedOnly = GetCutSelection();
    bool any = false;
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr || (selectedOnly && !object->IsSelected())) continue;
        const BOX_2D& box = object->GetBounds();
        // Four zeros count as no bounds. Merged in, they would pull the union to the origin:
        // beside a box from 96 to 192, x0 would become 0.
        if (box.x0 == 0 && box.y0 == 0 && box.x1 == 0 && box.y1 == 0) continue;
        if (!any) {
            out = box;
            any = true;
            continue;
        }
        out.x0 = std::min(out.x0, box.x0);
        out.y0 = std::min(out.y0, box.y0);
        out.x1 = std::max(out.x1, box.x1);
        out.y1 = std::max(out.y1, box.y1);
    }
    // A flat line passes, a single point does not, though out has been written by then. If no box
    // counted, out is untouched.
    return any && (out.x1 > out.x0 || out.y1 > out.y0);
}

bool CQZ_MivoControlCutPreviewData::GetBoundsInInches(BOX_2D& out) {
    constexpr double kUnitsPerInch = 96.0;
    if (!GetBounds(out)) return false;
    out = BOX_2D{out.x0 / kUnitsPerInch, out.y0 / kUnitsPerInch, out.x1 / kUnitsPerInch,
                 out.y1 / kUnitsPerInch};
    return true;
}

void CQZ_MivoControlCutPreviewData::SetCutSelection(bool flag) {
    // Without a job list the value is dropped, not kept for a list set later.
    if (jobList != nullptr) jobList->cutSelectionOnly = flag;
}
bool CQZ_MivoControlCutPreviewData::GetCutSelection() {
    return jobList != nullptr && jobList->cutSelectionOnly;
}
void CQZ_MivoControlCutPreviewData::SetMirrorH(bool flag) {
    if (jobList != nullptr) jobList->mirrorHorizontally = flag;
}
bool CQZ_MivoControlCutPreviewData::GetMirrorH() {
    return jobList != nullptr && jobList->mirrorHorizontally;
}
void CQZ_MivoControlCutPreviewData::SetMirrorV(bool flag) {
    if (jobList != nullptr) jobList->mirrorVertically = flag;
}
bool CQZ_MivoControlCutPreviewData::GetMirrorV() {
    return jobList != nullptr && jobList->mirrorVertically;
}

void CQZ_MivoControlCutPreviewData::RemoveDrawObjects() {
    DropPreviewObjects(objects, [](CQZ_MivoObject& o) { return o.cutDrawType == 1; });
}

void CQZ_MivoControlCutPreviewData::RemoveCutObjects() {
    DropPreviewObjects(objects, [](CQZ_MivoObject& o) {
        // Type 1 stays here, as does any other value not listed.
        const std::int32_t t = o.cutDrawType;
        return t == 0 || t == 2 || t == 3 || t == 5;
    });
}

void CQZ_MivoControlCutPreviewData::KeepTool(std::int32_t tool) {
    DropPreviewObjects(objects, [tool](CQZ_MivoObject& o) { return o.toolIndex != tool; });
}
