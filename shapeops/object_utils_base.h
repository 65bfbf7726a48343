#pragma once
// CQZ_MivoObjectUtilsBase: the base of the shape operations that the main
// window's path commands build on their own stack: the objects handed in
// (sources), the objects found below them that the operation works on
// (leaves, folders opened), the objects set aside for deletion (results),
// and the steps the operations share: gathering the objects that carry an
// outline and putting a result in the place of the sources. The operation
// never owns the document's objects.
#include <cstdint>
#include <vector>

#include "model/object/copy_flags.h"
#include "model/object/pick_flags.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;
struct PAGE_DATA;
struct BOX_2D;

// What a result takes of the object that lends it its look: fill, stroke,
// visibility and lock; and the same with the name.
inline constexpr COPY_FLAGS kCopyAppearance = COPY_STROKE | COPY_FILL | COPY_VISIBILITY;
inline constexpr COPY_FLAGS kCopyAppearanceAndName = kCopyAppearance | COPY_NAMES;

// Why an operation made nothing (errorCode).
enum OBJECT_UTILS_ERROR : std::int32_t {
    OBJECT_UTILS_OK = 0,
    OBJECT_UTILS_NOTHING_TO_DO = 2,     // no leaf or no outline
    OBJECT_UTILS_WRONG_LEAF_COUNT = 3,  // a two-operand operation without two leaves
};

class CQZ_MivoObjectUtilsBase {
public:
    virtual ~CQZ_MivoObjectUtilsBase() = default;

    // Empties the sources and leaves (not the results).
    void Reset();
    // The object's leaves are gathered; an object that yields a leaf
    // becomes a source (LEAVES_FLAGS: which leaves are left out).
    void AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    void AddObjects(const std::vector<CQZ_MivoObject*>& objects, LEAVES_FLAGS flags);
    // The layers of the page (the children of its root), each through
    // AddObject; nothing without a page or a root.
    void AddOwnerChildren(PAGE_DATA* page, LEAVES_FLAGS flags);
    // A folder is opened (its children are the leaves); any other object is
    // one leaf. The number of leaves added.
    int CollectLeaves(CQZ_MivoObject* object, LEAVES_FLAGS flags);
    // The childless objects below every leaf (the leaf itself without
    // children), hidden or locked ones left out by the flags.
    void CollectEndObjects(std::vector<CQZ_MivoObject*>& out, LEAVES_FLAGS flags);
    // The end objects of the sources, one entry per joined piece: what the
    // segment operations work on.
    std::vector<CQZ_MivoObject*> CollectResults();
    // The transforms of the objects' top-level ancestors baked into their
    // outlines, so that geometry is read in page space.
    static void BakeTopLevelTransforms(const std::vector<CQZ_MivoObject*>& objects);
    // For each object the ancestor directly below the page root (the object
    // itself when it has no owner or sits on the root), adjacent duplicates
    // removed; `out` is emptied first.
    static void CollectTopLevel(const std::vector<CQZ_MivoObject*>& objects,
                                std::vector<CQZ_MivoObject*>& out);
    // Detaches (does not delete) the object and every descendant whose
    // outline box is all zero; true when the object itself was detached.
    static bool RemoveEmptyObjects(CQZ_MivoObject* object);
    // Detaches texts without a path or with an all-zero outline box below the
    // object; true when the object is a text (detached or not).
    static bool RemoveEmptyTexts(CQZ_MivoObject* object);
    // Every object with an outline path below and including the sources,
    // children before their parent.
    void CollectPathObjects(std::vector<CQZ_MivoObject*>& out);
    // The source whose place a result takes.
    virtual CQZ_MivoObject* GetFirstSource();
    // The result goes into the first source's parent at its index, and
    // every source is detached and deleted. False without a source.
    bool ReplaceSources(CQZ_MivoObject* result);
    // The replacement takes the object's place; the object is deleted.
    static bool ReplaceObject(CQZ_MivoObject* object, CQZ_MivoObject* replacement);
    // Detaches and deletes every object in `results`.
    void DeleteResults();
    // The source that is or holds the object; null when none.
    CQZ_MivoObject* FindSourceRoot(CQZ_MivoObject* object);

    std::vector<CQZ_MivoObject*> sources;
    std::vector<CQZ_MivoObject*> leaves;
    std::vector<CQZ_MivoObject*> results;
    std::int32_t errorCode = OBJECT_UTILS_OK;
    bool sourcesChanged = true;
};

// The objects below and including `object` whose own outline holds a path,
// children before their parent.
void CollectPathObjectsOf(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out);
// The box around every object's bounds; false for an empty list.
bool GetObjectListBounds(const std::vector<CQZ_MivoObject*>& objects, BOX_2D& out);
// A new shape holding copies of the object's effective outline (holes left
// out for a blackout style) with its appearance and, with names, its name;
// null when the outline holds no path.
CQZ_MivoObjectShape* CopyOutlineAsShape(CQZ_MivoObject* object, bool names);
