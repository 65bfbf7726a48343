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

// Whether the path names an entry directly inside this instance's asset
// folder (a plain name, no link): only such paths taken from a file may be
// read, kept or deleted as picture files. The entry need not exist.
bool IsOwnAssetFile(const CQZ_FilePath& path);
