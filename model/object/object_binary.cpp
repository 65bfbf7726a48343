// The binary record of an object: writing, and reading with every count and
// size checked against the bytes left.
#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <string_view>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "foundation/text/log_file.h"
#include "model/object/binary_record.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"

using namespace binary_record;

namespace {

void ColorFromColorRef(std::uint32_t colorRef, CQZ_Color& out) {
    out.SetRgb((colorRef & 0xFF) / 255.0, ((colorRef >> 8) & 0xFF) / 255.0,
               ((colorRef >> 16) & 0xFF) / 255.0);
    out.cyan = out.magenta = out.yellow = out.black = 0.0;
    out.alpha = 1.0;
    out.model = COLOR_MODEL_RGB;
}

// A record carries this many lengths of a custom stroke: dash, gap, dash...
constexpr int kRecordDashLengths = 8;

// The lengths the object's pattern holds, unused ones as 0.
void WriteCustomStroke(CQZ_BitStreamLittleEndian& stream, const DASH_PATTERN* pattern) {
    const int count = pattern ? std::clamp(pattern->count, 0, kDashPatternMaxLengths) : 0;
    stream.WriteUInt16(static_cast<std::uint16_t>(count));
    if (count == 0) return;
    stream.WriteByte(pattern->custom ? 1 : 0);
    for (int i = 0; i < kRecordDashLengths; ++i) {
        stream.WriteDouble(i < count ? pattern->lengths[i] : 0.0);
    }
}

// A shared pattern equal to the read one, or the read one added to the set
// when it is a custom one.
DASH_PATTERN* ResolveCustomStroke(const DASH_PATTERN& read) {
    CQZ_UserStrokeSet* strokes = ModelServices().userStrokeSet;
    if (!strokes) return nullptr;
    if (DASH_PATTERN* found = strokes->Find(read)) return found;
    return read.custom ? strokes->Add(read) : nullptr;
}

// Appends the nodes of one path, starting, lining and curving as the kinds say.
bool ReadPathNodes(CheckedReader& in, std::uint32_t key, std::uint32_t wordA, std::uint32_t wordB,
                   std::uint32_t place, BEZIER_PATH& path) {
    const std::uint32_t nodeCount = in.U32();
    if (!in.Fits(nodeCount, kNodeBytes)) return false;
    double pending[6];
    int pendingCount = 0;  // control points and end still to come of a cubic
    for (std::uint32_t i = 0; i < nodeCount; ++i) {
        const double x = Decode(in.F64(), NodeXOffset(wordA, key, place));
        const double y = Decode(in.F64(), NodeYOffset(key, wordB, place));
        const auto kind = static_cast<std::uint16_t>(in.U16() - NodeKindOffset(wordB, place));
        if (pendingCount > 0) {
            pending[6 - 2 * pendingCount] = x;
            pending[7 - 2 * pendingCount] = y;
            if (--pendingCount == 0) {
                path.CurveTo(pending[0], pending[1], pending[2], pending[3], pending[4],
                             pending[5]);
            }
        } else if (i == 0) {
            path.MoveTo(x, y);
        } else if (kind & 2) {
            pending[0] = x;
            pending[1] = y;
            pendingCount = 2;
        } else {
            path.LineTo(x, y);
        }
    }
    // A cubic cut short by the node count is a damaged record.
    if (pendingCount > 0) in.Fail();
    return in.Ok();
}

}  // namespace

std::string binary_record::RecordFieldsRefusal(CQZ_MivoObject& object) {
    const std::size_t nameBytes = object.name.ToUtf8String().size();
    if (nameBytes > CQZ_BitStreamLittleEndian::kMaxStringUtf8Bytes) {
        return "a name of " + std::to_string(nameBytes) + " bytes is longer than the " +
               std::to_string(CQZ_BitStreamLittleEndian::kMaxStringUtf8Bytes) + " a record holds";
    }
    CQZ_MivoPathList* list = object.GetPathList(PATH_LIST_ALL);
    const std::size_t pathCount = list ? list->paths.size() : 0;
    if (pathCount > kMaxPathCount) {
        return "an object of " + std::to_string(pathCount) + " paths has more than the " +
               std::to_string(kMaxPathCount) + " a record holds";
    }
    return {};
}

bool CQZ_MivoObject::WriteBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key,
                                 std::string* why) {
    const std::string refusal = BinaryFormRefusal();
    if (!refusal.empty()) {
        if (g_debugLog) g_debugLog->Printf("binary record not written: %s", refusal.c_str());
        if (why) *why = refusal;
        return false;
    }
    WriteRecordBinary(stream, key);
    return true;
}

std::string CQZ_MivoObject::BinaryFormRefusal() {
    if (CQZ_MivoObject* stand =
            Rare().rhinestoneObject ? Rare().rhinestoneObject.get() : Rare().latticeObject.get()) {
        return stand->BinaryFormRefusal();
    }
    std::string refusal = RecordFieldsRefusal(*this);
    for (std::size_t i = 0; refusal.empty() && i < children.size(); ++i) {
        refusal = children[i]->BinaryFormRefusal();
    }
    return refusal;
}

void CQZ_MivoObject::WriteRecordBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key) {
    if (CQZ_MivoObject* stand =
            Rare().rhinestoneObject ? Rare().rhinestoneObject.get() : Rare().latticeObject.get()) {
        stand->WriteRecordBinary(stream, key);
        return;
    }
    const std::uint32_t wordA = FreshCodingWord();
    const std::uint32_t wordB = FreshCodingWord();
    stream.WriteUInt32(wordA);
    stream.WriteStringUtf8(name);
    stream.WriteUInt32(wordB);
    stream.WriteByte(static_cast<std::uint8_t>(type));
    stream.WriteByte(static_cast<std::uint8_t>(cutDrawType));
    // Pattern fills have no binary form here: written as no fill, so that
    // every record stays readable.
    stream.WriteByte(static_cast<std::uint8_t>(fillType == 2 ? 0 : fillType));
    stream.WriteUInt32(FillColorRef());
    stream.WriteFloat(static_cast<float>(fillAlpha));
    stream.WriteUInt32(kMarker);
    stream.WriteByte(static_cast<std::uint8_t>(strokeType));
    stream.WriteUInt32(StrokeColorRef());
    stream.WriteFloat(static_cast<float>(strokeAlpha));
    stream.WriteFloat(static_cast<float>(strokeWidth));
    stream.WriteByte(static_cast<std::uint8_t>(strokeCap));
    stream.WriteByte(static_cast<std::uint8_t>(strokeJoin));
    WriteCustomStroke(stream, Rare().customStroke);
    stream.WriteUInt32(kMarker);
    WriteTransformBinary(stream);
    const auto childCount = static_cast<std::uint32_t>(children.size());
    stream.WriteUInt32(childCount + ChildCountOffset(key, wordA));
    WritePathsBinary(stream, key, wordA, wordB);
    for (CQZ_MivoObject* child : children) {
        stream.WriteByte(static_cast<std::uint8_t>(child->type));
        child->WriteRecordBinary(stream, key);
    }
}

void CQZ_MivoObject::WriteTransformBinary(CQZ_BitStreamLittleEndian& stream) {
    for (const auto& row : transform.Get().m) {
        for (double value : row) stream.WriteDouble(value);
    }
}

void CQZ_MivoObject::WritePathsBinary(CQZ_BitStreamLittleEndian& stream, uint32_t key,
                                      uint32_t wordA, uint32_t wordB) {
    stream.WriteDouble(Code(GlyphFields().emWidth, EmWidthOffset(wordA)));
    stream.WriteDouble(Code(GlyphFields().emHeight, EmHeightOffset(wordA)));
    CQZ_MivoPathList* list = GetPathList(PATH_LIST_ALL);
    const std::size_t pathCount = list ? list->paths.size() : 0;
    // BinaryFormRefusal keeps larger counts from here.
    stream.WriteUInt16(static_cast<std::uint16_t>(pathCount));
    for (std::uint32_t place = 0; place < pathCount && place < kMaxPathCount; ++place) {
        const BEZIER_PATH* path = list->paths[place];
        stream.WriteUInt32(static_cast<std::uint32_t>(path->nodes.size()));
        for (const PATH_NODE* node : path->nodes) {
            stream.WriteDouble(Code(node->storedX, NodeXOffset(wordA, key, place)));
            stream.WriteDouble(Code(node->storedY, NodeYOffset(key, wordB, place)));
            stream.WriteUInt16(
                static_cast<std::uint16_t>(node->kind + NodeKindOffset(wordB, place)));
        }
    }
}

bool CQZ_MivoObject::ReadBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    if (!ReadRecordBinary(reader, key)) return false;
    ApplyIdentityPathTransform(TRANSFORM_NO_PARENT_UPDATE);
    UpdateLayout();
    if (cutDrawType == 2) {
        // Scoring is read as cutting with the user's second stroke.
        CQZ_UserStrokeSet* strokes = ModelServices().userStrokeSet;
        cutDrawType = 0;
        EditRare().customStroke = strokes ? strokes->PatternAt(1) : nullptr;
    }
    return true;
}

bool CQZ_MivoObject::ReadRecordBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key) {
    CheckedReader in(reader);
    const std::uint32_t wordA = in.U32();
    if (!ReadName(in, name)) return false;
    const std::uint32_t wordB = in.U32();
    in.U8();  // the type: the class is known already
    cutDrawType = in.U8();
    if (!in.Ok() || !ReadAppearanceBinary(reader) || !ReadTransformBinary(reader)) return false;
    const std::uint32_t childCount = in.U32() - ChildCountOffset(key, wordA);
    if (!in.Ok() || !ReadPathsBinary(reader, key, wordA, wordB) ||
        !ReadChildrenBinary(reader, key, childCount)) {
        return false;
    }
    return true;
}

bool CQZ_MivoObject::ReadAppearanceBinary(CQZ_BitReaderLittleEndian& reader) {
    CheckedReader in(reader);
    fillType = in.U8();
    CQZ_Color fill = FillColor();
    ColorFromColorRef(in.U32(), fill);
    StoreFillColor(fill);
    fillAlpha = in.F32();
    in.U32();  // marker
    // Pattern fills are never written (see WriteBinary); a record with one is
    // not ours to follow.
    if (fillType == 2) return false;
    strokeType = in.U8();
    CQZ_Color stroke = StrokeColor();
    ColorFromColorRef(in.U32(), stroke);
    StoreStrokeColor(stroke);
    strokeAlpha = in.F32();
    strokeWidth = in.F32();
    strokeCap = in.U8();
    strokeJoin = in.U8();
    const std::uint16_t dashCount = in.U16();
    DASH_PATTERN dashes;
    if (dashCount != 0) {
        dashes.custom = in.U8() != 0 ? 1 : 0;
        for (int i = 0; i < kRecordDashLengths; ++i) dashes.lengths[i] = in.F64();
        dashes.Normalize();
    }
    in.U32();  // marker
    if (!in.Ok()) return false;
    EditRare().customStroke = dashCount != 0 ? ResolveCustomStroke(dashes) : nullptr;
    return true;
}

bool CQZ_MivoObject::ReadTransformBinary(CQZ_BitReaderLittleEndian& reader) {
    CheckedReader in(reader);
    if (!in.Fits(9, 8)) return false;
    MATRIX_3X3 read;
    for (auto& row : read.m) {
        for (double& value : row) value = in.F64();
    }
    transform = read;
    return in.Ok();
}

bool CQZ_MivoObject::ReadPathsBinary(CQZ_BitReaderLittleEndian& reader, uint32_t key,
                                     uint32_t wordA, uint32_t wordB) {
    CheckedReader in(reader);
    const double width = Decode(in.F64(), EmWidthOffset(wordA));
    const double height = Decode(in.F64(), EmHeightOffset(wordA));
    // The default em values, bit for bit, make no record.
    if (glyphFields_ || std::bit_cast<uint64_t>(width) != std::bit_cast<uint64_t>(1.0) ||
        std::bit_cast<uint64_t>(height) != std::bit_cast<uint64_t>(1.0)) {
        OBJECT_GLYPH_FIELDS& fields = EditGlyphFields();
        fields.emWidth = width;
        fields.emHeight = height;
        fields.emScale = 1.0;
    }
    const std::uint16_t pathCount = in.U16();
    if (!in.Fits(pathCount, kPathHeaderBytes)) return false;
    for (std::uint32_t place = 0; place < pathCount; ++place) {
        auto path = std::make_unique<BEZIER_PATH>();
        if (!ReadPathNodes(in, key, wordA, wordB, place, *path)) return false;
        path->DetectClosed();
        outline.AddPath(path.release());
    }
    return true;
}

bool CQZ_MivoObject::ReadChildrenBinary(CQZ_BitReaderLittleEndian& /*reader*/, uint32_t /*key*/,
                                        uint32_t count) {
    return count == 0;
}
