#pragma once
// The three counting pages of Project Info: solid fill colours by the
// objects using them, fonts by their characters, rhinestones by colour and
// stone size.
#include <memory>
#include <vector>

#include "dialogs/project/project_info_count_pane.h"
#include "shapeops/counters/color_font_counters.h"
#include "shapeops/counters/rhinestone_counter.h"

// The cache of one kind of table.
template <typename TABLE>
struct PROJECT_INFO_TABLES {
    std::vector<std::unique_ptr<TABLE>> pages;
    std::unique_ptr<TABLE> allPages;
};

// A counting page whose tables are of one kind: the cache steps, with the
// counting, merging and listing of the kind left to the page.
template <typename TABLE>
class CQZ_MivoProjectInfoTablePane : public CQZ_MivoProjectInfoCountPane {
public:
    using CQZ_MivoProjectInfoCountPane::CQZ_MivoProjectInfoCountPane;
    virtual void FillList(const TABLE& table) = 0;

    PROJECT_INFO_TABLES<TABLE> tables;

protected:
    virtual void CountPage(PAGE_DATA* page, TABLE& table) = 0;
    virtual void MergeInto(TABLE& all, const TABLE& page) = 0;

    void ResetTables(std::size_t pageCount) override {
        tables.pages.clear();
        tables.pages.resize(pageCount);
        tables.allPages.reset();
    }
    bool HasPageTable(std::size_t index) const override {
        return index < tables.pages.size() && tables.pages[index] != nullptr;
    }
    void CountPageTable(std::size_t index, PAGE_DATA* page) override {
        if (index >= tables.pages.size()) tables.pages.resize(index + 1);
        auto table = std::make_unique<TABLE>();
        CountPage(page, *table);
        tables.pages[index] = std::move(table);
    }
    bool HasAllPagesTable() const override { return tables.allPages != nullptr; }
    void BuildAllPagesTable() override {
        tables.allPages = std::make_unique<TABLE>();
        for (const std::unique_ptr<TABLE>& page : tables.pages)
            if (page) MergeInto(*tables.allPages, *page);
    }
    void ListPageTable(std::size_t index) override {
        if (HasPageTable(index)) FillList(*tables.pages[index]);
    }
    void ListAllPagesTable() override {
        if (tables.allPages) FillList(*tables.allPages);
    }
};

class CQZ_MivoProjectInfoPane_Colors : public CQZ_MivoProjectInfoTablePane<COLOR_COUNT_MAP> {
public:
    explicit CQZ_MivoProjectInfoPane_Colors(PROJECT_DOCUMENT* project);
    void ShowPageCounts(int entry) override;
    // Total: the number of colours; rows "RR GG BB" and the object count.
    void FillList(const COLOR_COUNT_MAP& table) override;

protected:
    void CountPage(PAGE_DATA* page, COLOR_COUNT_MAP& table) override;
    void MergeInto(COLOR_COUNT_MAP& all, const COLOR_COUNT_MAP& page) override;
};

class CQZ_MivoProjectInfoPane_Fonts : public CQZ_MivoProjectInfoTablePane<FONT_USAGE_MAP> {
public:
    explicit CQZ_MivoProjectInfoPane_Fonts(PROJECT_DOCUMENT* project);
    void ShowPageCounts(int entry) override;
    // Total: the number of fonts; rows the name (at most 127 characters)
    // and the character count.
    void FillList(const FONT_USAGE_MAP& table) override;

protected:
    void CountPage(PAGE_DATA* page, FONT_USAGE_MAP& table) override;
    void MergeInto(FONT_USAGE_MAP& all, const FONT_USAGE_MAP& page) override;
};

class CQZ_MivoProjectInfoPane_Rhinestones : public CQZ_MivoProjectInfoTablePane<STONE_COUNT_MAP> {
public:
    explicit CQZ_MivoProjectInfoPane_Rhinestones(PROJECT_DOCUMENT* project);
    void ShowPageCounts(int entry) override;
    // Total: all stones; one row per colour and size.
    void FillList(const STONE_COUNT_MAP& table) override;

protected:
    void CountPage(PAGE_DATA* page, STONE_COUNT_MAP& table) override;
    void MergeInto(STONE_COUNT_MAP& all, const STONE_COUNT_MAP& page) override;
};
