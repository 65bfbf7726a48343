// The Colors, Fonts and Rhinestones pages of Project Info.
#include "dialogs/project/project_info_count_panes.h"

#include <string>

#include "model/document/page_data.h"
#include "model/document/root.h"
#include "model/object/object.h"
#include "platform/text/wide_format.h"
#include "resources/resource_ids.h"

using platform::FormatWide;

namespace {

constexpr std::size_t kFontNameShown = 127;

const PROJECT_INFO_PANE_LAYOUT kColorsLayout{
    res::IDC_PROJECT_COLORS_PAGE,
    res::IDC_PROJECT_COLORS_TOTAL,
    res::IDC_PROJECT_COLORS_LIST,
    true,
    {{res::IDS_COLUMN_COLOR, nullptr, 100}, {0, u"Shapes", 100}, {0, nullptr, 0}},
    2};
const PROJECT_INFO_PANE_LAYOUT kFontsLayout{
    res::IDC_PROJECT_FONTS_PAGE,
    res::IDC_PROJECT_FONTS_TOTAL,
    res::IDC_PROJECT_FONTS_LIST,
    false,
    {{res::IDS_COLUMN_NAME, nullptr, 150}, {0, u"Characters", 150}, {0, nullptr, 0}},
    2};
const PROJECT_INFO_PANE_LAYOUT kStonesLayout{
    res::IDC_PROJECT_STONES_PAGE,
    res::IDC_PROJECT_STONES_TOTAL,
    res::IDC_PROJECT_STONES_LIST,
    true,
    {{res::IDS_COLUMN_COLOR, nullptr, 100}, {0, u"Size", 100}, {0, u"Stones", 100}},
    3};

std::u16string ColorText(std::uint32_t colorRef) {
    return FormatWide(u"%02X %02X %02X", colorRef & 0xFFu, (colorRef >> 8) & 0xFFu,
                      (colorRef >> 16) & 0xFFu);
}

std::u16string CountText(std::int64_t count) {
    return FormatWide(u"%lld", static_cast<long long>(count));
}

// The cache steps every counting page shares, by its table kind.
template <typename TABLE>
void ResetTablesOf(PROJECT_INFO_TABLES<TABLE>& tables, std::size_t pageCount) {
    tables.pages.clear();
    tables.pages.resize(pageCount);
    tables.allPages.reset();
}

template <typename TABLE>
bool HasTableOf(const PROJECT_INFO_TABLES<TABLE>& tables, std::size_t index) {
    return index < tables.pages.size() && tables.pages[index] != nullptr;
}

template <typename TABLE, typename COUNT>
void CountTableOf(PROJECT_INFO_TABLES<TABLE>& tables, std::size_t index, COUNT count) {
    if (index >= tables.pages.size()) tables.pages.resize(index + 1);
    auto table = std::make_unique<TABLE>();
    count(*table);
    tables.pages[index] = std::move(table);
}

template <typename TABLE, typename MERGE>
void BuildAllPagesOf(PROJECT_INFO_TABLES<TABLE>& tables, MERGE merge) {
    tables.allPages = std::make_unique<TABLE>();
    for (const std::unique_ptr<TABLE>& page : tables.pages)
        if (page) merge(*tables.allPages, *page);
}

// Every child of the page's root (its layers) through the walk.
template <typename WALK>
void WalkLayers(PAGE_DATA* page, WALK walk) {
    if (page == nullptr || page->root == nullptr) return;
    for (CQZ_MivoObject* layer : page->root->children) walk(layer);
}

}  // namespace

// --- Colors ----------------------------------------------------------------

CQZ_MivoProjectInfoPane_Colors::CQZ_MivoProjectInfoPane_Colors(PROJECT_DOCUMENT* project)
    : CQZ_MivoProjectInfoCountPane(project, kColorsLayout) {}

void CQZ_MivoProjectInfoPane_Colors::ShowPageCounts(int entry) {
    CQZ_MivoProjectInfoCountPane::ShowPageCounts(entry);
}

void CQZ_MivoProjectInfoPane_Colors::FillList(const COLOR_COUNT_MAP& table) {
    BeginList(static_cast<std::int64_t>(table.size()));
    for (const auto& [colour, count] : table) AddRow(colour, {ColorText(colour), CountText(count)});
}

void CQZ_MivoProjectInfoPane_Colors::ResetTables(std::size_t pageCount) {
    ResetTablesOf(tables, pageCount);
}
bool CQZ_MivoProjectInfoPane_Colors::HasPageTable(std::size_t index) const {
    return HasTableOf(tables, index);
}
void CQZ_MivoProjectInfoPane_Colors::CountPageTable(std::size_t index, PAGE_DATA* page) {
    CountTableOf(tables, index, [&](COLOR_COUNT_MAP& table) {
        CQZ_MivoObjectUtilsColorCounter counter;
        CountColorsOfPage(&counter, page, &table);
    });
}
bool CQZ_MivoProjectInfoPane_Colors::HasAllPagesTable() const {
    return tables.allPages != nullptr;
}
void CQZ_MivoProjectInfoPane_Colors::BuildAllPagesTable() {
    BuildAllPagesOf(tables, [](COLOR_COUNT_MAP& all, const COLOR_COUNT_MAP& page) {
        MergeColorCounts(&all, page);
    });
}
void CQZ_MivoProjectInfoPane_Colors::ListPageTable(std::size_t index) {
    if (HasPageTable(index)) FillList(*tables.pages[index]);
}
void CQZ_MivoProjectInfoPane_Colors::ListAllPagesTable() {
    if (tables.allPages) FillList(*tables.allPages);
}

// --- Fonts -----------------------------------------------------------------

CQZ_MivoProjectInfoPane_Fonts::CQZ_MivoProjectInfoPane_Fonts(PROJECT_DOCUMENT* project)
    : CQZ_MivoProjectInfoCountPane(project, kFontsLayout) {}

void CQZ_MivoProjectInfoPane_Fonts::ShowPageCounts(int entry) {
    CQZ_MivoProjectInfoCountPane::ShowPageCounts(entry);
}

void CQZ_MivoProjectInfoPane_Fonts::FillList(const FONT_USAGE_MAP& table) {
    BeginList(static_cast<std::int64_t>(table.counts.size()));
    for (const auto& [name, count] : table.counts)
        AddRow(0, {name.substr(0, kFontNameShown), CountText(count)});
}

void CQZ_MivoProjectInfoPane_Fonts::ResetTables(std::size_t pageCount) {
    ResetTablesOf(tables, pageCount);
}
bool CQZ_MivoProjectInfoPane_Fonts::HasPageTable(std::size_t index) const {
    return HasTableOf(tables, index);
}
void CQZ_MivoProjectInfoPane_Fonts::CountPageTable(std::size_t index, PAGE_DATA* page) {
    CountTableOf(tables, index, [&](FONT_USAGE_MAP& table) {
        CQZ_MivoObjectUtilsFontCounter counter;
        WalkLayers(page,
                   [&](CQZ_MivoObject* layer) { CountFontsRecursive(&counter, layer, &table); });
    });
}
bool CQZ_MivoProjectInfoPane_Fonts::HasAllPagesTable() const {
    return tables.allPages != nullptr;
}
void CQZ_MivoProjectInfoPane_Fonts::BuildAllPagesTable() {
    BuildAllPagesOf(tables, [](FONT_USAGE_MAP& all, const FONT_USAGE_MAP& page) {
        MergeFontUsage(&all, page);
    });
}
void CQZ_MivoProjectInfoPane_Fonts::ListPageTable(std::size_t index) {
    if (HasPageTable(index)) FillList(*tables.pages[index]);
}
void CQZ_MivoProjectInfoPane_Fonts::ListAllPagesTable() {
    if (tables.allPages) FillList(*tables.allPages);
}

// --- Rhinestones -----------------------------------------------------------

CQZ_MivoProjectInfoPane_Rhinestones::CQZ_MivoProjectInfoPane_Rhinestones(PROJECT_DOCUMENT* project)
    : CQZ_MivoProjectInfoCountPane(project, kStonesLayout) {}

void CQZ_MivoProjectInfoPane_Rhinestones::ShowPageCounts(int entry) {
    CQZ_MivoProjectInfoCountPane::ShowPageCounts(entry);
}

void CQZ_MivoProjectInfoPane_Rhinestones::FillList(const STONE_COUNT_MAP& table) {
    std::int64_t total = 0;
    for (const auto& [colour, sizes] : table)
        if (sizes)
            for (const auto& [size, count] : *sizes) total += count;
    BeginList(total);
    for (const auto& [colour, sizes] : table) {
        if (!sizes) continue;
        for (const auto& [size, count] : *sizes)
            AddRow(colour, {ColorText(colour), FormatWide(u"%.2f mm", size), CountText(count)});
    }
}

void CQZ_MivoProjectInfoPane_Rhinestones::ResetTables(std::size_t pageCount) {
    ResetTablesOf(tables, pageCount);
}
bool CQZ_MivoProjectInfoPane_Rhinestones::HasPageTable(std::size_t index) const {
    return HasTableOf(tables, index);
}
void CQZ_MivoProjectInfoPane_Rhinestones::CountPageTable(std::size_t index, PAGE_DATA* page) {
    CountTableOf(tables, index, [&](STONE_COUNT_MAP& table) {
        WalkLayers(page, [&](CQZ_MivoObject* layer) { CountRhinestonesRecursive(layer, &table); });
    });
}
bool CQZ_MivoProjectInfoPane_Rhinestones::HasAllPagesTable() const {
    return tables.allPages != nullptr;
}
void CQZ_MivoProjectInfoPane_Rhinestones::BuildAllPagesTable() {
    BuildAllPagesOf(tables, [](STONE_COUNT_MAP& all, const STONE_COUNT_MAP& page) {
        MergeStoneCountMaps(&all, page);
    });
}
void CQZ_MivoProjectInfoPane_Rhinestones::ListPageTable(std::size_t index) {
    if (HasPageTable(index)) FillList(*tables.pages[index]);
}
void CQZ_MivoProjectInfoPane_Rhinestones::ListAllPagesTable() {
    if (tables.allPages) FillList(*tables.allPages);
}
