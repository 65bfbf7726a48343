#pragma once
// TEST_OUTLINE_BUDGET: the entries of one sorter that keep what their
// containment tests made of their paths (polyline, extent, bands), most
// recently used first. Nesting a long job tests each path only against its
// neighbours, so the entries tested lately are the ones tested next: the
// budget lets the others go, and a later test that needs one of them makes
// it again, the same. The working memory of a nesting stays that of the
// neighbourhood it works in, however large the job.
//
// A budget counts the outlines made while it is in use on their thread (see
// IN_USE): the sorter puts its own in use while it nests, and its entries
// need no word of their own to find it.
#include <cstddef>

class CQZ_MivoCutObjectSorterEntry;

class TEST_OUTLINE_BUDGET {
public:
    using ENTRY = CQZ_MivoCutObjectSorterEntry;

    explicit TEST_OUTLINE_BUDGET(std::size_t most = 1024) : most(most) {}
    // Lets every entry still kept go of what it keeps.
    ~TEST_OUTLINE_BUDGET();
    TEST_OUTLINE_BUDGET(const TEST_OUTLINE_BUDGET&) = delete;
    TEST_OUTLINE_BUDGET& operator=(const TEST_OUTLINE_BUDGET&) = delete;

    // The entry, which keeps its test outline, was just used: it goes first.
    void Touch(ENTRY* entry);
    // The entry lets its test outline go: it leaves the budget.
    void Forget(ENTRY* entry);
    // Lets go of the least recently used beyond the budget. Only between
    // tests: a test holds on to the outlines it reads.
    void Trim();
    std::size_t Count() const { return count; }
    // How many outlines Trim leaves kept.
    void Limit(std::size_t kept) { most = kept; }

    // The budget in use on this thread; null when none is.
    static TEST_OUTLINE_BUDGET* Current();
    // Puts the budget in use on this thread for its lifetime; the one in use
    // before is again when it ends.
    class IN_USE {
    public:
        explicit IN_USE(TEST_OUTLINE_BUDGET& budget);
        ~IN_USE();
        IN_USE(const IN_USE&) = delete;
        IN_USE& operator=(const IN_USE&) = delete;

    private:
        TEST_OUTLINE_BUDGET* previous;
    };

private:
    std::size_t most;
    std::size_t count = 0;
    ENTRY* newest = nullptr;
    ENTRY* oldest = nullptr;
};
