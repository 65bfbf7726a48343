/*
 * Fills and tidies lists whose elements are separately allocated points, each made here with new
 * and owned by its list. Null entries are tolerated: copying and duplicate removal skip them, and
 * RemoveNullEntries closes the gaps without deleting a point. Duplicate removal therefore deletes
 * and nulls slots first, then compacts the list once.
 */
#include "geometry/math/point_list.h"

#include <algorithm>

void AppendNewPoint(POINT_LIST& list, double x, double y) {
    list.push_back(new POINT_2D{x, y});
}

void AppendPointCopies(POINT_LIST& list, const POINT_LIST& other) {
    list.reserve(list.size() + other.size());
    for (const POINT_2D* point : other) {
        if (point != nullptr) {
            list.push_back(new POINT_2D(*point));
        }
    }
}

void InsertNewPoint(POINT_LIST& list, double x, double y, long long index) {
    auto* point = new POINT_2D{x, y};
    if (index <= 0) {
        list.insert(list.begin(), point);
    } else if (static_cast<unsigned long long>(index) < list.size()) {
        list.insert(list.begin() + index, point);
    } else {
        list.push_back(point);
    }
}

void RemoveNullEntries(POINT_LIST& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void DropConsecutiveDuplicates(POINT_LIST& list) {
    if (list.empty()) {
        return;
    }
    // Each point is compared with the last one kept, not with the previous slot, so A, null, A, B
    // becomes A, B.
    const POINT_2D* kept = list[0];
    for (size_t i = 1; i < list.size(); ++i) {
        POINT_2D* point = list[i];
        if (point == nullptr) {
            continue;
        }
        if (kept != nullptr && point->x == kept->x && point->y == kept->y) {
            delete point;
            list[i] = nullptr;
        } else {
            kept = point;
        }
    }
    RemoveNullEntries(list);
}
