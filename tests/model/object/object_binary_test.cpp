// The binary record: round trips with the key, and damaged records refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_factory.h"
#include "model/render/gradient.h"
#include "model/services/user_stroke_set.h"
#include "object_test_support.h"
#include "support/temp_dir.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/model/services/user_stroke_set_fake.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using object_test::NewRectShape;

// Builds small object trees, serialises them with WriteBinary and parses the bytes back with
// ReadBinary, then compares the result with the source field by field. Write and Read wrap the two
// directions for most tests; a few call the model directly to see a refusal reason or to read into
// a plain shape. Tests about dash patterns install a fake stroke set before reading, because the
// reader resolves patterns through that shared service and leaves objects pointing into it.
// Refusal tests either damage known byte positions of a good record or build trees the format
// cannot hold. Reader and writer must be given the same key, which is the constant below unless a
// test passes another.
constexpr uint32_t kKey = 0x5EC2E7u;

// Fills lengths from the front and counts as it goes, so Dashes(false, {4, 2}) gives lengths[0] =
// 4, lengths[1] = 2 and count = 2. It relies on a fresh pattern starting at count zero and on the
// caller passing no more lengths than the array holds.
DASH_PATTERN Dashes(bool custom, std::initializer_list<double> lengths) {
    DASH_PATTERN pattern;
    pattern.custom = custom ? 1 : 0;
    for (double length : lengths) pattern.lengths[pattern.count++] = length;
    return pattern;
}

using FakeStrokeSet = service_fakes::FakeUserStrokeSet;

// The result of WriteBinary is not looked at here. A refused write leaves the stream as it was, so
// the caller would get an empty vector; a test that needs the refusal itself calls WriteBinary
// directly.
std::vector<uint8_t> Write(CQZ_MivoObject& object, uint32_t key = kKey) {
    CQZ_BitStreamLittleEndian stream;
    object.WriteBinary(stream, key);
    // Flush comes before Data so that output still pending in the stream is part of the returned
    // bytes.
    stream.Flush();
    return stream.Data();
}

// Reads the bytes into a new group, as the content containers do.
std::unique_ptr<CQZ_MivoObjectGroup> Read(std::vector<uint8_t> bytes, bool& ok,
                                          uint32_t key = kKey) {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_BitReaderLittleEndian reader;
    // The by-value parameter supplies the non-const buffer OpenMemory takes, and it lives until
    // this function returns, past the end of the parse. An empty vector arrives as size zero,
    // which the damaged-record test depends on.
    reader.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), BIT_READER_COPY);
    ok = group->ReadBinary(reader, key);
    // The group is handed back even when parsing failed and may then be partly filled, so callers
    // check ok before they look inside.
    return group;
}

// The child order matters: tests take children[0] as the rectangle and children[1] as the open
// curve. The name mixes one-, two- and four-byte characters, so its UTF-8 length of 13 bytes
// differs from its 10 UTF-16 units and a mix-up of the two would show.
std::unique_ptr<CQZ_MivoObjectGroup> NewSampleGroup() {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->name = CQZ_String::FromUtf8("Blätter 🍂");
    CQZ_MivoObjectShape* rect = NewRectShape(10, 20, 110, 70);
    rect->fillType = 1;
    rect->strokeType = 0;
    rect->EditFillColor()->SetRgb(0.2, 0.4, 0.6);
    rect->EditFillColor()->model = COLOR_MODEL_RGB;
    // 0.3 has no exact binary form, so its float and double values differ. That makes it visible
    // whether a field was narrowed on the way.
    rect->fillAlpha = 0.3;
    rect->transform.Translate(5, -7);
    rect->EditGlyphFields().emWidth = 0.1;
    rect->EditGlyphFields().emHeight = 1234.5678;
    group->AddChild(rect);
    auto* curve = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    // One MoveTo and one CurveTo make four nodes. The fractions 30.25 and 0.125 are exact in
    // binary, so the points can be compared for equality.
    path->CurveTo(10, 30, 40, 30.25, 50, 0.125);
    curve->outline.AddPath(path);
    curve->strokeWidth = 2.5;
    group->AddChild(curve);
    return group;
}

// Flattens the object's own outline, path by path, into one list. Children are not visited and
// path boundaries are lost, so tests that care about the split check paths.size() as well.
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
    // A bytewise comparison requires every matrix element to come back with the same bits, without
    // any rounding.
    EXPECT_EQ(std::memcmp(&rect->transform.Get(), &source->transform.Get(), sizeof(MATRIX_3X3)), 0);
    EXPECT_EQ(rect->FillColorRef(), source->FillColorRef());
    EXPECT_EQ(rect->FillColor().model, COLOR_MODEL_RGB);
    // The record keeps alpha in single precision: 0.3 returns as about 0.3000000119. The expected
    // value is narrowed the same way, since comparing with plain 0.3 would fail. The em sizes
    // below are compared unnarrowed because they keep double precision.
    EXPECT_EQ(rect->fillAlpha, static_cast<double>(0.3f));
    EXPECT_EQ(rect->strokeType, 0);
    EXPECT_EQ(rect->GlyphFields().emWidth, 0.1);
    EXPECT_EQ(rect->GlyphFields().emHeight, 1234.5678);
    EXPECT_EQ(rect->outline.paths[0]->closed, 1);

    CQZ_MivoObject* curve = copy->children[1];
    ASSERT_EQ(curve->outline.paths.size(), 1u);
    const auto& nodes = curve->outline.paths[0]->nodes;
    ASSERT_EQ(nodes.size(), 4u);
    // MoveTo contributes the first anchor; CurveTo adds its two control points and then the end
    // anchor.
    const int kinds[] = {NODE_ANCHOR, NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[i]->kind, kinds[i]);
    EXPECT_EQ(StoredPoints(*curve), StoredPoints(*original->children[1]));
    EXPECT_EQ(curve->strokeWidth, 2.5);
}

// Two writes under one key must agree in length but not in content, and both must decode to the
// same points. Comparing bytes therefore cannot tell whether two records hold the same object;
// they have to be read first.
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
    rect->EditFillColor()->SetCmyk(0, 1, 1, 0);
    rect->EditFillColor()->model = COLOR_MODEL_CMYK;
    group->AddChild(rect);
    bool ok = false;
    auto copy = Read(Write(*group), ok);
    ASSERT_TRUE(ok);
    const CQZ_Color& colour = copy->children[0]->FillColor();
    EXPECT_EQ(colour.model, COLOR_MODEL_RGB);
    // The expected channels come from the packed 8-bit colour, with red in the low byte, then
    // green, then blue. A packed value of 0x0000FF would give red 255 / 255 = 1.0 and zero for the
    // others. The source shape is still alive in the group, so it can be asked after the round
    // trip.
    const uint32_t colorRef = rect->FillColorRef();
    EXPECT_EQ(colour.red, (colorRef & 0xFF) / 255.0);
    EXPECT_EQ(colour.green, (colorRef >> 8 & 0xFF) / 255.0);
    EXPECT_EQ(colour.blue, (colorRef >> 16 & 0xFF) / 255.0);
    EXPECT_EQ(colour.cyan, 0.0);
    EXPECT_EQ(colour.alpha, 1.0);
}

TEST(ObjectBinary, CustomStrokesAreSharedAndScoreBecomesCut) {
    FakeStrokeSet strokes;
    // This first pattern is a decoy: with it in place, a reader that simply took the first entry
    // for a scored object would fail the check against the second.
    strokes.Add(Dashes(false, {1, 1}));
    DASH_PATTERN* second = strokes.Add(Dashes(false, {4, 2}));
    DASH_PATTERN own = Dashes(true, {3, 1, 1, 1});
    // Declared after the set, so it is destroyed before the set and the installed pointer does not
    // outlive what it points to.
    ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);

    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_MivoObjectShape* dashed = NewRectShape(0, 0, 1, 1);
    // The object borrows the pattern, which lives on the stack here; it is declared before the
    // group so that it outlasts it.
    dashed->EditRare().customStroke = &own;
    group->AddChild(dashed);
    CQZ_MivoObjectShape* scored = NewRectShape(0, 0, 1, 1);
    scored->cutDrawType = 2;
    group->AddChild(scored);
    bool ok = false;
    auto copy = Read(Write(*group), ok);

    ASSERT_TRUE(ok);
    ASSERT_EQ(strokes.patterns.size(), 3u);  // the custom one was added
    // Pointer equality shows that the object refers to the set's own entry, not to a private copy.
    // The set must therefore stay alive as long as the object's stroke is used.
    EXPECT_EQ(copy->children[0]->Rare().customStroke, strokes.patterns[2].get());
    // A leaf written with cutDrawType 2 is converted while reading: the type becomes 0 and the
    // object gets the set's second pattern as its custom stroke.
    EXPECT_EQ(copy->children[1]->cutDrawType, 0);
    EXPECT_EQ(copy->children[1]->Rare().customStroke, second);
}

// Each row is written without a stroke set and read with a fresh one. An odd list is evened by
// repeating its last length, so {5, 2, 1} becomes {5, 2, 1, 1}, and ten lengths are cut to the
// first eight. A pattern marked custom is added to the set if absent, while a built-in one is only
// looked up.
TEST(ObjectBinary, CustomStrokesTravelAsTheLengthsTheObjectHolds) {
    const struct {
        const char* name;
        DASH_PATTERN written;
        bool inSet;             // the reader's set already holds the pattern
        bool comesBack;         // the object reads back with a custom stroke
        DASH_PATTERN expected;  // what that stroke holds
    } cases[] = {
        {"user's pattern", Dashes(true, {3, 1, 1, 1}), false, true, Dashes(true, {3, 1, 1, 1})},
        {"odd count made even", Dashes(true, {5, 2, 1}), false, true, Dashes(true, {5, 2, 1, 1})},
        {"first eight of ten", Dashes(true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), false, true,
         Dashes(true, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"shared built-in pattern", Dashes(false, {6, 3}), true, true, Dashes(false, {6, 3})},
        {"unknown built-in pattern", Dashes(false, {6, 3}), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written where no stroke set is installed: the object's own
        // pattern is all the record needs.
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        DASH_PATTERN written = c.written;
        CQZ_MivoObjectShape* dashed = NewRectShape(0, 0, 1, 1);
        dashed->EditRare().customStroke = &written;
        group->AddChild(dashed);
        const std::vector<uint8_t> bytes = Write(*group);

        FakeStrokeSet strokes;
        // The set is new for every row, so a pattern added by one case cannot be found by the
        // next.
        DASH_PATTERN* shared = c.inSet ? strokes.Add(c.written) : nullptr;
        ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);
        bool ok = false;
        auto copy = Read(bytes, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(copy->children.size(), 1u);
        const DASH_PATTERN* read = copy->children[0]->Rare().customStroke;
        if (!c.comesBack) {
            // A built-in pattern the set does not know leaves the object without a custom stroke,
            // and the set must not gain an entry. The reading as a whole still succeeds.
            EXPECT_EQ(read, nullptr);
            EXPECT_TRUE(strokes.patterns.empty());
            continue;
        }
        ASSERT_NE(read, nullptr);
        if (shared) {
            EXPECT_EQ(read, shared);
        }
        EXPECT_EQ(read->custom, c.expected.custom);
        EXPECT_EQ(read->count, c.expected.count);
        // Runs over the whole array, not just count entries, so slots past the end must also match
        // those of a freshly built pattern.
        for (int i = 0; i < kDashPatternMaxLengths; ++i) {
            EXPECT_EQ(read->lengths[i], c.expected.lengths[i]) << i;
        }
        // Read again, the pattern is found rather than added twice.
        const std::size_t held = strokes.patterns.size();
        auto again = Read(bytes, ok);
        EXPECT_EQ(again->children[0]->Rare().customStroke, read);
        EXPECT_EQ(strokes.patterns.size(), held);
    }
}

// The same cutDrawType of 2 is put on three levels to show where the conversion applies: the root
// group and the folder keep 2 and get no stroke from it, while the leaf inside is turned into 0
// with the second pattern.
TEST(ObjectBinary, ContainersKeepTheirRecordAsReadAndTheirLeavesAreFinished) {
    FakeStrokeSet strokes;
    strokes.Add(Dashes(false, {1, 1}));
    DASH_PATTERN* second = strokes.Add(Dashes(false, {4, 2}));
    ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);

    // A scored group holding a scored folder that holds a scored leaf.
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    auto* folder = new CQZ_MivoObjectGroupFolder;
    CQZ_MivoObjectShape* leaf = NewRectShape(0, 0, 1, 1);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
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
    EXPECT_EQ(folderCopy->Rare().customStroke, nullptr);
    ASSERT_EQ(folderCopy->children.size(), 1u);
    EXPECT_EQ(folderCopy->children[0]->cutDrawType, 0);
    EXPECT_EQ(folderCopy->children[0]->Rare().customStroke, second);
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
        // typeid on a reference to a polymorphic class yields the dynamic type. It is taken before
        // release(), while child still points at the object; the type_info itself lasts for the
        // whole program.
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

// The optional parts of a record, put on an object of any kind.
enum class Parts { None, WithColourFill, WithGradientFill };

// Expected values are captured while the object is built, because ownership moves into a group
// before the round trip.
struct KindSample {
    std::unique_ptr<CQZ_MivoObject> object;
    std::vector<std::pair<double, double>> writtenPoints;  // of the effective outline
    std::string pictureBytes;                              // an image's picture file
};

// With Parts::None the factory's object is left untouched, apart from recording its points.
// Otherwise the name, the content and the appearance are set first and the points are collected
// last, so they reflect the finished object. The dashes pointer is borrowed and must outlive the
// sample.
KindSample MakeSample(const OBJECT_FACTORY_ENTRY& entry, Parts parts, DASH_PATTERN* dashes) {
    KindSample sample{entry.make(), {}, {}};
    CQZ_MivoObject& object = *sample.object;
    if (parts != Parts::None) {
        object.name = CQZ_String::FromUtf8("Blätter 🍂 " + std::to_string(entry.type));
        auto* image = dynamic_cast<CQZ_MivoObjectImage*>(&object);
        if (image) {
            // EXPECT rather than ASSERT, since a fatal assertion returns without a value and so
            // does not compile in a function that returns one. SetPicture must run first, as the
            // next line reads the file that picturePath names.
            EXPECT_TRUE(image->SetPicture(image_test::Picture(6, 4, 72), SET_PICTURE_STORE));
            sample.pictureBytes = testing_support::readFile(image->picturePath.GetPathUtf8());
        } else {
            object.outline.AddRectangle(BOX_2D{10, 20, 110, 70});
            auto* curve = new BEZIER_PATH;
            curve->MoveTo(0, 0);
            curve->CurveTo(10, 30, 40, 30.25, 50, 0.125);
            object.outline.AddPath(curve);
        }
        object.fillType = parts == Parts::WithGradientFill ? 3 : 1;
        if (parts == Parts::WithGradientFill) {
            const CQZ_MivoGradient gradient;
            object.SetGradient(&gradient, nullptr);
        }
        // The plain colour is set for the gradient variant too, because the test compares the fill
        // colour in both.
        object.EditFillColor()->SetRgb(0.2, 0.4, 0.6);
        object.fillAlpha = 0.3;
        object.strokeType = 1;
        // Stroke colour and alpha differ from the fill's, so a record that swapped the two would
        // be noticed.
        object.EditStrokeColor()->SetRgb(0.9, 0.1, 0.0);
        object.strokeAlpha = 0.5;
        object.strokeWidth = 2.5;
        object.strokeCap = 1;
        object.strokeJoin = 2;
        object.EditRare().customStroke = dashes;
        object.EditGlyphFields().emWidth = 0.1;
        object.EditGlyphFields().emHeight = 1234.5678;
        object.transform.Translate(5, -7);
        // Containers get one child so that the later comparison of child counts is not merely zero
        // against zero.
        if (entry.type == OBJECT_TYPE_GROUP || entry.type == OBJECT_TYPE_FOLDER)
            object.AddChild(NewRectShape(0, 0, 5, 5));
    }
    // Points come from GetPathList rather than from outline, since the two need not be the same
    // for every kind. A null list leaves writtenPoints empty, and the object read back must then
    // have no stored points either.
    if (CQZ_MivoPathList* list = object.GetPathList(PATH_LIST_ALL)) {
        for (BEZIER_PATH* path : list->paths) {
            for (PATH_NODE* node : path->nodes)
                sample.writtenPoints.emplace_back(node->storedX, node->storedY);
        }
    }
    return sample;
}

// Every kind the factory makes, bare and with every optional part its record
// holds, comes back with what was written.
class ObjectBinaryKinds : public image_test::AssetFolderTest {};

// Runs each factory entry through three variants. The stroke set is shared by all of them, so the
// first dashed object read adds the pattern and later ones find it there.
TEST_F(ObjectBinaryKinds, EveryKindRoundTripsWithAndWithoutItsOptionalParts) {
    FakeStrokeSet strokes;
    ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);
    DASH_PATTERN own = Dashes(true, {3, 1, 1, 1});
    const std::pair<Parts, const char*> variants[] = {
        {Parts::None, "bare"},
        {Parts::WithColourFill, "with a colour fill"},
        {Parts::WithGradientFill, "with a gradient fill"},
    };
    for (const OBJECT_FACTORY_ENTRY& entry : ObjectFactoryEntries()) {
        for (const auto& [parts, what] : variants) {
            SCOPED_TRACE(testing::Message() << "type " << entry.type << ", sub-type "
                                            << entry.subType << ", " << what);
            KindSample sample = MakeSample(entry, parts, parts == Parts::None ? nullptr : &own);
            CQZ_MivoObject& original = *sample.object;
            const std::type_info& written = typeid(original);
            auto group = std::make_unique<CQZ_MivoObjectGroup>();
            // The reference original stays valid: release() only ends the sample's ownership, and
            // the group keeps the object alive to the end of this iteration.
            group->AddChild(sample.object.release());
            bool ok = false;
            auto copy = Read(Write(*group), ok);
            ASSERT_TRUE(ok);
            ASSERT_EQ(copy->children.size(), 1u);
            CQZ_MivoObject& read = *copy->children[0];
            const bool image = entry.type == OBJECT_TYPE_IMAGE;
            const bool ownRecord =
                entry.type == OBJECT_TYPE_GROUP || entry.type == OBJECT_TYPE_FOLDER || image;
            EXPECT_EQ(typeid(read), ownRecord ? written : typeid(CQZ_MivoObjectShape));
            EXPECT_EQ(read.name.ToUtf8String(), original.name.ToUtf8String());
            // The points read back are taken from the outline itself, so the effective outline at
            // writing time must arrive there as stored nodes, even for kinds that come back as
            // plain shapes.
            EXPECT_EQ(StoredPoints(read), sample.writtenPoints);
            EXPECT_EQ(read.children.size(), original.children.size());
            if (image) {
                auto& picture = dynamic_cast<CQZ_MivoObjectImage&>(read);
                auto& source = dynamic_cast<CQZ_MivoObjectImage&>(original);
                EXPECT_EQ(picture.pictureWidth, source.pictureWidth);
                EXPECT_EQ(picture.pictureHeight, source.pictureHeight);
                // The contents of the two picture files are compared, not their paths, so the
                // reader is free to store the picture under another name.
                EXPECT_EQ(testing_support::readFile(picture.picturePath.GetPathUtf8()),
                          sample.pictureBytes);
                continue;  // an image's record has no appearance
            }
            EXPECT_EQ(
                std::memcmp(&read.transform.Get(), &original.transform.Get(), sizeof(MATRIX_3X3)),
                0);
            EXPECT_EQ(read.GlyphFields().emWidth, original.GlyphFields().emWidth);
            EXPECT_EQ(read.GlyphFields().emHeight, original.GlyphFields().emHeight);
            EXPECT_EQ(read.fillType, original.fillType);
            EXPECT_EQ(read.FillColorRef(), original.FillColorRef());
            // Both alphas and the stroke width travel in single precision, hence the narrowing of
            // the expected values. It changes 0.3 but leaves 0.5 and 2.5 as they are.
            EXPECT_EQ(read.fillAlpha, static_cast<double>(static_cast<float>(original.fillAlpha)));
            EXPECT_EQ(read.strokeType, original.strokeType);
            EXPECT_EQ(read.StrokeColorRef(), original.StrokeColorRef());
            EXPECT_EQ(read.strokeAlpha,
                      static_cast<double>(static_cast<float>(original.strokeAlpha)));
            EXPECT_EQ(read.strokeWidth,
                      static_cast<double>(static_cast<float>(original.strokeWidth)));
            EXPECT_EQ(read.strokeCap, original.strokeCap);
            EXPECT_EQ(read.strokeJoin, original.strokeJoin);
            if (original.Rare().customStroke == nullptr) {
                EXPECT_EQ(read.Rare().customStroke, nullptr);
            } else {
                ASSERT_NE(read.Rare().customStroke, nullptr);
                // Compared by content, because the object read back refers to the pattern held by
                // the set and not to the local one.
                EXPECT_TRUE(read.Rare().customStroke->IsSame(own));
            }
        }
    }
}

// A shape of `count` one-node paths.
CQZ_MivoObjectShape* NewShapeOfPaths(std::size_t count) {
    // A single MoveTo is enough to make a path with one node, which keeps records with tens of
    // thousands of paths small. The rising x value makes the paths distinct.
    auto* shape = new CQZ_MivoObjectShape;
    for (std::size_t i = 0; i < count; ++i) {
        auto* path = new BEZIER_PATH;
        path->MoveTo(double(i), 1.0);
        shape->outline.AddPath(path);
    }
    return shape;
}

// The path count and the name length are 16 bits wide: what they cannot
// count is refused before anything is written, wherever in the tree it is.
TEST(ObjectBinary, WhatTheFieldsCannotCountIsRefusedBeforeWriting) {
    const auto named = [](std::string name) {
        CQZ_MivoObjectShape* shape = NewRectShape(0, 0, 1, 1);
        shape->name = CQZ_String::FromUtf8(name);
        return shape;
    };
    struct Case {
        const char* what;
        std::function<void(CQZ_MivoObjectGroup&)> build;
        bool fits;
        const char* reason;  // found in the refusal
    };
    // The largest 16-bit value is 65,535, so each limit is tried on both sides. Unchecked, 65,536
    // would wrap to 0 and 70,000 to 4,464, a believable count that would leave the rest of the
    // record misread.
    const std::vector<Case> cases = {
        {"65,535 paths", [](auto& g) { g.AddChild(NewShapeOfPaths(65535)); }, true, ""},
        {"65,536 paths", [](auto& g) { g.AddChild(NewShapeOfPaths(65536)); }, false, "paths"},
        {"70,000 paths", [](auto& g) { g.AddChild(NewShapeOfPaths(70000)); }, false, "paths"},
        {"a name of 65,535 bytes", [&](auto& g) { g.AddChild(named(std::string(65535, 'n'))); },
         true, ""},
        {"a name of 65,536 bytes", [&](auto& g) { g.AddChild(named(std::string(65536, 'n'))); },
         false, "name"},
        {"a name of 21,846 three-byte letters",
         [&](auto& g) {
             // 21,846 letters of three bytes make 65,538 bytes, just over the limit, although the
             // letter count is far below it. The limit is thus on UTF-8 bytes, not on characters.
             std::string name;
             for (int i = 0; i < 21846; ++i) name += "\u20AC";
             g.AddChild(named(name));
         },
         false, "name"},
        {"the group's own name", [](auto& g) { g.name = CQZ_String(std::u16string(70000, u'g')); },
         false, "name"},
        {"a name deep in the tree, after a good sibling",
         [&](auto& g) {
             // The valid sibling comes first in writing order, so a check made only on reaching
             // the bad name would already have put bytes into the stream.
             g.AddChild(NewRectShape(0, 0, 1, 1));
             auto* folder = new CQZ_MivoObjectGroupFolder;
             folder->AddChild(named(std::string(65536, 'n')));
             g.AddChild(folder);
         },
         false, "name"},
        {"an image's name",
         [](auto& g) {
             auto* image = new CQZ_MivoObjectImage;
             image->name = CQZ_String(std::u16string(65536, u'i'));
             g.AddChild(image);
         },
         false, "name"},
        {"the name of the rhinestone object written in its place",
         [&](auto& g) {
             // The outer shape has nothing wrong with it; the check has to follow the object that
             // is actually written.
             CQZ_MivoObjectShape* shape = NewRectShape(0, 0, 1, 1);
             shape->EditRare().rhinestoneObject.reset(named(std::string(65536, 'r')));
             g.AddChild(shape);
         },
         false, "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectGroup group;
        c.build(group);
        CQZ_BitStreamLittleEndian stream;
        stream.WriteUInt32(0x01020304);  // what the stream held before
        std::string why;
        const bool written = group.WriteBinary(stream, kKey, &why);
        EXPECT_EQ(written, c.fits);
        if (!c.fits) {
            // The marker 0x01020304 is stored low byte first as 4, 3, 2, 1. Finding exactly these
            // bytes proves that the refused write appended nothing.
            EXPECT_EQ(stream.Data(), (std::vector<uint8_t>{4, 3, 2, 1}));
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            continue;
        }
        EXPECT_TRUE(why.empty()) << why;
        stream.Flush();
        // Skips the four marker bytes, since Read expects the record to start at offset zero.
        std::vector<uint8_t> bytes(stream.Data().begin() + 4, stream.Data().end());
        bool ok = false;
        auto copy = Read(bytes, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(copy->children.size(), group.children.size());
        CQZ_MivoObject& child = *copy->children[0];
        EXPECT_EQ(child.outline.paths.size(), group.children[0]->outline.paths.size());
        EXPECT_EQ(child.name.ToUtf8String(), group.children[0]->name.ToUtf8String());
    }
}

TEST(ObjectBinary, RhinestoneObjectStandsInForItsObject) {
    auto shape = std::unique_ptr<CQZ_MivoObjectShape>(NewRectShape(0, 0, 1, 1));
    auto stones = std::unique_ptr<CQZ_MivoObjectShape>(NewRectShape(0, 0, 9, 9));
    stones->name = CQZ_String::FromUtf8("stones");
    shape->EditRare().rhinestoneObject = std::move(stones);
    // The target is a bare shape with no name set, so the name checked at the end can have come
    // only from the record.
    CQZ_MivoObjectShape copy;
    const auto bytes = Write(*shape);
    CQZ_BitReaderLittleEndian reader;
    // In borrowed mode the reader works on the caller's buffer, so bytes must outlive it. The
    // const_cast is needed because OpenMemory takes a non-const pointer.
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
    // The length is 16 bits, low byte first. For the sample's name it is 13, which puts the child
    // count at offset 131, the group's path count at 151 and the first child's node count at 294.
    const size_t nameBytes = good[4] | good[5] << 8;
    const size_t kGroupChildCountAt = 4 + 2 + nameBytes + 4 + 3 + 12 + 13 + 2 + 2 + 4 + 72;
    const size_t kGroupPathCountAt = kGroupChildCountAt + 4 + 16;
    const size_t kFirstNodeCountAt = kGroupPathCountAt + 2 + 1 + 140;
    // These two checks guard the hand-computed offsets. If the layout changes, the test stops here
    // instead of patching unrelated bytes and passing for the wrong reason. The group has no paths
    // of its own, hence the zero.
    ASSERT_EQ(good[kGroupPathCountAt], 0);
    ASSERT_EQ(good[kFirstNodeCountAt], original->children[0]->outline.paths[0]->nodes.size());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Overwrites bytes in a copy without changing its length, so the record disagrees with its own
    // fields but is otherwise whole. The patched range must lie inside the record.
    auto patched = [&](size_t at, std::vector<uint8_t> values) {
        auto bytes = good;
        for (size_t i = 0; i < values.size(); ++i) bytes[at + i] = values[i];
        return bytes;
    };
    // The offsets with + 3 hit the highest byte of a 32-bit field. Putting 0x40 there raises the
    // node count by 0x40000000, over a thousand million nodes, which the remaining data cannot
    // hold.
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
        // Starts as true so that the expectation passes only if the reading itself reports
        // failure.
        bool ok = true;
        Read(c.bytes, ok);
        EXPECT_FALSE(ok);
    }
    bool ok = true;
    Read(good, ok, kKey + 1);  // another key reads a wrong child count
    EXPECT_FALSE(ok);
}

TEST(ObjectBinary, DeepNestingIsRefusedNotRecursed) {
    // The root plus a chain of 100 nested groups gives 101 levels. The test does not pin down the
    // permitted depth, only that this one lies beyond it.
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
