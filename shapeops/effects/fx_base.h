#pragma once
// CQZ_MivoFx: the base of the vector effects. An effect collects the leaves
// of a selection (each with the outline it bends), bends them all through its
// translator on Apply, smooths the results into curves on OK, shows them as a
// preview group, and finally replaces the sources by the bent shapes.
//
// Entries are kept in the order they were collected (selection order,
// children in order), so results and their paint order are the same on
// every run.
#include <memory>
#include <unordered_map>
#include <vector>

#include "geometry/math/box_2d.h"
#include "shapeops/effects/translate_curve.h"

class CQZ_MivoObject;
class CQZ_MivoObjectGroup;
class CQZ_MivoObjectShape;
class CQZ_MivoPathList;
class SELECTION_SET;
struct PAGE_DATA;

// SetSource flags.
enum FX_SOURCE_FLAGS : int {
    FX_SOURCE_BORROW = 0,   // bend the objects' own outlines
    FX_SOURCE_FLATTEN = 1,  // bend flattened copies (what the vector effects ask for)
};

class CQZ_MivoFxSettings {
public:
    virtual ~CQZ_MivoFxSettings() = default;
};

// One leaf source object: the outline bent and the last result.
struct FX_ENTRY {
    CQZ_MivoObject* object = nullptr;
    const CQZ_MivoPathList* source = nullptr;  // borrowed, or `copy`
    std::unique_ptr<CQZ_MivoPathList> copy;
    std::unique_ptr<CQZ_MivoPathList> result;
};

// How the grouped commit ends.
struct FX_GROUPED_COMMIT {
    const char16_t* name = nullptr;  // null: the group stays unnamed
    bool removeEmptyOwners = false;
};

class CQZ_MivoFx {
public:
    CQZ_MivoFx();
    virtual ~CQZ_MivoFx();
    CQZ_MivoFx(const CQZ_MivoFx&) = delete;
    CQZ_MivoFx& operator=(const CQZ_MivoFx&) = delete;

    virtual bool SetSource(SELECTION_SET* set, int flags);
    // Translates every entry with the translator TranslatorForApply gives.
    virtual bool Apply();
    // Results resampled and fitted with curves (the commit path only).
    virtual bool SmoothResults();
    // A new preview group owned by the caller.
    virtual CQZ_MivoObject* BuildResultGroup();
    virtual bool CommitResults();
    // Takes emptied groups, texts and folders out, walking up; never a layer.
    virtual void RemoveEmptyOwners(CQZ_MivoObject* owner);
    virtual void ProcessObject(CQZ_MivoObject* shape);
    virtual void FinishCommit(PAGE_DATA* page);

    // Adds an entry per leaf below the object (children in order).
    void CollectLeaves(CQZ_MivoObject* object, int flags);
    void ClearResults();
    void ClearEntries();

    const std::vector<std::unique_ptr<FX_ENTRY>>& Entries() const { return entries_; }
    size_t EntryCount() const { return entries_.size(); }

    BOX_2D sourceBounds{0.0, 0.0, 0.0, 0.0};  // inches
    SELECTION_SET* selection = nullptr;

protected:
    // The translator Apply bends with; null makes Apply a no-op.
    virtual CQZ_MivoTranslateCurve* TranslatorForApply() { return nullptr; }
    // Copies the settings into the translator before the entries are bent.
    virtual void PrepareTranslator() {}
    void TranslateEntries(CQZ_MivoTranslateCurve& translator);
    // The base group moved so that its centre falls on the selection's.
    void CenterOnSource(CQZ_MivoObject* group);
    // Every bent leaf in one new group below the page's root, centred.
    bool CommitGrouped(const FX_GROUPED_COMMIT& how);
    CQZ_MivoObjectShape* NewResultShape(const FX_ENTRY& entry);

private:
    std::vector<std::unique_ptr<FX_ENTRY>> entries_;
    std::unordered_map<const CQZ_MivoObject*, size_t> index_;
};
