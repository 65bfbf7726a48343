// The image element of versions 4 to 6: embedded, relative and snapshot
// pictures round-trip, a snapshot with the resolution it names; a snapshot
// of an instance that is gone takes its pictures from that instance's asset
// folder; a picture that cannot be had becomes a one-pixel placeholder
// (recorded as missing in versions 5 and 6); and picture files a project
// names outside the program's asset folders, or outside a snapshot read, are
// never read, kept or deleted.
#include <gtest/gtest.h>

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/kinds/image.h"
#include "model/kinds/image_assets.h"
#include "model/kinds/picture_codec.h"
#include "projectfile/v456/object_elements.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"

namespace {

using namespace object_test;
namespace fs = std::filesystem;

// Fixture for the image element tests. NewImage builds the pictures to write, Read parses a single
// element without a document around it, and WorkingPicture decodes what an image ended up with.
// The tests tell success from failure mostly by width: a picture that could not be had decodes as
// one pixel, so the test pictures are always wider than that.
class MeskV456Images : public image_test::AssetFolderTest {
protected:
    // An image whose picture (width x height, grey) is stored in the assets.
    CQZ_MivoObjectImage* NewImage(std::uint32_t width, std::uint32_t height) {
        // The pointer comes back unowned. Callers either add the image to a LayerDocument or wrap
        // it in a unique_ptr. The check is an EXPECT because gtest's ASSERT macros return without
        // a value and so cannot be used in a function that returns one.
        auto* image = new CQZ_MivoObjectImage();
        EXPECT_TRUE(image->SetPicture(image_test::Picture(width, height, 96), SET_PICTURE_STORE));
        return image;
    }

    // The picture of the image's working copy.
    static CQZ_Image WorkingPicture(CQZ_MivoObjectImage& image) {
        CQZ_Image picture;
        EXPECT_TRUE(image.LoadImage(picture));
        return picture;
    }

    // Reads one image element with the version and the read mode (and the
    // asset folder of the instance that left a snapshot).
    std::unique_ptr<CQZ_MivoObjectImage> Read(const std::string& element, int version,
                                              std::int32_t readFlags = 0,
                                              const fs::path& snapshotAssets = {}) {
        // A new reader for each call, so flags, paths and recorded missing pictures do not carry
        // over from one element to the next.
        auto mesk = MakeVersion(version);
        mesk->context.readFlags = readFlags;
        // An empty path means that no ended instance is named. The context then keeps its default,
        // which is a case of its own in the snapshot tests.
        if (!snapshotAssets.empty()) mesk->context.snapshotAssets = PathOf(snapshotAssets);
        // Relative links such as "./pictures/leaf.png" are resolved against the folder of this
        // path. The project file itself is not created here; only its location matters.
        mesk->context.filePath = PathOf(temp / "project.mesk5");
        auto image = std::make_unique<CQZ_MivoObjectImage>();
        // The parsed element is a temporary that lives until the end of this statement, just long
        // enough for ReadImage to use it.
        EXPECT_TRUE(mesk->ReadImage(image.get(), OneElement(element).element));
        // Copied out because the reader ends with this function. The entries hold raw pointers to
        // the image read, so they are good only while the caller keeps the returned image.
        missing = mesk->context.missingImages;
        return image;
    }

    // The missing pictures of the latest Read call. Each call replaces them, so check them before
    // reading another element.
    MISSING_IMAGE_MAP missing;
};

// A grey JPEG without a resolution (density unit 0: an aspect ratio only).
std::vector<std::uint8_t> JpegWithoutResolution(std::uint32_t width, std::uint32_t height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard handler ends the process on a fatal error, so no failure path
    // follows here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, libjpeg allocates the memory itself and grows it as needed.
    // Both variables have their final values only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // This needs in_color_space to be set already, and it writes the density fields itself. The
    // density is therefore set after it and not before.
    jpeg_set_defaults(&info);
    info.density_unit = 0;
    info.X_density = info.Y_density = 1;
    jpeg_start_compress(&info, TRUE);
    // One row of three equal samples per pixel, which is grey in RGB. The same row serves for
    // every line of the picture.
    std::vector<JSAMPLE> row(std::size_t(width) * 3, 0x80);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied before the buffer is freed. jpeg_destroy_compress does not release the memory that
    // jpeg_mem_dest allocated; that is left to the free below.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

TEST_F(MeskV456Images, EmbeddedPictureRoundTrips) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        LayerDocument source;
        CQZ_MivoObjectImage* image = NewImage(5, 3);
        // 1.25 has an exact binary value and a short decimal one, so the comparison after the
        // round trip can be exact.
        image->transform.Edit().m[2][0] = 1.25;
        source.Add(image);
        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(version, source.document, read, temp);
        EXPECT_NE(text.find("img_data=\""), std::string::npos);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        auto* back = dynamic_cast<CQZ_MivoObjectImage*>(members[0]);
        ASSERT_NE(back, nullptr);
        // The picture comes back under new numbers, in a file of its own.
        EXPECT_NE(back->picturePath.GetPath(), image->picturePath.GetPath());
        EXPECT_TRUE(IsAssetFile(back->picturePath));
        const CQZ_Image original = WorkingPicture(*image);
        const CQZ_Image copy = WorkingPicture(*back);
        EXPECT_EQ(copy.width, 5u);
        EXPECT_EQ(copy.height, 3u);
        // The form of std::equal with four iterators also compares the lengths, so a copy with too
        // few or too many bytes fails instead of being read past its end.
        EXPECT_TRUE(std::equal(copy.pixels.begin(), copy.pixels.end(), original.pixels.begin(),
                               original.pixels.end()));
        EXPECT_EQ(back->pictureWidth, 5.0);
        EXPECT_EQ(back->transform.Get().m[2][0], 1.25);
    }
}

TEST_F(MeskV456Images, RelativeLinkRoundTrips) {
    fs::create_directories(temp / "pictures");
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(image_test::Picture(7, 2, 72), png));
    const fs::path picture = temp / "pictures" / "leaf.png";
    temp.write("pictures/leaf.png", std::string(png.begin(), png.end()));
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        LayerDocument source;
        // The image starts as 2 x 2 and is then loaded from the 7 x 2 file. A width of 7 after
        // reading shows that the linked picture came back and not the first one.
        CQZ_MivoObjectImage* image = NewImage(2, 2);
        ASSERT_TRUE(image->LoadFromFile(PathOf(picture), nullptr));
        source.Add(image);
        PROJECT_DOCUMENT read;
        const std::string text =
            RoundTrip(version, source.document, read, temp, MESK_WRITE_IMAGE_REL_PATHS);
        // Version 4 has no links: it embeds.
        EXPECT_EQ(text.find("rel=\"./pictures/leaf.png\"") != std::string::npos, version == 5)
            << text.substr(0, 400);
        // Together with the check above this works in both directions: version 5 must have the
        // link and no embedded data, version 4 the data and no link, although both are written
        // with the same flag.
        EXPECT_EQ(text.find("img_data=\"") != std::string::npos, version == 4);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        auto* back = static_cast<CQZ_MivoObjectImage*>(members[0]);
        EXPECT_EQ(WorkingPicture(*back).width, 7u);
        EXPECT_EQ(back->pictureWidth, 7.0);
    }
}

TEST_F(MeskV456Images, LinksThatAreAbsoluteOrClimbStillRead) {
    // Files written by older editions name their pictures so; they go on
    // opening with their pictures.
    fs::create_directories(temp / "pictures");
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(image_test::Picture(7, 2, 72), png));
    const fs::path picture = temp / "pictures" / "leaf.png";
    temp.write("pictures/leaf.png", std::string(png.begin(), png.end()));
    // The last part of the temporary folder's path, needed to climb out and come back. With a
    // project in /tmp/abc the link becomes "../abc/pictures/leaf.png", which names the same file
    // as "./pictures/leaf.png".
    const std::string folder = temp.path().filename().string();
    const struct {
        const char* name;
        std::string rel;
    } cases[] = {
        {"beside the project", "./pictures/leaf.png"},
        {"an absolute path", picture.string()},
        {"climbing out and back", "../" + folder + "/pictures/leaf.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source named by img_src2 does not exist, so a width of 7 can come only from the
        // link, and an empty missing map shows that the gone source is not reported when the link
        // is found.
        auto image = Read("<image img_src2=\"/gone/pic.png\" rel=\"" + c.rel + "\"/>", 5);
        EXPECT_EQ(WorkingPicture(*image).width, 7u);
        EXPECT_TRUE(missing.empty());
    }
}

TEST_F(MeskV456Images, SnapshotsNameTheProgramsOwnFiles) {
    CQZ_MivoMeskV5 writer;
    writer.context.writeFlags = MESK_CONTEXT_WRITE_SINGLE_PAGE | MESK_CONTEXT_WRITE_REFERENCES;
    std::unique_ptr<CQZ_MivoObjectImage> image(NewImage(4, 4));
    const std::string element =
        attribute_test::Written([&](CQZ_XmlWriter& out) { writer.WriteObject(image.get(), out); });
    // Equal positions mean that the first "img_data" in the text is the start of "img_data_id",
    // with no embedded data ahead of it. Two failed searches would compare equal too; the next
    // check rules that out, since "img_data_id2" contains both names.
    EXPECT_EQ(element.find("img_data"), element.find("img_data_id"));
    EXPECT_NE(element.find("img_data_id2=\""), std::string::npos);

    // Read as a snapshot, the picture comes from the program's own file.
    auto snapshot = Read(element, 5, MESK_CONTEXT_READ_SNAPSHOT);
    EXPECT_EQ(WorkingPicture(*snapshot).width, 4u);
    EXPECT_TRUE(missing.empty());
    // The same element in a project: no file of it is used.
    auto project = Read(element, 5);
    // Only the read flag differs from the snapshot read above. The files still exist, yet the
    // result is the one-pixel placeholder and one recorded missing picture.
    EXPECT_EQ(WorkingPicture(*project).width, 1u);
    EXPECT_EQ(missing.size(), 1u);
}

// A picture kept decoded until its files are needed (as imported pages
// keep theirs) is written before its element names or embeds the files.
TEST_F(MeskV456Images, PicturesWaitingForTheirFilesAreWrittenFirst) {
    CQZ_Image picture = image_test::Picture(6, 2, 96);
    // One pixel of a known colour makes the comparisons below depend on the content of the picture
    // and not just on its size.
    image_test::SetPixel(picture, 1, 1, 0x123456);
    const SET_PICTURE_FLAGS later = SET_PICTURE_STORE | SET_PICTURE_STORE_LATER;
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        LayerDocument source;
        // A new image for each version, because writing uses up the waiting state: an image
        // already written would no longer test it.
        auto* image = new CQZ_MivoObjectImage();
        ASSERT_TRUE(image->SetPicture(picture, later));
        source.Add(image);
        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(version, source.document, read, temp);
        // Writing changes the source image. Its waiting picture is stored in files during the
        // write, so nothing is pending afterwards.
        EXPECT_FALSE(image->HasPendingPicture());
        EXPECT_NE(text.find("img_data=\""), std::string::npos);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        auto* back = dynamic_cast<CQZ_MivoObjectImage*>(members[0]);
        ASSERT_NE(back, nullptr);
        const CQZ_Image copy = WorkingPicture(*back);
        EXPECT_EQ(copy.width, 6u);
        EXPECT_TRUE(copy.pixels == picture.pixels);
    }
    // A snapshot names the files: they exist and read back.
    CQZ_MivoMeskV5 writer;
    writer.context.writeFlags = MESK_CONTEXT_WRITE_SINGLE_PAGE | MESK_CONTEXT_WRITE_REFERENCES;
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->SetPicture(picture, later));
    const std::string element =
        attribute_test::Written([&](CQZ_XmlWriter& out) { writer.WriteObject(image.get(), out); });
    EXPECT_FALSE(image->HasPendingPicture());
    // These files are checked only after WriteObject, which is what creates them. The names are
    // converted to UTF-8 because the element's text is searched byte by byte.
    for (const CQZ_FilePath* file : {&image->picturePath, &image->importPath, &image->displayPath}) {
        EXPECT_TRUE(file->Exists());
        EXPECT_NE(element.find(CQZ_String(file->GetFileName().c_str()).ToUtf8String()),
                  std::string::npos);
    }
    auto snapshot = Read(element, 5, MESK_CONTEXT_READ_SNAPSHOT);
    EXPECT_TRUE(WorkingPicture(*snapshot).pixels == picture.pixels);
    EXPECT_TRUE(missing.empty());
}

TEST_F(MeskV456Images, SnapshotsKeepTheResolutionTheyName) {
    CQZ_MivoMeskV5 writer;
    writer.context.writeFlags = MESK_CONTEXT_WRITE_SINGLE_PAGE | MESK_CONTEXT_WRITE_REFERENCES;
    struct Case {
        const char* name;
        bool jpeg;  // a JPEG working copy kept as it came, without a resolution
        int dpiX, dpiY;
    } cases[] = {
        {"png at 300", false, 300, 300},
        {"png at 600 x 150", false, 600, 150},
        {"png at 72", false, 72, 72},
        {"jpeg named 300", true, 300, 300},
        {"jpeg named 254 x 127", true, 254, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = std::make_unique<CQZ_MivoObjectImage>();
        CQZ_Image picture = image_test::Picture(6, 4, 72);
        picture.resolutionX = c.dpiX;
        picture.resolutionY = c.dpiY;
        ASSERT_TRUE(image->SetPicture(picture, SET_PICTURE_STORE));
        // SetPicture has already given the image its resolution. The JPEG then replaces the
        // working copy but states no resolution, so the image must hold on to the one it had.
        if (c.jpeg) {
            const std::vector<std::uint8_t> bytes = JpegWithoutResolution(6, 4);
            ASSERT_TRUE(image->SetFromJpegData(bytes.data(),
                                               static_cast<std::uint32_t>(bytes.size()), false));
        }
        // Checked before writing, so that a resolution lost while setting the picture is not
        // mistaken for one lost in the snapshot.
        EXPECT_EQ(image->resolutionX, c.dpiX);
        EXPECT_EQ(image->resolutionY, c.dpiY);
        const std::string element = attribute_test::Written(
            [&](CQZ_XmlWriter& out) { writer.WriteObject(image.get(), out); });
        auto back = Read(element, 5, MESK_CONTEXT_READ_SNAPSHOT);
        EXPECT_EQ(WorkingPicture(*back).width, 6u);
        // In the JPEG cases the file has only an aspect ratio, so 300 or 254 x 127 can come back
        // only from the element's attributes.
        EXPECT_EQ(back->resolutionX, c.dpiX);
        EXPECT_EQ(back->resolutionY, c.dpiY);
    }
}

TEST_F(MeskV456Images, ASnapshotOfAnEndedInstanceTakesItsPicturesFromThatInstancesAssets) {
    // The ended instance's asset folder beside this instance's own.
    const fs::path ended = temp / "4242";
    const fs::path elsewhere = temp / "elsewhere";
    fs::create_directories(ended);
    fs::create_directories(elsewhere);
    // The cases below rest on this: the folder made by hand must be the one the program derives
    // for instance 4242. Number 0 stands for no instance and gives an empty path.
    ASSERT_EQ(InstanceAssetFolder(4242).GetPathUtf8(), ended.string());
    EXPECT_TRUE(InstanceAssetFolder(0).IsEmpty());

    CQZ_MivoMeskV5 writer;
    writer.context.writeFlags = MESK_CONTEXT_WRITE_SINGLE_PAGE | MESK_CONTEXT_WRITE_REFERENCES;
    std::unique_ptr<CQZ_MivoObjectImage> image(NewImage(5, 3));
    const std::string ownElement =
        attribute_test::Written([&](CQZ_XmlWriter& out) { writer.WriteObject(image.get(), out); });
    // The same element, its files in another folder (their names kept).
    auto movedTo = [&](const fs::path& folder, const std::string& spelled) {
        for (const CQZ_FilePath* file :
             {&image->picturePath, &image->displayPath, &image->importPath}) {
            const fs::path from = file->GetPathUtf8();
            // Three of the calls below copy into the same folder, and copy_file fails on a target
            // that already exists.
            if (!fs::exists(folder / from.filename()))
                fs::copy_file(from, folder / from.filename());
        }
        std::string element = ownElement;
        const std::string own = (temp / "assets").string();
        // Replaces each mention of this instance's asset folder. The search goes on behind the
        // inserted text, so a new spelling that contained the old one could not be replaced again
        // without end.
        for (std::size_t at = element.find(own); at != std::string::npos;
             at = element.find(own, at + spelled.size()))
            element.replace(at, own.size(), spelled);
        return element;
    };
    // All four elements are made while the original files still exist, since movedTo copies from
    // them. Removing the originals has to come after these calls.
    const std::string inEnded = movedTo(ended, ended.string());
    const std::string inElsewhere = movedTo(elsewhere, elsewhere.string());
    // As text this path begins with the ended instance's folder, but it resolves to the folder
    // elsewhere. Comparing the beginnings of the paths would let it through.
    const std::string climbingOut = movedTo(elsewhere, (ended / ".." / "elsewhere").string());
    // A link in the ended instance's folder to the folder elsewhere.
    const std::string viaLink = movedTo(elsewhere, (ended / "link").string());
    // The element above only spells the link's path, so the link may be made after it, but it must
    // exist before the cases are read. Otherwise that case would fail for want of a file and prove
    // nothing about links.
    fs::create_directory_symlink(elsewhere, ended / "link");
    const fs::path picture = fs::path(image->picturePath.GetPathUtf8()).filename();
    // The picture files only there from now on.
    for (const CQZ_FilePath* file : {&image->picturePath, &image->displayPath, &image->importPath})
        fs::remove(file->GetPathUtf8());

    // Only the first case meets all the conditions: a snapshot read, a named instance, and files
    // really inside that instance's folder. Each of the others breaks one of them and must give
    // the placeholder, of width 1 instead of 5.
    struct Case {
        const char* name;
        const std::string& element;
        std::int32_t flags;
        fs::path assets;
        std::uint32_t width;
    } cases[] = {
        {"a recovered snapshot", inEnded, MESK_CONTEXT_READ_SNAPSHOT, ended, 5},
        {"no instance named", inEnded, MESK_CONTEXT_READ_SNAPSHOT, {}, 1},
        {"not a snapshot", inEnded, 0, ended, 1},
        {"a folder of no instance", inElsewhere, MESK_CONTEXT_READ_SNAPSHOT, ended, 1},
        {"climbing out of the folder", climbingOut, MESK_CONTEXT_READ_SNAPSHOT, ended, 1},
        {"through a link", viaLink, MESK_CONTEXT_READ_SNAPSHOT, ended, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto back = Read(c.element, 5, c.flags, c.assets);
        EXPECT_EQ(WorkingPicture(*back).width, c.width);
        // The picture is this instance's own copy: nothing of the ended
        // instance's folder is kept, and its files stay as they were.
        EXPECT_TRUE(IsAssetFile(back->picturePath));
        EXPECT_TRUE(IsAssetFile(back->displayPath));
        EXPECT_TRUE(fs::exists(ended / picture));
        EXPECT_TRUE(fs::exists(elsewhere / picture));
    }
}

TEST_F(MeskV456Images, FilesOutsideTheAssetsAreNeverUsed) {
    // A valid 9 x 9 picture, so that a width of 1 below means the file was not used, not that it
    // could not be decoded.
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(image_test::Picture(9, 9, 72), png));
    temp.write("private.png", std::string(png.begin(), png.end()));
    temp.write("notes.txt", "not for sharing");
    const std::string outside = (temp / "private.png").string();
    const std::string text = (temp / "notes.txt").string();
    const std::string element = "<image img_src2=\"" + outside + "\" thumb_src=\"" + text +
                                "\" img_src_tmp=\"" + text + "\" img_data_type=\"png\"/>";
    for (int version : {4, 5}) {
        // The cast gives both values in the list the same type, which the loop needs to deduce it.
        // Snapshot mode is included because it accepts files by path, but only from asset folders.
        for (std::int32_t flags : {0, static_cast<int>(MESK_CONTEXT_READ_SNAPSHOT)}) {
            SCOPED_TRACE(std::to_string(version) + " " + std::to_string(flags));
            {
                auto image = Read(element, version, flags);
                EXPECT_EQ(WorkingPicture(*image).width, 1u);
                EXPECT_TRUE(IsAssetFile(image->picturePath));
                EXPECT_TRUE(IsAssetFile(image->displayPath));
                // Writing it again embeds the placeholder, never the user's files.
                CQZ_MivoMeskV5 writer;
                const std::string written = attribute_test::Written(
                    [&](CQZ_XmlWriter& out) { writer.WriteObject(image.get(), out); });
                EXPECT_EQ(written.find(text), std::string::npos);
            }
            // By now the image has been destroyed at the end of the inner block, so this also
            // covers files that would be deleted along with an image that named them.
            EXPECT_TRUE(fs::exists(temp / "notes.txt"));
            EXPECT_TRUE(fs::exists(temp / "private.png"));
        }
    }
}

TEST_F(MeskV456Images, MissingPictures) {
    struct Case {
        const char* name;
        int version;
        std::string element;
        std::vector<std::u16string> missingNames;
    };
    // A missing picture is recorded under the last part of its path, so "/gone/pic.png" gives
    // "pic.png". Where the element also has a link, the link's name is recorded and not the
    // source's.
    const Case cases[] = {
        {"a gone source in version 5", 5, "<image img_src2=\"/gone/pic.png\"/>", {u"pic.png"}},
        {"a gone link names the link",
         6,
         "<image img_src2=\"/gone/pic.png\" rel=\"./sub/linked.jpg\"/>",
         {u"linked.jpg"}},
        {"version 4 records nothing", 4, "<image img_src2=\"/gone/pic.png\"/>", {}},
        {"undecodable data",
         5,
         "<image img_src2=\"/gone/a.png\" img_data=\"bm90IGEgcGljdHVyZQ==\"/>",
         {u"a.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Read(c.element, c.version);
        const CQZ_Image placeholder = WorkingPicture(*image);
        EXPECT_EQ(placeholder.width, 1u);
        EXPECT_EQ(placeholder.height, 1u);
        std::vector<std::u16string> names;
        // Each entry lists the images that wanted the file. The pointers can be compared because
        // the image read is still held in this scope.
        for (const auto& [name, entry] : missing) {
            names.push_back(name);
            EXPECT_EQ(entry.images, std::vector<CQZ_MivoObjectImage*>{image.get()});
        }
        EXPECT_EQ(names, c.missingNames);
    }
}

TEST_F(MeskV456Images, AttributesAsRead) {
    auto sized = Read(
        "<image img_w=\"640\" img_h=\"6.4e2\" img_dpix=\"300\" img_cropl=\"-5\" img_cropt=\"2\" "
        "img_cropr=\"40\" img_cropb=\"30\"/>",
        5);
    EXPECT_EQ(sized->pictureWidth, 640.0);
    // The height is read as a whole number that ends at the first character that is no digit, so
    // "6.4e2" gives 6 and not 640.
    EXPECT_EQ(sized->pictureHeight, 6.0);
    EXPECT_EQ(sized->resolutionX, 300);
    ASSERT_NE(sized->cropRect, nullptr);
    // The order is left, top, right, bottom. The left edge of -5 is raised to 0; the other three
    // are kept as they stand.
    EXPECT_EQ(*sized->cropRect, (std::array<int32_t, 4>{0, 2, 40, 30}));
    // Without the bottom edge there is no crop at all; the missing side is not filled in. Version
    // 4 ignores the crop even when all four sides are given.
    auto partial = Read("<image img_cropl=\"1\" img_cropt=\"2\" img_cropr=\"40\"/>", 5);
    EXPECT_EQ(partial->cropRect, nullptr);
    auto four =
        Read("<image img_cropl=\"1\" img_cropt=\"2\" img_cropr=\"40\" img_cropb=\"9\"/>", 4);
    EXPECT_EQ(four->cropRect, nullptr);
}

TEST_F(MeskV456Images, OlderLayoutWithRawPixels) {
    // Two pixels of 32 bits: exactly the size the element claims.
    const std::string twoPixels = "AQIDBAUGBwg=";
    struct Case {
        const char* name;
        std::string attributes;
        std::uint32_t width;
        std::uint8_t firstByte;
    };
    // At 32 bits a pixel takes 4 bytes: 2 x 1 needs 8, which the data has, while 3 x 1 needs 12,
    // so the picture keeps its claimed size but is blank. The last two sizes are refused outright
    // and give the one-pixel placeholder; the larger would take 40 GB.
    const Case cases[] = {
        {"pixels of the claimed size",
         R"(img_w="2" img_h="1" img_d="32" img_data=")" + twoPixels + "\"", 2, 1},
        {"too few pixels give a blank picture",
         R"(img_w="3" img_h="1" img_d="32" img_data=")" + twoPixels + "\"", 3, 0},
        {"a claimed size beyond the cap", R"(img_w="100000" img_h="100000" img_d="32")", 1, 0},
        {"a negative size", R"(img_w="-2" img_h="1" img_d="32")", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "img_src" makes the whole element one of the older layout.
        auto image = Read("<image img_src=\"/old/a.bmp\" img_src2=\"/x.png\" " + c.attributes +
                              "><outlines/></image>",
                          5);
        const CQZ_Image picture = WorkingPicture(*image);
        EXPECT_EQ(picture.width, c.width);
        ASSERT_FALSE(picture.pixels.empty());
        // The first byte is compared only for pictures of the claimed size. For the placeholder
        // cases the value in the table is not used.
        if (c.width > 1) {
            EXPECT_EQ(picture.pixels[0], c.firstByte);
        }
        // "img_src2" is no attribute of that layout.
        EXPECT_NE(image->importPath.GetPath(), u"/x.png");
    }
}

}  // namespace
