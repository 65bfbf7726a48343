/*
 * Finds elements by id through a chained hash table. Entries lie in one vector in the order they
 * were added, while the buckets and the next fields link them by index, so a growing vector breaks
 * no links. Adding creates the buckets on first use, turns duplicates away and rehashes once there
 * are more entries than buckets. The table stores bare key and element pointers, so both must
 * outlive it and stay in place.
 */
#include "importexport/svg/svg_id_table.h"

#include <new>

namespace {

constexpr std::uint64_t kSvgIdTablePrimes[] = {
    53ULL,        97ULL,         193ULL,        389ULL,        769ULL,       1543ULL,
    3079ULL,      6151ULL,       12289ULL,      24593ULL,      49157ULL,     98317ULL,
    196613ULL,    393241ULL,     786433ULL,     1572869ULL,    3145739ULL,   6291469ULL,
    12582917ULL,  25165843ULL,   50331653ULL,   100663319ULL,  201326611ULL, 402653189ULL,
    805306457ULL, 1610612741ULL, 3221225473ULL, 4294967291ULL,
};

// The first prime, from the second on, not below `count`.
std::uint64_t SvgIdBucketCount(std::uint64_t count) {
    // Starts at 97, the second prime: a count of 100 gives 193, and 194 gives 389. Counts beyond
    // the last prime get the last prime.
    for (std::size_t i = 1; i < std::size(kSvgIdTablePrimes); ++i) {
        if (kSvgIdTablePrimes[i] >= count) return kSvgIdTablePrimes[i];
    }
    return kSvgIdTablePrimes[std::size(kSvgIdTablePrimes) - 1];
}

// Multiplies by 31 and adds each byte, so "ab" gives 97 * 31 + 98 = 3105. Bytes are taken as
// signed, and the unsigned arithmetic lets long keys wrap without undefined overflow.
std::uint64_t SvgIdHash(std::string_view key) {
    std::int64_t hash = 0;
    for (const char c : key) {
        hash = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(hash) * 31u +
            static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c))));
    }
    return static_cast<std::uint64_t>(hash);
}

// Rebuilds all chains from the entries, which stay where they are. It needs at least one bucket,
// as the hash is taken modulo their number.
void RelinkSvgIdEntries(SVG_ID_TABLE& table) {
    table.buckets.assign(table.buckets.size(), -1);
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const std::uint64_t bucket = SvgIdHash(table.entries[i].key) % table.buckets.size();
        table.entries[i].next = table.buckets[bucket];
        table.buckets[bucket] = static_cast<std::int64_t>(i);
    }
}

}  // namespace

void CreateSvgIdTable(SVG_ID_TABLE& table) {
    table.buckets.assign(SvgIdBucketCount(100), -1);
    table.entries.clear();
}

int SvgIdTableAdd(SVG_ID_TABLE& table, const char* key, SVG_ELEMENT* value) {
    if (table.buckets.empty()) CreateSvgIdTable(table);
    if (SvgIdTableLookup(table, key) != nullptr) return 1;
    try {
        const std::uint64_t bucket = SvgIdHash(key) % table.buckets.size();
        // The new entry points to the old head of its chain before the bucket is changed to point
        // to it; the other order would lose the chain.
        table.entries.push_back(SVG_ID_ENTRY{key, value, table.buckets[bucket]});
        table.buckets[bucket] = static_cast<std::int64_t>(table.entries.size() - 1);
        // Keeps chains short: with 193 buckets, the 194th entry triggers the move to 389.
        if (table.entries.size() > table.buckets.size()) SvgIdTableRehash(table);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}

void SvgIdTableRehash(SVG_ID_TABLE& table) {
    const std::uint64_t count = table.entries.size();
    table.buckets.assign(count <= 53 ? 53 : SvgIdBucketCount(count), -1);
    RelinkSvgIdEntries(table);
}

SVG_ELEMENT* SvgIdTableLookup(const SVG_ID_TABLE& table, std::string_view key) {
    // A table that was never created has no buckets, and this test avoids a division by zero
    // below.
    if (table.buckets.empty()) return nullptr;
    std::int64_t index = table.buckets[SvgIdHash(key) % table.buckets.size()];
    while (index >= 0) {
        const SVG_ID_ENTRY& entry = table.entries[static_cast<std::size_t>(index)];
        if (key == entry.key) return entry.value;
        index = entry.next;
    }
    return nullptr;
}
