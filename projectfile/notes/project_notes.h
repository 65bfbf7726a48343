#pragma once
// PROJECT_NOTES: the notes a project carries (title, author, contact,
// keywords, a description, the kind of project) and its help for whoever
// uses it: a plain text, or a small set of HTML files that travel inside the
// project file as a binary help package.
//
// The help package is outside input when it is read: every count and size is
// checked against the bytes there are, and only plain file names are taken,
// so that no file is ever written outside the target folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "model/document/project_notes_record.h"

class CQZ_BitStreamLittleEndian;

enum PROJECT_CUT_TYPE : std::int32_t {
    PROJECT_CUT = 0,            // "cut"
    PROJECT_PRINT_AND_CUT = 1,  // "print2cut"
    PROJECT_PATTERN = 2,        // "pattern"
    PROJECT_FONT = 3,           // "font"
    PROJECT_DRAW = 4,           // "draw"
};

enum PROJECT_HELP_TYPE : std::int32_t {
    PROJECT_HELP_NONE = 0,  // written as "none"
    PROJECT_HELP_TEXT = 1,  // "text"
    PROJECT_HELP_HTML = 2,  // "html"
};

// A resource the project names (filled outside the project files).
struct PROJECT_RESOURCE {
    CQZ_FilePath path;
    CQZ_String first;
    CQZ_String second;
    bool keep = false;
};

// The longest help file name a package can hold: its length is one byte.
constexpr std::size_t kMaxHelpNameBytes = 255;

struct PROJECT_NOTES : CQZ_ProjectNotesRecord {
    PROJECT_NOTES() { Init(); }
    ~PROJECT_NOTES() override { Free(); }

    void Init();
    void Free();
    void Clear() override;
    // Title, notes, email, website or author is not empty.
    bool HasContent() const;
    // Drops the resources without the keep flag; of those with it, only the
    // last stays.
    void ClearResources();
    void AddHelpFile(const CQZ_FilePath& path);
    void ClearHelpFiles();

    // The help package of the help files: the count, the block length, then
    // per file its name and contents (size 0 for a file that cannot be
    // read). A file whose name does not fit the package's one-byte length is
    // left out; false when one was.
    bool WriteHelpPackage(CQZ_BitStreamLittleEndian& stream) const;
    // Writes the package's files into the folder and lists them as the help
    // files. An entry whose name is not a plain file name (a folder part,
    // "..", a control character) is skipped; a count or size beyond the
    // bytes there are ends the reading. False when anything was skipped or
    // the package ended early; the files read before stay.
    bool ReadHelpPackage(const std::uint8_t* bytes, std::size_t size, const CQZ_FilePath& folder);
    // Puts the help into the folder: "index.html" for a text help, copies of
    // the files for an HTML help. False for no help and when "index.html"
    // cannot be written.
    bool WriteHelpPage(const CQZ_FilePath& folder) const;

    CQZ_FilePath path;
    std::int32_t cutType;
    CQZ_String title;
    CQZ_String author;
    CQZ_String category;
    CQZ_String keywords[4];
    CQZ_String description;
    CQZ_String email;
    CQZ_String website;
    CQZ_String notes;
    std::uint32_t id;
    std::vector<std::unique_ptr<PROJECT_RESOURCE>> resources;
    std::int32_t helpType;
    CQZ_String helpText;
    std::vector<CQZ_FilePath> helpFiles;
};

// Every new document gets a PROJECT_NOTES record.
void InstallProjectNotesFactory();
