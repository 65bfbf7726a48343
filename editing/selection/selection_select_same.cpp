// Selecting every object of a page that shares an appearance with a
// reference value.
#include <functional>

#include "editing/selection/selection_set.h"
#include "foundation/system/color.h"
#include "model/document/page_data.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/pattern_fill_record.h"
#include "model/object/pen_record.h"
#include "model/render/gradient.h"

namespace {

using Match = std::function<bool(CQZ_MivoObject*)>;

// Containers of the walk; texts and group paths are single objects.
bool IsWalkedContainer(const CQZ_MivoObject* object) {
    // Decides where Walk may descend: for any type refused here the children are never visited,
    // and the object is tested as one.
    return IsGroupLikeType(object->type);
}

// A container that may match as a whole (containersMatch) and matches is
// added whole; any other container is descended into. Other objects are
// added when they match.
void Walk(SELECTION_SET& set, CQZ_MivoObject* object, const Match& match, bool containersMatch) {
    if (IsWalkedContainer(object)) {
        // The return follows even when Add refuses the container, so the children of a hidden or
        // locked match are not tried one by one.
        if (containersMatch && match(object)) {
            set.Add(object, false, false);
            return;
        }
        for (CQZ_MivoObject* child : object->children) Walk(set, child, match, containersMatch);
        return;
    }
    // Without toggle, a match that is selected already stays selected instead of being removed.
    if (match(object)) set.Add(object, false, false);
}

void WalkPage(SELECTION_SET& set, PAGE_DATA* page, const Match& match, bool containersMatch) {
    // Clearing comes before the page check, so a null page still leaves an empty selection.
    set.Clear();
    if (page == nullptr || !page->root) return;
    // The walk starts below the root, so the root itself is never tested or added.
    for (CQZ_MivoObject* layer : page->root->children) Walk(set, layer, match, containersMatch);
}

bool HasFillType(CQZ_MivoObject* object, int wanted) {
    int type = 0;
    // Only a uniform answer counts. A group whose children differ in fill type fails here, as does
    // an object without a value, and type is then not looked at.
    return object->GetFillType(type) == QUERY_UNIFORM && type == wanted;
}

bool HasStrokeType(CQZ_MivoObject* object, int wanted) {
    int type = 0;
    return object->GetStrokeType(type) == QUERY_UNIFORM && type == wanted;
}

}  // namespace

void SELECTION_SET::SelectSameFillColor(const CQZ_Color& colour, PAGE_DATA* fromPage) {
    // The lambda may capture by reference because the walk ends before this call returns.
    WalkPage(
        *this, fromPage,
        [&](CQZ_MivoObject* object) {
            CQZ_Color fill{};
            // The type is tested first, so a colour is compared only where the fill is a plain
            // colour. A group of two red shapes matches red and is added whole; in a group of one
            // red and one blue only the red shape is added.
            return HasFillType(object, FILL_TYPE_COLOR) &&
                   object->GetFillColor(fill) == QUERY_UNIFORM && fill.IsEqual(colour);
        },
        true);
}

void SELECTION_SET::SelectSameNoFill(PAGE_DATA* fromPage) {
    WalkPage(
        *this, fromPage, [](CQZ_MivoObject* object) { return HasFillType(object, FILL_TYPE_NONE); },
        true);
}

void SELECTION_SET::SelectSamePatternFill(const CQZ_PatternFillRecord* fill, PAGE_DATA* fromPage) {
    WalkPage(
        *this, fromPage,
        [&](CQZ_MivoObject* object) {
            CQZ_PatternFillRecord* own = nullptr;
            // A null reference matches nothing, yet the page walk has already cleared the set, so
            // the result is an empty selection.
            return fill != nullptr && HasFillType(object, FILL_TYPE_PATTERN) &&
                   object->QueryPatternFill(own) == QUERY_UNIFORM && own != nullptr &&
                   !fill->IsDifferent(*own);
        },
        false);
}

void SELECTION_SET::SelectSameGradient(const CQZ_MivoGradient* gradient, PAGE_DATA* fromPage) {
    WalkPage(
        *this, fromPage,
        [&](CQZ_MivoObject* object) {
            CQZ_MivoGradient* own = nullptr;
            return gradient != nullptr && HasFillType(object, FILL_TYPE_GRADIENT) &&
                   object->GetGradient(own) == QUERY_UNIFORM && own != nullptr &&
                   gradient->Equals(*own);
        },
        false);
}

void SELECTION_SET::SelectSamePen(const CQZ_PenRecord* pen, PAGE_DATA* fromPage) {
    WalkPage(
        *this, fromPage,
        [&](CQZ_MivoObject* object) {
            CQZ_PenRecord* own = nullptr;
            return pen != nullptr && HasStrokeType(object, STROKE_TYPE_PEN) &&
                   object->GetPen(own) == QUERY_UNIFORM && own != nullptr &&
                   own->GetUniqueId() == pen->GetUniqueId();
        },
        false);
}

void SELECTION_SET::SelectSameStrokeColor(const CQZ_Color& colour, CQZ_MivoObject* object) {
    if (object == nullptr) return;
    // The walk begins at the object itself, so a matching container can be added whole. Nothing is
    // cleared, so calls for several objects add up in one selection.
    Walk(
        *this, object,
        [&](CQZ_MivoObject* candidate) {
            CQZ_Color stroke{};
            return HasStrokeType(candidate, STROKE_TYPE_COLOR) &&
                   candidate->GetStrokeColor(stroke) == QUERY_UNIFORM && stroke.IsEqual(colour);
        },
        true);
}

void SELECTION_SET::SelectSameNoStroke(CQZ_MivoObject* object) {
    // A null object leaves the selection as it was, unlike a null page in the page-level commands.
    if (object == nullptr) return;
    Walk(
        *this, object,
        [](CQZ_MivoObject* candidate) { return HasStrokeType(candidate, STROKE_TYPE_NONE); }, true);
}
