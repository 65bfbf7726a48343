#pragma once
// The files of image objects in this instance's private asset folder: new
// files are created exclusively, so that no picture is ever overwritten.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"

// The file identifiers of a picture: a serial unique in this process (the
// asset folder is this instance's own) and a random number.
struct CQZ_ImageFileIds {
    int serial = 0;
    int number = 0;
};

CQZ_ImageFileIds NewImageFileIds();
// The serial the next NewImageFileIds hands out.
int PeekImageFileSerial();

// Writes the bytes to a new file of that name in the asset folder. False when
// the file exists already or cannot be written whole (nothing is left behind).
bool WriteNewAssetFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                       CQZ_FilePath& written);
// The whole file, up to maxBytes; false when it cannot be read or is larger.
bool ReadWholeFile(const CQZ_FilePath& path, std::vector<std::uint8_t>& out,
                   std::uint64_t maxBytes);
// True when the absolute path names an entry directly inside the folder
// (its parent is the folder itself, however spelled) that is a regular file,
// not a link; with `mayBeMissing` an entry that does not exist yet counts too.
bool IsPlainFileDirectlyIn(const std::string& folder, const std::string& path, bool mayBeMissing);
// The asset folder of another instance of the program, named after its
// process id beside this instance's own; empty for the id 0 and when this
// instance has no asset folder.
CQZ_FilePath InstanceAssetFolder(std::uint32_t processId);
// True when the path names a regular file (not a link) directly inside the
// asset folder: the only picture files a project may name by path, and only
// in the program's own snapshots.
bool IsAssetFile(const CQZ_FilePath& path);
