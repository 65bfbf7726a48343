// Pictures of image elements: inline data URIs and files beside the
// document decode to the pixels netpbm's and libjpeg's own tools give;
// references leading out of the document's folder and oversized data give
// no pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_image.h"
#include "importexport/svg/svg_parser.h"
#include "importexport/svg/svg_status.h"

namespace {

namespace fs = std::filesystem;

// The order matters: DataUriForms and ReferencesStayInsideTheDocumentsFolder take smiley.png and
// image1.jpg from entry 0, the images folder.
const char* const kPictureFolders[] = {
    "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1/images",
    "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1/resources",
};

// Holds either what the parser delivered or what a reference tool produced. The rgba bytes run R,
// G, B, A per pixel, so their count is width * height * 4. Only the parser's callback raises
// calls; it stays 0 when no picture was delivered, which is how the tests see a refusal.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;
    int calls = 0;
};

// A parser that keeps the pixels of the last RenderImage.
struct PictureParser {
    // ClientData holds the address of this object's own picture member, so a PictureParser has to
    // stay where it was built: a copy's callback would still write into the first object's
    // picture.
    PictureParser() {
        parser.ClientData = &picture;
        parser.callbacks.RenderImage = [](void* c, const unsigned char* pixels, unsigned w,
                                          unsigned h, const SVG_LENGTH*, const SVG_LENGTH*,
                                          const SVG_LENGTH*, const SVG_LENGTH*) {
            auto* p = static_cast<Picture*>(c);
            p->width = w;
            p->height = h;
            // The pixels are copied because the tests compare them after the parse has ended. The
            // product is taken in size_t, so a large width and height do not wrap in unsigned
            // arithmetic. Each call replaces the pixels of the one before, while calls keeps the
            // total.
            p->rgba.assign(pixels, pixels + std::size_t{w} * h * 4);
            ++p->calls;
            return 0;
        };
    }
    void ParseFile(const fs::path& path) {
        CQZ_FilePath file;
        file.SetPathUtf8(path.string());
        parser.SvgParserParseFile(file);
    }
    void ParseText(const std::string& text) {
        // The parser takes the length as an int, so the text has to stay below 2 GiB.
        parser.SvgParserParseMemory(text.data(), static_cast<int>(text.size()));
    }
    qzsvgparser::CQZ_SvgParser parser;
    Picture picture;
};

// A file that cannot be opened gives an empty string rather than an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives the command's whole standard output. Neither a failed start nor the exit status is
// reported: a tool that is not there yields empty output, which ParseNetpbm then refuses for want
// of a magic word.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A PAM (RGB_ALPHA), PPM or PGM of maxval 255 as R, G, B, A.
bool ParseNetpbm(const std::string& data, Picture& out) {
    // Both the header reader and the raster share this position. After a word it rests on the
    // whitespace that ended the word, not past it, and at the end of the data the word comes back
    // empty.
    std::size_t at = 0;
    auto word = [&]() {
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        const std::size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        return data.substr(start, at - start);
    };
    const std::string magic = word();
    int depth = 0;
    if (magic == "P7") {
        // A PAM header is pairs of key and value up to ENDHDR, so every key handled here must also
        // consume its value, or the value would be read as the next key. The test for an empty key
        // ends the loop when the data stops before ENDHDR.
        for (std::string key = word(); key != "ENDHDR" && !key.empty(); key = word()) {
            if (key == "WIDTH") out.width = std::stoul(word());
            if (key == "HEIGHT") out.height = std::stoul(word());
            if (key == "DEPTH") depth = std::stoi(word());
            // The value is read only when the key matches, because && stops at the first false
            // operand.
            if (key == "MAXVAL" && word() != "255") return false;
            // The value is dropped, since DEPTH alone decides below how the samples are laid out.
            if (key == "TUPLTYPE") word();
        }
    } else if (magic == "P6" || magic == "P5") {
        // PPM and PGM have no keys: width, height and maxval follow the magic word in that fixed
        // order.
        out.width = std::stoul(word());
        out.height = std::stoul(word());
        if (word() != "255") return false;
        depth = magic == "P6" ? 3 : 1;
    } else {
        return false;
    }
    ++at;  // the single whitespace before the raster
    const std::size_t count = std::size_t{out.width} * out.height;
    // A raster that is too short is refused before any sample is read; extra bytes after it are
    // ignored.
    if (data.size() < at + count * depth) return false;
    out.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* s = reinterpret_cast<const std::uint8_t*>(data.data() + at + i * depth);
        std::uint8_t* d = &out.rgba[i * 4];
        // Depth 1 and 2 are grey, so the one sample fills all three colours: a grey 80 of depth 1
        // becomes 80, 80, 80, 255. Depth 2 and 4 carry alpha as their last sample, and the others
        // are opaque.
        d[0] = s[0];
        d[1] = depth >= 3 ? s[1] : s[0];
        d[2] = depth >= 3 ? s[2] : s[0];
        d[3] = depth == 4 ? s[3] : (depth == 2 ? s[1] : 255);
    }
    return true;
}

// What the tools make of the file.
bool ReferencePicture(const fs::path& file, Picture& out) {
    const std::string quoted = "'" + file.string() + "'";
    // pngtopam with -alphapam writes a PAM with an alpha channel, and djpeg with -pnm writes a
    // PPM, or a PGM for a grey picture. These are the three forms ParseNetpbm reads.
    const std::string command =
        file.extension() == ".png" ? "pngtopam -alphapam " + quoted : "djpeg -pnm " + quoted;
    // The tools' messages are discarded. A tool that fails shows up as false from ParseNetpbm.
    return ParseNetpbm(RunCommand(command + " 2>/dev/null"), out);
}

// The gamma of a PNG's gAMA chunk (0 without one).
double PngGamma(const std::string& png) {
    // The chunks begin after the 8-byte PNG signature. Each is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC, so it takes 12 bytes beyond its data.
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        auto u32 = [&png](std::size_t i) {
            // PNG numbers are big-endian. Each char goes through uint8_t first, since a negative
            // char would otherwise spread its sign bit over the higher bytes.
            return std::uint32_t(std::uint8_t(png[i])) << 24 |
                   std::uint32_t(std::uint8_t(png[i + 1])) << 16 |
                   std::uint32_t(std::uint8_t(png[i + 2])) << 8 | std::uint8_t(png[i + 3]);
        };
        const std::uint32_t length = u32(at);
        // The chunk stores gamma times 100000, so a stored 45455 comes back as 0.45455.
        if (png.compare(at + 4, 4, "gAMA") == 0 && at + 12 <= png.size())
            return u32(at + 8) / 100000.0;
        // Widening the length before the addition keeps a very large stated length from wrapping
        // round and sending the walk backwards.
        at += 12 + std::size_t{length};
    }
    return 0;
}

// The picture codec hands PNG colours over in the display's gamma (that of
// sRGB, taken as 2.2), converted from the gamma the file states; the tools
// give the samples as stored.
void ApplyPngGamma(Picture& picture, double gamma) {
    // With gamma 0.45455 the product is 1.00001, near enough to 1 that the samples stay as stored.
    // FixturePicturesDecodeLikeTheTools uses the same 0.01 bound to choose its tolerance, so the
    // two must change together.
    if (gamma <= 0 || std::abs(gamma * 2.2 - 1) < 0.01) return;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            // For gamma 1.0 the exponent is 1 / 2.2, and a stored 64 becomes 136. Alpha is linear
            // coverage and is left out of the loop.
            const double v = std::pow(picture.rgba[i + c] / 255.0, 1 / (gamma * 2.2));
            picture.rgba[i + c] = static_cast<std::uint8_t>(std::lround(v * 255));
        }
    }
}

// Equal sizes, equal alpha, colours within `tolerance`.
bool SamePixels(const Picture& a, const Picture& b, int tolerance) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return false;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        // Every fourth byte is alpha and must match exactly, whatever the tolerance for colours.
        const int allowed = i % 4 == 3 ? 0 : tolerance;
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > allowed) return false;
    }
    return true;
}

// The division rounds down: a colour of 200 under alpha 128 gives 25600 / 255, which is 100. Gamma
// conversion has to come first, as it works on colours not yet multiplied.
void Premultiply(Picture& picture) {
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        const unsigned alpha = picture.rgba[i + 3];
        for (int c = 0; c < 3; ++c) picture.rgba[i + c] = picture.rgba[i + c] * alpha / 255;
    }
}

// Text for a failed comparison. It compares exactly, without SamePixels' tolerance, so the count
// can include pixels that were close enough to pass. The first differing pixel is shown as four
// pairs a/b, which at the call sites means decoded/expected.
std::string FirstDifference(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size()) return "sizes differ";
    int count = 0;
    std::string first;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (int c = 0; c < 4; ++c) {
            if (a.rgba[i + c] != b.rgba[i + c]) {
                if (count++ == 0) {
                    for (int k = 0; k < 4; ++k)
                        first += std::to_string(a.rgba[i + k]) + "/" +
                                 std::to_string(b.rgba[i + k]) + " ";
                }
                // Leaving at the first differing channel counts a pixel once even if several of
                // its channels differ.
                break;
            }
        }
    }
    return std::to_string(count) + " pixels differ, first " + first;
}

std::string Base64Of(const std::string& bytes) {
    CQZ_ByteVector encoded;
    Base64Encode(bytes.data(), bytes.size(), encoded);
    return std::string(encoded.begin(), encoded.end());
}

// The reference goes into an attribute quoted with apostrophes and is not escaped, so it must hold
// no apostrophe, ampersand or less-than sign. The width of 0 is the case that
// WidthOrHeightZeroTakesThePictureSize checks.
std::string ImageDocument(const std::string& reference) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
           "<image width='0' height='20' xlink:href='" +
           reference + "'/></svg>";
}

// A folder of the test's own, removed at the end.
class SvgImageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/svg_image_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // The document sits one level below root, which leaves root itself as a place outside the
        // document's folder that TearDown still removes.
        folder = root / "doc";
        fs::create_directories(folder / "pics");
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed removal does not fail the
        // test.
        fs::remove_all(root, ignored);
    }
    // The document in the folder, parsed from its file.
    Picture ParseInFolder(const std::string& reference) {
        const fs::path document = folder / "doc.svg";
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file before the parser opens it; a named stream would still be holding
        // the text. Each call overwrites the previous document.
        std::ofstream(document) << ImageDocument(reference);
        PictureParser parsing;
        parsing.ParseFile(document);
        return parsing.picture;
    }
    fs::path root;
    fs::path folder;
};

// A folder that cannot be opened sets the error and adds nothing, so an empty list means the
// fixtures are absent and the tests skip. The files come in directory order, which is not sorted.
std::vector<fs::path> FixturePictures() {
    std::vector<fs::path> files;
    for (const char* folder : kPictureFolders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path& path = it->path();
            if (path.extension() == ".png" || path.extension() == ".jpg") files.push_back(path);
        }
    }
    return files;
}

TEST_F(SvgImageFolder, FixturePicturesDecodeLikeTheTools) {
    const std::vector<fs::path> files = FixturePictures();
    if (files.empty()) GTEST_SKIP() << "librsvg2-tests is not installed";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        Picture expected;
        ASSERT_TRUE(ReferencePicture(file, expected));
        const bool png = file.extension() == ".png";
        const std::string bytes = ReadBytes(file);
        // Exact where no gamma conversion happens; else one step of rounding.
        const double gamma = png ? PngGamma(bytes) : 0;
        // The gamma of a JPEG, or of a PNG without a gAMA chunk, is 0 here, so both are compared
        // exactly.
        const bool converted = gamma > 0 && std::abs(gamma * 2.2 - 1) >= 0.01;
        ApplyPngGamma(expected, gamma);
        const int tolerance = converted ? 1 : 0;

        const std::string type = png ? "png" : "jpeg";
        PictureParser inline_;
        inline_.ParseText(ImageDocument("data:image/" + type + ";base64," + Base64Of(bytes)));
        // The count is asserted before the pixels are compared, because an undelivered picture
        // would otherwise be reported as a mere difference in size.
        ASSERT_EQ(inline_.picture.calls, 1);
        EXPECT_TRUE(SamePixels(inline_.picture, expected, tolerance))
            << FirstDifference(inline_.picture, expected);

        // A picture file's colours come multiplied by alpha.
        fs::copy_file(file, folder / "pics" / file.filename(),
                      fs::copy_options::overwrite_existing);
        const Picture fromFile = ParseInFolder("pics/" + file.filename().string());
        ASSERT_EQ(fromFile.calls, 1);
        Picture premultiplied = expected;
        // Leaving JPEG out changes no value, since its alpha is 255 throughout and c * 255 / 255
        // is c.
        if (png) Premultiply(premultiplied);
        EXPECT_TRUE(SamePixels(fromFile, premultiplied, tolerance))
            << FirstDifference(fromFile, premultiplied);
    }
}

TEST_F(SvgImageFolder, DataUriForms) {
    const std::vector<fs::path> files = FixturePictures();
    if (files.empty()) GTEST_SKIP() << "librsvg2-tests is not installed";
    const fs::path png = fs::path(kPictureFolders[0]) / "smiley.png";
    const std::string payload = Base64Of(ReadBytes(png));
    std::string broken;
    // The payload is cut into 60-character pieces, each followed by a newline and a space, so
    // whitespace inside it must not alter the decoded picture.
    for (std::size_t i = 0; i < payload.size(); i += 60) broken += payload.substr(i, 60) + "\n ";
    PictureParser plain;
    plain.ParseText(ImageDocument("data:image/png;base64," + payload));
    PictureParser shouting;
    // This one reference tests three things together: upper-case keywords, the type IMG in place
    // of image, and the broken payload.
    shouting.ParseText(ImageDocument("DATA:IMG/PNG;BASE64," + broken));
    // Without a media type the bytes tell the format.
    PictureParser untyped;
    untyped.ParseText(ImageDocument("data:;base64," + payload));
    ASSERT_EQ(plain.picture.calls, 1);
    ASSERT_EQ(shouting.picture.calls, 1);
    ASSERT_EQ(untyped.picture.calls, 1);
    EXPECT_TRUE(plain.picture.rgba == shouting.picture.rgba);
    EXPECT_TRUE(plain.picture.rgba == untyped.picture.rgba);

    // These cover an unsupported type, empty payloads with and without a type, a bare scheme with
    // no comma, a missing base64 marker and data that does not decode. Refusal is judged by
    // RenderImage not being called; the parser's status is not looked at.
    const char* const refused[] = {
        "data:image/svg+xml;base64,PHN2Zy8+",
        "data:image/png;base64,",
        "data:",
        "data:;base64,PHN2Zy8+",
        "data:;base64,",
        "data:image/png,plain",
        "data:image/jpeg;base64,/9j00f/bAIQA0000000000000000AE00000000/8AAEQgA0+00AwEiAAIRAQ0RAf",
    };
    for (const char* reference : refused) {
        SCOPED_TRACE(reference);
        PictureParser parsing;
        parsing.ParseText(ImageDocument(reference));
        EXPECT_EQ(parsing.picture.calls, 0);
    }
}

// The PNG header of a picture of the size, with a CRC the decoder checks.
std::string PngOfSize(std::uint32_t width, std::uint32_t height) {
    const std::string smiley =
        ReadBytes("/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1/resources/20x20.png");
    std::string png = smiley;
    auto put32 = [&png](std::size_t at, std::uint32_t v) {
        // Writes the most significant byte first, as PNG requires: 60000 is stored as 00 00 EA 60.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The width lies at 16, after the 8-byte signature, the 4-byte length and the 4-byte type,
    // with the height right behind it. Both must be in place before the CRC is computed, because
    // it covers them.
    put32(16, width);
    put32(20, height);
    // CRC of the IHDR chunk (type and data, 17 bytes from offset 12).
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<std::uint8_t>(png[i]);
        // One bit of the reflected CRC-32 per round. The mask 0 - (crc & 1) is all ones when the
        // low bit is set and zero otherwise, so the polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // The CRC is stored inverted, directly after the 13 bytes of IHDR data that end at offset 28.
    put32(29, ~crc);
    return png;
}

TEST(SvgImage, HugeAndOversizedDataAreRefused) {
    if (!fs::exists("/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1/resources"))
        GTEST_SKIP() << "librsvg2-tests is not installed";
    // 60000 x 60000 pixels: refused from the header.
    PictureParser huge;
    // The text itself is small, so only the stated size can give cause for refusal: at four bytes
    // a pixel it would need 14.4 billion bytes, more than 32 bits can count.
    huge.ParseText(ImageDocument("data:image/png;base64," + Base64Of(PngOfSize(60000, 60000))));
    EXPECT_EQ(huge.picture.calls, 0);

    // A good picture followed by padding: decoded below the cap, refused
    // above it before any decoding.
    const std::string good = PngOfSize(20, 20);
    SVG_IMAGE_RECORD small;
    // The zeros are added before encoding, so they land behind the complete PNG and the decoder
    // has to accept trailing bytes.
    small.reference = "data:image/png;base64," + Base64Of(good + std::string(1000, '\0'));
    EXPECT_EQ(DecodeSvgImage(small, ""), SVG_OK);
    EXPECT_EQ(small.pixelWidth, 20u);
    SVG_IMAGE_RECORD large;
    large.reference = "data:image/png;base64," + Base64Of(good);
    // Appending as many characters as the cap allows puts the reference over it however long the
    // picture is. The letter A is a valid base64 character, so the length is what is being tested.
    large.reference.append(kSvgMaxDataUriBytes, 'A');
    EXPECT_EQ(DecodeSvgImage(large, ""), SVG_PARSE_ERROR);
    EXPECT_TRUE(large.pixels.empty());
}

TEST_F(SvgImageFolder, ReferencesStayInsideTheDocumentsFolder) {
    const std::vector<fs::path> files = FixturePictures();
    if (files.empty()) GTEST_SKIP() << "librsvg2-tests is not installed";
    const fs::path png = fs::path(kPictureFolders[0]) / "smiley.png";
    const fs::path jpeg = fs::path(kPictureFolders[0]) / "image1.jpg";
    fs::copy_file(png, root / "outside.png");
    fs::copy_file(png, folder / "pics" / "in.png");
    fs::create_directories(folder / "pics" / "deeper");
    fs::copy_file(jpeg, folder / "pics" / "deeper" / "photo.png");  // a JPEG named .png
    // By its spelling this path is inside the folder, but its target is not, so a check of the
    // text alone would let it through.
    fs::create_symlink(root / "outside.png", folder / "pics" / "link.png");
    struct Case {
        std::string reference;
        bool decoded;
    };
    // What counts is where a path ends up: one with .. in it is accepted while it stays in the
    // folder, and so is an absolute file URI into it. The file outside.png really exists in root,
    // so ../outside.png and pics/../../outside.png are refused for their place and not because
    // nothing is there.
    const Case cases[] = {
        {"pics/in.png", true},
        {"pics\\in.png", true},
        {"./pics/deeper/../in.png", true},
        {"pics/deeper/photo.png", true},
        {"file://" + (folder / "pics" / "in.png").string(), true},
        {"../outside.png", false},
        {"../../doc/../outside.png", false},
        {"pics/../../outside.png", false},
        {"pics/link.png", false},
        {"file://" + (root / "outside.png").string(), false},
        {"file:///etc/passwd", false},
        {"/etc/hostname", false},
        {"pics", false},
        {"", false},
        {"missing.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const Picture picture = ParseInFolder(c.reference);
        EXPECT_EQ(picture.calls, c.decoded ? 1 : 0);
    }
    // A document read from memory has no folder.
    PictureParser memory;
    // The picture exists and was decoded for the document in the folder, so the zero below comes
    // from the document having no folder.
    memory.ParseText(ImageDocument((folder / "pics" / "in.png").string()));
    EXPECT_EQ(memory.picture.calls, 0);
}

TEST(SvgImage, WidthOrHeightZeroTakesThePictureSize) {
    const std::string document =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
        "<image x='1' width='0' height='20' xlink:href='data:image/png;base64," +
        Base64Of(PngOfSize(20, 20)) +
        "'/><image width='-1' height='5' xlink:href='data:image/png;base64," +
        Base64Of(PngOfSize(20, 20)) + "'/></svg>";
    if (!fs::exists("/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1/resources"))
        GTEST_SKIP() << "librsvg2-tests is not installed";
    struct Sizes {
        std::vector<std::string> seen;
    } sizes;
    qzsvgparser::CQZ_SvgParser parser;
    parser.ClientData = &sizes;
    parser.callbacks.RenderImage = [](void* c, const unsigned char*, unsigned, unsigned,
                                      const SVG_LENGTH* x, const SVG_LENGTH*, const SVG_LENGTH* w,
                                      const SVG_LENGTH* h) {
        // std::to_string follows the locale; the expected text is the C one.
        char text[96];
        // Only x, width and height are recorded, cut to whole numbers; x tells which element was
        // drawn.
        std::snprintf(text, sizeof text, "%d %d %d", static_cast<int>(x->value),
                      static_cast<int>(w->value), static_cast<int>(h->value));
        static_cast<Sizes*>(c)->seen.push_back(text);
        return 0;
    };
    parser.SvgParserParseMemory(document.data(), static_cast<int>(document.size()));
    ASSERT_EQ(sizes.seen.size(), 1u);  // a negative width gets no picture
    // The width of 20 is the picture's own. The height proves less, as the element's and the
    // picture's are both 20.
    EXPECT_EQ(sizes.seen[0], "1 20 20");
}

// A picture embedded again is decoded once, yet every element draws with its
// own place and size (stretched to their boxes), and a different picture
// between them keeps its own.
TEST(SvgImage, TheSamePictureAgainKeepsEachElementsPlaceAndPixels) {
    const fs::path resources = "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1/resources";
    if (!fs::exists(resources / "20x20.png") || !fs::exists(resources / "bluesquidj.png"))
        GTEST_SKIP() << "librsvg2-tests is not installed";
    const std::string smiley = "data:image/png;base64," + Base64Of(ReadBytes(resources / "20x20.png"));
    const std::string squid =
        "data:image/png;base64," + Base64Of(ReadBytes(resources / "bluesquidj.png"));
    // Each element has its own x, so the recorded text identifies it. The same picture comes first
    // and third, with the other between them, so that a reuse that returned the most recent
    // picture would show.
    const std::string document =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
        "<image x='1' width='20' height='20' xlink:href='" + smiley + "'/>"
        "<image x='2' width='30' height='40' preserveAspectRatio='none' xlink:href='" +
        squid + "'/>"
        "<image x='3' width='50' height='60' preserveAspectRatio='none' xlink:href='" +
        smiley + "'/></svg>";
    struct Drawn {
        std::vector<std::string> places;
        std::vector<std::vector<std::uint8_t>> pixels;
    } drawn;
    qzsvgparser::CQZ_SvgParser parser;
    parser.ClientData = &drawn;
    parser.callbacks.RenderImage = [](void* c, const unsigned char* pixels, unsigned pw,
                                      unsigned ph, const SVG_LENGTH* x, const SVG_LENGTH*,
                                      const SVG_LENGTH* w, const SVG_LENGTH* h) {
        char text[96];
        std::snprintf(text, sizeof text, "%d %d %d", static_cast<int>(x->value),
                      static_cast<int>(w->value), static_cast<int>(h->value));
        auto* seen = static_cast<Drawn*>(c);
        seen->places.push_back(text);
        // Copied during the call, so that the three pictures can be compared with each other once
        // the parse is over.
        seen->pixels.emplace_back(pixels, pixels + std::size_t{pw} * ph * 4);
        return 0;
    };
    parser.SvgParserParseMemory(document.data(), static_cast<int>(document.size()));
    PictureParser alone;
    // The second picture parsed in a document of its own gives the pixels it should have when
    // nothing is shared.
    alone.ParseText(ImageDocument(squid));
    // Asserted, since the lines below index up to 2.
    ASSERT_EQ(drawn.places.size(), 3u);
    EXPECT_EQ(drawn.places[0], "1 20 20");
    EXPECT_EQ(drawn.places[1], "2 30 40");
    EXPECT_EQ(drawn.places[2], "3 50 60");
    EXPECT_EQ(drawn.pixels[0].size(), 20u * 20u * 4u);
    EXPECT_EQ(drawn.pixels[2], drawn.pixels[0]);
    EXPECT_EQ(drawn.pixels[1], alone.picture.rgba);
    // Guards the comparisons above: were the two pictures alike, a mix-up between them would go
    // unnoticed.
    EXPECT_NE(drawn.pixels[1], drawn.pixels[0]);
}

TEST(SvgImage, CrashFixturesEndWithAStatus) {
    const char* const kFixtures[] = {
        "crash/pattern-fallback-cycles.svg",
        "crash/mask-cycles.svg",
        "render-crash/342-use-references-ancestor.svg",
        "crash/349-too-big-image-in-href-data.svg",
        "crash/349-empty-data-uri.svg",
        "crash/marker-cycles.svg",
        "render-crash/721-pattern-cycle-from-child.svg",
    };
    const fs::path base = "/usr/libexec/installed-tests/RSVG/fixtures";
    if (!fs::exists(base)) GTEST_SKIP() << "librsvg2-tests is not installed";
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        PictureParser parsing;
        parsing.ParseFile(base / name);
        const int status = parsing.parser.ReadStatus();
        // A parse error or a reached limit is as good as success here; what is required is that
        // reading ends with one of these three. None of the listed files may deliver a picture
        // either.
        EXPECT_TRUE(status == SVG_OK || status == SVG_PARSE_ERROR || status == SVG_LIMIT_REACHED);
        EXPECT_EQ(parsing.picture.calls, 0);
    }
}

}  // namespace
