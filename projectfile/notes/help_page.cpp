// PROJECT_NOTES::WriteHelpPage: the project's help as pages in a folder.
#include "foundation/files/program_folders.h"
#include "foundation/text/file_writer.h"
#include "projectfile/notes/project_notes.h"

namespace {

// The pieces are written in order with nothing between them. The last leaves the h3 and div open;
// WriteTextHelpPage closes both after the title.
constexpr const char* kHelpPageStart[] = {
    "<html><head><style>",
    ("body,html {color: #000;font-family: Verdana, Arial, Tahoma, sans-serif;"
     "background-color: #dad8c5;font-size:10px;}"),
    "#hint_header {}",
    "#hint_header h3 {margin-bottom:0px}",
    "#hint_header hr {margin-top:2px;margin-bottom:6px;color:#960;}",
    "</style></head><body><div id=\"hintheader\"><h3>",
};

// Title and text are escaped, so a "<" typed by the user shows as a character and does not start a
// tag. The page is always named index.html.
bool WriteTextHelpPage(const CQZ_FilePath& folder, const CQZ_String& title,
                       const CQZ_String& text) {
    CQZ_FilePath target;
    if (!BuildFilePathInFolder(target, u"index.html", folder)) return false;
    CQZ_HtmlWriter writer;
    if (!writer.Open(target, nullptr, true)) return false;
    for (const char* piece : kHelpPageStart) writer.Stream() << piece;
    writer.WriteEscaped(title.c_str());
    writer.Stream() << "</h3><hr/></div>";
    writer.WriteEscaped(text.c_str());
    writer.Stream() << "</body></html>";
    return writer.Close();
}

}  // namespace

// Text help becomes one generated page, while HTML help is copied from the files already listed in
// helpFiles. With any other help type nothing is written and the result is false.
bool PROJECT_NOTES::WriteHelpPage(const CQZ_FilePath& folder) const {
    if (helpType == PROJECT_HELP_TEXT) return WriteTextHelpPage(folder, title, helpText);
    if (helpType != PROJECT_HELP_HTML) return false;
    for (const CQZ_FilePath& file : helpFiles) {
        CQZ_FilePath fileFolder;
        file.GetFolderPath(fileFolder);
        // Copying such a file would make it source and target at once.
        if (IsSamePath(fileFolder, folder)) continue;  // already there
        CopyFileToFolder(file, folder, nullptr, true, nullptr);
    }
    return true;
}
