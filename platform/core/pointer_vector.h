#pragma once
// The one set of release helpers for growable arrays of pointers that own
// what they point to, where a record or a list type fixes that form (point
// lists, node arrays, string and file-reference lists). Elsewhere an array of
// std::unique_ptr owns its elements by itself.
#include <vector>

// Deletes every element, in order (null ones are skipped), and empties the
// array; the array keeps its capacity.
template <typename T>
void DeleteAllPointers(std::vector<T*>& list) {
    for (T* element : list) {
        delete element;
    }
    list.clear();
}

// DeleteAllPointers, then gives back the array's own storage as well.
template <typename T>
void DestroyPointerVector(std::vector<T*>& list) {
    DeleteAllPointers(list);
    std::vector<T*>().swap(list);
}

// Appends a non-null pointer and ignores a null one. Callers ignore the
// result, which is false in every case.
template <typename T>
bool AppendIfNotNull(std::vector<T*>& list, T* pointer) {
    if (pointer != nullptr) {
        list.push_back(pointer);
    }
    return false;
}
