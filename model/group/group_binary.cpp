// A container's children read from its binary record.
#include <memory>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "model/group/group.h"
#include "model/group/group_base.h"
#include "model/group/group_folder.h"
#include "model/object/binary_record.h"
#include "model/object/object_factory.h"

namespace {

// The child for a record's type byte. Groups, folders and images read records
// of their own; every other code has the plain object's record and is read as
// a shape.
std::unique_ptr<CQZ_MivoObject> NewChildOfType(std::uint8_t typeCode) {
    const bool ownRecord = typeCode == OBJECT_TYPE_GROUP || typeCode == OBJECT_TYPE_FOLDER ||
                           typeCode == OBJECT_TYPE_IMAGE;
    return CreateObject(ownRecord ? std::int32_t{typeCode} : std::int32_t{OBJECT_TYPE_SHAPE});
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
    // All are read before any is added, so that the group is laid out once.
    std::vector<std::unique_ptr<CQZ_MivoObject>> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CQZ_MivoObject> child = NewChildOfType(in.U8());
        if (!in.Ok() || !child || !child->ReadBinary(reader, key)) return false;
        read.push_back(std::move(child));
    }
    AppendChildren(std::move(read));
    return true;
}

bool CQZ_MivoObjectGroup::ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    return ReadRecordBinary(reader, key);
}

bool CQZ_MivoObjectGroupFolder::ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    return ReadRecordBinary(reader, key);
}
