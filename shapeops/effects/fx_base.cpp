/*
 * Collects the leaves of a selection as entries, bends their outlines, and either shows the bent
 * shapes as a preview group or puts them in place of the sources. SetSource fills the entries,
 * Apply gives them results, SmoothResults can refine those, and one of the two commits uses them
 * up. Results are made anew from the entries' sources, so Apply can run again after a settings
 * change. A completed commit has emptied the entry list, so the next one needs SetSource and Apply
 * again. Bounds are held in inches, outlines in internal units.
 */
#include "shapeops/effects/fx_base.h"

#include <algorithm>

#include "editing/selection/selection_set.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"

namespace {

// Flattening of the copies the effects bend (internal units).
constexpr double kFxFlattenStep = 0.03;
constexpr COPY_FLAGS kFxShapeProperties = COPY_STROKE | COPY_FILL | COPY_NAMES | COPY_VISIBILITY;
// The glyph shapes inside carry their own stroke and fill, so the group that replaces a text takes
// neither.
constexpr COPY_FLAGS kFxTextGroupProperties = COPY_NAMES | COPY_VISIBILITY;

// A container type missing here survives being emptied, and the upward walk of RemoveEmptyOwners
// stops at it.
bool IsGroupLikeOwner(int type) {
    return type == OBJECT_TYPE_GROUP || type == OBJECT_TYPE_TEXT || type == OBJECT_TYPE_FOLDER ||
           type == 19 || type == 23 || type == 24;
}

}  // namespace

CQZ_MivoFx::CQZ_MivoFx() = default;

CQZ_MivoFx::~CQZ_MivoFx() {
    ClearEntries();
}

// Entries of an earlier call stay, even for a null set, which only resets the bounds; ClearEntries
// is what starts a fresh list.
bool CQZ_MivoFx::SetSource(SELECTION_SET* set, int flags) {
    selection = set;
    sourceBounds = BOX_2D{0.0, 0.0, 0.0, 0.0};
    if (set == nullptr) return true;
    BOX_2D box{0.0, 0.0, 0.0, 0.0};
    set->GetBounds(box, SELECTION_BOUNDS_ALL);
    sourceBounds = BOX_2D{box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                          box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
    // A copy: collecting must not depend on the list staying as it is.
    const std::vector<CQZ_MivoObject*> objects = set->GetObjects();
    for (CQZ_MivoObject* object : objects) CollectLeaves(object, flags);
    return true;
}

// Recursion ends at objects without children, so an empty group also gets an entry. An object with
// children gets none of its own, even if it has an outline.
void CQZ_MivoFx::CollectLeaves(CQZ_MivoObject* object, int flags) {
    if (object == nullptr) return;
    if (object->children.size() != 0) {
        for (size_t i = 0; i < object->children.size(); ++i) {
            CollectLeaves(object->children[i], flags);
        }
        return;
    }
    auto entry = std::make_unique<FX_ENTRY>();
    entry->object = object;
    CQZ_MivoPathList* outline = object->GetPathList(PATH_LIST_ALL);
    if ((flags & FX_SOURCE_FLATTEN) != 0 && outline != nullptr) {
        entry->copy = std::make_unique<CQZ_MivoPathList>();
        entry->copy->CopyFrom(outline, CLONE_RESET_STORED);
        entry->copy->Flatten(kFxFlattenStep, 1.0, false);
        entry->source = entry->copy.get();
    } else {
        entry->source = outline;
    }
    const auto found = index_.find(object);
    // An object met again takes over its old slot: the order stays, and no object has two entries,
    // which would make a commit delete it twice.
    if (found != index_.end()) {
        entries_[found->second] = std::move(entry);
    } else {
        index_.emplace(object, entries_.size());
        entries_.push_back(std::move(entry));
    }
}

void CQZ_MivoFx::ClearResults() {
    for (auto& entry : entries_) entry->result.reset();
}

// The index holds positions in the entry list, so the two must be emptied together.
void CQZ_MivoFx::ClearEntries() {
    entries_.clear();
    index_.clear();
}

void CQZ_MivoFx::TranslateEntries(CQZ_MivoTranslateCurve& translator) {
    for (auto& entry : entries_) {
        entry->result.reset(translator.TranslatePathList(entry->source, sourceBounds));
    }
}

bool CQZ_MivoFx::Apply() {
    ClearResults();
    CQZ_MivoTranslateCurve* translator = TranslatorForApply();
    if (translator == nullptr) return true;
    PrepareTranslator();
    TranslateEntries(*translator);
    return true;
}

bool CQZ_MivoFx::SmoothResults() {
    for (auto& entry : entries_) {
        if (entry->result != nullptr) entry->result->Smooth();
    }
    return true;
}

// The caller owns the new shape. An entry without a result still gives a shape, only without an
// outline.
CQZ_MivoObjectShape* CQZ_MivoFx::NewResultShape(const FX_ENTRY& entry) {
    auto* shape = new CQZ_MivoObjectShape;
    if (entry.result != nullptr) shape->SetPathList(entry.result.get(), CLONE_NONE);
    return shape;
}

CQZ_MivoObject* CQZ_MivoFx::BuildResultGroup() {
    auto* group = new CQZ_MivoObjectGroup;
    for (auto& entry : entries_) group->AddChild(NewResultShape(*entry));
    return group;
}

void CQZ_MivoFx::CenterOnSource(CQZ_MivoObject* group) {
    if (group == nullptr || group->children.size() == 0) return;
    // Measured from the children's outlines: a group just filled and not yet
    // in a page has not taken its children's boxes.
    bool any = false;
    // The first outline found replaces this zero box instead of being joined to it; otherwise the
    // origin would count as part of the group.
    BOX_2D box{0.0, 0.0, 0.0, 0.0};
    for (size_t i = 0; i < group->children.size(); ++i) {
        CQZ_MivoPathList* outline = group->children[i]->GetOwnPathList();
        if (outline == nullptr || outline->paths.empty()) continue;
        outline->RecomputeAllBounds();
        const BOX_2D& b = outline->curveBounds;
        if (!any) {
            box = b;
            any = true;
            continue;
        }
        box.x0 = std::min(box.x0, b.x0);
        box.y0 = std::min(box.y0, b.y0);
        box.x1 = std::max(box.x1, b.x1);
        box.y1 = std::max(box.y1, b.y1);
    }
    if (!any) return;
    // Translate is given inches, like sourceBounds. A group box from 96 to 288 has its centre at
    // 192 / 96 = 2; for a source from 1 to 2 the centre is 1.5, so the group moves by -0.5.
    const double groupX = (box.x0 + (box.x1 - box.x0) / 2.0) / INTERNAL_UNITS_PER_INCH;
    const double groupY = (box.y0 + (box.y1 - box.y0) / 2.0) / INTERNAL_UNITS_PER_INCH;
    const double sourceX = sourceBounds.x0 + (sourceBounds.x1 - sourceBounds.x0) / 2.0;
    const double sourceY = sourceBounds.y0 + (sourceBounds.y1 - sourceBounds.y0) / 2.0;
    group->Translate(sourceX - groupX, sourceY - groupY, TRANSFORM_COMMIT);
}

// Shapes go in one by one at their sources' places, but glyphs are gathered first and their texts
// replaced in a second pass, because a text must stay in its owner until its index there has been
// read.
bool CQZ_MivoFx::CommitResults() {
    // Texts become one group of their bent glyphs, in first-met order.
    std::vector<std::pair<CQZ_MivoObject*, CQZ_MivoObjectGroup*>> textGroups;
    PAGE_DATA* page = nullptr;
    bool first = true;
    for (auto& entry : entries_) {
        CQZ_MivoObject* source = entry->object;
        CQZ_MivoObjectShape* shape = NewResultShape(*entry);
        if (first) {
            // Read now, since the source may be deleted further down and FinishCommit still needs
            // the page.
            page = source->page;
            first = false;
        }
        shape->MergeZIds(*source);
        shape->MergeZ2Ids(*source);
        source->CopyPropertiesTo(shape, kFxShapeProperties);
        ProcessObject(shape);
        CQZ_MivoObject* parent = source->parent;
        if (parent == nullptr) {
            // Nowhere to put it: the source stays, the shape goes.
            delete shape;
            continue;
        }
        if (parent->type == OBJECT_TYPE_TEXT) {
            CQZ_MivoObjectGroup* group = nullptr;
            for (auto& [text, made] : textGroups) {
                if (text == parent) group = made;
            }
            if (group == nullptr) {
                group = new CQZ_MivoObjectGroup;
                textGroups.emplace_back(parent, group);
            }
            group->AddChild(shape);
            continue;
        }
        // The index is taken and the shape inserted while the source is still a child, which keeps
        // the place in the paint order.
        const int index = parent->IndexOfChild(source);
        parent->InsertChild(shape, index);
        source->RemoveFromParent();
        delete source;
        entry->object = nullptr;
    }
    for (auto& [text, group] : textGroups) {
        text->CopyPropertiesTo(group, kFxTextGroupProperties);
        CQZ_MivoObject* owner = text->parent;
        if (owner == nullptr) {
            delete group;
            continue;
        }
        owner->InsertChild(group, owner->IndexOfChild(text));
        text->RemoveFromParent();
        delete text;
    }
    // Entries still point at glyphs whose texts are gone, so they are dropped before the
    // FinishCommit hook runs.
    ClearEntries();
    FinishCommit(page);
    return true;
}

// An empty entry list counts as success. The page is checked before anything is changed, so false
// means the design is untouched. Neither ProcessObject nor FinishCommit is called on this path.
bool CQZ_MivoFx::CommitGrouped(const FX_GROUPED_COMMIT& how) {
    if (entries_.empty()) return true;
    PAGE_DATA* page = entries_.front()->object->page;
    if (page == nullptr || page->root == nullptr) return false;
    auto* group = new CQZ_MivoObjectGroup;
    if (how.name != nullptr) group->name.Assign(std::u16string_view(how.name));
    for (auto& entry : entries_) {
        CQZ_MivoObject* source = entry->object;
        CQZ_MivoObjectShape* shape = NewResultShape(*entry);
        shape->MergeZIds(*source);
        shape->MergeZ2Ids(*source);
        source->CopyPropertiesTo(shape, kFxShapeProperties);
        group->AddChild(shape);
        // The parent must be read before the source leaves it, and the source must have left
        // before the parent can count as empty.
        CQZ_MivoObject* parent = source->parent;
        source->RemoveFromParent();
        if (how.removeEmptyOwners) RemoveEmptyOwners(parent);
        delete source;
        entry->object = nullptr;
    }
    ClearEntries();
    CenterOnSource(group);
    page->root->AddChild(group);
    return true;
}

// Example: when the last glyph of a text goes, and the text was alone in a group on a layer, the
// text is deleted, then the group; the walk ends at the layer because its parent is the root.
void CQZ_MivoFx::RemoveEmptyOwners(CQZ_MivoObject* owner) {
    while (owner != nullptr && IsGroupLikeOwner(owner->type) && owner->children.size() == 0) {
        CQZ_MivoObject* parent = owner->parent;
        // A layer (a folder right below the root) stays even when emptied.
        if (parent == nullptr || parent->type == OBJECT_TYPE_ROOT) return;
        owner->RemoveFromParent();
        delete owner;
        owner = parent;
    }
}

// Hook for derived effects: CommitResults calls it on a new shape that has its properties but is
// not yet in the document.
void CQZ_MivoFx::ProcessObject(CQZ_MivoObject*) {}

void CQZ_MivoFx::FinishCommit(PAGE_DATA*) {}
