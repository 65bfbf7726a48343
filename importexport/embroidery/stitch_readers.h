#pragma once
// The readers of the embroidery formats that share the common pattern model:
// each opens the file, decodes its records into colour blocks, and emits the
// blocks through the context's callbacks. False only when the file cannot be
// read (status 2) or, for HUS and VIP, a stitch stream is empty.
#include <string_view>

#include "importexport/embroidery/embroidery_pattern.h"

bool ReadDstFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
bool ReadExpFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
bool ReadJefFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
bool ReadSewFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
bool ReadXxxFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
bool ReadHusFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
bool ReadVipFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path);

// One "key:value" field of a DST header; only "TC" (a thread colour in
// hexadecimal) is kept.
void ParseDstHeaderField(EMBROIDERY_READER& reader, std::string_view key, std::string_view value);

// The HUS and VIP stitch counts are trusted up to this many stitches.
constexpr std::int32_t kMaxEmbroideryStitches = 2'000'000;
