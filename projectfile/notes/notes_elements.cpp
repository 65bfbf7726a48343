/*
 * Turns project notes, project help and fonts into XML elements and back. The writers build each
 * tag piece by piece, with free text escaped; the readers mostly change a field only when its
 * attribute is there, so what the caller passes in serves as the default. The notes id and the
 * help type are the exceptions and are reset first. Kinds and cut types are stored as words,
 * through tables that both directions share. The font readers also look the named face up in a
 * font cache and copy it from there.
 */
#include "projectfile/notes/notes_elements.h"

#include <memory>
#include <string_view>

#include "foundation/codecs/bit_stream.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "model/text/font_list.h"
#include "projectfile/notes/project_notes.h"

namespace {

// The position is the cutType value: 2 is written as "pattern", and "pattern" reads back as 2. The
// order must follow the values from PROJECT_CUT to PROJECT_DRAW, and the reader's loop bound must
// match the number of words.
constexpr const char16_t* kCutTypeWords[] = {u"cut", u"print2cut", u"pattern", u"font", u"draw"};

struct FONT_KIND_WORD {
    std::uint32_t kind;
    const char16_t* word;
};
// Kinds are matched by value, so the order here is free. A kind without a row is written as an
// empty src, and a word without a row leaves the reader's kind unchanged.
constexpr FONT_KIND_WORD kFontKindWords[] = {
    {FONT_KIND_SYSTEM, u"sys"}, {FONT_KIND_FILE, u"file"}, {FONT_KIND_CONTENT, u"digi"}};

// The leading space parts the attribute from what was written before it. Only the value is
// escaped, so the name must already be a valid XML name.
void WriteText(CQZ_XmlWriter& writer, const char* name, const CQZ_String& value) {
    writer << " " << name << "=\"";
    writer.WriteEscapedString(value);
    writer << "\"";
}

// The attribute's text into the field when the attribute is there.
void ReadText(const CQZ_XmlElement& element, const char* name, CQZ_String& field) {
    CQZ_XmlElement value;
    if (element.GetAttribute(name, value)) field.AssignString(value.text);
}

// The attribute's text, empty when absent; false when absent.
bool AttributeText(const CQZ_XmlElement& element, const char* name, std::u16string& out) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return false;
    out = value.text.ToWString();
    return true;
}

// The fonts given, else the program's: a reader that was handed none still
// finds the faces its glyphs name.
const FONT_CACHE* FontsToSearch(const FONT_CACHE* given) {
    // The result can still be null when there is no current cache, hence the null tests in both
    // font readers.
    return given != nullptr ? given : g_currentFontCache;
}

}  // namespace

void WriteProjectNotesElement(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer,
                              MESK_NOTES_FORM form) {
    writer << "<project_notes";
    WriteText(writer, "title", notes.title);
    WriteText(writer, "author", notes.author);
    WriteText(writer, "email", notes.email);
    WriteText(writer, "website", notes.website);
    WriteText(writer, "notes", notes.notes);
    // An id of 0 is not written; the reader starts from 0, so it comes back the same.
    if (form == MESK_NOTES_FORM::Version5 && notes.id > 0) {
        writer << " id=\"";
        writer.AddUInt32(notes.id) << "\"";
    }
    // The version 2 form ends with the notes text; everything in this block belongs to the later
    // forms.
    if (form != MESK_NOTES_FORM::Version2) {
        WriteText(writer, "category", notes.category);
        const char* keywordNames[] = {"keyword1", "keyword2", "keyword3", "keyword4"};
        for (int i = 0; i < 4; ++i) WriteText(writer, keywordNames[i], notes.keywords[i]);
        WriteText(writer, "description", notes.description);
        // Guards the table index. A value outside the range is written as an empty cut_type, which
        // matches no word on reading.
        const bool known = notes.cutType >= PROJECT_CUT && notes.cutType <= PROJECT_DRAW;
        writer << " cut_type=\"";
        if (known) writer.AddWideText(kCutTypeWords[notes.cutType]);
        writer << "\" help=\""
               << (notes.helpType == PROJECT_HELP_TEXT   ? "text"
                   : notes.helpType == PROJECT_HELP_HTML ? "html"
                                                         : "none")
               << "\"";
    }
    writer << " />\n";
}

bool ReadProjectNotesElement(PROJECT_NOTES& notes, const CQZ_XmlElement& element,
                             MESK_NOTES_FORM form) {
    // Reset so that an element without an id does not leave the one from an earlier use of the
    // same notes.
    notes.id = 0;
    ReadText(element, "title", notes.title);
    ReadText(element, "author", notes.author);
    ReadText(element, "email", notes.email);
    ReadText(element, "website", notes.website);
    ReadText(element, "notes", notes.notes);
    CQZ_XmlElement id;
    // Taken before the version 2 return, so an id is accepted in every form although only version
    // 5 writes it.
    if (element.GetAttribute("id", id)) notes.id = id.GetUInt();
    if (form == MESK_NOTES_FORM::Version2) return true;
    ReadText(element, "category", notes.category);
    ReadText(element, "keyword1", notes.keywords[0]);
    ReadText(element, "keyword2", notes.keywords[1]);
    ReadText(element, "keyword3", notes.keywords[2]);
    ReadText(element, "keyword4", notes.keywords[3]);
    ReadText(element, "description", notes.description);
    std::u16string word;
    // Unlike the help type below, the cut type is not reset: an absent or unknown word keeps the
    // value the caller had.
    if (AttributeText(element, "cut_type", word)) {
        for (int i = 0; i < 5; ++i) {
            if (word == kCutTypeWords[i]) notes.cutType = i;
        }
    }
    // "none", an unknown word and a missing attribute all end as no help.
    notes.helpType = PROJECT_HELP_NONE;
    if (AttributeText(element, "help", word)) {
        if (word == u"text") notes.helpType = PROJECT_HELP_TEXT;
        if (word == u"html") notes.helpType = PROJECT_HELP_HTML;
    }
    return true;
}

void WriteProjectHelpElement(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer) {
    if (notes.helpType == PROJECT_HELP_NONE) return;
    // The type value is left open here; each branch below supplies its word and the closing quote,
    // and the last one closes it empty.
    writer << "<project_help type=\"";
    if (notes.helpType == PROJECT_HELP_TEXT) {
        writer << "text\" txt=\"";
        writer.WriteEscapedString(notes.helpText);
        writer << "\"";
    } else if (notes.helpType == PROJECT_HELP_HTML) {
        // The package is built whole in memory first, then stored as Base64, because raw bytes
        // cannot stand in an XML attribute.
        CQZ_BitStreamLittleEndian package;
        notes.WriteHelpPackage(package);
        writer << "html\" data=\"";
        writer.WriteBase64(package.Data().data(),
                           static_cast<std::uint32_t>(package.Data().size()));
        writer << "\"";
    } else {
        writer << "\"";
    }
    writer << " />\n";
}

// Takes only the type and the text. The data attribute of HTML help is not unpacked here, so
// helpFiles stays as it was.
bool ReadProjectHelpElement(PROJECT_NOTES& notes, const CQZ_XmlElement& element) {
    notes.helpType = PROJECT_HELP_NONE;
    std::u16string type;
    if (AttributeText(element, "type", type)) {
        if (type == u"text") notes.helpType = PROJECT_HELP_TEXT;
        if (type == u"html") notes.helpType = PROJECT_HELP_HTML;
    }
    ReadText(element, "txt", notes.helpText);
    return true;
}

void WriteFontElement(const FONT_INFO& font, CQZ_XmlWriter& writer) {
    writer << "<font src=\"";
    for (const FONT_KIND_WORD& entry : kFontKindWords) {
        if (entry.kind == font.kind) writer.AddWideText(entry.word);
    }
    writer << "\"";
    WriteText(writer, "name", font.name);
    writer << " bold=\"" << (font.bold ? "true" : "false") << "\" italic=\""
           << (font.italic ? "true" : "false") << "\" >\n</font>\n";
}

// The order matters: the face is copied or created first, and bold and italic are set last, so the
// element's own style wins over what the copied font brought.
bool ReadFontElement(FONT_INFO& font, const CQZ_XmlElement& element, MESK_NOTES_FORM form,
                     const FONT_CACHE* cache) {
    std::u16string text;
    if (AttributeText(element, "src", text)) {
        for (const FONT_KIND_WORD& entry : kFontKindWords) {
            if (text == entry.word) font.kind = entry.kind;
        }
    }
    if (AttributeText(element, "name", text)) {
        // An empty name means the font's present name, except in the version 2 form, where it
        // stays empty and creates no font.
        if (text.empty() && form != MESK_NOTES_FORM::Version2) text = font.name.ToWString();
        cache = FontsToSearch(cache);
        // Without a cache the index is -1, so a new name goes on to CreateByName.
        const int index = cache ? IndexOfFontName(cache->allFonts, text) : -1;
        // When the font passed in is the cache's own entry, neither branch runs and it is not
        // copied onto itself.
        if (index >= 0 && cache->allFonts[index].get() != &font) {
            font.CopyFrom(*cache->allFonts[index]);
        } else if (index < 0 && !text.empty() && text != font.name.view()) {
            font.CreateByName(text.c_str());  // a missing face keeps its name
        }
    }
    CQZ_XmlElement value;
    if (element.GetAttribute("bold", value)) font.bold = value.GetBool() ? 1 : 0;
    if (element.GetAttribute("italic", value)) font.italic = value.GetBool() ? 1 : 0;
    return true;
}

// The result tells whether the caller still has to provide a face: true when the element had no
// name attribute, false when it had one, found or not.
bool ReadFontElementWithFallback(FONT_INFO& font, const CQZ_XmlElement& element,
                                 const FONT_CACHE* cache) {
    std::u16string text;
    if (AttributeText(element, "src", text)) {
        for (const FONT_KIND_WORD& entry : kFontKindWords) {
            if (text == entry.word) font.kind = entry.kind;
        }
    }
    const bool named = AttributeText(element, "name", text);
    cache = FontsToSearch(cache);
    // Without any cache a name changes nothing here, whereas ReadFontElement would still create
    // the font by name. An empty name is not replaced by the font's present one either.
    if (named && cache != nullptr) {
        const FONT_LIST& all = cache->allFonts;
        const int index = IndexOfFontName(all, text);
        if (index >= 0) {
            if (all[index].get() != &font) font.CopyFrom(*all[index]);
        } else if (!text.empty()) {
            // A face this machine lacks keeps its name, so that a save writes
            // it back and a machine that has it finds it again; the font
            // system draws it in the desktop's sans face meanwhile.
            font.CreateByName(text.c_str());
        }
    }
    CQZ_XmlElement value;
    // Set after the copy or creation above, so that the style in the element has the last word; an
    // absent attribute keeps what the font has by then.
    if (element.GetAttribute("bold", value)) font.bold = value.GetBool() ? 1 : 0;
    if (element.GetAttribute("italic", value)) font.italic = value.GetBool() ? 1 : 0;
    return !named;
}
