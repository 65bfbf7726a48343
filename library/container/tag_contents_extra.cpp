/*
 * Stores a named group of contents items as a head (set value, name, count, byte lengths) followed
 * by the item payloads back to back. NewItem decides the item type; the canvas class overrides
 * just that and the tag type, so adding, writing and reading are shared. Read and LoadItem both
 * start from ReadSetHead and use its lengths to find where the next item begins. LoadItem leaves
 * the items it has passed in the set.
 */
#include "library/container/tag_contents_extra.h"

#include <algorithm>

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "model/object/object.h"

std::unique_ptr<CQZ_MivoDigiFile_TagContents> CQZ_MivoDigiFile_TagContentsExtra::NewItem() const {
    auto item = std::make_unique<CQZ_MivoDigiFile_TagContents>();
    item->setItem = 1;
    return item;
}

std::unique_ptr<CQZ_MivoDigiFile_TagContents> CQZ_MivoDigiFile_TagContentsExtraCanvas::NewItem()
    const {
    auto item = std::make_unique<CQZ_MivoDigiFile_TagContentsCanvas>();
    item->setItem = 1;
    return item;
}

// The set owns the item behind the returned pointer. Items are held by unique_ptr, so later
// additions do not move it; Clear ends its life.
CQZ_MivoDigiFile_TagContents* CQZ_MivoDigiFile_TagContentsExtra::AddDesign(CQZ_MivoObject* design) {
    if (design == nullptr) return nullptr;
    std::unique_ptr<CQZ_MivoDigiFile_TagContents> item = NewItem();
    item->SetDesign(design);
    items.push_back(std::move(item));
    return items.back().get();
}

bool CQZ_MivoDigiFile_TagContentsExtra::Write(CQZ_BitStreamLittleEndian& stream,
                                              DIGI_CONTEXT& context) {
    // The count field has 16 bits: a set of 70000 items is written as its first 65535, and the
    // result is then false.
    const std::size_t count = std::min<std::size_t>(items.size(), 0xFFFF);
    stream.WriteUInt32(setValue);
    stream.WriteShortStringUtf8(name);
    stream.WriteUInt16(static_cast<std::uint16_t>(count));
    // The lengths come before the payloads, so each item is encoded into a stream of its own
    // first.
    std::vector<std::unique_ptr<CQZ_BitStreamLittleEndian>> payloads;
    bool whole = count == items.size();
    for (std::size_t i = 0; i < count; ++i) {
        payloads.push_back(std::make_unique<CQZ_BitStreamLittleEndian>());
        // Write stands left of && so that an item is still encoded after an earlier one has
        // failed.
        whole = items[i]->Write(*payloads.back(), context) && whole;
        payloads.back()->Flush();
    }
    for (const auto& payload : payloads) stream.WriteUInt32(payload->ByteCount());
    for (const auto& payload : payloads) stream.AppendStream(*payload);
    return whole;
}

bool CQZ_MivoDigiFile_TagContentsExtra::ReadSetHead(CQZ_BitReaderLittleEndian& reader,
                                                    std::vector<std::uint32_t>& lengths) {
    setValue = digi::ReadU32(reader);
    reader.ReadShortString(name);
    const std::uint16_t count = digi::ReadU16(reader);
    if (count > digi::kMaxSetItems || !digi::FitsAhead(reader, std::uint64_t(count) * 4, ~0ull))
        return false;
    // Summed in 64 bits, because a few 32-bit lengths could wrap a 32-bit total and pass the check
    // below.
    std::uint64_t total = 0;
    lengths.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        lengths.push_back(digi::ReadU32(reader));
        total += lengths.back();
    }
    return digi::FitsAhead(reader, total, ~0ull);
}

bool CQZ_MivoDigiFile_TagContentsExtra::Read(CQZ_BitReaderLittleEndian& reader,
                                             DIGI_CONTEXT& context) {
    Clear();
    std::vector<std::uint32_t> lengths;
    if (!ReadSetHead(reader, lengths)) return false;
    for (const std::uint32_t length : lengths) {
        const std::uint32_t start = reader.Position();
        std::unique_ptr<CQZ_MivoDigiFile_TagContents> item = NewItem();
        if (!item->Read(reader, context)) return false;
        // The declared length decides where the next item starts, however much the item itself
        // consumed.
        if (reader.Position() != start + length && !reader.Seek(start + length)) return false;
        items.push_back(std::move(item));
    }
    loaded = 1;
    return true;
}

CQZ_MivoObject* CQZ_MivoDigiFile_TagContentsExtra::LoadItem(int index,
                                                            CQZ_BitReaderLittleEndian& reader,
                                                            DIGI_CONTEXT& context, bool namesOnly) {
    Clear();
    std::vector<std::uint32_t> lengths;
    if (index < 0 || !ReadSetHead(reader, lengths)) return nullptr;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const std::uint32_t start = reader.Position();
        std::unique_ptr<CQZ_MivoDigiFile_TagContents> item = NewItem();
        const bool wanted = i == static_cast<std::size_t>(index);
        const std::uint8_t loadObjects = context.loadObjects;
        if (wanted) context.loadObjects = namesOnly ? 0 : 1;
        const bool read = item->Read(reader, context);
        // Restored before the result is tested, so a failed read also gives the caller its own
        // setting back.
        context.loadObjects = loadObjects;
        if (!read) return nullptr;
        if (reader.Position() != start + lengths[i] && !reader.Seek(start + lengths[i]))
            return nullptr;
        items.push_back(std::move(item));
        if (!wanted) continue;
        if (namesOnly) {
            auto* named = new CQZ_MivoObject;
            named->name.AssignString(items.back()->name);
            return named;
        }
        return items.back()->TakeDesign();
    }
    // With 3 items and index 5, all 3 are in `items` by now, and the caller goes on with index 2.
    return nullptr;
}
