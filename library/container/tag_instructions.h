#pragma once
// The instructions tag (type 4): a few instruction files (normally an
// "index.html" page and its pictures) stored by name. Reading keeps only the
// place of the file block; ExtractFiles writes the files out on demand.
#include <cstdint>
#include <vector>

#include "foundation/files/file_path.h"
#include "library/container/digi_tag.h"

class CQZ_MivoDigiFile_TagInstructions : public CQZ_MivoDigiFile_Tag {
public:
    int GetTagType() const override { return DIGI_TAG_INSTRUCTIONS; }
    void Clear() override { files.clear(); }
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;
    // What the container writes in place of Write. A file that cannot be
    // read is stored with size 0.
    bool WriteStandalone(CQZ_BitStreamLittleEndian& stream);
    // Writes every stored file into the folder under its own base name. A
    // stored name that is not a plain file name (empty, "." or "..", with a
    // separator or a control character) is passed over and nothing is
    // written for it; the answer is then false, as it is when a file cannot
    // be written or the container cannot be read.
    bool ExtractFiles(const CQZ_FilePath& container, const CQZ_FilePath& targetFolder);

    std::vector<CQZ_FilePath> files;
    std::uint32_t value = 0;
    // After a read.
    std::uint32_t blockPosition = 0, blockLength = 0, fileCount = 0;
};

// True for a name that names a file in a folder and nothing beyond it.
bool IsPlainFileName(const CQZ_String& name);
