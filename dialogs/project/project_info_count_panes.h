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

class CQZ_MivoProjectInfoPane_Colors : public CQZ_MivoProjectInfoCountPane {
public:
    explicit CQZ_MivoProjectInfoPane_Colors(PROJECT_DOCUMENT* project);
    void ShowPageCounts(int entry) override;
    // Total: the number of colours; rows "RR GG BB" and the object count.
    virtual void FillList(const COLOR_COUNT_MAP& table);

    PROJECT_INFO_TABLES<COLOR_COUNT_MAP> tables;

protected:
    void ResetTables(std::size_t pageCount) override;
    bool HasPageTable(std::size_t index) const override;
    void CountPageTable(std::size_t index, PAGE_DATA* page) override;
    bool HasAllPagesTable() const override;
    void BuildAllPagesTable() override;
    void ListPageTable(std::size_t index) override;
    void ListAllPagesTable() override;
};

class CQZ_MivoProjectInfoPane_Fonts : public CQZ_MivoProjectInfoCountPane {
public:
    explicit CQZ_MivoProjectInfoPane_Fonts(PROJECT_DOCUMENT* project);
    void ShowPageCounts(int entry) override;
    // Total: the number of fonts; rows the name (at most 127 characters)
    // and the character count.
    virtual void FillList(const FONT_USAGE_MAP& table);

    PROJECT_INFO_TABLES<FONT_USAGE_MAP> tables;

protected:
    void ResetTables(std::size_t pageCount) override;
    bool HasPageTable(std::size_t index) const override;
    void CountPageTable(std::size_t index, PAGE_DATA* page) override;
    bool HasAllPagesTable() const override;
    void BuildAllPagesTable() override;
    void ListPageTable(std::size_t index) override;
    void ListAllPagesTable() override;
};

class CQZ_MivoProjectInfoPane_Rhinestones : public CQZ_MivoProjectInfoCountPane {
public:
    explicit CQZ_MivoProjectInfoPane_Rhinestones(PROJECT_DOCUMENT* project);
    void ShowPageCounts(int entry) override;
    // Total: all stones; one row per colour and size.
    virtual void FillList(const STONE_COUNT_MAP& table);

    PROJECT_INFO_TABLES<STONE_COUNT_MAP> tables;

protected:
    void ResetTables(std::size_t pageCount) override;
    bool HasPageTable(std::size_t index) const override;
    void CountPageTable(std::size_t index, PAGE_DATA* page) override;
    bool HasAllPagesTable() const override;
    void BuildAllPagesTable() override;
    void ListPageTable(std::size_t index) override;
    void ListAllPagesTable() override;
};
