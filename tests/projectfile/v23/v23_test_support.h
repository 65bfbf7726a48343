#pragma once
// Shared by the tests of the version 2 and 3 element bodies: a version class
// that hands the appearance to the free functions (with a small layer
// attribute set of its own for version 3) and writes and reads fonts with
// the font element, and a round trip of one element
// through a written file, checked by xmllint and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "model/object/object.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/notes/notes_elements.h"
#include "projectfile/v23/v23_elements.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

namespace v23_test {

using testing_support::PathOf;
using testing_support::TempDir;

class TestMesk : public CQZ_MivoMesk {
public:
    explicit TestMesk(MESK_V23_FORM versionForm) : form(versionForm) {}

    // Begins with a blank and "name" and leaves the last value open, as the
    // layer attribute set does.
    void WriteLayerAttributes(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override {
        writer << " name=\"";
        writer.WriteEscapedString(object->name);
        writer << "\" library=\"";
        writer.WriteEscapedString(object->GlyphFields().altName);
        writer << "\" visible=\"" << (object->visible ? "true" : "false");
    }
    bool ReadLayerAttributes(CQZ_MivoObject* object, const CQZ_XmlElement& element) override {
        CQZ_XmlElement value;
        if (element.GetAttribute("name", value)) object->name.AssignString(value.text);
        if (element.GetAttribute("library", value)) object->StoreAltName(value.text);
        if (element.GetAttribute("visible", value)) object->visible = value.GetBool();
        return true;
    }

    void WriteFont(const FONT_INFO& font, CQZ_XmlWriter& writer) override {
        WriteFontElement(font, writer);
    }
    bool ReadFont(FONT_INFO& font, const CQZ_XmlElement& element) override {
        return ReadFontElement(
            font, element,
            form.IsVersion3() ? MESK_NOTES_FORM::Version3 : MESK_NOTES_FORM::Version2, nullptr);
    }

    MESK_V23_FORM form;
};

// A written file of one element and the reader that holds it.
struct WrittenElement {
    TempDir dir;
    std::filesystem::path file;
    std::string text;
    CQZ_XmlReader reader;
    CQZ_XmlElement element;  // the first element inside the root, if any
};

// Writes with `write` into a file, checks it with xmllint and reads it back.
inline std::unique_ptr<WrittenElement> RoundTrip(const std::function<void(CQZ_XmlWriter&)>& write) {
    auto written = std::make_unique<WrittenElement>();
    written->file = written->dir / "element.xml";
    CQZ_MivoMeskXmlWriter writer;
    EXPECT_TRUE(writer.Open(PathOf(written->file), nullptr, true));
    write(writer);
    EXPECT_TRUE(writer.Close());
    written->text = testing_support::readFile(written->file);
    EXPECT_TRUE(testing_support::XmlLintAccepts(written->file)) << written->text;
    CQZ_XmlElement root;
    EXPECT_TRUE(written->reader.OpenFile(PathOf(written->file)));
    EXPECT_TRUE(written->reader.GetRootElement(root));
    XML_CHILD_LIST children;
    root.GetChildList(children);
    children.GetChild(0, written->element);  // none when nothing was written
    return written;
}

// An element parsed from text, with the reader that holds it.
struct ParsedElement {
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
};

inline std::unique_ptr<ParsedElement> Parse(const std::string& text) {
    auto parsed = std::make_unique<ParsedElement>();
    EXPECT_TRUE(parsed->reader.OpenMemory(text.data(), text.size())) << text;
    EXPECT_TRUE(parsed->reader.GetRootElement(parsed->element));
    return parsed;
}

// Bit-for-bit equality of two doubles.
inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace v23_test
