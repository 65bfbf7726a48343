/*
 * Answers two separate questions about a file pattern from two constant tables: what a user should
 * read for it, and which extensions it stands for. The description lookup wants the exact "*.ext"
 * spelling. The expansion first tries its own small table and falls back to plain normalizing, so
 * a pattern missing from both tables still gives a usable filter. Nothing here changes after
 * start-up, and the results are copied into the caller's strings.
 */
#include "ui/file_dialog/file_type_table.h"

#include <array>

#include "platform/text/utf.h"

namespace {

// Both members are views, so a row must be built from string literals or other text that lives as
// long as the program.
struct FileType {
    std::u16string_view pattern;
    std::u16string_view description;
};

// The product rows of the table are left out: a pattern without a row simply
// has no description.
constexpr FileType kFileTypes[] = {
    {u"*.*", u"All Files (*.*)"},
    {u"*.ai", u"Adobe Illustrator (*.ai)"},
    {u"*.aiff", u"AIFF (*.aiff)"},
    {u"*.script", u"Apple Script (*.script)"},
    {u"*.avi", u"AVI (*.avi)"},
    {u"*.bin", u"Binary (*.bin)"},
    {u"*.bmp", u"Bitmap (*.bmp)"},
    {u"*.css", u"CSS (*.css)"},
    {u"*.orvane", u"Orvane (*.orvane)"},
    {u"*.csv", u"CSV (*.csv)"},
    {u"*.pelr", u"Pellory (*.pelr)"},
    {u"*.doc", u"Microsoft Word Document (*.doc)"},
    {u"*.dvc", u"DVC (*.dvc)"},
    {u"*.dst", u"Tajima (*.dst)"},
    {u"*.dxf", u"DXF (*.dxf)"},
    {u"*.dwg", u"DWG (*.dwg)"},
    {u"*.eps", u"EPS (*.eps)"},
    {u"*.fns4", u"FennixStudio (*.fns4)"},
    {u"*.fns5", u"FennixStudio (*.fns5)"},
    {u"*.fnp4", u"Fennix Pro (*.fnp4)"},
    {u"*.fnp5", u"Fennix Pro (*.fnp5)"},
    {u"*.exp", u"Melco (*.exp)"},
    {u"*.fcm", u"ScanNCut (*.fcm)"},
    {u"*.fla", u"Flash Movie (*.fla)"},
    {u"*.flc", u"FLC (*.flc)"},
    {u"*.flv", u"FLV (*.flv)"},
    {u"*.gif", u"GIF (*.gif)"},
    {u"*.gsd", u"GSD (*.gsd)"},
    {u"*.html", u"HTML (*.html)"},
    {u"*.hus", u"Husqvarna (*.hus)"},
    {u"*.ico", u"Windows Icon (*.ico)"},
    {u"*.icns", u"Icon (*.icns)"},
    {u"*.ini", u"INI (*.ini)"},
    {u"*.jef", u"Janome (*.jef)"},
    {u"*.jpg", u"JPEG (*.jpg)"},
    {u"*.qndl", u"Quendle Studio (*.qndl)"},
    {u"*.midi", u"Midi (*.midi)"},
    {u"*.mov", u"QuickTime Movie (*.mov)"},
    {u"*.mp3", u"MP3 (*.mp3)"},
    {u"*.mpg", u"MPEG (*.mpg)"},
    {u"*.mp4", u"MPEG-4 (*.mp4)"},
    {u"*.mtc", u"MTC (*.mtc)"},
    {u"*.otf", u"Open Type Font (*.otf)"},
    {u"*.opf", u"Single Line Font (*.opf)"},
    {u"*.pdf", u"PDF (*.pdf)"},
    {u"*.pec", u"Brother (*.pec)"},
    {u"*.pes", u"Brother (*.pes)"},
    {u"*.pct", u"PICT (*.pict)"},
    {u"*.plt", u"HPGL Plotter (*.plt)"},
    {u"*.png", u"PNG (*.png)"},
    {u"*.psd", u"Photoshop (*.psd)"},
    {u"*.prn", u"PRN (*.prn"},
    {u"*.strings", u"Strings (*.strings)"},
    {u"*.mivo", u"MIVO (*.mivo)"},
    {u"*.mivoproj", u"MIVO Publish Project (*.mivoproj)"},
    {u"*.datasource", u"Template Data Source (*.datasource)"},
    {u"*.tlvk", u"Tolvik (*.tlvk)"},
    {u"*.mesk", u"Vandrel (*.mesk)"},
    {u"*.mesklib", u"Shelvo Project (*.mesklib)"},
    {u"*.mesklib2", u"Shelvo 2 Project (*.mesklib2)"},
    {u"*.mesk2", u"Vandrel 2 (*.mesk2)"},
    {u"*.mesk3", u"Vandrel 3 (*.mesk3)"},
    {u"*.mesk4", u"Vandrel 4 (*.mesk4)"},
    {u"*.mesk5", u"Lumeza (*.mesk5)"},
    {u"*.mesk6", u"Lumeza (*.mesk6)"},
    {u"*.lcut", u"Vandrel Lib (*.lcut)"},
    {u"*.lcut2", u"Vandrel 2 Lib (*.lcut2)"},
    {u"*.sew", u"Janome (*.sew)"},
    {u"*.svg", u"SVG (*.svg)"},
    {u"*.svgz", u"SVG Compressed (*.svgz)"},
    {u"*.swf", u"Flash Animation (*.swf)"},
    {u"*.exe", u"Flash Projector (*.exe)"},
    {u"*.tiff", u"TIFF (*.tiff)"},
    {u"*.tga", u"Targa (*.tga)"},
    {u"*.txt", u"Text (*.txt)"},
    {u"*.ttf", u"True Type Font (*.ttf)"},
    {u"*.vip", u"Viking (*.vip)"},
    {u"*.drvq4", u"Dravo 4 (*.drvq4)"},
    {u"*.drvq5", u"Dravo 5 (*.drvq5)"},
    {u"*.wav", u"Wave (*.wav)"},
    {u"*.wmv", u"Windows Media Video (*.wmv)"},
    {u"*.wpc", u"Funtime (*.wpc)"},
    {u"*.xml", u"XML (*.xml)"},
    {u"*.xxx", u"Singer (*.xxx)"},
};

// One pattern that stands for several extensions, with both answers written out ready to return.
// The two lists must name the same extensions in the same order, since a caller picks one form or
// the other by flag alone.
struct Expansion {
    std::u16string_view pattern;
    std::u16string_view withStar;
    std::u16string_view withoutStar;
};

// The array size is part of the type: a new row needs the 7 raised as well. Patterns are spelled
// with "*." because the lookup compares them before anything is stripped.
constexpr std::array<Expansion, 7> kExpansions{{
    {u"*.aiff", u"*.aiff;*.aif", u"aiff;aif"},
    {u"*.html", u"*.htm;*.html", u"htm;html"},
    {u"*.jpg", u"*.jpg;*.jpeg", u"jpg;jpeg"},
    {u"*.mpg", u"*.mpg;*.mpeg;*.mp3", u"mpg;mpeg;mp3"},
    {u"*.pct", u"*.pct;*.pict", u"pct;pict"},
    {u"*.tiff", u"*.tif;*.tiff", u"tif;tiff"},
    {u"*.tga", u"*.tga;*.targa", u"tga;targa"},
}};

}  // namespace

bool GetFileTypeDescription(std::u16string_view pattern, std::u16string& description) {
    // A linear search that stops at the first match, so if a pattern were entered twice the later
    // row would never be seen.
    for (const FileType& type : kFileTypes) {
        if (type.pattern != pattern) continue;
        description = type.description;
        return true;
    }
    return false;
}

std::u16string NormalizePattern(std::u16string_view pattern, bool withStar) {
    // Star and dot are dropped separately, so "*.svg", ".svg" and "svg" all end as "svg". Only one
    // of each goes: "*.*" becomes "*", which gives "*.*" again with the star. An empty pattern
    // gives "*." or an empty string.
    if (!pattern.empty() && pattern.front() == u'*') pattern.remove_prefix(1);
    if (!pattern.empty() && pattern.front() == u'.') pattern.remove_prefix(1);
    std::u16string out = withStar ? u"*." : u"";
    out += pattern;
    return out;
}

std::u16string ExpandFilePattern(std::u16string_view pattern, bool withStar) {
    for (const Expansion& e : kExpansions) {
        // The pattern is compared as given, before normalizing: "*.JPG" finds the row and gives
        // "*.jpg;*.jpeg", while "jpg" finds none and comes back as "*.jpg" alone.
        if (platform::WideCompareNoCase(pattern, e.pattern) == 0)
            return std::u16string(withStar ? e.withStar : e.withoutStar);
    }
    return NormalizePattern(pattern, withStar);
}
