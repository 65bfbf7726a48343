/*
 * Keeps cut entries in a tree of lists and places each new one by containment. Nest walks down to
 * the deepest holder, appends the entry there, then pulls the neighbours it contains into its own
 * member list. Candidates shortlists the entries worth a containment test, by a plain walk or
 * through two box indexes kept in step with the list. Taken entries leave null gaps until Compact
 * closes them, so code reading the raw vector has to skip nulls.
 */
#include "cutter/sort/cut_sorter_list.h"

#include <algorithm>
#include <limits>

#include "cutter/sort/cut_sorter_entry.h"
#include "cutter/sort/sorter_box_index.h"
#include "cutter/sort/test_outline_budget.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"

namespace {

// A list this long files its entries in box indexes while it is filled;
// shorter ones are simply walked.
constexpr std::size_t kIndexFrom = 24;
// The indexes answer boxes that hold, or are held, exactly: the entries'
// holder and held boxes already allow for whatever their tests allow.
constexpr double kNoMargin = 0.0;

}  // namespace

CUT_SORTER_LIST::CUT_SORTER_LIST() = default;

CUT_SORTER_LIST::~CUT_SORTER_LIST() {
    Clear();
}

void CUT_SORTER_LIST::Clear() {
    // Every entry below this list, gathered first and deleted with empty
    // member lists, so that no destructor recurses through a deep nest.
    std::vector<ENTRY*> doomed;
    for (ENTRY* entry : entries) {
        if (entry != nullptr) doomed.push_back(entry);
    }
    entries.clear();
    gaps = 0;
    DropIndexes();
    // Walked by index because the loop appends to the vector, which may reallocate; deeper members
    // are reached as it grows.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (!doomed[i]->memberList) continue;
        CUT_SORTER_LIST& inner = *doomed[i]->memberList;
        for (ENTRY* member : inner.entries) {
            if (member != nullptr) doomed.push_back(member);
        }
        inner.entries.clear();
        inner.gaps = 0;
        inner.DropIndexes();
    }
    for (ENTRY* entry : doomed) delete entry;
}

// Needs a non-null entry already out of its old list: the link, slot and sequence are overwritten,
// so that list could no longer find it.
void CUT_SORTER_LIST::Append(ENTRY* entry) {
    entry->list = this;
    if (nextSequence == std::numeric_limits<std::uint32_t>::max()) RenumberSequences();
    entry->sequence = nextSequence++;
    entry->slot = static_cast<std::uint32_t>(entries.size());
    entries.push_back(entry);
    if (HasIndexes()) FileInIndexes(entry);
}

void CUT_SORTER_LIST::FileInIndexes(ENTRY* entry) {
    if (!HasIndexes()) return;
    // Noted before the inserts, since the held box as filed reads the note. Removal asks for the
    // same boxes, so an entry has to leave the indexes before its path or box changes.
    entry->NoteFiledBoxes();
    scratch->holderIndex->Insert(entry, entry->FiledHolderBox());
    scratch->heldIndex->Insert(entry, entry->FiledHeldBox());
}

void CUT_SORTER_LIST::TakeFromIndexes(ENTRY* entry) {
    if (!HasIndexes()) return;
    scratch->holderIndex->Remove(entry, entry->FiledHolderBox());
    scratch->heldIndex->Remove(entry, entry->FiledHeldBox());
}

// Unlinks the entry without deleting it; null and entries of other lists are ignored. The other
// slots stay valid until gaps pass half: of 4 slots, two gaps stay and a third brings on Compact.
void CUT_SORTER_LIST::Take(ENTRY* entry) {
    if (entry == nullptr || entry->list != this) return;
    if (HasIndexes()) TakeFromIndexes(entry);
    entries[entry->slot] = nullptr;
    entry->list = nullptr;
    ++gaps;
    if (gaps * 2 > entries.size()) Compact();
}

void CUT_SORTER_LIST::Compact() {
    if (gaps == 0) return;
    std::erase(entries, nullptr);
    gaps = 0;
    Renumber();
}

// Keeps the order of arrival: sequences 7, 40, 95 become 0, 1, 2 and the next entry gets 3. The
// indexes need no change, as they file by box.
void CUT_SORTER_LIST::RenumberSequences() {
    Compact();
    std::vector<ENTRY*> arrival(entries);
    std::sort(arrival.begin(), arrival.end(),
              [](const ENTRY* a, const ENTRY* b) { return a->sequence < b->sequence; });
    nextSequence = 0;
    for (ENTRY* entry : arrival) entry->sequence = nextSequence++;
}

void CUT_SORTER_LIST::Renumber() {
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->slot = static_cast<std::uint32_t>(i);
}

// The reference is to the live vector: appending to or taking from this list during a walk can
// invalidate it.
const std::vector<CUT_SORTER_LIST::ENTRY*>& CUT_SORTER_LIST::Entries() {
    Compact();
    return entries;
}

// Entries are numbered afresh behind those already here. The other's indexes are dropped whole, as
// they would still name entries that have left.
void CUT_SORTER_LIST::TakeAllFrom(CUT_SORTER_LIST& other) {
    other.Compact();
    std::vector<ENTRY*> moving;
    moving.swap(other.entries);
    other.DropIndexes();
    for (ENTRY* entry : moving) Append(entry);
}

void CUT_SORTER_LIST::AddEntry(ENTRY* entry, ENTRY* holder, CUT_SORT_FLAGS flags) {
    if (entry == nullptr) return;
    Nest(entry, holder, (flags & SORT_INNER_FIRST) != 0, false);
}

void CUT_SORTER_LIST::AddCompound(ENTRY* compound) {
    if (compound == nullptr) return;
    Nest(compound, nullptr, true, true);
}

void CUT_SORTER_LIST::Nest(ENTRY* entry, ENTRY* holder, bool nest, bool compoundsOnly) {
    CUT_SORTER_LIST* target = this;
    if (nest) {
        // Down through the first container at each level: an entry that
        // contains the new one always takes it somewhere below itself.
        while (ENTRY* container = target->FindFirstHolder(entry, compoundsOnly)) {
            target = &container->Members();
        }
    }
    // The holder grows just when the entry stays at this level. In an empty list its old box is
    // replaced outright; otherwise the two are joined, so x from 0 to 10 and from 5 to 20 gives 0
    // to 20.
    if (target == this && holder != nullptr) {
        BOX_2D grown = entry->box;
        if (!IsEmpty()) {
            grown = holder->box;
            GrowBoxByBox(grown, entry->box);
        }
        holder->SetBox(grown);
    }
    if (entry->list != nullptr) entry->list->Take(entry);
    target->Append(entry);
    // Neighbours moved into the entry are no longer direct members of the owner, so its box is
    // formed again from those that remain.
    if (nest && target->MoveHeldInto(entry, compoundsOnly) && target->owner != nullptr) {
        target->owner->RecomputeBounds();
    }
    // No test is under way: what the tests made beyond the budget can go.
    if (TEST_OUTLINE_BUDGET* budget = TEST_OUTLINE_BUDGET::Current()) budget->Trim();
}

// The indexes are made on the first query with 24 or more entries and stay in use if the list then
// shrinks. To find holders, the entry's held box is looked up among holder boxes; to find held
// entries, the reverse.
void CUT_SORTER_LIST::Candidates(ENTRY* entry, bool holders, std::vector<ENTRY*>& out) {
    out.clear();
    if (!HasIndexes() && Count() >= kIndexFrom) {
        Scratch().holderIndex = std::make_unique<CUT_SORTER_BOX_INDEX>();
        Scratch().heldIndex = std::make_unique<CUT_SORTER_BOX_INDEX>();
        for (ENTRY* e : entries) {
            if (e != nullptr) FileInIndexes(e);
        }
    }
    // A candidate the containment test surely turns down is left out here,
    // which marks nothing, so that only the few left are put in order.
    const auto mayPass = [entry, holders](const ENTRY* candidate) {
        return candidate != entry &&
               (holders ? candidate->MayContain(*entry) : entry->MayContain(*candidate));
    };
    if (!HasIndexes()) {
        for (ENTRY* e : entries) {
            if (e != nullptr && mayPass(e)) out.push_back(e);
        }
        return;
    }
    if (holders) {
        scratch->holderIndex->FindHolders(entry->HeldBox(), kNoMargin, out);
    } else {
        scratch->heldIndex->FindHeld(entry->HolderBox(), kNoMargin, out);
    }
    std::erase_if(out, [&mayPass](const ENTRY* candidate) { return !mayPass(candidate); });
    // In the order the entries came in.
    std::sort(out.begin(), out.end(),
              [](const ENTRY* a, const ENTRY* b) { return a->sequence < b->sequence; });
}

// Both indexes are made and dropped together, so one pointer answers for both.
bool CUT_SORTER_LIST::HasIndexes() const {
    return scratch && scratch->holderIndex;
}

void CUT_SORTER_LIST::DropIndexes() {
    if (!scratch) return;
    scratch->holderIndex.reset();
    scratch->heldIndex.reset();
}

CUT_SORTER_LIST::NESTING_SCRATCH& CUT_SORTER_LIST::Scratch() {
    if (!scratch) scratch = std::make_unique<NESTING_SCRATCH>();
    return *scratch;
}

// Answers the earliest arrival that contains the entry, or null. Between plain entries a
// successful Contains also marks the inner path as a hole, so this is more than a query.
CUT_SORTER_LIST::ENTRY* CUT_SORTER_LIST::FindFirstHolder(ENTRY* entry, bool compoundsOnly) {
    std::vector<ENTRY*>& candidates = Scratch().candidates;
    Candidates(entry, true, candidates);
    for (ENTRY* candidate : candidates) {
        if (candidate == entry) continue;
        if (compoundsOnly && candidate->GetKind() != SORTER_ENTRY_COMPOUND) continue;
        if (candidate->Contains(entry)) return candidate;
    }
    return nullptr;
}

// The entry already stands in this list, hence the skip. The candidates are copied pointers, so
// Take may compact the list during the loop.
bool CUT_SORTER_LIST::MoveHeldInto(ENTRY* entry, bool compoundsOnly) {
    std::vector<ENTRY*>& candidates = Scratch().candidates;
    Candidates(entry, false, candidates);
    bool moved = false;
    for (ENTRY* candidate : candidates) {
        if (candidate == entry) continue;
        if (compoundsOnly && candidate->GetKind() != SORTER_ENTRY_COMPOUND) continue;
        if (!entry->Contains(candidate)) continue;
        Take(candidate);
        entry->Members().Append(candidate);
        moved = true;
    }
    return moved;
}

void CUT_SORTER_LIST::ResetVisited() {
    std::vector<CUT_SORTER_LIST*> pending{this};
    while (!pending.empty()) {
        CUT_SORTER_LIST* list = pending.back();
        pending.pop_back();
        for (ENTRY* entry : list->Entries()) {
            entry->visited = 0;
            if (entry->memberList) pending.push_back(entry->memberList.get());
        }
    }
}

void CUT_SORTER_LIST::ReleaseTestOutlines() {
    std::vector<CUT_SORTER_LIST*> pending{this};
    while (!pending.empty()) {
        CUT_SORTER_LIST* list = pending.back();
        pending.pop_back();
        // The indexes and the candidate buffer go too; a later Nest makes them again as needed.
        list->scratch.reset();
        for (ENTRY* entry : list->Entries()) {
            entry->ReleaseTestOutline();
            if (entry->memberList) pending.push_back(entry->memberList.get());
        }
    }
}

bool CUT_SORTER_LIST::Emit(CQZ_MivoCutter* cutter, CQZ_MivoHpglCommandBuilder* builder,
                           CQZ_LogFile* log) {
    for (ENTRY* entry : Entries()) {
        entry->EmitCommands(cutter, builder, log);
    }
    return true;
}

// On false, x and y are left as they were.
bool GetPathStart(const BEZIER_PATH* path, double& x, double& y) {
    if (path == nullptr || path->nodes.empty()) return false;
    x = path->nodes.front()->x;
    y = path->nodes.front()->y;
    return true;
}
