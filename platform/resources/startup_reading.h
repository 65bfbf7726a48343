#pragma once
// The built-in resources one start asks for before its main window is first
// drawn, kept in the user's cache folder: the next start reads them ahead on
// its helper thread, in the order they were asked for, while the main thread
// starts the toolkit, and the main thread then finds them read. A list kept
// by another build of the program (its index of the built-in files differs)
// or a damaged one is not used.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The program's list in the user's cache folder.
std::string StartupReadingFile();

// The elements of the built-in index the list at `path` names, in its order;
// empty when the file is missing, damaged, too large or kept by another
// build.
std::vector<std::size_t> ReadStartupReadingList(const std::string& path);

// Replaces the list at `path` with the elements of the program's built-in
// resources asked for so far (its folder made when missing); false when it
// cannot be written.
bool WriteStartupReadingList(const std::string& path);

// Reads these elements of the program's built-in resources now (their
// pictures are decoded when asked for); safe on a thread of its own beside
// lookups on others.
void ReadProgramResourceElements(const std::vector<std::size_t>& elements);

}  // namespace platform
