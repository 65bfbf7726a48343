/*
 * Checks reading the orientation tag from JPEG files against tags written by the command line
 * tools exiftool and exif. MakeJpeg produces an untagged picture with cjpeg, a tool adds the tag,
 * and OrientationOf runs load, query and release in that order. Further tests use the record
 * directly, to see how much of a file is read, what a release leaves behind and how missing, cut
 * or altered files end. The tools must be installed, as the tests assert that their commands
 * succeed.
 */
#include "foundation/codecs/exif_orientation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "foundation/files/file_path.h"
#include "support/run_command.h"
#include "support/file_path_of.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// A JPEG of noise (noise keeps big pictures big after compression).
fs::path MakeJpeg(const TempDir& dir, const std::string& name, int size) {
    // The PPM header gives width, height and the largest value; three raw bytes per pixel follow
    // without separators.
    std::string ppm = "P6\n" + std::to_string(size) + " " + std::to_string(size) + "\n255\n";
    std::mt19937 random(7);
    for (int i = 0; i < size * size * 3; ++i) ppm += static_cast<char>(random() & 0xFF);
    const auto source = dir.write(name + ".ppm", ppm);
    const auto jpeg = dir / (name + ".jpg");
    // ASSERT_EQ would not compile here, because it returns without a value and this function
    // returns a path. A failed cjpeg is therefore recorded, and the caller goes on.
    EXPECT_EQ(
        runCommand("cjpeg -quality 100 " + shellQuote(source) + " > " + shellQuote(jpeg)).exitCode,
        0);
    return jpeg;
}

// "o<value>.jpg" in the folder. Built by appending: GCC 12 at -O2 wrongly
// reports an overlapping copy in "text" + std::string.
fs::path Tagged(const fs::path& folder, int value) {
    std::string name = "o";
    name += std::to_string(value);
    name += ".jpg";
    return folder / name;
}

// Returns -1 when the file does not load, which keeps that apart from 0, the answer for a file
// that loads but holds no usable orientation.
int OrientationOf(const fs::path& file) {
    EXIF_INFO info;
    if (!LoadExifData(info, PathOf(file))) return -1;
    const int orientation = GetExifOrientation(info);
    ReleaseExifData(info);
    return orientation;
}

TEST(ExifOrientation, ReadsEveryOrientationTaggedByTheTools) {
    TempDir dir;
    const fs::path plain = MakeJpeg(dir, "plain", 8);
    // exiftool writes 1 to 8 (odd ones Motorola, even ones Intel order) and 9.
    std::string command = "exiftool";
    // All nine edits go into a single exiftool run: -execute separates one edit from the next, so
    // it is left out before the first.
    for (int value = 1; value <= 9; ++value) {
        const fs::path tagged = Tagged(dir.path(), value);
        fs::copy_file(plain, tagged);
        if (value > 1) command += " -execute";
        command += " -ExifByteOrder=";
        command += value % 2 ? "MM" : "II";
        command += " -Orientation=";
        command += std::to_string(value);
        command += ' ';
        command += shellQuote(tagged);
    }
    // Options after -common_args apply to each of the nine edits. With -n the value is written as
    // a plain number, and -overwrite_original leaves no backup copies in the folder.
    command += " -common_args -q -n -overwrite_original";
    ASSERT_EQ(runCommand(command).exitCode, 0);
    for (int value = 1; value <= 8; ++value) {
        EXPECT_EQ(OrientationOf(Tagged(dir.path(), value)), value);
    }
    // The result is 0 and not -1: the file itself loads, only its value is refused.
    EXPECT_EQ(OrientationOf(dir / "o9.jpg"), 0);  // out of range
    // One odd and one even value are enough to show that both byte orders really occur in the
    // files read above.
    for (int value : {1, 2}) {
        EXIF_INFO info;
        ASSERT_TRUE(LoadExifData(info, PathOf(Tagged(dir.path(), value))));
        EXPECT_EQ(info.byteOrder, value == 1 ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL);
        ReleaseExifData(info);
    }

    // The exif tool creates a fresh EXIF block.
    const fs::path fromExif = dir / "exif6.jpg";
    ASSERT_EQ(runCommand("exif --ifd=0 -t Orientation --set-value=6 -c -o " + shellQuote(fromExif) +
                         " " + shellQuote(plain) + " >/dev/null")
                  .exitCode,
              0);
    EXPECT_EQ(OrientationOf(fromExif), 6);

    EXPECT_EQ(OrientationOf(plain), 0);  // no EXIF block at all
}

TEST(ExifOrientation, OnlyTheHeadOfALargeFileIsRead) {
    TempDir dir;
    const fs::path big = MakeJpeg(dir, "big", 400);
    // Without this the size check below would prove nothing, since a small file is read whole
    // anyway. The 400 x 400 picture starts from 480000 bytes of noise, which compress badly.
    ASSERT_GT(fs::file_size(big), 2u * kExifReadLimit);
    ASSERT_EQ(
        runCommand("exiftool -q -n -overwrite_original -Orientation=3 " + shellQuote(big)).exitCode,
        0);
    EXIF_INFO info;
    ASSERT_TRUE(LoadExifData(info, PathOf(big)));
    // The size is exactly the limit, so nothing after the head was taken in, yet the tag is still
    // found there.
    EXPECT_EQ(info.size, kExifReadLimit);
    EXPECT_EQ(GetExifOrientation(info), 3);
    // Loading again into the same record releases the old data first.
    ASSERT_TRUE(LoadExifData(info, PathOf(big)));
    // Release clears both pointers, so a later query answers 0 instead of reading freed memory.
    ReleaseExifData(info);
    EXPECT_EQ(info.data, nullptr);
    EXPECT_EQ(info.bytes, nullptr);
    EXPECT_EQ(GetExifOrientation(info), 0);
}

TEST(ExifOrientation, MissingAndDamagedFiles) {
    TempDir dir;
    // One record goes through three failed loads in a row and is then released, so a failed load
    // must leave it fit for another load and for release.
    EXIF_INFO info;
    EXPECT_FALSE(LoadExifData(info, CQZ_FilePath()));
    EXPECT_FALSE(LoadExifData(info, PathOf(dir / "missing.jpg")));
    EXPECT_FALSE(LoadExifData(info, PathOf(dir.write("empty.jpg", ""))));
    ReleaseExifData(info);

    const fs::path tagged = MakeJpeg(dir, "t", 8);
    ASSERT_EQ(runCommand("exiftool -q -n -overwrite_original -Orientation=8 " + shellQuote(tagged))
                  .exitCode,
              0);
    const std::string bytes = readFile(tagged);
    const std::size_t exif = bytes.find("Exif");
    ASSERT_NE(exif, std::string::npos);
    // Cut inside the EXIF block, and flip bytes in it: never a crash, at most
    // a missing orientation.
    for (std::size_t cut = exif; cut < exif + 120 && cut < bytes.size(); cut += 7) {
        // The file ends between 0 and 119 bytes after the start of "Exif", in steps of 7, so at
        // most 18 lengths are tried.
        const int value = OrientationOf(dir.write("cut.jpg", bytes.substr(0, cut)));
        // A cut may lose the tag or the whole block, but it must not turn 8 into another
        // orientation.
        EXPECT_TRUE(value == 0 || value == 8 || value == -1) << cut;
    }
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        // Each round starts from the undamaged bytes, so damage does not build up and at most four
        // bytes differ.
        std::string damaged = bytes;
        for (int flips = 0; flips < 4; ++flips)
            damaged[exif + random() % 150] = static_cast<char>(random());
        const int value = OrientationOf(dir.write("flip.jpg", damaged));
        // A changed byte may hit the value itself, so any valid orientation is accepted here,
        // unlike after a cut.
        EXPECT_TRUE(value >= -1 && value <= 8);
    }
}

TEST(ExifOrientation, FilesThatAreNotRegularFilesAreRefused) {
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        // Each call has its own record and releases it whether or not the load succeeded, so
        // nothing is carried over to the next special file.
        EXIF_INFO info;
        const bool loaded = LoadExifData(info, PathOf(path));
        ReleaseExifData(info);
        return loaded;
    });
}

}  // namespace
