/*
 * Collects what a read cannot settle at once and settles it as later objects arrive. Groups
 * waiting for members and selected objects are matched by object id, missing fonts and pictures
 * are gathered by name. An object therefore needs its file id, through TakeObjectId, before
 * ClaimObject or ResolvePendingSelection can match it. ReselectSavedObjects comes after the
 * objects are read and turns the matches into a selection. The waiting groups and selected objects
 * are borrowed pointers, which must stay valid while their entries are in use.
 */
#include "projectfile/context/mesk_context.h"

#include <algorithm>

#include "model/kinds/image.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "model/services/selection_set.h"

// The constructor relies on this for the plain number and pointer fields, which have no initial
// values of their own; a new field of that kind must be set here.
void MESK_CONTEXT::Init() {
    fileVersionMajor = 0;
    fileVersionMinor = 0;
    writeFlags = 0;
    readFlags = 0;
    currentLayer = 0;
    projectId = 0;
    pendingOwners.clear();
    missingFonts.clear();
    missingImages.clear();
    largestPageId = 0;
    largestObjectId = 0;
    fileMatWidth = 0;
    fileMatHeight = 0;
    scoreConversion = true;
    document = nullptr;
    filePath.SetPath(u"");
    snapshotAssets.SetPath(u"");
    error = 0;
    objectNesting = 0;
    pendingSelection.clear();
    unresolvedIds.clear();
}

// The groups and selected objects in the lists are forgotten, not deleted. Numbers, flags and the
// document pointer keep their values.
void MESK_CONTEXT::Free() {
    pendingSelection.clear();
    missingImages.clear();
    pendingOwners.clear();
    missingFonts.clear();
    unresolvedIds.clear();
    filePath.SetPath(u"");
    snapshotAssets.SetPath(u"");
}

bool MESK_CONTEXT::ClaimObject(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    // A folder is the reader's own, with a fresh id that a member id of the
    // file may equal by chance: an owner waits for what it holds, never for
    // the folder.
    auto waiting = object->type == OBJECT_TYPE_FOLDER
                       ? pendingOwners.end()
                       : pendingOwners.find(static_cast<std::int32_t>(object->id));
    if (waiting != pendingOwners.end() && waiting->second != nullptr) {
        CQZ_MivoObject* owner = waiting->second;
        // An entry serves once: it is gone even if the group then refuses the object.
        pendingOwners.erase(waiting);
        return owner->AddChild(object);
    }
    if (object->type != OBJECT_TYPE_FOLDER) return false;
    // Only the first child is looked at. Example: with 17 waiting for group G, a folder whose
    // first child has id 17 gives that child to G; the folder itself is not added.
    CQZ_MivoObject* child = object->GetChild(0);
    if (child == nullptr) return false;
    auto childWaiting = pendingOwners.find(static_cast<std::int32_t>(child->id));
    if (childWaiting == pendingOwners.end() || childWaiting->second == nullptr) return false;
    CQZ_MivoObject* owner = childWaiting->second;
    pendingOwners.erase(childWaiting);
    // A group never takes itself or a group it lies in: the child stays.
    if (owner == child || child->HasChild(owner)) return false;
    // The child leaves the folder before it joins the group, so that it is not held by two
    // parents.
    child->RemoveFromParent();
    return owner->AddChild(child);
}

// Both lists get an entry, and a repeated id is kept twice; each entry then needs an object of its
// own.
void MESK_CONTEXT::AddPendingSelection(std::int32_t id) {
    pendingSelection.push_back(PENDING_SELECTION{id, nullptr});
    unresolvedIds.push_back(static_cast<std::uint32_t>(id));
}

void MESK_CONTEXT::TakeObjectId(CQZ_MivoObject& object, std::int32_t id) {
    if (id < 0) return;
    object.id = static_cast<std::uint32_t>(id);
    // The largest id only rises: reading 12 and then 7 leaves 12.
    if (id > largestObjectId) largestObjectId = id;
    KeepNextObjectIdAbove(object.id);
}

void MESK_CONTEXT::ResolvePendingSelection(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    // The list of unresolved ids decides first whether anything waits. One id and one entry are
    // used per object: with 5 and 5 pending, the first object 5 fills the first entry and leaves
    // one 5 for the next.
    auto unresolved = std::find(unresolvedIds.begin(), unresolvedIds.end(), object->id);
    if (unresolved == unresolvedIds.end()) return;
    for (PENDING_SELECTION& entry : pendingSelection) {
        if (static_cast<std::uint32_t>(entry.id) == object->id && entry.object == nullptr) {
            entry.object = object;
            break;
        }
    }
    unresolvedIds.erase(unresolved);
}

void MESK_CONTEXT::ReselectSavedObjects(CQZ_SelectionSet* selection) {
    if (selection != nullptr) {
        selection->Clear();
        for (const PENDING_SELECTION& entry : pendingSelection) {
            // Entries whose object was never read are passed over.
            if (entry.object != nullptr) CollectIntoSelection(entry.object, selection);
        }
    }
    pendingSelection.clear();
}

bool MESK_CONTEXT::AddMissingFontName(const CQZ_String& fontName) {
    if (fontName.IsEmpty()) return false;
    // An existing entry is left alone, so a replacement already chosen for the font survives a
    // second report.
    return missingFonts.emplace(fontName.ToWString(), nullptr).second;
}

bool MESK_CONTEXT::AddMissingImage(const CQZ_String& fileName, CQZ_MivoObjectImage* image) {
    missingImages[fileName.ToWString()].images.push_back(image);
    return true;
}

void MESK_CONTEXT::RelinkMissingImages() {
    ReloadMissingImages(missingImages);
}

std::int32_t MeskContextReadMode(MESK_READ_FLAGS readFlags) {
    // The import mark counts only together with import; alone it gives 0. Import, mark and append
    // together give 0x04 | 0x20 | 0x08 = 0x2C.
    std::int32_t mode = 0;
    if ((readFlags & MESK_READ_IMPORT) != 0) {
        mode |= MESK_CONTEXT_READ_IMPORT;
        if ((readFlags & MESK_READ_IMPORT_MARK) != 0) mode |= MESK_CONTEXT_READ_IMPORT_MARK;
    }
    if ((readFlags & MESK_READ_APPEND) != 0) mode |= MESK_CONTEXT_READ_APPEND;
    if ((readFlags & MESK_READ_REPLACE_PAGES) != 0) mode |= MESK_CONTEXT_READ_REPLACE_PAGES;
    return mode;
}
