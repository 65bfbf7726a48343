#pragma once
// The contents tags: one design (type 5), one mat template (10), one
// monogram frame (12) or one monogram text (13), each with a thumbnail the
// library shows without decoding the design.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "library/container/digi_tag.h"
#include "model/kinds/picture.h"

class CQZ_MivoObject;
class CQZ_MivoDigiFile;

class CQZ_MivoDigiFile_TagContents : public CQZ_MivoDigiFile_Tag {
public:
    CQZ_MivoDigiFile_TagContents() = default;
    ~CQZ_MivoDigiFile_TagContents() override;
    int GetTagType() const override { return DIGI_TAG_CONTENTS; }
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    // Takes the design, copies its name and renders its thumbnail; false
    // only for null.
    virtual bool SetDesign(CQZ_MivoObject* design);
    // The design of the container at the path (load flags 20), the caller's;
    // with content group code 23 its piece layers are hidden.
    virtual CQZ_MivoObject* LoadDesign(const CQZ_FilePath& container, void* contentContext);
    // The same for a container stored at an offset of another file.
    virtual CQZ_MivoObject* LoadDesignAt(const CQZ_FilePath& file, std::uint32_t offset,
                                         std::uint32_t length, void* contentContext);
    virtual CQZ_MivoObject* LoadItem(int index, const CQZ_FilePath& file, std::uint32_t startOffset,
                                     void* contentContext);
    virtual std::unique_ptr<CQZ_Image> LoadThumbnail(const CQZ_FilePath& container);
    virtual std::unique_ptr<CQZ_Image> LoadThumbnailAt(const CQZ_FilePath& file,
                                                       std::uint32_t baseOffset);
    virtual CQZ_MivoObject* TakeDesign();

    // A new empty container of the kind this tag opens.
    virtual std::unique_ptr<CQZ_MivoDigiFile> CreateContainer() const;

    CQZ_String name;
    std::uint32_t marker = 0;
    std::uint32_t objectDataLength = 0, secondLength = 0;
    std::uint32_t objectFlags = 0;
    std::uint32_t secondValue = 0;
    std::uint8_t objectTypeCode = 0;
    std::uint8_t thumbnailFormat = 2;
    std::uint16_t thumbnailWidth = 1, thumbnailHeight = 1;
    std::uint32_t thumbnailPosition = 0, thumbnailLength = 0;
    std::vector<std::uint8_t> thumbnail;  // only after SetDesign
    CQZ_MivoObject* design = nullptr;     // owned
    std::uint8_t setItem = 0;
};

class CQZ_MivoDigiFile_TagContentsCanvas : public CQZ_MivoDigiFile_TagContents {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENTS_CANVAS; }
    CQZ_MivoObject* LoadItem(int index, const CQZ_FilePath& file, std::uint32_t startOffset,
                             void* contentContext) override;
    std::unique_ptr<CQZ_MivoDigiFile> CreateContainer() const override;
};

class CQZ_MivoDigiFile_TagContentsMonogramFrame : public CQZ_MivoDigiFile_TagContents {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENTS_MONOGRAM_FRAME; }
    std::unique_ptr<CQZ_MivoDigiFile> CreateContainer() const override;
};

class CQZ_MivoDigiFile_TagContentsMonogramText : public CQZ_MivoDigiFile_TagContents {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENTS_MONOGRAM_TEXT; }
    std::unique_ptr<CQZ_MivoDigiFile> CreateContainer() const override;
};

namespace digi {
// A stored thumbnail read from a file at a position and decoded; null when
// the file or bytes are not there.
std::unique_ptr<CQZ_Image> ReadThumbnailAt(const CQZ_FilePath& file, std::uint64_t position,
                                           std::uint32_t length, std::uint8_t format);
}  // namespace digi
