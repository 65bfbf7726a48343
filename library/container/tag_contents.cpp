#include "library/container/tag_contents.h"

#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_pictures.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"

namespace {

std::unique_ptr<CQZ_MivoObject> NewDesignObject(std::uint32_t objectFlags, std::uint8_t typeCode) {
    if (objectFlags & 1) return std::make_unique<CQZ_MivoObjectGroup>();
    if (typeCode == OBJECT_TYPE_IMAGE) return std::make_unique<CQZ_MivoObjectImage>();
    if (typeCode == OBJECT_TYPE_FOLDER) return std::make_unique<CQZ_MivoObjectGroupFolder>();
    return std::make_unique<CQZ_MivoObjectShape>();
}

// A group of one object gives way to that object, which takes the group's
// placement.
CQZ_MivoObject* DissolveSingleGroup(std::unique_ptr<CQZ_MivoObject> object) {
    auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(object.get());
    if (group == nullptr || group->type != OBJECT_TYPE_GROUP || group->children.size() != 1)
        return object.release();
    group->PassEmOriginToChildren();
    // The group's transform is composed into the child's for good, so that
    // the later identity transform keeps the placement.
    const MATRIX_3X3 own = group->transform;
    group->transform = MATRIX_3X3::Identity();
    CQZ_MivoObject* child = group->children.front();
    child->Transform(own, TRANSFORM_NONE);
    if (!group->DetachChild(child, 0)) return object.release();
    return child;
}

}  // namespace

CQZ_MivoDigiFile_TagContents::~CQZ_MivoDigiFile_TagContents() {
    delete design;
}

bool CQZ_MivoDigiFile_TagContents::SetDesign(CQZ_MivoObject* newDesign) {
    if (newDesign == nullptr) return false;
    if (newDesign != design) delete design;
    design = newDesign;
    name.AssignString(design->name);
    thumbnail.clear();
    if (digi::RenderDesignThumbnail(design, thumbnail)) {
        thumbnailFormat = digi::kPicturePng;
        thumbnailWidth = 100;
        thumbnailHeight = 100;
    }
    thumbnailLength = static_cast<std::uint32_t>(thumbnail.size());
    return true;
}

CQZ_MivoObject* CQZ_MivoDigiFile_TagContents::TakeDesign() {
    CQZ_MivoObject* taken = design;
    design = nullptr;
    return taken;
}

bool CQZ_MivoDigiFile_TagContents::Write(CQZ_BitStreamLittleEndian& stream, DIGI_CONTEXT& context) {
    marker = digi::kBlockMarker;
    CQZ_BitStreamLittleEndian summary;
    summary.WriteUInt32(marker);
    summary.WriteShortStringUtf8(name);
    summary.WriteByte(thumbnailFormat);
    summary.WriteUInt16(thumbnailWidth);
    summary.WriteUInt16(thumbnailHeight);
    summary.WriteUInt32(static_cast<std::uint32_t>(thumbnail.size()));
    if (!thumbnail.empty())
        summary.WriteData(thumbnail.data(), static_cast<std::uint32_t>(thumbnail.size()));
    stream.WriteUInt32(summary.ByteCount());
    stream.AppendStream(summary);

    objectFlags =
        (objectFlags & ~1u) | (design != nullptr && design->type == OBJECT_TYPE_GROUP ? 1u : 0u);
    objectTypeCode = design != nullptr ? static_cast<std::uint8_t>(design->type) : 0;
    stream.WriteUInt32(objectFlags);
    stream.WriteUInt32(secondValue);
    stream.WriteByte(objectTypeCode);
    if (design == nullptr) {
        objectDataLength = 0;
        stream.WriteUInt32(0);
        return true;
    }
    CQZ_BitStreamLittleEndian object;
    const bool whole = design->WriteBinary(object, context.objectStreamParameter);
    digi::PadContentBlock(object, digi::kPadExtra);
    objectDataLength = object.ByteCount();
    stream.WriteUInt32(objectDataLength);
    stream.AppendStream(object);
    return whole;
}

bool CQZ_MivoDigiFile_TagContents::Read(CQZ_BitReaderLittleEndian& reader, DIGI_CONTEXT& context) {
    digi::ReadU32(reader);  // the summary length
    marker = digi::ReadU32(reader);
    reader.ReadShortString(name);
    if (!digi::ReadThumbnailPlace(reader, thumbnailFormat, thumbnailWidth, thumbnailHeight,
                                  thumbnailLength, thumbnailPosition))
        return false;
    objectFlags = digi::ReadU32(reader);
    secondValue = digi::ReadU32(reader);
    objectTypeCode = reader.ReadByte();
    objectDataLength = digi::ReadU32(reader);
    secondLength =
        (context.protectionFlags & DIGI_PROTECT_ENCIPHERED_IDS) ? digi::ReadU32(reader) : 0;
    loaded = 1;
    if (!context.loadObjects || objectDataLength == 0) return true;

    std::vector<std::uint8_t> data;
    if (!digi::ReadBlock(reader, objectDataLength, digi::kMaxDataBlockBytes, data)) return false;
    // The object reads from its own block and cannot run past it.
    CQZ_BitReaderLittleEndian block;
    block.OpenMemory(data.data(), static_cast<std::uint32_t>(data.size()), BIT_READER_BORROWED);
    std::unique_ptr<CQZ_MivoObject> object = NewDesignObject(objectFlags, objectTypeCode);
    if (!object->ReadBinary(block, context.objectStreamParameter)) return false;
    CQZ_MivoObject* result = DissolveSingleGroup(std::move(object));
    result->ApplyIdentityPathTransform(TRANSFORM_NONE);
    result->name.AssignString(name);
    if (context.protectionFlags & DIGI_PROTECT_ENCIPHERED_IDS) {
        if (context.contentId != 0) result->EditZ2Ids().push_back(context.contentId);
    } else {
        result->AddZId(context.contentId, false);
    }
    delete design;
    design = result;
    return true;
}

std::unique_ptr<CQZ_Image> digi::ReadThumbnailAt(const CQZ_FilePath& file, std::uint64_t position,
                                                 std::uint32_t length, std::uint8_t format) {
    if (file.IsEmpty() || length == 0 || length > kMaxThumbnailBytes || position > 0xFFFFFFFFu)
        return nullptr;
    CQZ_BitReaderLittleEndian reader(kReaderChunk);
    if (!reader.OpenFile(file, BIT_READER_NONE) ||
        !reader.Seek(static_cast<std::uint32_t>(position)))
        return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!ReadBlock(reader, length, kMaxThumbnailBytes, bytes)) return nullptr;
    return DecodeThumbnail(format, bytes);
}

std::unique_ptr<CQZ_Image> CQZ_MivoDigiFile_TagContents::LoadThumbnail(
    const CQZ_FilePath& container) {
    return LoadThumbnailAt(container, 0);
}

std::unique_ptr<CQZ_Image> CQZ_MivoDigiFile_TagContents::LoadThumbnailAt(const CQZ_FilePath& file,
                                                                         std::uint32_t baseOffset) {
    if (objectDataLength == 0 || file.IsEmpty()) return nullptr;
    return digi::ReadThumbnailAt(file, std::uint64_t(baseOffset) + thumbnailPosition,
                                 thumbnailLength, thumbnailFormat);
}
