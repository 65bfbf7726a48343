#pragma once
// Point lists: growable arrays of owned POINT_2D records.

#include <vector>

#include "geometry/math/point_2d.h"
#include "platform/core/pointer_vector.h"

// A point list owns every POINT_2D its pointers refer to; release it with
// DeleteAllPointers or DestroyPointerVector.
using POINT_LIST = std::vector<POINT_2D*>;

void AppendNewPoint(POINT_LIST& list, double x, double y);

// Appends a fresh copy of every element of other, in order.
void AppendPointCopies(POINT_LIST& list, const POINT_LIST& other);

// Inserts at the front for index <= 0, before the element at index inside the
// list, and at the end otherwise.
void InsertNewPoint(POINT_LIST& list, double x, double y, long long index);

void RemoveNullEntries(POINT_LIST& list);

// Collapses runs of exactly equal neighbouring points to their first point.
void DropConsecutiveDuplicates(POINT_LIST& list);
