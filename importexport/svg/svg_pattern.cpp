/*
 * Walks from a pattern along its references, nearest first, and merges what it meets into one
 * tile. A bit mask guards the attributes; the content is settled apart from it, by its own null
 * check.
 */
#include "importexport/svg/svg_pattern.h"

#include <algorithm>
#include <string_view>

#include "importexport/svg/svg_id_table.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"

SVG_PATTERN_TILE ResolveSvgPattern(const SVG_ELEMENT& pattern) {
    SVG_PATTERN_TILE tile;
    if (!pattern.pattern) return tile;
    const SVG_ELEMENT* chain[kSvgMaxReferenceChain];
    int length = 0;
    unsigned found = 0;
    for (const SVG_ELEMENT* current = &pattern;
         current != nullptr && length < kSvgMaxReferenceChain;) {
        chain[length++] = current;
        const SVG_PATTERN_RECORD& p = *current->pattern;
        // Bits not yet found: if the first pattern gives x and width and the next width and
        // height, only height is taken from the second.
        const unsigned take = p.given & ~found;
        if (take & SVG_PATTERN_SET_UNITS) tile.units = p.units;
        if (take & SVG_PATTERN_SET_CONTENT_UNITS) tile.contentUnits = p.contentUnits;
        if (take & SVG_PATTERN_SET_X) tile.x = p.x;
        if (take & SVG_PATTERN_SET_Y) tile.y = p.y;
        if (take & SVG_PATTERN_SET_WIDTH) tile.width = p.width;
        if (take & SVG_PATTERN_SET_HEIGHT) tile.height = p.height;
        if (take & SVG_PATTERN_SET_TRANSFORM) tile.transform = p.transform;
        if (take & SVG_PATTERN_SET_VIEW_BOX) tile.viewBox = p.viewBox;
        found |= p.given;
        // The tile borrows this pointer, so the pattern that owns the content must outlive it.
        if (tile.content == nullptr && p.content && p.content->group &&
            !p.content->group->children.empty()) {
            tile.content = p.content.get();
        }
        // A lone "#" is too short, so the id looked up is never empty.
        if (!p.hasReference || p.reference.size() < 2 || p.reference[0] != '#' ||
            current->document == nullptr)
            break;
        const SVG_ELEMENT* next =
            SvgIdTableLookup(current->document->idTable, std::string_view(p.reference).substr(1));
        // The record check lets the next pass dereference it untested.
        if (next == nullptr || next->kind != SVG_KIND_PATTERN || !next->pattern ||
            std::find(chain, chain + length, next) != chain + length)
            break;
        current = next;
    }
    return tile;
}
