#pragma once
// MESK_CONTEXT: the working state of one project read or write. While a file
// is read, the element readers record here what cannot be settled on the
// spot (members whose group is read later, selected objects named before
// they exist, fonts and picture files that cannot be found, the largest ids
// seen); afterwards the version class finishes the document from it and the
// main window asks the user about the missing fonts and pictures. Every
// project file object embeds one; code that reads single pages or objects
// (undo, auto-save, importers, the library) makes its own.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "projectfile/base/mesk_codes.h"
#include "model/document/missing_images.h"

class CQZ_MivoObject;
class CQZ_MivoObjectImage;
class CQZ_SelectionSet;
struct FONT_INFO;
struct PROJECT_DOCUMENT;

// Flags that shape the output of the data and object writers.
enum : std::int32_t {
    MESK_CONTEXT_WRITE_SINGLE_PAGE = 0x01,      // a "mivo_undo" element before the data
    MESK_CONTEXT_WRITE_REFERENCES = 0x02,       // pictures named by their files, not embedded
    MESK_CONTEXT_WRITE_CURRENT_PAGE = 0x04,     // only the current page
    MESK_CONTEXT_WRITE_NO_NOTES = 0x10,         // the notes and help were left out
    MESK_CONTEXT_WRITE_FULL_MEMBERS = 0x20,     // groups write their members in full
    MESK_CONTEXT_WRITE_RELATIVE_IMAGES = 0x40,  // pictures named relative to the file
};

// Flags that tell the element readers how to treat what they read.
enum : std::int32_t {
    MESK_CONTEXT_READ_REPLACE_PAGES = 0x01,  // from read flag 0x04
    MESK_CONTEXT_READ_RESET_ANYWAY = 0x02,   // callers only; with 0x01 the document is reset
    MESK_CONTEXT_READ_IMPORT = 0x04,         // from read flag 0x01
    MESK_CONTEXT_READ_APPEND = 0x08,         // from read flag 0x02
    MESK_CONTEXT_READ_EMPTY_TEXT = 0x10,     // callers only: a text without glyphs is kept
    MESK_CONTEXT_READ_IMPORT_MARK = 0x20,    // from read flags 0x01 and 0x08 together
    MESK_CONTEXT_READ_SNAPSHOT = 0x40,       // callers only: an undo or auto-save snapshot,
                                             // whose cache files are the program's own
};

// The context's read mode (MESK_CONTEXT_READ_*) for the flags of a whole-file
// read, the same for every version: import gives 0x04 (with the import mark
// also 0x20), append 0x08, replacing pages by id 0x01.
std::int32_t MeskContextReadMode(MESK_READ_FLAGS readFlags);

// A selected object named by id before it was read.
struct PENDING_SELECTION {
    std::int32_t id = 0;
    CQZ_MivoObject* object = nullptr;  // not owned; null until an object with the id is read
};

struct MESK_CONTEXT {
    MESK_CONTEXT() { Init(); }
    ~MESK_CONTEXT() { Free(); }
    MESK_CONTEXT(const MESK_CONTEXT&) = delete;
    MESK_CONTEXT& operator=(const MESK_CONTEXT&) = delete;

    // Every field zero or empty, the score-conversion flag set.
    void Init();
    // Empties the lists and maps and the path.
    void Free();

    // Puts an object whose id a group waits for into that group (a folder
    // whose first child is awaited hands that child over). False when no
    // group waits for it, and when the group would take itself or a group
    // it lies in (the object then stays where it is).
    bool ClaimObject(CQZ_MivoObject* object);
    void AddPendingSelection(std::int32_t id);
    // An object id read from a file: the object takes it unless it is
    // negative (it then keeps the fresh id it was made with), the largest id
    // read is raised to it, and no object made later in this run takes it.
    void TakeObjectId(CQZ_MivoObject& object, std::int32_t id);
    // The first pending entry still waiting for the object's id takes it.
    void ResolvePendingSelection(CQZ_MivoObject* object);
    // The selection becomes the pending objects that were read, in file
    // order (locked and hidden ones left out); the pending list is emptied,
    // the unresolved ids stay.
    void ReselectSavedObjects(CQZ_SelectionSet* selection);
    // False for an empty name and for a name already recorded.
    bool AddMissingFontName(const CQZ_String& fontName);
    bool AddMissingImage(const CQZ_String& fileName, CQZ_MivoObjectImage* image);
    // Every image of a located file takes its picture from there, in name order.
    void RelinkMissingImages();

    std::int32_t fileVersionMajor;
    std::int32_t fileVersionMinor;
    std::int32_t writeFlags;
    std::int32_t readFlags;
    std::int32_t currentLayer;
    std::int32_t projectId;
    std::map<std::int32_t, CQZ_MivoObject*> pendingOwners;  // member id -> waiting group
    // Font name -> the replacement the user chose (none when recorded).
    std::map<std::u16string, FONT_INFO*> missingFonts;
    MISSING_IMAGE_MAP missingImages;  // file name -> the images that use it
    std::int32_t largestPageId;
    std::int32_t largestObjectId;
    // The mat the file's settings ask for (thousandths); 0 when none did.
    // The document may hold another: it refuses a mat larger than it takes.
    std::int32_t fileMatWidth;
    std::int32_t fileMatHeight;
    bool scoreConversion;
    PROJECT_DOCUMENT* document;  // not owned
    CQZ_FilePath filePath;
    // In a snapshot read of an instance that is gone: that instance's asset
    // folder, whose files its snapshots name (empty otherwise).
    CQZ_FilePath snapshotAssets;
    std::int32_t error;
    // How many object elements are being read inside each other right now.
    std::int32_t objectNesting;
    std::list<PENDING_SELECTION> pendingSelection;  // file order
    std::vector<std::uint32_t> unresolvedIds;
};
