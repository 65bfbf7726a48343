/*
 * Builds the input files of the entry tests from scratch, so that no binary samples are needed.
 * Each writer fills a container or an XML text in memory, saves it under the given name and
 * returns the path, which lets calls be nested in a test's own expressions. Pictures come first
 * where they are used: WritePicture makes a PNG, which WritePatternContainer puts into a container
 * and WriteProject embeds through Base64. Titles, the content id, keywords and mat names set here
 * are the values the tests compare with, so changing one means changing the tests too.
 */
#pragma once
// Files for the entry tests: pictures drawn with cairo, containers of each
// kind written whole, and project files with notes and a stored preview.
#include <cairo.h>

#include <filesystem>
#include <string>

#include "library/container/container_test_support.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_content_pattern.h"
#include "support/temp_dir.h"

namespace entry_test {

using container_test::NewHeader;
using container_test::NewTwoShapeDesign;
using container_test::ToBytes;
using container_test::WriteBytes;
using testing_support::PathOf;

// A picture of the size: a red left half, a blue square at the right and a
// green bar along the bottom, so that a flip or a shift shows.
inline std::filesystem::path WritePicture(const std::filesystem::path& file, int width,
                                          int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface is black, so the white ground has to be painted first. The order of the
    // shapes matters as well: the green bar comes last and covers the lower end of the red half.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_rectangle(cr, 0, 0, width / 2.0, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.8);
    // At 240 x 120 the red half covers x 0 to 120, this rectangle x 144 to 216 and y 12 to 60, and
    // the bar y 96 to 120.
    cairo_rectangle(cr, width * 0.6, height * 0.1, width * 0.3, height * 0.4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
    cairo_rectangle(cr, 0, height * 0.8, width, height * 0.2);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return file;
}

inline std::filesystem::path WriteDesignContainer(const std::filesystem::path& file,
                                                  const char* title) {
    CQZ_MivoDigiFile container;
    container.contentId = 4711;
    CQZ_MivoDigiFile_TagHeader* header = NewHeader(title);
    // The empty keyword in the middle is deliberate input for JoinKeywords, which has to skip it.
    header->keywords = {CQZ_String(u"rose"), CQZ_String(), CQZ_String(u"leaf")};
    container.SetHeaderTag(header);
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    // The title is used for the header and for the design's own name, so a test can check either
    // one.
    contents->SetDesign(NewTwoShapeDesign(title));
    container.SetContentsTag(contents);
    return WriteBytes(file, ToBytes(container));
}

// A container with a header and a contents tag that holds no design.
inline std::filesystem::path WriteHeaderOnlyContainer(const std::filesystem::path& file,
                                                      const char* title) {
    CQZ_MivoDigiFile container;
    container.SetHeaderTag(NewHeader(title));
    container.SetContentsTag(new CQZ_MivoDigiFile_TagContents);
    return WriteBytes(file, ToBytes(container));
}

// A mat template with two named mats in a set.
inline std::filesystem::path WriteMatTemplate(const std::filesystem::path& file,
                                              const char* title, bool lockedFlag,
                                              bool withMats = true) {
    CQZ_MivoDigiCanvas container;
    container.contentType = DIGI_CONTENT_MAT_TEMPLATE;
    container.SetHeaderTag(NewHeader(title));
    auto* canvas = new CQZ_MivoDigiFile_TagContentsCanvas;
    // This design is always written. With a set present the tests see the set's mats instead;
    // without one it becomes the single mat "Whole template".
    canvas->SetDesign(NewTwoShapeDesign("Whole template"));
    container.SetContentsTag(canvas);
    if (withMats) {
        auto* set = new CQZ_MivoDigiFile_TagContentsExtraCanvas;
        set->name = CQZ_String(u"Mats");
        auto* first = NewTwoShapeDesign("Left mat");
        // The order of the AddDesign calls fixes the indexes the tests use: "Left mat" is 0 and
        // "Right mat" is 1.
        set->AddDesign(first);
        auto* second = new CQZ_MivoObjectGroup;
        second->name = CQZ_String(u"Right mat");
        second->AddChild(object_test::NewRectShape(0, 0, 48, 96));
        set->AddDesign(second);
        container.AddExtraContentsTag(set);
    }
    return WriteBytes(file, ToBytes(container, lockedFlag ? std::uint32_t{DIGI_WRITE_LOCKED} : 0u));
}

inline std::filesystem::path WritePatternContainer(const std::filesystem::path& file,
                                                   const std::filesystem::path& picture,
                                                   const char* title) {
    CQZ_MivoDigiPattern container;
    container.contentType = DIGI_CONTENT_PATTERN;
    container.SetHeaderTag(NewHeader(title));
    auto* pattern = new CQZ_MivoDigiFile_TagContentPattern;
    // A picture that can't be set is reported as a failure of the calling test, but the file is
    // still written.
    EXPECT_TRUE(pattern->SetImage(PathOf(picture)));
    container.SetContentPatternTag(pattern);
    return WriteBytes(file, ToBytes(container));
}

// Standard Base64 with padding: each three bytes form 24 bits, cut into four groups of six. "Man"
// gives "TWFu", "Ma" gives "TWE=", "M" gives "TQ==" and an empty string stays empty.
inline std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge unsigned number for
    // inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter for bytes from 0x80 up, such as the 0x89 that starts a PNG: as a signed
        // char it would be sign-extended and kAlphabet would be indexed far beyond its end.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63],
                kAlphabet[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// A project file with notes and, when a picture is given, a stored preview.
inline std::filesystem::path WriteProject(const testing_support::TempDir& dir,
                                          const std::string& name, const std::string& notes,
                                          const std::filesystem::path& preview = {}) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mesk version=\"6\">\n";
    // The notes go in as raw attribute text, so the caller does the XML quoting; this is what lets
    // a test pass "&#246;". Empty notes leave the whole element out.
    if (!notes.empty()) text += "  <project_notes " + notes + "/>\n";
    if (!preview.empty()) {
        text += "  <preview data=\"" + Base64(testing_support::readFile(preview)) + "\"/>\n";
    }
    text += "</mesk>\n";
    return dir.write(name, text);
}

}  // namespace entry_test
