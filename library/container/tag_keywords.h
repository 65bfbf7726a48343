#pragma once
// The keywords tag (type 2): read from containers that carry it; this
// program never writes one into a container.
#include <vector>

#include "foundation/text/wide_string.h"
#include "library/container/digi_tag.h"

class CQZ_MivoDigiFile_TagKeywords : public CQZ_MivoDigiFile_Tag {
public:
    int GetTagType() const override { return DIGI_TAG_KEYWORDS; }
    void Clear() override { keywords.clear(); }
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    std::vector<CQZ_String> keywords;
};
