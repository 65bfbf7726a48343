#pragma once
// The header tag (type 1): title, artist, category, description, keywords,
// two time stamps, and the object stream parameter of the container's
// designs.
#include <cstdint>
#include <vector>

#include "foundation/text/wide_string.h"
#include "library/container/digi_tag.h"

struct DIGI_TIME_STAMP {
    int month = 1, day = 1, year = 1970, hour = 0, minute = 0, second = 0;
};

class CQZ_MivoDigiFile_TagHeader : public CQZ_MivoDigiFile_Tag {
public:
    CQZ_MivoDigiFile_TagHeader();
    int GetTagType() const override { return DIGI_TAG_HEADER; }
    // Draws a new object stream parameter and puts both parameters into the
    // context.
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    // Once; also names the context's temporary folder after the title.
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    CQZ_String title;
    DIGI_TIME_STAMP created, modified;
    std::uint16_t version = 1;
    CQZ_String artist, category, description;
    std::uint32_t objectStreamParameter = 0;
    std::uint16_t encipheringParameter;
    std::vector<CQZ_String> keywords;
};

// The folder name a title gives inside the program's temporary sub-folder:
// characters below 33 or above 125 and path separators become underscores;
// a name of dots alone becomes "_", so the name stays one folder.
std::u16string TemporaryFolderNameForTitle(const CQZ_String& title);
