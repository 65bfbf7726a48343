// The reader and writer choice by extension (any letter case), the holders
// that keep the chosen object, the save road's codes and the mat limit.
#include "projectfile/choice/mesk_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/document/project_document.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;

// A version object that knows its version and what it was asked.
class VersionMesk : public CQZ_MivoMesk {
public:
    // The choice test expects generation 1 and error code 0 on the object it gets back.
    explicit VersionMesk(MESK_VERSION v) : version(v) { generation = 1; }
    // Opens no file, so the tests can pass paths that do not exist. It stores the mat size in the
    // document even when it is set to fail, and leaves 42 as an error code that a test can
    // recognise.
    bool Read(const CQZ_FilePath&, PROJECT_DOCUMENT* document, MESK_READ_FLAGS flags) override {
        readFlags = flags;
        if (document) document->SetMatSizeThousandths(readWidth, readHeight);
        errorCode = readResult ? 0 : 42;
        return readResult;
    }
    bool Write(const CQZ_FilePath&, PROJECT_DOCUMENT*, MESK_WRITE_FLAGS) override {
        errorCode = writeResult ? 0 : MESK_ERROR_WRITE_FAILED;
        return writeResult;
    }

    MESK_VERSION version;
    // Stands for "Read was not called": no test passes this value as flags.
    MESK_READ_FLAGS readFlags = static_cast<MESK_READ_FLAGS>(-1);
    std::int32_t readWidth = 12000, readHeight = 3000;
    // Static because the holders and SaveProjectFile create their object inside the call, where a
    // test cannot reach it beforehand. The switches therefore outlive a test, and whoever sets one
    // to false must set it back.
    static inline bool readResult = true;
    static inline bool writeResult = true;
};

// Makes VersionMesk objects for the versions it has, recording each request.
class RecordingFactory : public CQZ_MeskVersionFactory {
public:
    // Installing and removing itself ties the global factory pointer to this object's lifetime.
    // The destructor sets null and does not bring back an earlier factory, so two of these must
    // not overlap.
    RecordingFactory() { SetMeskVersionFactory(this); }
    ~RecordingFactory() override { SetMeskVersionFactory(nullptr); }
    std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION version) override {
        // Recorded before the refusal below, so a version that yields no object still shows up in
        // the list.
        requests.push_back(version);
        if (version == MESK_VERSION::V6 && !hasVersion6) return nullptr;
        return std::make_unique<VersionMesk>(version);
    }

    std::vector<MESK_VERSION> requests;
    bool hasVersion6 = true;
};

MESK_VERSION VersionOf(const CQZ_MivoMesk* mesk) {
    // The cast to a reference throws std::bad_cast for an object of another class, so a bare base
    // object cannot pass for a version. The pointer itself must not be null.
    return dynamic_cast<const VersionMesk&>(*mesk).version;
}

TEST(MeskChoice, ExtensionTablesInAnyLetterCase) {
    using V = MESK_VERSION;
    struct Case {
        const char16_t* file;
        V reader;
        std::optional<V> writer;
    };
    // Reader and writer differ on purpose. Versions 1 and 6 can be read but have no writer, and
    // .sstate is read as version 3 but written as version 5. An unknown or missing extension falls
    // back to the version 3 reader and no writer. Just the last extension of the file name counts:
    // a dot in a folder name, a name that begins with its only dot, and ".mesk5.bak" do not select
    // version 5.
    const Case cases[] = {
        {u"/p/a.mesk4", V::V4, V::V4},
        {u"/p/a.DRVQ4", V::V4, V::V4},
        {u"/p/a.fnp4", V::V4, V::V4},
        {u"/p/a.Fns4", V::V4, V::V4},
        {u"/p/a.mesk6", V::V6, std::nullopt},
        {u"/p/a.drvq6", V::V6, std::nullopt},
        {u"/p/a.fnp6", V::V6, std::nullopt},
        {u"/p/a.fns6", V::V6, std::nullopt},
        {u"/p/a.SPL6", V::V6, std::nullopt},
        {u"/p/a.mesk5", V::V5, V::V5},
        {u"/p/a.drvq5", V::V5, V::V5},
        {u"/p/a.fnp5", V::V5, V::V5},
        {u"/p/a.fns5", V::V5, V::V5},
        {u"/p/a.TLVK", V::V5, V::V5},
        {u"/p/a.pelr", V::V5, V::V5},
        {u"/p/a.Orvane", V::V5, V::V5},
        {u"/p/a.qndl", V::V5, V::V5},
        {u"/p/a.spl5", V::V5, V::V5},
        {u"/p/a.MESK3", V::V3, V::V3},
        {u"/p/a.mesk2", V::V2, V::V2},
        {u"/p/a.Mesk", V::V1, std::nullopt},
        {u"/p/a.sstate", V::V3, V::V5},
        {u"/p/a.svg", V::V3, std::nullopt},
        {u"/p/noextension", V::V3, std::nullopt},
        {u"/p.mesk5/noextension", V::V3, std::nullopt},
        {u"/p/.mesk5", V::V3, std::nullopt},
        {u"/p/a.mesk5.bak", V::V3, std::nullopt},
    };
    RecordingFactory factory;
    for (const Case& c : cases) {
        // Copies each UTF-16 unit into a char for the failure message, which works because the
        // paths in the table are plain ASCII.
        SCOPED_TRACE(std::string(c.file, c.file + std::char_traits<char16_t>::length(c.file)));
        const CQZ_FilePath path(c.file);
        EXPECT_EQ(ChooseReaderVersion(path), c.reader);
        EXPECT_EQ(ChooseWriterVersion(path), c.writer);
        const std::unique_ptr<CQZ_MivoMesk> reader = SelectMeskReader(path);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(VersionOf(reader.get()), c.reader);
        EXPECT_EQ(reader->errorCode, 0);
        EXPECT_EQ(reader->generation, 1);
        const std::unique_ptr<CQZ_MivoMesk> writer = SelectMeskWriter(path);
        // The writer must be null exactly where the table has none; a missing writer is a result
        // here, not a failure.
        ASSERT_EQ(writer != nullptr, c.writer.has_value());
        if (writer) {
            EXPECT_EQ(VersionOf(writer.get()), *c.writer);
        }
    }
}

TEST(MeskChoice, WithoutTheVersionClassABareBaseReads) {
    const CQZ_FilePath path(u"/p/a.mesk6");
    {
        // The inner scope ends the factory's life, which clears the global pointer, so the part
        // after it runs with no factory installed.
        RecordingFactory factory;
        factory.hasVersion6 = false;
        const std::unique_ptr<CQZ_MivoMesk> reader = SelectMeskReader(path);
        ASSERT_NE(reader, nullptr);
        // A null cast result proves that the object is not one the factory made. The single
        // request checked next shows that no other version was tried in its place.
        EXPECT_EQ(dynamic_cast<VersionMesk*>(reader.get()), nullptr);
        EXPECT_EQ(factory.requests, std::vector<MESK_VERSION>{MESK_VERSION::V6});
    }
    // No factory at all: reading still yields an object, writing none.
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskReader reader;
    EXPECT_FALSE(reader.Read(path, &document, MESK_READ_NONE));
    ASSERT_NE(reader.GetObject(), nullptr);
    EXPECT_EQ(SelectMeskWriter(CQZ_FilePath(u"/p/a.mesk5")), nullptr);
}

TEST(MeskChoice, ReaderHolderChoosesAnewForEachFile) {
    RecordingFactory factory;
    CQZ_MivoMeskReader reader;
    testing_support::TempDir dir;
    // ParseHeader gets a real file here, whereas the fake's Read never looks at its path, so the
    // later names can be invented.
    const CQZ_FilePath mesk2 =
        PathOf(dir.write("a.mesk2", "<xml><vandrel version_major=\"2\"/></xml>"));
    EXPECT_TRUE(reader.ParseHeader(mesk2));
    EXPECT_EQ(VersionOf(reader.GetObject()), MESK_VERSION::V2);
    EXPECT_EQ(reader.GetObject()->productCode, 2798);
    PROJECT_DOCUMENT document;
    // The same holder now has to drop the version 2 object that ParseHeader chose and pick version
    // 4 from the new extension. The flags must reach the version object unchanged.
    ASSERT_TRUE(reader.Read(CQZ_FilePath(u"/p/b.FNS4"), &document, MESK_READ_IMPORT));
    EXPECT_EQ(VersionOf(reader.GetObject()), MESK_VERSION::V4);
    EXPECT_EQ(dynamic_cast<VersionMesk*>(reader.GetObject())->readFlags, MESK_READ_IMPORT);

    VersionMesk::readResult = false;
    EXPECT_FALSE(reader.Read(CQZ_FilePath(u"/p/c.mesk3"), &document, MESK_READ_NONE));
    // Switched back at once, before the check, so that later tests find reads succeeding again.
    // The holder keeps the object after a failed read, which is how a caller gets at its error
    // code.
    VersionMesk::readResult = true;
    EXPECT_EQ(reader.GetObject()->errorCode, 42);
}

TEST(MeskChoice, SaveRoadCodes) {
    RecordingFactory factory;
    PROJECT_DOCUMENT document;
    EXPECT_EQ(SaveProjectFile(CQZ_FilePath(u"/p/a.mesk5"), &document, MESK_WRITE_PROJECT_PICTURE),
              MESK_ERROR_NONE);
    // Two failures with different codes: for .mesk and .MESK6 no writer is chosen at all, while
    // .mesk3 below has a writer whose Write returns false.
    EXPECT_EQ(SaveProjectFile(CQZ_FilePath(u"/p/a.mesk"), &document, MESK_WRITE_NONE), MESK_ERROR_NO_WRITER);
    EXPECT_EQ(SaveProjectFile(CQZ_FilePath(u"/p/a.MESK6"), &document, MESK_WRITE_NONE), MESK_ERROR_NO_WRITER);
    VersionMesk::writeResult = false;
    EXPECT_EQ(SaveProjectFile(CQZ_FilePath(u"/p/a.mesk3"), &document, MESK_WRITE_NONE), MESK_ERROR_WRITE_FAILED);
    VersionMesk::writeResult = true;

    CQZ_MivoMeskWriter writer;
    EXPECT_FALSE(writer.Write(CQZ_FilePath(u"/p/a.txt"), &document, MESK_WRITE_NONE));
    // Unlike the reader holder, which ends up with an object even without a factory, the writer
    // holder stays empty when no version fits.
    EXPECT_EQ(writer.GetObject(), nullptr);
    EXPECT_TRUE(writer.Write(CQZ_FilePath(u"/p/a.sstate"), &document, MESK_WRITE_NONE));
    EXPECT_EQ(VersionOf(writer.GetObject()), MESK_VERSION::V5);
}

TEST(MeskChoice, ReadLimitsTheMatTo32By5Point1Inches) {
    struct Case {
        const char* name;
        std::int32_t width, height;  // thousandths, as the version object reads them
        std::int32_t limitedWidth, limitedHeight;
    };
    // The two sides are limited separately, and the limit itself still fits: 5100 stays 5100 and
    // does not count as cut.
    const Case cases[] = {
        {"both too large", 40000, 12000, 32000, 5100}, {"height only", 12000, 12000, 12000, 5100},
        {"width only", 33000, 5000, 32000, 5000},      {"5.1 is kept", 24000, 5100, 24000, 5100},
        {"small mats stay", 8500, 3000, 8500, 3000},
    };
    // The global maximum is saved and then raised above every size in the table, so the smaller
    // sizes expected below cannot come from it.
    std::int32_t maxWidth = 0, maxHeight = 0;
    GetMaxMatSize(maxWidth, maxHeight);
    SetMaxMatSize(48000, 48000);
    // Each version object reads the case's mat size into the document.
    class SizedFactory : public CQZ_MeskVersionFactory {
    public:
        // The size travels through the factory because the reader creates its version object
        // inside Read; the test sets width and height before each call.
        std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION v) override {
            auto mesk = std::make_unique<VersionMesk>(v);
            mesk->readWidth = width;
            mesk->readHeight = height;
            return mesk;
        }
        std::int32_t width = 0, height = 0;
    } factory;
    SetMeskVersionFactory(&factory);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        factory.width = c.width;
        factory.height = c.height;
        PROJECT_DOCUMENT document;
        CQZ_MivoMeskReader reader;
        ASSERT_TRUE(reader.Read(CQZ_FilePath(u"/p/m.mesk3"), &document, MESK_READ_NONE));
        EXPECT_EQ(document.matWidth, c.limitedWidth);
        EXPECT_EQ(document.matHeight, c.limitedHeight);
        // The material has to shrink together with the mat, so both pairs are compared with the
        // same limited size.
        EXPECT_EQ(document.materialWidth, c.limitedWidth);
        EXPECT_EQ(document.materialHeight, c.limitedHeight);
        // The reader says what it did, so that the opening can tell the user.
        const MAT_LIMIT& limit = reader.GetMatLimit();
        // Cut is true when either side changed. For 12000 by 12000 the report is cut, with a file
        // size of 12 by 12 and a limited size of 12 by 5.1: the document holds thousandths, the
        // report whole inches with decimals.
        EXPECT_EQ(limit.cut, c.limitedWidth != c.width || c.limitedHeight != c.height);
        EXPECT_DOUBLE_EQ(limit.fileWidth, c.width / 1000.0);
        EXPECT_DOUBLE_EQ(limit.fileHeight, c.height / 1000.0);
        EXPECT_DOUBLE_EQ(limit.width, c.limitedWidth / 1000.0);
        EXPECT_DOUBLE_EQ(limit.height, c.limitedHeight / 1000.0);
    }
    // The factory and the maximum are both global settings, so they are put back for the tests
    // that run afterwards.
    SetMeskVersionFactory(nullptr);
    SetMaxMatSize(maxWidth, maxHeight);
}

}  // namespace
