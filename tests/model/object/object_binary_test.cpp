// The binary record: round trips with the key, and damaged records refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/object/object_factory.h"
#include "model/services/user_stroke_set.h"
#include "object_test_support.h"
#include "tests/model/services/scoped_model_services.h"

// The design library keeps dash patterns; here one is its lengths.
struct DASH_PATTERN {
    CQZ_DashLengths dashes;
};

namespace {

using object_test::NewRectShape;

constexpr uint32_t kKey = 0x5EC2E7u;

class FakeStrokeSet : public CQZ_UserStrokeSet {
public:
    int Describe(const DASH_PATTERN& pattern, CQZ_DashLengths& out) override {
        out = pattern.dashes;
        int count = 0;
        while (count < 8 && out.lengths[count] != 0) ++count;
        return count;
    }
    DASH_PATTERN* Find(const CQZ_DashLengths& lengths) override {
        for (auto& pattern : patterns) {
            if (pattern->dashes.custom == lengths.custom &&
                std::memcmp(pattern->dashes.lengths, lengths.lengths, sizeof lengths.lengths) == 0)
                return pattern.get();
        }
        return nullptr;
    }
    DASH_PATTERN* Add(const CQZ_DashLengths& lengths) override {
        patterns.push_back(std::make_unique<DASH_PATTERN>(DASH_PATTERN{lengths}));
        return patterns.back().get();
    }
    DASH_PATTERN* PatternAt(int index) override {
        return index < static_cast<int>(patterns.size()) ? patterns[index].get() : nullptr;
    }
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;
};

std::vector<uint8_t> Write(CQZ_MivoObject& object, uint32_t key = kKey) {
    CQZ_BitStreamLittleEndian stream;
    object.WriteBinary(stream, key);
    stream.Flush();
    return stream.Data();
}

// Reads the bytes into a new group, as the content containers do.
std::unique_ptr<CQZ_MivoObjectGroup> Read(std::vector<uint8_t> bytes, bool& ok,
                                          uint32_t key = kKey) {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), BIT_READER_COPY);
    ok = group->ReadBinary(reader, key);
    return group;
}

std::unique_ptr<CQZ_MivoObjectGroup> NewSampleGroup() {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->name = CQZ_String::FromUtf8("Blätter 🍂");
    CQZ_MivoObjectShape* rect = NewRectShape(10, 20, 110, 70);
    rect->fillType = 1;
    rect->strokeType = 0;
    rect->fillColor.SetRgb(0.2, 0.4, 0.6);
    rect->fillColor.model = COLOR_MODEL_RGB;
    rect->fillAlpha = 0.3;
    rect->transform.Translate(5, -7);
    rect->emWidth = 0.1;
    rect->emHeight = 1234.5678;
    group->AddChild(rect);
    auto* curve = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->CurveTo(10, 30, 40, 30.25, 50, 0.125);
    curve->outline.AddPath(path);
    curve->strokeWidth = 2.5;
    group->AddChild(curve);
    return group;
}

std::vector<std::pair<double, double>> StoredPoints(CQZ_MivoObject& object) {
    std::vector<std::pair<double, double>> points;
    for (BEZIER_PATH* path : object.outline.paths) {
        for (PATH_NODE* node : path->nodes) points.emplace_back(node->storedX, node->storedY);
    }
    return points;
}

TEST(ObjectBinary, GroupRoundTripsWithTheKey) {
    auto original = NewSampleGroup();
    bool ok = false;
    auto copy = Read(Write(*original), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(copy->name.ToUtf8String(), original->name.ToUtf8String());
    ASSERT_EQ(copy->children.size(), 2u);
    CQZ_MivoObject* rect = copy->children[0];
    CQZ_MivoObject* source = original->children[0];
    EXPECT_EQ(rect->type, OBJECT_TYPE_SHAPE);
    EXPECT_EQ(StoredPoints(*rect), StoredPoints(*source));
    EXPECT_EQ(std::memcmp(&rect->transform, &source->transform, sizeof rect->transform), 0);
    EXPECT_EQ(rect->fillColor.ToColorRef(), source->fillColor.ToColorRef());
    EXPECT_EQ(rect->fillColor.model, COLOR_MODEL_RGB);
    EXPECT_EQ(rect->fillAlpha, static_cast<double>(0.3f));
    EXPECT_EQ(rect->strokeType, 0);
    EXPECT_EQ(rect->emWidth, 0.1);
    EXPECT_EQ(rect->emHeight, 1234.5678);
    EXPECT_EQ(rect->outline.paths[0]->closed, 1);

    CQZ_MivoObject* curve = copy->children[1];
    ASSERT_EQ(curve->outline.paths.size(), 1u);
    const auto& nodes = curve->outline.paths[0]->nodes;
    ASSERT_EQ(nodes.size(), 4u);
    const int kinds[] = {NODE_ANCHOR, NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[i]->kind, kinds[i]);
    EXPECT_EQ(StoredPoints(*curve), StoredPoints(*original->children[1]));
    EXPECT_EQ(curve->strokeWidth, 2.5);
}

TEST(ObjectBinary, FreshCodingWordsGiveDifferentBytesForTheSameObject) {
    auto original = NewSampleGroup();
    const auto first = Write(*original);
    const auto second = Write(*original);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    for (const auto& bytes : {first, second}) {
        bool ok = false;
        auto copy = Read(bytes, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(StoredPoints(*copy->children[1]), StoredPoints(*original->children[1]));
    }
}

TEST(ObjectBinary, CmykFillComesBackAsRgb) {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_MivoObjectShape* rect = NewRectShape(0, 0, 1, 1);
    rect->fillColor.SetCmyk(0, 1, 1, 0);
    rect->fillColor.model = COLOR_MODEL_CMYK;
    group->AddChild(rect);
    bool ok = false;
    auto copy = Read(Write(*group), ok);
    ASSERT_TRUE(ok);
    const CQZ_Color& colour = copy->children[0]->fillColor;
    EXPECT_EQ(colour.model, COLOR_MODEL_RGB);
    const uint32_t colorRef = rect->fillColor.ToColorRef();
    EXPECT_EQ(colour.red, (colorRef & 0xFF) / 255.0);
    EXPECT_EQ(colour.green, (colorRef >> 8 & 0xFF) / 255.0);
    EXPECT_EQ(colour.blue, (colorRef >> 16 & 0xFF) / 255.0);
    EXPECT_EQ(colour.cyan, 0.0);
    EXPECT_EQ(colour.alpha, 1.0);
}

TEST(ObjectBinary, CustomStrokesAreSharedAndScoreBecomesCut) {
    FakeStrokeSet strokes;
    strokes.Add(CQZ_DashLengths{false, {1, 1}});
    DASH_PATTERN* second = strokes.Add(CQZ_DashLengths{false, {4, 2}});
    DASH_PATTERN own{CQZ_DashLengths{true, {3, 1, 1, 1}}};
    ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);

    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_MivoObjectShape* dashed = NewRectShape(0, 0, 1, 1);
    dashed->customStroke = &own;
    group->AddChild(dashed);
    CQZ_MivoObjectShape* scored = NewRectShape(0, 0, 1, 1);
    scored->cutDrawType = 2;
    group->AddChild(scored);
    bool ok = false;
    auto copy = Read(Write(*group), ok);

    ASSERT_TRUE(ok);
    ASSERT_EQ(strokes.patterns.size(), 3u);  // the custom one was added
    EXPECT_EQ(copy->children[0]->customStroke, strokes.patterns[2].get());
    EXPECT_EQ(copy->children[1]->cutDrawType, 0);
    EXPECT_EQ(copy->children[1]->customStroke, second);
}

TEST(ObjectBinary, ContainersKeepTheirRecordAsReadAndTheirLeavesAreFinished) {
    FakeStrokeSet strokes;
    strokes.Add(CQZ_DashLengths{false, {1, 1}});
    DASH_PATTERN* second = strokes.Add(CQZ_DashLengths{false, {4, 2}});
    ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);

    // A scored group holding a scored folder that holds a scored leaf.
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    auto* folder = new CQZ_MivoObjectGroupFolder;
    CQZ_MivoObjectShape* leaf = NewRectShape(0, 0, 1, 1);
    for (CQZ_MivoObject* object :
         {static_cast<CQZ_MivoObject*>(group.get()), static_cast<CQZ_MivoObject*>(folder),
          static_cast<CQZ_MivoObject*>(leaf)})
        object->cutDrawType = 2;
    folder->AddChild(leaf);
    group->AddChild(folder);
    bool ok = false;
    auto copy = Read(Write(*group), ok);

    ASSERT_TRUE(ok);
    EXPECT_EQ(copy->cutDrawType, 2);
    ASSERT_EQ(copy->children.size(), 1u);
    CQZ_MivoObject* folderCopy = copy->children[0];
    EXPECT_NE(dynamic_cast<CQZ_MivoObjectGroupFolder*>(folderCopy), nullptr);
    EXPECT_EQ(folderCopy->cutDrawType, 2);
    EXPECT_EQ(folderCopy->customStroke, nullptr);
    ASSERT_EQ(folderCopy->children.size(), 1u);
    EXPECT_EQ(folderCopy->children[0]->cutDrawType, 0);
    EXPECT_EQ(folderCopy->children[0]->customStroke, second);
}

// Each kind the factory makes, written as a child: groups, folders and images
// come back as their own class, every other kind as a plain shape.
TEST(ObjectBinary, ChildrenComeBackAsTheClassTheirTypeByteReads) {
    for (const OBJECT_FACTORY_ENTRY& entry : ObjectFactoryEntries()) {
        SCOPED_TRACE(testing::Message() << "type " << entry.type << ", sub-type " << entry.subType);
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        // Bare objects: an image without a picture or outline writes the
        // shortest record there is, and it must still be read as a child.
        std::unique_ptr<CQZ_MivoObject> child = entry.make();
        const CQZ_MivoObject& bare = *child;
        const std::type_info& written = typeid(bare);
        group->AddChild(child.release());
        bool ok = false;
        auto copy = Read(Write(*group), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(copy->children.size(), 1u);
        const bool ownRecord = entry.type == OBJECT_TYPE_GROUP ||
                               entry.type == OBJECT_TYPE_FOLDER || entry.type == OBJECT_TYPE_IMAGE;
        CQZ_MivoObject& read = *copy->children[0];
        EXPECT_EQ(typeid(read), ownRecord ? written : typeid(CQZ_MivoObjectShape));
    }
}

TEST(ObjectBinary, RhinestoneObjectStandsInForItsObject) {
    auto shape = std::unique_ptr<CQZ_MivoObjectShape>(NewRectShape(0, 0, 1, 1));
    auto stones = std::unique_ptr<CQZ_MivoObjectShape>(NewRectShape(0, 0, 9, 9));
    stones->name = CQZ_String::FromUtf8("stones");
    shape->rhinestoneObject = std::move(stones);
    CQZ_MivoObjectShape copy;
    const auto bytes = Write(*shape);
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                      BIT_READER_BORROWED);
    ASSERT_TRUE(copy.ReadBinary(reader, kKey));
    EXPECT_EQ(copy.name.ToUtf8String(), "stones");
}

TEST(ObjectBinary, DamagedRecordsAreRefused) {
    auto original = NewSampleGroup();
    const auto good = Write(*original);
    // Where the fields sit in the group's record, after its name.
    const size_t kNameLengthAt = 4;
    const size_t nameBytes = good[4] | good[5] << 8;
    const size_t kGroupChildCountAt = 4 + 2 + nameBytes + 4 + 3 + 12 + 13 + 2 + 2 + 4 + 72;
    const size_t kGroupPathCountAt = kGroupChildCountAt + 4 + 16;
    const size_t kFirstNodeCountAt = kGroupPathCountAt + 2 + 1 + 140;
    ASSERT_EQ(good[kGroupPathCountAt], 0);
    ASSERT_EQ(good[kFirstNodeCountAt], original->children[0]->outline.paths[0]->nodes.size());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto patched = [&](size_t at, std::vector<uint8_t> values) {
        auto bytes = good;
        for (size_t i = 0; i < values.size(); ++i) bytes[at + i] = values[i];
        return bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"half the record", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"name longer than the data", patched(kNameLengthAt, {0xFF, 0xFF})},
        {"huge child count", patched(kGroupChildCountAt + 3, {0x7F})},
        {"huge path count", patched(kGroupPathCountAt, {0xFF, 0xFF})},
        {"huge node count", patched(kFirstNodeCountAt + 3, {0x40})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = true;
        Read(c.bytes, ok);
        EXPECT_FALSE(ok);
    }
    bool ok = true;
    Read(good, ok, kKey + 1);  // another key reads a wrong child count
    EXPECT_FALSE(ok);
}

TEST(ObjectBinary, DeepNestingIsRefusedNotRecursed) {
    auto root = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_MivoObject* inner = root.get();
    for (int i = 0; i < 100; ++i) {
        auto* group = new CQZ_MivoObjectGroup;
        inner->AddChild(group);
        inner = group;
    }
    bool ok = true;
    Read(Write(*root), ok);
    EXPECT_FALSE(ok);
}

}  // namespace
