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

// Supplies what differs between the three counting pages: the control ids and columns, how a page
// is counted, how its table is merged and how a table becomes rows. The base classes decide when
// each step runs and keep the tables. CountPage fills a new, empty table for one page, MergeInto
// adds each cached table to the all-pages one, and FillList shows either kind, so it can't tell
// one page from the whole project.
constexpr std::size_t kFontNameShown = 127;

// The third column is a filler that the column count of 2 keeps out of the list.
const PROJECT_INFO_PANE_LAYOUT kColorsLayout{
    res::IDC_PROJECT_COLORS_PAGE,
    res::IDC_PROJECT_COLORS_TOTAL,
    res::IDC_PROJECT_COLORS_LIST,
    true,
    {{res::IDS_COLUMN_COLOR, nullptr, 100}, {0, u"Shapes", 100}, {0, nullptr, 0}},
    2};
// No swatches here, so the colour that FillList passes to AddRow is ignored.
const PROJECT_INFO_PANE_LAYOUT kFontsLayout{
    res::IDC_PROJECT_FONTS_PAGE,
    res::IDC_PROJECT_FONTS_TOTAL,
    res::IDC_PROJECT_FONTS_LIST,
    false,
    {{res::IDS_COLUMN_NAME, nullptr, 150}, {0, u"Characters", 150}, {0, nullptr, 0}},
    2};
// The cells FillList passes to AddRow must follow this column order.
const PROJECT_INFO_PANE_LAYOUT kStonesLayout{
    res::IDC_PROJECT_STONES_PAGE,
    res::IDC_PROJECT_STONES_TOTAL,
    res::IDC_PROJECT_STONES_LIST,
    true,
    {{res::IDS_COLUMN_COLOR, nullptr, 100}, {0, u"Size", 100}, {0, u"Stones", 100}},
    3};

// Red is the lowest byte, so 0x000080FF reads "FF 80 00".
std::u16string ColorText(std::uint32_t colorRef) {
    return FormatWide(u"%02X %02X %02X", colorRef & 0xFFu, (colorRef >> 8) & 0xFFu,
                      (colorRef >> 16) & 0xFFu);
}

std::u16string CountText(std::int64_t count) {
    return FormatWide(u"%lld", static_cast<long long>(count));
}

// Every child of the page's root (its layers) through the walk.
template <typename WALK>
void WalkLayers(PAGE_DATA* page, WALK walk) {
    // A missing page or root leaves the table empty, but it is still cached and counts as done.
    if (page == nullptr || page->root == nullptr) return;
    // Only the root's direct children are handed over; going deeper is up to the walk.
    for (CQZ_MivoObject* layer : page->root->children) walk(layer);
}

}  // namespace

// --- Colors ----------------------------------------------------------------

CQZ_MivoProjectInfoPane_Colors::CQZ_MivoProjectInfoPane_Colors(PROJECT_DOCUMENT* project)
    : CQZ_MivoProjectInfoTablePane<COLOR_COUNT_MAP>(project, kColorsLayout) {}

void CQZ_MivoProjectInfoPane_Colors::ShowPageCounts(int entry) {
    CQZ_MivoProjectInfoCountPane::ShowPageCounts(entry);
}

void CQZ_MivoProjectInfoPane_Colors::FillList(const COLOR_COUNT_MAP& table) {
    // Has to come before the rows, as it clears the old ones and their swatches.
    BeginList(static_cast<std::int64_t>(table.size()));
    for (const auto& [colour, count] : table) AddRow(colour, {ColorText(colour), CountText(count)});
}

void CQZ_MivoProjectInfoPane_Colors::CountPage(PAGE_DATA* page, COLOR_COUNT_MAP& table) {
    // A new counter for each page, so no counter state carries over from one page to the next.
    CQZ_MivoObjectUtilsColorCounter counter;
    CountColorsOfPage(&counter, page, &table);
}

void CQZ_MivoProjectInfoPane_Colors::MergeInto(COLOR_COUNT_MAP& all, const COLOR_COUNT_MAP& page) {
    MergeColorCounts(&all, page);
}

// --- Fonts -----------------------------------------------------------------

CQZ_MivoProjectInfoPane_Fonts::CQZ_MivoProjectInfoPane_Fonts(PROJECT_DOCUMENT* project)
    : CQZ_MivoProjectInfoTablePane<FONT_USAGE_MAP>(project, kFontsLayout) {}

void CQZ_MivoProjectInfoPane_Fonts::ShowPageCounts(int entry) {
    CQZ_MivoProjectInfoCountPane::ShowPageCounts(entry);
}

void CQZ_MivoProjectInfoPane_Fonts::FillList(const FONT_USAGE_MAP& table) {
    BeginList(static_cast<std::int64_t>(table.counts.size()));
    // Only the shown name is cut; the table keeps the full one, so two long names alike in their
    // first 127 characters still get a row each.
    for (const auto& [name, count] : table.counts)
        AddRow(0, {name.substr(0, kFontNameShown), CountText(count)});
}

void CQZ_MivoProjectInfoPane_Fonts::CountPage(PAGE_DATA* page, FONT_USAGE_MAP& table) {
    CQZ_MivoObjectUtilsFontCounter counter;
    WalkLayers(page, [&](CQZ_MivoObject* layer) { CountFontsRecursive(&counter, layer, &table); });
}

void CQZ_MivoProjectInfoPane_Fonts::MergeInto(FONT_USAGE_MAP& all, const FONT_USAGE_MAP& page) {
    MergeFontUsage(&all, page);
}

// --- Rhinestones -----------------------------------------------------------

CQZ_MivoProjectInfoPane_Rhinestones::CQZ_MivoProjectInfoPane_Rhinestones(PROJECT_DOCUMENT* project)
    : CQZ_MivoProjectInfoTablePane<STONE_COUNT_MAP>(project, kStonesLayout) {}

void CQZ_MivoProjectInfoPane_Rhinestones::ShowPageCounts(int entry) {
    CQZ_MivoProjectInfoCountPane::ShowPageCounts(entry);
}

void CQZ_MivoProjectInfoPane_Rhinestones::FillList(const STONE_COUNT_MAP& table) {
    std::int64_t total = 0;
    // The total is shown before the rows, so the table is walked twice. Ten stones of 2 mm and
    // five of 3 mm in one colour give a total of 15 and two rows.
    for (const auto& [colour, sizes] : table)
        if (sizes)
            for (const auto& [size, count] : *sizes) total += count;
    BeginList(total);
    for (const auto& [colour, sizes] : table) {
        // A colour without a size table adds nothing to the total and gets no row.
        if (!sizes) continue;
        // Sizes are rounded for display only: 2.854 shows as "2.85 mm", and sizes that differ by
        // less than that can show the same text in separate rows.
        for (const auto& [size, count] : *sizes)
            AddRow(colour, {ColorText(colour), FormatWide(u"%.2f mm", size), CountText(count)});
    }
}

void CQZ_MivoProjectInfoPane_Rhinestones::CountPage(PAGE_DATA* page, STONE_COUNT_MAP& table) {
    WalkLayers(page, [&](CQZ_MivoObject* layer) { CountRhinestonesRecursive(layer, &table); });
}

// Called once per cached page, with a merged table that starts out empty.
void CQZ_MivoProjectInfoPane_Rhinestones::MergeInto(STONE_COUNT_MAP& all,
                                                    const STONE_COUNT_MAP& page) {
    MergeStoneCountMaps(&all, page);
}
