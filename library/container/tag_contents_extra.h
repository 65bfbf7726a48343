#pragma once
// The set tags: a named set of further designs (type 6) or mat-template
// pieces (type 11), each item a complete contents payload.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/wide_string.h"
#include "library/container/tag_contents.h"

class CQZ_MivoDigiFile_TagContentsExtra : public CQZ_MivoDigiFile_Tag {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENTS_EXTRA; }
    void Clear() override { items.clear(); }
    bool Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) override;
    bool Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) override;

    // A new item holding the design (null for null); the set keeps it.
    virtual CQZ_MivoDigiFile_TagContents* AddDesign(CQZ_MivoObject* design);
    // Reads the set from the reader up to the item at `index`, decoding only
    // that item's design (or, with `namesOnly`, a plain object carrying its
    // name). Null when the set holds fewer items; the caller subtracts
    // `items.size()` and asks the next set.
    virtual CQZ_MivoObject* LoadItem(int index, CQZ_BitReaderLittleEndian& reader,
                                     DIGI_CONTEXT& context, bool namesOnly);
    virtual std::unique_ptr<CQZ_MivoDigiFile_TagContents> NewItem() const;

    std::uint32_t setValue = 0;
    CQZ_String name;
    std::vector<std::unique_ptr<CQZ_MivoDigiFile_TagContents>> items;

private:
    // Set value, name, count and item lengths; false when the lengths do not
    // fit in what is left.
    bool ReadSetHead(CQZ_BitReaderLittleEndian& reader, std::vector<std::uint32_t>& lengths);
};

class CQZ_MivoDigiFile_TagContentsExtraCanvas : public CQZ_MivoDigiFile_TagContentsExtra {
public:
    int GetTagType() const override { return DIGI_TAG_CONTENTS_EXTRA_CANVAS; }
    std::unique_ptr<CQZ_MivoDigiFile_TagContents> NewItem() const override;
};
