/*
 * Owns the tags of a content container and makes them by type while a file is read. Single tags
 * sit in one slot each and set tags in a list; the table keeps raw pointers to the same objects,
 * so slots are replaced through ReplaceSlot, which also clears those pointers. Reading first
 * creates a tag per table entry and fills the tags later; writing walks the slots and the list and
 * does not look at the table. Both directions share the context with its random block, and both
 * use the block sizes, check value and magic helpers defined here.
 */
#include "library/container/digi_file.h"

#include <cstring>

#include "foundation/codecs/crypto.h"
#include "library/container/container_parameters.h"
#include "library/container/content_random.h"
#include "library/container/tag_content_font.h"
#include "library/container/tag_content_mesk.h"
#include "library/container/tag_content_pattern.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "library/container/tag_instructions.h"
#include "library/container/tag_keywords.h"
#include "library/container/tag_preview.h"

DIGI_CONTEXT::~DIGI_CONTEXT() {
    ClearRandomBlock();
}

// Zeroes the old block before the move: assigning over the vector would free its buffer with the
// bytes still in it.
void DIGI_CONTEXT::SetRandomBlock(std::vector<std::uint8_t> block) {
    ClearRandomBlock();
    randomBlock = std::move(block);
}

void DIGI_CONTEXT::ClearRandomBlock() {
    if (!randomBlock.empty()) {
        // The volatile pointer keeps the compiler from dropping these stores as dead writes ahead
        // of clear(), which by itself only sets the size to zero and leaves the bytes in memory.
        volatile std::uint8_t* bytes = randomBlock.data();
        for (std::size_t i = 0; i < randomBlock.size(); ++i) bytes[i] = 0;
    }
    randomBlock.clear();
}

// The file stores just the code, so reader and writer must both take the length from here. Code 2
// means 128 bytes; code 0 and codes above 3 mean no block at all.
std::uint32_t RandomBlockBytes(std::uint8_t code) {
    switch (code) {
    case 1: return 64;
    case 2: return 128;
    case 3: return 256;
    default: return 0;
    }
}

// Digests the header bytes followed by the check word, keyed with kCheckKey. On failure out is
// left untouched, so the caller must test the result before using it.
bool ComputeHeaderCheckValue(const std::uint8_t* header, std::size_t count, std::uint16_t word,
                             std::uint8_t out[32]) {
    std::vector<std::uint8_t> data(header, header + count);
    // Low byte first, the order the word has in the file: 0x1234 is appended as 34 12.
    data.push_back(static_cast<std::uint8_t>(word & 0xFF));
    data.push_back(static_cast<std::uint8_t>(word >> 8));
    const auto* key = reinterpret_cast<const std::uint8_t*>(digi::kCheckKey);
    // The "- 1" leaves the last byte of the key array out of the key; counting it in would change
    // every check value and make existing files mismatch.
    CQZ_Bytes digest =
        ComputeKeyedDigest(data.data(), data.size(), key, sizeof digi::kCheckKey - 1);
    if (!digest) return false;
    std::memcpy(out, digest.get(), digi::kCheckValueBytes);
    return true;
}

// Defined here, as is the destructor, because the header only forward-declares the tag classes and
// unique_ptr needs the complete type to delete one. The id drawn here is what a new container
// writes; ReadHeader replaces it with the file's.
CQZ_MivoDigiFile::CQZ_MivoDigiFile() : randomId(digi::RandomWord()) {}

// The sets go first, then the slots; the context zeroes its random block.
CQZ_MivoDigiFile::~CQZ_MivoDigiFile() {
    extras_.clear();
    header_.reset();
    keywords_.reset();
    preview_.reset();
    instructions_.reset();
    contents_.reset();
    pattern_.reset();
    mesk_.reset();
    font_.reset();
    canvas_.reset();
    monogramFrame_.reset();
    monogramText_.reset();
    table_.clear();
}

namespace {

// Replaces a slot's tag; table entries of the old one forget it.
template <class T>
void ReplaceSlot(std::unique_ptr<T>& slot, T* tag, std::vector<DIGI_TAG_ENTRY>& table) {
    // Setting the tag a slot already holds must do nothing, since reset() would delete the object
    // and keep a pointer to it.
    if (slot.get() == tag) return;
    // Runs before the reset, while the old address still identifies the entries. A cleared entry
    // stays in the table, and LoadTag passes over it instead of reading into a deleted object.
    for (DIGI_TAG_ENTRY& entry : table)
        if (entry.tag != nullptr && entry.tag == slot.get()) entry.tag = nullptr;
    slot.reset(tag);
}

}  // namespace

// Not virtual, unlike the other setters, so a derived kind cannot redirect the header slot. As
// with the others, null empties the slot.
void CQZ_MivoDigiFile::SetHeaderTag(CQZ_MivoDigiFile_TagHeader* tag) {
    ReplaceSlot(header_, tag, table_);
}
void CQZ_MivoDigiFile::SetKeywordsTag(CQZ_MivoDigiFile_TagKeywords* tag) {
    ReplaceSlot(keywords_, tag, table_);
}
void CQZ_MivoDigiFile::SetPreviewTag(CQZ_MivoDigiFile_TagPreview* tag) {
    ReplaceSlot(preview_, tag, table_);
}
void CQZ_MivoDigiFile::SetInstructionsTag(CQZ_MivoDigiFile_TagInstructions* tag) {
    ReplaceSlot(instructions_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) {
    ReplaceSlot(contents_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentPatternTag(CQZ_MivoDigiFile_TagContentPattern* tag) {
    ReplaceSlot(pattern_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentMeskTag(CQZ_MivoDigiFile_TagContentMesk* tag) {
    ReplaceSlot(mesk_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentFontTag(CQZ_MivoDigiFile_TagContentFont* tag) {
    ReplaceSlot(font_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentsCanvasTag(CQZ_MivoDigiFile_TagContentsCanvas* tag) {
    ReplaceSlot(canvas_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentsMonogramFrameTag(CQZ_MivoDigiFile_TagContentsMonogramFrame* tag) {
    ReplaceSlot(monogramFrame_, tag, table_);
}
void CQZ_MivoDigiFile::SetContentsMonogramTextTag(CQZ_MivoDigiFile_TagContentsMonogramText* tag) {
    ReplaceSlot(monogramText_, tag, table_);
}

CQZ_MivoDigiFile_TagContents* CQZ_MivoDigiFile::GetContentsTag() {
    return contents_.get();
}
CQZ_MivoDigiFile_TagContentPattern* CQZ_MivoDigiFile::GetContentPatternTag() {
    return pattern_.get();
}
CQZ_MivoDigiFile_TagContentsCanvas* CQZ_MivoDigiFile::GetContentsCanvasTag() {
    return canvas_.get();
}
CQZ_MivoDigiFile_TagContentsMonogramFrame* CQZ_MivoDigiFile::GetContentsMonogramFrameTag() {
    return monogramFrame_.get();
}
CQZ_MivoDigiFile_TagContentsMonogramText* CQZ_MivoDigiFile::GetContentsMonogramTextTag() {
    return monogramText_.get();
}
CQZ_MivoDigiFile_TagContentFont* CQZ_MivoDigiFile::GetContentFontTag() {
    return font_.get();
}
CQZ_MivoDigiFile_TagInstructions* CQZ_MivoDigiFile::GetInstructionsTag() {
    return instructions_.get();
}

// The list deletes what it holds, so a set must be added only once and not be owned elsewhere. It
// gets no table entry, as the table describes only what was read.
void CQZ_MivoDigiFile::AddExtraContentsTag(CQZ_MivoDigiFile_TagContentsExtra* tag) {
    if (tag != nullptr) extras_.emplace_back(tag);
}

// Consumes all five bytes even when they do not match, so a caller that wants to try another kind
// must seek back first. For letter 'D' the bytes must be "DMIVO".
bool CQZ_MivoDigiFile::CheckMagicLetter(CQZ_BitReader& reader, char letter) {
    char magic[5];
    for (char& c : magic) c = static_cast<char>(reader.ReadByte());
    return magic[0] == letter && std::memcmp(magic + 1, "MIVO", 4) == 0;
}

void CQZ_MivoDigiFile::WriteMagicLetter(CQZ_BitStreamLittleEndian& stream, char letter) {
    stream.WriteByte(static_cast<std::uint8_t>(letter));
    stream.WriteData("MIVO", 4);
}

bool CQZ_MivoDigiFile::CheckMagic(CQZ_BitReader& reader) {
    return CheckMagicLetter(reader, MagicLetter());
}
void CQZ_MivoDigiFile::WriteMagic(CQZ_BitStreamLittleEndian& stream) {
    WriteMagicLetter(stream, MagicLetter());
}

// Slot types return what the slot holds after the setter ran, as the setters are virtual and an
// override may act differently.
CQZ_MivoDigiFile_Tag* CQZ_MivoDigiFile::CreateTagForType(std::uint8_t type) {
    switch (type) {
    case DIGI_TAG_HEADER: SetHeaderTag(new CQZ_MivoDigiFile_TagHeader); return header_.get();
    case DIGI_TAG_KEYWORDS:
        SetKeywordsTag(new CQZ_MivoDigiFile_TagKeywords);
        return keywords_.get();
    case DIGI_TAG_PREVIEW: SetPreviewTag(new CQZ_MivoDigiFile_TagPreview); return preview_.get();
    case DIGI_TAG_INSTRUCTIONS:
        SetInstructionsTag(new CQZ_MivoDigiFile_TagInstructions);
        return instructions_.get();
    case DIGI_TAG_CONTENTS:
        ReplaceSlot(contents_, new CQZ_MivoDigiFile_TagContents, table_);
        return contents_.get();
    case DIGI_TAG_CONTENTS_EXTRA:
        // Set types append instead of replacing, so a file may hold several sets, each with its
        // own table entry.
        extras_.push_back(std::make_unique<CQZ_MivoDigiFile_TagContentsExtra>());
        return extras_.back().get();
    case DIGI_TAG_CONTENT_PATTERN:
        SetContentPatternTag(new CQZ_MivoDigiFile_TagContentPattern);
        return pattern_.get();
    case DIGI_TAG_CONTENT_MESK:
        SetContentMeskTag(new CQZ_MivoDigiFile_TagContentMesk);
        return mesk_.get();
    case DIGI_TAG_CONTENT_FONT:
        SetContentFontTag(new CQZ_MivoDigiFile_TagContentFont);
        return font_.get();
    case DIGI_TAG_CONTENTS_CANVAS:
        SetContentsCanvasTag(new CQZ_MivoDigiFile_TagContentsCanvas);
        return canvas_.get();
    case DIGI_TAG_CONTENTS_EXTRA_CANVAS:
        extras_.push_back(std::make_unique<CQZ_MivoDigiFile_TagContentsExtraCanvas>());
        return extras_.back().get();
    case DIGI_TAG_CONTENTS_MONOGRAM_FRAME:
        SetContentsMonogramFrameTag(new CQZ_MivoDigiFile_TagContentsMonogramFrame);
        return monogramFrame_.get();
    case DIGI_TAG_CONTENTS_MONOGRAM_TEXT:
        SetContentsMonogramTextTag(new CQZ_MivoDigiFile_TagContentsMonogramText);
        return monogramText_.get();
    // An unknown type is no error: its entry keeps a null tag and loading skips it.
    default: return nullptr;
    }
}
