#pragma once
// The project tag (type 8): an embedded project file. Reading keeps only
// where its bytes lie.
#include <cstdint>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "library/container/digi_tag.h"

class CQZ_MivoDigiFile_TagContentMesk : public CQZ_MivoDigiFile_Tag {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENT_MESK; }
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    std::vector<std::uint32_t> values;
    CQZ_FilePath projectFile;
    CQZ_String name;
    std::uint32_t dataPosition = 0, dataLength = 0;
};
