/*
 * Threads entries on a doubly linked list through their own test geometry, from newest to oldest,
 * and keeps a per-thread pointer to the budget in use. Touch moves an entry to the newest end,
 * while Trim and the destructor release from the oldest.
 */
#include "cutter/sort/test_outline_budget.h"

#include "cutter/sort/cut_sorter_entry.h"

namespace {

thread_local TEST_OUTLINE_BUDGET* budgetInUse = nullptr;

}  // namespace

TEST_OUTLINE_BUDGET* TEST_OUTLINE_BUDGET::Current() {
    return budgetInUse;
}

TEST_OUTLINE_BUDGET::IN_USE::IN_USE(TEST_OUTLINE_BUDGET& budget) : previous(budgetInUse) {
    budgetInUse = &budget;
}

// Nested scopes must end in reverse order, as each puts back the budget it found.
TEST_OUTLINE_BUDGET::IN_USE::~IN_USE() {
    budgetInUse = previous;
}

TEST_OUTLINE_BUDGET::~TEST_OUTLINE_BUDGET() {
    while (oldest != nullptr) oldest->ReleaseTestOutline();
}

void TEST_OUTLINE_BUDGET::Touch(ENTRY* entry) {
    if (entry == nullptr || !entry->test) return;
    if (entry == newest) return;
    // Kept in another budget before: it moves to this one.
    if (entry->test->budget != nullptr) entry->test->budget->Forget(entry);
    ENTRY::TEST_GEOMETRY& test = *entry->test;
    test.older = newest;
    test.newer = nullptr;
    if (newest != nullptr) newest->test->newer = entry;
    newest = entry;
    if (oldest == nullptr) oldest = entry;
    test.budget = this;
    // For an entry already in this budget, Forget has just lowered the count, so a move leaves it
    // unchanged.
    ++count;
}

void TEST_OUTLINE_BUDGET::Forget(ENTRY* entry) {
    if (entry == nullptr || !entry->test || entry->test->budget != this) return;
    ENTRY::TEST_GEOMETRY& test = *entry->test;
    // Without a newer neighbour the entry is the newest, so that end moves instead.
    if (test.newer != nullptr) {
        test.newer->test->older = test.older;
    } else {
        newest = test.older;
    }
    if (test.older != nullptr) {
        test.older->test->newer = test.newer;
    } else {
        oldest = test.newer;
    }
    test.newer = test.older = nullptr;
    test.budget = nullptr;
    --count;
}

void TEST_OUTLINE_BUDGET::Trim() {
    while (count > most && oldest != nullptr) oldest->ReleaseTestOutline();
}
