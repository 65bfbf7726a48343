/*
 * Checks both halves of the ICC profile code: joining a profile from the APP2 markers of a JPEG,
 * and turning a profile into a transform for RGB, grey or CMYK pixels. Profiles are made with
 * Little CMS, embedded by cjpeg or laid out as markers by MarkerList, and collected with
 * CollectJpegIccProfile. An ICC_TRANSFORM record is given an input profile, prepared for a kind of
 * pixel, used and then released; the release also closes the profile. Converted colours are
 * compared with the output of the transicc tool, which must be installed along with cjpeg.
 */
#include "foundation/codecs/icc_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/codecs/lcms_library.h"
#include "support/missing_library.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

using Bytes = std::vector<std::uint8_t>;

// cmsWriteTag() stores its own copy of the text, so the MLU is freed here and the profile does not
// depend on it.
void SetText(cmsHPROFILE profile, cmsTagSignature tag, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

// An RGB profile with tabulated curves and a long characterisation text, so
// that its embedding needs several APP2 markers.
Bytes MakeLargeRgbProfile() {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* curves[3];
    // A different curve for each channel makes swapped channels show up as wrong colours.
    const double gammas[3] = {1.8, 2.0, 2.4};
    for (int c = 0; c < 3; ++c) {
        std::vector<cmsUInt16Number> table(4096);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double x = double(i) / double(table.size() - 1);
            // Adding 0.5 before the cast rounds to the nearest value. The ends are exact: entry 0
            // gives 0, and entry 4095 gives 65535.5, which is cut to 65535.
            table[i] = static_cast<cmsUInt16Number>(std::pow(x, gammas[c]) * 65535.0 + 0.5);
        }
        // The curve copies the table, which goes out of scope at the end of this pass.
        curves[c] = cmsBuildTabulatedToneCurve16(
            nullptr, static_cast<cmsUInt32Number>(table.size()), table.data());
    }
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    SetText(profile, cmsSigProfileDescriptionTag, "Wide test RGB");
    SetText(profile, cmsSigDeviceMfgDescTag, "Test maker");
    SetText(profile, cmsSigDeviceModelDescTag, "Model 7");
    SetText(profile, cmsSigCopyrightTag, "No copyright");
    // This text alone takes the profile past three full APP2 markers.
    SetText(profile, cmsSigCharTargetTag, std::string(200000, 'T').c_str());
    cmsUInt32Number size = 0;
    // With a null buffer the call only reports the size needed; the second call fills the buffer.
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    // The profile holds copies of the curves, so the ones built above still have to be freed here.
    for (cmsToneCurve* curve : curves) cmsFreeToneCurve(curve);
    return bytes;
}

// Supplies a small, well-formed profile without any file on disk, for the tests that open a
// profile from memory.
Bytes SrgbProfileBytes() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// Decodes a JPEG keeping its APP2 markers; returns the RGB pixels.
struct DecodedJpeg {
    Bytes pixels;
    Bytes profile;
    // Holds the answer of CollectJpegIccProfile; profile stays empty when it is false.
    bool hasProfile = false;
};

DecodedJpeg DecodeJpeg(const std::string& file) {
    DecodedJpeg out;
    // jpeg_mem_src() does not copy, so this string has to live until decompression is finished.
    const std::string data = testing_support::readFile(file);
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager is set before the decompressor is created, because creating it may already
    // report an error.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    // This has to come before jpeg_read_header(), which throws APP2 markers away unless told to
    // save them. The limit of 0xFFFF exceeds the longest marker, so no piece is cut.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    std::uint8_t* block = nullptr;
    std::uint32_t size = 0;
    // The list of saved markers is complete once the header has been read, so the profile is
    // collected here.
    out.hasProfile = CollectJpegIccProfile(&cinfo, &block, &size);
    if (out.hasProfile) out.profile.assign(block, block + size);
    // The caller owns the block, which comes from malloc. Without a profile it is null, and free()
    // accepts that.
    std::free(block);
    // Reading the header sets a default output colour space, so the choice is made after it, and
    // before decompression starts and fixes it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.pixels.resize(std::size_t(cinfo.output_width) * cinfo.output_height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // output_scanline moves on with each row read, so it serves both as the row index and as
        // the end condition.
        JSAMPROW row =
            out.pixels.data() + std::size_t(cinfo.output_scanline) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

// Every piece of an embedded profile starts with this signature, so counting it in the raw file
// counts the pieces. Chance matches in the image data would count too, so the result is only
// compared with a minimum.
int CountIccMarkers(const std::string& jpeg) {
    int count = 0;
    for (std::size_t at = jpeg.find("ICC_PROFILE"); at != std::string::npos;
         at = jpeg.find("ICC_PROFILE", at + 1))
        ++count;
    return count;
}

TEST(JpegIccProfile, SplitProfileConvertsPixelsAsTransiccDoes) {
    TempDir dir;
    const Bytes profileBytes = MakeLargeRgbProfile();
    // A marker holds up to 65533 bytes after its length field. The signature with its zero, the
    // sequence number and the count take 14 of them, which leaves 65519 for the profile. More than
    // three times that needs at least four markers.
    ASSERT_GT(profileBytes.size(), 3u * 65519u);
    const auto profilePath =
        dir.write("wide.icc", std::string(profileBytes.begin(), profileBytes.end()));

    // A 16 x 16 picture sweeping red and green, blue fixed.
    std::string ppm = "P6\n16 16\n255\n";
    // Steps of 17 cover the full range in 16 pixels, as 15 * 17 is 255.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ppm += {char(x * 17), char(y * 17), char(90)};
    const auto ppmPath = dir.write("in.ppm", ppm);
    const auto jpegPath = dir / "out.jpg";
    ASSERT_EQ(runCommand("cjpeg -quality 95 -icc " + shellQuote(profilePath) + " " +
                         shellQuote(ppmPath) + " > " + shellQuote(jpegPath))
                  .exitCode,
              0);
    ASSERT_GE(CountIccMarkers(testing_support::readFile(jpegPath)), 4);

    const DecodedJpeg jpeg = DecodeJpeg(jpegPath);
    ASSERT_TRUE(jpeg.hasProfile);
    // The joined pieces must match the original byte for byte; a profile that merely opens would
    // not show a wrong order or a lost byte.
    EXPECT_EQ(jpeg.profile, profileBytes);

    ICC_TRANSFORM record;
    // The record takes over the profile opened here and closes it on release. The bytes come from
    // the JPEG, so the colours checked below depend on the joining as well.
    record.inputProfile = cmsOpenProfileFromMem(jpeg.profile.data(),
                                                static_cast<cmsUInt32Number>(jpeg.profile.size()));
    ASSERT_NE(record.inputProfile, nullptr);
    ICC_PROFILE_INFO info;
    // This text has to be replaced, because the profile does have a model description.
    info.model = "kept";
    EXPECT_TRUE(ReadIccProfileInfo(record.inputProfile, info));
    EXPECT_EQ(info.description, "Wide test RGB");
    EXPECT_EQ(info.manufacturer, "Test maker");
    EXPECT_EQ(info.model, "Model 7");
    EXPECT_EQ(info.copyright, "No copyright");
    ASSERT_TRUE(PrepareIccTransform(record, ICC_KIND_RGB));
    ASSERT_NE(record.transform, nullptr);
    // The formula is only for CMYK without a usable transform, so a working profile leaves the
    // fallback unset.
    EXPECT_EQ(record.fallback, nullptr);

    // Every decoded pixel through our transform and through transicc.
    const std::size_t count = jpeg.pixels.size() / 3;
    Bytes ours(jpeg.pixels.size());
    for (std::size_t i = 0; i < count; ++i)
        cmsDoTransform(record.transform, &jpeg.pixels[i * 3], &ours[i * 3], 1);
    std::string input;
    for (std::size_t i = 0; i < count; ++i)
        input += std::to_string(jpeg.pixels[i * 3]) + " " + std::to_string(jpeg.pixels[i * 3 + 1]) +
                 " " + std::to_string(jpeg.pixels[i * 3 + 2]) + "\n";
    const auto inputPath = dir.write("pixels.txt", input);
    // No output profile is given, so transicc converts to sRGB, its default. The options select
    // intent 0, encoded values and terse output, which leaves plain numbers that can be read back
    // in order.
    const auto result = runCommand("transicc -t 0 -e -n -i " + shellQuote(profilePath) + " < " +
                                   shellQuote(inputPath) + " 2>/dev/null");
    ASSERT_EQ(result.exitCode, 0);
    std::istringstream reference(result.output);
    int worst = 0;
    for (std::size_t i = 0; i < count * 3; ++i) {
        // Three numbers per pixel are expected in the order the pixels were written. Output that
        // ends early stops the test here and says how many values arrived.
        int value = -1;
        ASSERT_TRUE(reference >> value) << "transicc gave " << i << " values";
        worst = std::max(worst, std::abs(value - int(ours[i])));
    }
    // A difference of 1 is allowed for rounding between two separate calculations.
    EXPECT_LE(worst, 1);
    // The profile is not the identity: the check above means something.
    EXPECT_NE(ours, jpeg.pixels);
    ReleaseIccProfile(record);
    EXPECT_EQ(record.inputProfile, nullptr);
    EXPECT_EQ(record.outputProfile, nullptr);
    EXPECT_EQ(record.transform, nullptr);
}

TEST(JpegIccProfile, PlainJpegHasNoProfile) {
    TempDir dir;
    // None of the three pixel bytes is zero, so the literal becomes a std::string without being
    // cut short.
    const auto ppmPath = dir.write("in.ppm", "P6\n1 1\n255\n\x10\x20\x30");
    const auto jpegPath = dir / "plain.jpg";
    ASSERT_EQ(runCommand("cjpeg " + shellQuote(ppmPath) + " > " + shellQuote(jpegPath)).exitCode,
              0);
    EXPECT_FALSE(DecodeJpeg(jpegPath).hasProfile);
}

// Saved APP2 markers built by hand.
class MarkerList {
public:
    void Add(int /*code*/, Bytes data) {
        // Both vectors grow together, so entry i of one always belongs to entry i of the other.
        data_.push_back(std::move(data));
        markers_.push_back({});
    }
    void AddIcc(int sequence, int count, const std::string& piece) {
        Bytes data(std::begin("ICC_PROFILE"), std::end("ICC_PROFILE"));  // includes the zero
        // The two bytes after the signature are the piece's number, starting at 1, and the total
        // number of pieces.
        data.push_back(static_cast<std::uint8_t>(sequence));
        data.push_back(static_cast<std::uint8_t>(count));
        data.insert(data.end(), piece.begin(), piece.end());
        Add(JPEG_APP0 + 2, std::move(data));
    }
    // Pointers are set here and not in Add(), because a growing vector may move its elements. Call
    // this after the last Add(); a marker added later needs another call. The result points into
    // this list, so the list has to outlive its use.
    jpeg_decompress_struct& Decompressor() {
        for (std::size_t i = 0; i < markers_.size(); ++i) {
            markers_[i].marker = i < codes_.size() ? codes_[i] : JPEG_APP0 + 2;
            markers_[i].data = data_[i].data();
            markers_[i].data_length = static_cast<unsigned>(data_[i].size());
            // Equal lengths mean that the marker was saved whole. A test that wants a cut one
            // changes this after the call, since each call sets it again.
            markers_[i].original_length = markers_[i].data_length;
            markers_[i].next = i + 1 < markers_.size() ? &markers_[i + 1] : nullptr;
        }
        cinfo_.marker_list = markers_.empty() ? nullptr : &markers_[0];
        return cinfo_;
    }
    // Marker codes by position; a marker with no entry here counts as APP2. Set them before
    // calling Decompressor().
    std::vector<int> codes_;

private:
    // Owns the bytes that the entries of markers_ point to.
    std::vector<Bytes> data_;
    std::vector<jpeg_marker_struct> markers_;
    // Zeroed and never passed to jpeg_create_decompress(). Only marker_list is filled in, so it
    // suits code that just walks the saved markers.
    jpeg_decompress_struct cinfo_{};
};

TEST(JpegIccProfile, PiecesMustFormOneCompleteSet) {
    struct Piece {
        int sequence, count;
        std::string bytes;
    };
    // A set is accepted when the numbers 1 to count each occur once, all pieces agree on the count
    // and there is at least one byte in total. Pieces are joined by number, not by arrival: "BB",
    // "A", "CCC" with numbers 2, 1, 3 give "ABBCCC".
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        bool ok;
        std::string joined;
    } cases[] = {
        {"order 2, 1, 3", {{2, 3, "BB"}, {1, 3, "A"}, {3, 3, "CCC"}}, true, "ABBCCC"},
        {"single piece", {{1, 1, "xyz"}}, true, "xyz"},
        {"sequence 1 twice", {{1, 2, "A"}, {1, 2, "B"}}, false, ""},
        {"counts differ", {{1, 2, "A"}, {2, 3, "B"}}, false, ""},
        {"piece 2 missing", {{1, 2, "A"}}, false, ""},
        {"sequence 0", {{0, 1, "A"}}, false, ""},
        {"sequence above count", {{1, 1, "A"}, {2, 1, "B"}}, false, ""},
        {"all pieces empty", {{1, 1, ""}}, false, ""},
        {"no markers", {}, false, ""},
    };
    for (const Case& c : cases) {
        MarkerList list;
        for (const Piece& p : c.pieces) list.AddIcc(p.sequence, p.count, p.bytes);
        // Starting from a bad pointer and a size of 99 shows whether a refusal really resets both
        // outputs. The free() at the end of the loop relies on that reset.
        std::uint8_t* block = reinterpret_cast<std::uint8_t*>(1);
        std::uint32_t size = 99;
        const bool ok = CollectJpegIccProfile(&list.Decompressor(), &block, &size);
        EXPECT_EQ(ok, c.ok) << c.what;
        if (ok) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size), c.joined) << c.what;
        } else {
            EXPECT_EQ(block, nullptr) << c.what;
            EXPECT_EQ(size, 0u) << c.what;
        }
        std::free(block);
    }
}

TEST(JpegIccProfile, PieceCutBySavingGivesNoProfile) {
    MarkerList list;
    list.AddIcc(1, 2, "AAAA");
    list.AddIcc(2, 2, "BB");
    jpeg_decompress_struct& cinfo = list.Decompressor();
    // The second piece has 14 + 2 = 16 bytes saved, and now claims to have had 116. The numbers
    // still form a full set, so only comparing the lengths reveals the loss.
    cinfo.marker_list->next->original_length += 100;  // saved under a shorter limit
    std::uint8_t* block = nullptr;
    std::uint32_t size = 0;
    EXPECT_FALSE(CollectJpegIccProfile(&cinfo, &block, &size));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(JpegIccProfile, OtherMarkersAreIgnored) {
    MarkerList list;
    list.Add(JPEG_APP0 + 1, Bytes{'E', 'x', 'i', 'f', 0, 0});
    list.AddIcc(1, 1, "P");
    // It has the APP2 code but only 3 bytes, fewer than the 14 that come before the data of a
    // piece, so it must be passed over without reading beyond its end.
    list.Add(JPEG_APP0 + 2, Bytes{'I', 'C', 'C'});  // too short to be a piece
    // The first marker needs its own code here, since markers count as APP2 by default.
    list.codes_ = {JPEG_APP0 + 1, JPEG_APP0 + 2, JPEG_APP0 + 2};
    std::uint8_t* block = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(CollectJpegIccProfile(&list.Decompressor(), &block, &size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size), "P");
    std::free(block);
}

TEST(IccTransform, CmykFallbackAndMissingProfiles) {
    struct {
        std::uint8_t cmyk[4];
        std::uint8_t rgb[3];
    } cases[] = {{{0, 0, 0, 0}, {255, 255, 255}},
                 {{255, 0, 0, 0}, {0, 255, 255}},
                 {{10, 20, 30, 255}, {0, 0, 0}},
                 {{100, 200, 50, 60}, {95, 0, 145}}};
    // Each colour is 255 minus its ink minus black, and not below 0. For {100, 200, 50, 60} red is
    // 255 - 100 - 60 = 95, green would be -5 and becomes 0, and blue is 145.
    for (const auto& c : cases) {
        std::uint8_t rgb[3];
        ConvertCmykPixelToRgb(c.cmyk, rgb);
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), std::vector<int>(c.rgb, c.rgb + 3));
    }

    // The same record is prepared three times, so the fallback set for CMYK must be cleared again
    // when RGB is asked for. Otherwise RGB pixels would meet a function that reads four bytes
    // each.
    ICC_TRANSFORM none;
    EXPECT_TRUE(PrepareIccTransform(none, ICC_KIND_CMYK));
    EXPECT_EQ(none.fallback, &ConvertCmykPixelToRgb);
    EXPECT_FALSE(PrepareIccTransform(none, ICC_KIND_RGB));
    EXPECT_EQ(none.fallback, nullptr);
    EXPECT_FALSE(PrepareIccTransform(none, ICC_KIND_GRAY));

    // An RGB profile cannot take CMYK pixels: the formula steps in.
    ICC_TRANSFORM mismatch;
    mismatch.inputProfile = cmsCreate_sRGBProfile();
    EXPECT_TRUE(PrepareIccTransform(mismatch, ICC_KIND_CMYK));
    EXPECT_EQ(mismatch.transform, nullptr);
    EXPECT_EQ(mismatch.fallback, &ConvertCmykPixelToRgb);
    // The record still holds its profile although no transform was made, so it needs releasing.
    ReleaseIccProfile(mismatch);
}

TEST(IccTransform, GreyProfileMatchesTransicc) {
    TempDir dir;
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.5);
    cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    const auto path = (dir / "grey.icc").string();
    // transicc reads profiles from disk, so the same profile is saved for it and used from memory
    // here.
    ASSERT_TRUE(cmsSaveProfileToFile(grey, path.c_str()));
    ICC_TRANSFORM record;
    // From here on the record owns the grey profile, and the release at the end closes it.
    record.inputProfile = grey;
    ASSERT_TRUE(PrepareIccTransform(record, ICC_KIND_GRAY));
    EXPECT_EQ(GetIccInfoText(grey, 2), nullptr);  // no model text in this profile
    // An index that stands for no text gives null as well.
    EXPECT_EQ(GetIccInfoText(grey, 9), nullptr);

    std::string input;
    // 255 is 17 * 15, so the 18 values include both black and white. The loop further down has to
    // take the same steps, because the reference is read in this order.
    for (int v = 0; v < 256; v += 15) input += std::to_string(v) + "\n";
    const auto inputPath = dir.write("grey.txt", input);
    const auto result = runCommand("transicc -t 0 -e -n -i " + shellQuote(path) + " < " +
                                   shellQuote(inputPath) + " 2>/dev/null");
    ASSERT_EQ(result.exitCode, 0);
    std::istringstream reference(result.output);
    for (int v = 0; v < 256; v += 15) {
        const std::uint8_t in = static_cast<std::uint8_t>(v);
        std::uint8_t rgb[3];
        cmsDoTransform(record.transform, &in, rgb, 1);
        // One grey value goes in and three colour values come out, and transicc prints three
        // numbers for each line too.
        for (int c = 0; c < 3; ++c) {
            int expected = -1;
            ASSERT_TRUE(reference >> expected);
            EXPECT_NEAR(rgb[c], expected, 1) << "grey " << v;
        }
    }
    ReleaseIccProfile(record);
}

TEST(IccTransform, OpenedProfileBlocks) {
    const Bytes srgb = SrgbProfileBytes();
    // An ICC header alone has 128 bytes, so 100 bytes end inside it.
    Bytes cut(srgb.begin(), srgb.begin() + 100);
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'f', 'i', 'l', 'e'};
    struct {
        const char* what;
        const std::uint8_t* data;
        std::size_t size;
        bool opens;
    } cases[] = {{"sRGB", srgb.data(), srgb.size(), true},
                 {"cut short", cut.data(), cut.size(), false},
                 {"text", text.data(), text.size(), false},
                 {"empty", srgb.data(), 0, false},
                 {"null", nullptr, 10, false}};
    // The last two cases separate the two kinds of nothing: a good pointer with size 0, and a null
    // pointer with a size of 10. Failed records are released too, which must work without a
    // profile.
    for (const auto& c : cases) {
        ICC_TRANSFORM record;
        EXPECT_EQ(OpenIccProfile(record, c.data, static_cast<std::uint32_t>(c.size)), c.opens)
            << c.what;
        EXPECT_EQ(record.inputProfile != nullptr, c.opens) << c.what;
        // A profile that cannot be read counts as none.
        EXPECT_EQ(PrepareIccTransform(record, ICC_KIND_RGB), c.opens) << c.what;
        ReleaseIccProfile(record);
    }
}

// Little CMS is loaded on first use. Without it no profile opens and no
// transform is made: CMYK pixels take the formula, grey and RGB ones get no
// transform, and the library says which file it missed. A record made
// before keeps converting, and is released through the library that made it.
TEST(IccTransform, WithoutTheColourLibraryProfilesCountAsNone) {
    const Bytes srgb = SrgbProfileBytes();
    const auto size = static_cast<std::uint32_t>(srgb.size());
    // Made while the library can still be loaded, so that the block below can use and release it
    // when a new load fails.
    ICC_TRANSFORM made;
    ASSERT_TRUE(OpenIccProfile(made, srgb.data(), size));
    ASSERT_TRUE(PrepareIccTransform(made, ICC_KIND_RGB));
    {
        // The library cannot be found until the end of this block. Whatever has to run without it,
        // the release of made included, belongs inside the braces.
        testing_support::MissingLibrary missing(SetLcmsLibraryName);
        std::string why;
        EXPECT_EQ(GetLcmsLibrary(&why), nullptr);
        EXPECT_NE(why.find("The colour profile library could not be loaded"), std::string::npos)
            << why;
        EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;

        ICC_TRANSFORM record;
        EXPECT_FALSE(OpenIccProfile(record, srgb.data(), size));
        EXPECT_EQ(record.inputProfile, nullptr);
        // With no library the record behaves like one that never had a profile: only CMYK has a
        // formula to fall back on.
        EXPECT_TRUE(PrepareIccTransform(record, ICC_KIND_CMYK));
        EXPECT_EQ(record.transform, nullptr);
        EXPECT_EQ(record.fallback, &ConvertCmykPixelToRgb);
        EXPECT_FALSE(PrepareIccTransform(record, ICC_KIND_RGB));
        EXPECT_FALSE(PrepareIccTransform(record, ICC_KIND_GRAY));
        ReleaseIccProfile(record);

        ICC_PROFILE_INFO info;
        info.description = "kept";
        // The profile handle is a good one, so the refusal comes from the missing library alone,
        // and a refusal must leave the caller's texts as they were.
        EXPECT_FALSE(ReadIccProfileInfo(made.inputProfile, info));
        EXPECT_EQ(info.description, "kept");
        EXPECT_EQ(GetIccInfoText(made.inputProfile, 0), nullptr);

        // sRGB to sRGB: the colours come back (the leak check sees the release).
        const std::uint8_t in[6] = {10, 128, 250, 200, 30, 90};
        std::uint8_t out[6] = {};
        // The last argument counts pixels, not bytes: 2 pixels of 3 bytes make the 6 values. A
        // difference of 1 is allowed for rounding.
        DoIccTransform(made, in, out, 2);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], in[i], 1) << i;
        // Released while the library is still missing, as a record must not need a fresh load to
        // free what it holds.
        ReleaseIccProfile(made);
        EXPECT_EQ(made.inputProfile, nullptr);
        EXPECT_EQ(made.outputProfile, nullptr);
        EXPECT_EQ(made.transform, nullptr);
    }
    // The system's library again, at its next use.
    ICC_TRANSFORM again;
    ASSERT_TRUE(OpenIccProfile(again, srgb.data(), size));
    ICC_PROFILE_INFO info;
    EXPECT_TRUE(ReadIccProfileInfo(again.inputProfile, info));
    // The exact wording is up to the library, so it is enough that there is a text at all.
    EXPECT_NE(info.description, "");
    ReleaseIccProfile(again);
}

}  // namespace
