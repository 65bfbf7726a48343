#pragma once
// How many stones a design needs: totals over objects (for the selection's
// stone count) and per fill colour and stone size (for the project
// information pane, per page and merged for all pages).
#include <cstdint>
#include <map>
#include <memory>

#include "shapeops/object_utils_base.h"

class CQZ_MivoObject;

// Stone size in millimetres (compared exactly) -> stones.
using STONE_SIZE_MAP = std::map<double, std::int32_t>;
// Fill colour as a colour reference (0x00BBGGRR) -> its sizes.
using STONE_COUNT_MAP = std::map<std::uint32_t, std::unique_ptr<STONE_SIZE_MAP>>;

class CQZ_MivoObjectUtilsRhinestoneCounter : public CQZ_MivoObjectUtilsBase {
public:
    ~CQZ_MivoObjectUtilsRhinestoneCounter() override = default;
    // Over the sources: groups, folders, texts and the other containers are
    // looked through; any other object with stones attached adds its first
    // list to the first total and its second list to the second.
    void CountStones(int& firstTotal, int& secondTotal);
};

// Objects with children count their children; a leaf with stones adds
// them under its fill colour and stone size.
void CountRhinestonesRecursive(CQZ_MivoObject* object, STONE_COUNT_MAP* map);
void AddStoneCount(STONE_COUNT_MAP* map, std::uint32_t colorRef, double size, std::int32_t count);
void AddToSizeMap(STONE_SIZE_MAP* map, double size, std::int32_t count);
void MergeSizeMaps(STONE_SIZE_MAP* target, const STONE_SIZE_MAP& source);
void MergeStoneCountMaps(STONE_COUNT_MAP* target, const STONE_COUNT_MAP& source);
void FreeStoneCountMap(STONE_COUNT_MAP* map);
