#pragma once
// Packing files into ZIP archives, listing and extracting them (zlib with its
// minizip contribution, loaded on first use: minizip_library.h). Without
// that library every operation below fails, touching no file.
//
// Archives come from downloads, so extraction refuses entries that would land
// outside the target folder (absolute names, ".." segments, links on the way)
// and entries larger than the size caps.
#include <cstdint>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

struct ZIP_ENTRY_LIST {
    // Entries the central directory reports; may exceed names.size() when
    // reading stopped early.
    std::uint32_t count = 0;
    std::vector<CQZ_String*> names;  // owned, in central-directory order

    ZIP_ENTRY_LIST() = default;
    ZIP_ENTRY_LIST(const ZIP_ENTRY_LIST&) = delete;
    ZIP_ENTRY_LIST& operator=(const ZIP_ENTRY_LIST&) = delete;
    ~ZIP_ENTRY_LIST() { Destroy(); }

    void Clear();
    void Destroy();
    // True when every name starts with the same folder ("x/..."); the folder
    // (at most 255 characters) goes to `target` when given.
    bool GetCommonTopFolder(CQZ_String* target) const;
};

// Creates the archive (replacing any old file only once the new one is
// complete) with one entry per file, named by the file's name alone. False
// when the archive cannot be written or a source file cannot be read.
bool ZipFileList(const std::vector<CQZ_FilePath>& files, const CQZ_FilePath& archive);

// Extracts every entry below the target folder, which must exist. Existing
// files are kept unless `overwrite`. False when the archive cannot be read,
// the target folder is unusable, or an entry failed or was refused (entries
// before it stay extracted).
bool ExtractZipArchive(const CQZ_FilePath& archive, const CQZ_FilePath& targetFolder,
                       bool overwrite);

// Entry names decoded as extraction decodes them (see zip_entry_name.h); a
// name that cannot be decoded is listed with U+FFFD in place. False when the archive cannot
// be opened or its directory read, or holds more entries than the extraction
// cap; names read before an error are kept.
bool ListZipEntries(const CQZ_FilePath& archive, ZIP_ENTRY_LIST& list);

// Caps against archives that expand without bound. Entries declaring more, or
// delivering more than they declare, are refused.
// Archives of more entries than maxEntries are neither listed nor extracted:
// each entry costs a file (and its folders) on disk, so tens of thousands of
// empty ones would take the unpacking half a minute.
struct ZIP_EXTRACT_LIMITS {
    std::uint64_t maxEntryBytes = 1ull << 30;  // 1 GiB
    std::uint64_t maxTotalBytes = 4ull << 30;  // 4 GiB per archive
    std::uint64_t maxEntries = 10000;
};
ZIP_EXTRACT_LIMITS GetZipExtractLimits();
void SetZipExtractLimits(const ZIP_EXTRACT_LIMITS& limits);

// Result codes of one entry's extraction (minizip's own codes besides).
enum : int {
    ZIP_ENTRY_OK = 0,
    ZIP_ENTRY_WRITE_FAILED = -1,
    ZIP_ENTRY_NO_MEMORY = -104,
    ZIP_ENTRY_UNSAFE_NAME = -200,
    ZIP_ENTRY_TOO_LARGE = -201,
    ZIP_ENTRY_BLOCKED_PATH = -202,
    ZIP_ENTRY_ENCRYPTED = -203,
    ZIP_ENTRY_BAD_NAME = -204,  // flagged as UTF-8 but not
};
