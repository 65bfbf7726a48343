// A container's children read from its binary record.
#include <memory>

#include "foundation/codecs/bit_reader.h"
#include "model/group/group.h"
#include "model/group/group_base.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/binary_record.h"

namespace {

std::unique_ptr<CQZ_MivoObject> NewObjectOfType(std::uint8_t typeCode) {
    switch (typeCode) {
    case OBJECT_TYPE_GROUP: return std::make_unique<CQZ_MivoObjectGroup>();
    case OBJECT_TYPE_IMAGE: return std::make_unique<CQZ_MivoObjectImage>();
    case OBJECT_TYPE_FOLDER: return std::make_unique<CQZ_MivoObjectGroupFolder>();
    default: return std::make_unique<CQZ_MivoObjectShape>();
    }
}

// Nesting depth of the records being read on this thread.
thread_local int t_depth = 0;

struct DepthGuard {
    DepthGuard() { ++t_depth; }
    ~DepthGuard() { --t_depth; }
};

}  // namespace

bool CQZ_MivoObjectGroup_Base::ReadChildrenBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key,
                                                  uint32_t count) {
    using namespace binary_record;
    CheckedReader in(reader);
    if (!in.Fits(count, kMinChildBytes)) return false;
    DepthGuard guard;
    if (t_depth > kMaxDepth) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CQZ_MivoObject> child = NewObjectOfType(in.U8());
        if (!in.Ok() || !child->ReadBinary(reader, key)) return false;
        AddChild(child.release());
    }
    return true;
}

bool CQZ_MivoObjectGroup::ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    return ReadRecordBinary(reader, key);
}

bool CQZ_MivoObjectGroupFolder::ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    return ReadRecordBinary(reader, key);
}
