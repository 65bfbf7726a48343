#pragma once
// CQZ_MivoDigiFile: the content container of designs (".mivo") and the base
// of the other kinds (digi_kinds.h). A container reads and writes the file
// layout (magic, header, random block, tag table, data area); its tags hold
// the payloads.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "library/container/digi_context.h"
#include "library/container/digi_tag.h"

class CQZ_MivoDigiFile_TagHeader;
class CQZ_MivoDigiFile_TagKeywords;
class CQZ_MivoDigiFile_TagPreview;
class CQZ_MivoDigiFile_TagInstructions;
class CQZ_MivoDigiFile_TagContents;
class CQZ_MivoDigiFile_TagContentsExtra;
class CQZ_MivoDigiFile_TagContentPattern;
class CQZ_MivoDigiFile_TagContentMesk;
class CQZ_MivoDigiFile_TagContentFont;
class CQZ_MivoDigiFile_TagContentsCanvas;
class CQZ_MivoDigiFile_TagContentsMonogramFrame;
class CQZ_MivoDigiFile_TagContentsMonogramText;
class CQZ_MivoObject;

// DIGI_CONTENT_TYPE: the content type byte of the header.
enum DIGI_CONTENT_TYPE : std::uint8_t {
    DIGI_CONTENT_CUT = 0,
    DIGI_CONTENT_PRINT_TO_CUT = 1,
    DIGI_CONTENT_PATTERN = 2,
    DIGI_CONTENT_FONT = 3,
    DIGI_CONTENT_MAT_TEMPLATE = 5,
    DIGI_CONTENT_MONOGRAM_FRAME = 6,
    DIGI_CONTENT_MONOGRAM_TEXT = 7,
};

// Header flags.
enum : std::uint32_t {
    DIGI_HEADER_DEFAULT_OFF = 0x01,
    DIGI_HEADER_SHORT_TEXT = 0x04,
    DIGI_HEADER_NUMBERS = 0x08,
};

// Write flags.
enum : std::uint32_t {
    DIGI_WRITE_ENCIPHER = 0x01,  // marks the contents enciphered (protection 0x10)
    DIGI_WRITE_LOCKED = 0x04,    // protection 0x80
};

// One entry of the tag table as read.
struct DIGI_TAG_ENTRY {
    std::uint8_t type = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    CQZ_MivoDigiFile_Tag* tag =
        nullptr;  // owned by a slot or the extra list; null for unknown types
};

class CQZ_MivoDigiFile {
public:
    CQZ_MivoDigiFile();
    virtual ~CQZ_MivoDigiFile();
    CQZ_MivoDigiFile(const CQZ_MivoDigiFile&) = delete;
    CQZ_MivoDigiFile& operator=(const CQZ_MivoDigiFile&) = delete;

    // Slot setters: the container takes the tag and deletes the one it held.
    void SetHeaderTag(CQZ_MivoDigiFile_TagHeader* tag);
    virtual void SetKeywordsTag(CQZ_MivoDigiFile_TagKeywords* tag);
    virtual void SetPreviewTag(CQZ_MivoDigiFile_TagPreview* tag);
    virtual void SetInstructionsTag(CQZ_MivoDigiFile_TagInstructions* tag);
    virtual void SetContentsTag(CQZ_MivoDigiFile_TagContents* tag);
    virtual void SetContentPatternTag(CQZ_MivoDigiFile_TagContentPattern* tag);
    virtual void SetContentMeskTag(CQZ_MivoDigiFile_TagContentMesk* tag);
    virtual void SetContentFontTag(CQZ_MivoDigiFile_TagContentFont* tag);
    virtual void SetContentsCanvasTag(CQZ_MivoDigiFile_TagContentsCanvas* tag);
    virtual void SetContentsMonogramFrameTag(CQZ_MivoDigiFile_TagContentsMonogramFrame* tag);
    virtual void SetContentsMonogramTextTag(CQZ_MivoDigiFile_TagContentsMonogramText* tag);
    virtual CQZ_MivoDigiFile_TagContents* GetContentsTag();
    virtual CQZ_MivoDigiFile_TagContentPattern* GetContentPatternTag();
    virtual CQZ_MivoDigiFile_TagContentsCanvas* GetContentsCanvasTag();
    virtual CQZ_MivoDigiFile_TagContentsMonogramFrame* GetContentsMonogramFrameTag();
    virtual CQZ_MivoDigiFile_TagContentsMonogramText* GetContentsMonogramTextTag();
    virtual CQZ_MivoDigiFile_TagContentFont* GetContentFontTag();
    virtual CQZ_MivoDigiFile_TagInstructions* GetInstructionsTag();
    // Reads five bytes: true only for this kind's magic.
    virtual bool CheckMagic(CQZ_BitReader& reader);
    virtual void WriteMagic(CQZ_BitStreamLittleEndian& stream);
    virtual char MagicLetter() const { return 'D'; }

    CQZ_MivoDigiFile_TagHeader* HeaderTag() const { return header_.get(); }
    CQZ_MivoDigiFile_TagKeywords* KeywordsTag() const { return keywords_.get(); }
    CQZ_MivoDigiFile_TagPreview* PreviewTag() const { return preview_.get(); }
    CQZ_MivoDigiFile_TagContentMesk* ContentMeskTag() const { return mesk_.get(); }
    const std::vector<std::unique_ptr<CQZ_MivoDigiFile_TagContentsExtra>>& ExtraContentsTags()
        const {
        return extras_;
    }
    const std::vector<DIGI_TAG_ENTRY>& TagTable() const { return table_; }
    DIGI_CONTEXT& Context() { return context_; }
    const DIGI_CONTEXT& Context() const { return context_; }
    int Status() const { return context_.status; }

    // Takes a set tag (type 6 or 11); null is ignored.
    void AddExtraContentsTag(CQZ_MivoDigiFile_TagContentsExtra* tag);

    bool LoadFromFile(const CQZ_FilePath& path, std::uint32_t loadFlags, void* contentContext);
    // A container stored in an open file from its current position, at most
    // `length` bytes; the file stays open.
    bool LoadFromOpenFile(std::FILE* file, std::uint32_t length, std::uint32_t loadFlags,
                          void* contentContext);
    bool LoadTags(CQZ_BitReaderLittleEndian& reader, std::uint32_t loadFlags, void* contentContext);
    bool ReadHeader(CQZ_BitReaderLittleEndian& reader, std::uint32_t loadFlags,
                    void* contentContext);
    bool LoadTag(CQZ_BitReaderLittleEndian& reader, const DIGI_TAG_ENTRY& entry);
    // The header fields of the first 256 bytes; no tags.
    bool ReadQuickHeader(const CQZ_FilePath& path);

    // The whole container as bytes; false when a tag could not be written
    // whole.
    bool WriteToMemory(std::vector<std::uint8_t>& bytes, std::uint32_t writeFlags);
    // Writes at the file's position; false for a null file or any write
    // that fails.
    bool Write(std::FILE* file, std::uint32_t writeFlags, std::uint32_t* bytesWritten);
    // Replaces the file only once every byte is written (CQZ_SafeFileWrite).
    bool WriteToFile(const CQZ_FilePath& path, std::uint32_t writeFlags,
                     std::uint32_t* bytesWritten);

    // One design of the container's sets, counting items across the sets
    // in table order; the caller owns it.
    CQZ_MivoObject* LoadExtraItem(int index, const CQZ_FilePath& path, std::uint32_t startOffset,
                                  void* contentContext, bool namesOnly);

    // Header values.
    std::uint16_t version = 1;
    std::uint16_t secondVersion = 0;
    std::uint32_t contentId = 0;
    std::uint32_t secondId = 0;
    std::uint32_t groupCode = 0;
    std::uint16_t price = 0;
    std::uint32_t headerFlags = 0;
    std::uint8_t collection = 0;
    std::uint8_t contentType = DIGI_CONTENT_CUT;
    CQZ_String shortText;
    std::uint16_t numbers[3] = {0, 0, 0};
    std::uint32_t protectionFlags = 0;
    std::uint32_t randomId = 0;

protected:
    bool CheckMagicLetter(CQZ_BitReader& reader, char letter);
    void WriteMagicLetter(CQZ_BitStreamLittleEndian& stream, char letter);
    // The tag object for a table entry's type; null for unknown types.
    CQZ_MivoDigiFile_Tag* CreateTagForType(std::uint8_t type);

    std::unique_ptr<CQZ_MivoDigiFile_TagHeader> header_;
    std::unique_ptr<CQZ_MivoDigiFile_TagKeywords> keywords_;
    std::unique_ptr<CQZ_MivoDigiFile_TagPreview> preview_;
    std::unique_ptr<CQZ_MivoDigiFile_TagInstructions> instructions_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContents> contents_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContentPattern> pattern_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContentMesk> mesk_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContentFont> font_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContentsCanvas> canvas_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContentsMonogramFrame> monogramFrame_;
    std::unique_ptr<CQZ_MivoDigiFile_TagContentsMonogramText> monogramText_;
    std::vector<std::unique_ptr<CQZ_MivoDigiFile_TagContentsExtra>> extras_;
    std::vector<DIGI_TAG_ENTRY> table_;
    std::uint32_t tableStart_ = 0;
    std::uint16_t tableByteSize_ = 0;
    DIGI_CONTEXT context_;
};

// The header check value: 32 bytes, or false when it cannot be computed.
bool ComputeHeaderCheckValue(const std::uint8_t* header, std::size_t count, std::uint16_t word,
                             std::uint8_t out[32]);
