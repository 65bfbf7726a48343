#pragma once
// Downloaded design archives: which seller's folder an archive belongs to,
// told by the seller's text in the archive's name or in its top folder, and
// its unpacking there.
#include <string>

#include "foundation/files/file_path.h"

struct ZIP_ENTRY_LIST;

// 0 the first seller, 1 the second, -1 neither: the archive's file name
// (lower-cased) is searched first, then the first folder of each entry.
int DesignSellerOf(const std::u16string& archiveName, const ZIP_ENTRY_LIST& entries);

// Unpacks the archive into the folder of its seller (sellerFolders[seller]):
// straight in when every entry lies under one top folder (that folder is the
// result), else into a sub-folder named like the archive, extension
// included. False when the archive has no entries, names no seller, or an
// entry could not be unpacked (unsafe names are refused).
bool UnpackDesignArchive(const CQZ_FilePath& archive, const CQZ_FilePath sellerFolders[2],
                         CQZ_FilePath& resultFolder, int& seller);
