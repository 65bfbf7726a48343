#pragma once
// The id table of an SVG document: a hash table from an element's id text to
// the element. Entries are never removed; the first element with an id keeps
// it.
#include <cstdint>
#include <string_view>
#include <vector>

struct SVG_ELEMENT;

struct SVG_ID_ENTRY {
    const char* key;  // the element's own id text
    SVG_ELEMENT* value;
    std::int64_t next;  // -1 ends the chain
};

struct SVG_ID_TABLE {
    std::vector<std::int64_t> buckets;  // entry index, -1 for empty
    std::vector<SVG_ID_ENTRY> entries;
};

void CreateSvgIdTable(SVG_ID_TABLE& table);
// 1 for a key already present, else 0 (1 too when out of memory).
int SvgIdTableAdd(SVG_ID_TABLE& table, const char* key, SVG_ELEMENT* value);
SVG_ELEMENT* SvgIdTableLookup(const SVG_ID_TABLE& table, std::string_view key);
void SvgIdTableRehash(SVG_ID_TABLE& table);
