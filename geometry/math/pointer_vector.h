#pragma once

#include <vector>

// Release helpers for growable arrays of pointers to plain records that the
// array owns (records with nothing to release but their own storage).

// Deletes every element (null ones are skipped) and empties the array; the
// array keeps its capacity.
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
