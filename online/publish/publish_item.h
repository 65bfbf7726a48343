#pragma once
// PUBLISH_ITEM: one user file (an SVG design, a raster picture or a font) on
// its way to becoming a content container of the library, with the texts the
// container will show, its previews, instructions and extra design pieces.
// Items belong to a PUBLISH_BATCH (publish_batch.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

class CQZ_MivoObject;
struct FONT_INFO;
struct PUBLISH_BATCH;
struct PUBLISH_ITEM;

// Source kinds of an item.
enum : int {
    PUBLISH_SOURCE_NONE = 0,
    PUBLISH_SOURCE_SVG = 2,
    PUBLISH_SOURCE_PICTURE = 3,
    PUBLISH_SOURCE_FONT = 4,
};

// Content kinds of an item (1 and 4 are packaged like designs).
enum : int {
    PUBLISH_CONTENT_DESIGN = 0,
    PUBLISH_CONTENT_PATTERN = 2,
    PUBLISH_CONTENT_FONT = 3,
    PUBLISH_CONTENT_MAT_TEMPLATE = 5,
    PUBLISH_CONTENT_MONOGRAM_TEXT = 6,
    PUBLISH_CONTENT_MONOGRAM_FRAME = 7,
};

// Result codes of the item and batch checks.
enum : int {
    PUBLISH_OK = 0,
    PUBLISH_NO_TITLE = 1,
    PUBLISH_TITLE_TOO_LONG = 2,
    PUBLISH_NO_CATEGORY = 3,
    PUBLISH_NO_PRICE = 4,
    PUBLISH_SAME_TITLE = 5,
};

// Longest title of an item other than a mat template (UTF-16 code units).
constexpr std::uint32_t kPublishMaxTitleLength = 30;

struct PUBLISH_PREVIEW {
    CQZ_FilePath picture;
    CQZ_String caption;
    std::uint8_t required = 0;
    int kind = 0;  // 0 picture, 1 video
    int optionFlag = 1;
    CQZ_String mediaText;  // the video link
    int videoWidth = 320;
    int videoHeight = 240;

    // True when a picture reader opens the file; the caption becomes the
    // file's name.
    bool LoadFile(const CQZ_FilePath& path);
};

struct PUBLISH_EXTRA_PIECE {
    CQZ_String name;
    CQZ_FilePath source;
    std::unique_ptr<CQZ_MivoObject> design;
    PUBLISH_ITEM* item = nullptr;  // not owned
    int loaded = 0;

    PUBLISH_EXTRA_PIECE();
    ~PUBLISH_EXTRA_PIECE();
    // Imports the SVG file; a piece without a design so far is named after
    // the file.
    bool Load(const CQZ_FilePath& path);
};

struct PUBLISH_EXTRA_GROUP {
    PUBLISH_ITEM* item = nullptr;  // not owned
    CQZ_String name;
    std::vector<std::unique_ptr<PUBLISH_EXTRA_PIECE>> pieces;

    // The new piece, or null when the file does not load.
    PUBLISH_EXTRA_PIECE* AddPiece(const CQZ_FilePath& path);
};

struct PUBLISH_ITEM {
    int resultCode = PUBLISH_OK;
    CQZ_FilePath sourceFile;
    CQZ_FilePath packageFile;
    std::unique_ptr<CQZ_MivoObject> design;
    std::unique_ptr<FONT_INFO> font;
    int sourceKind = PUBLISH_SOURCE_NONE;
    int itemMode = 1;  // 1 made from a file, 0 a collection item
    int contentKind = PUBLISH_CONTENT_DESIGN;
    CQZ_String title, artist, category;
    CQZ_String keyword1, keyword2, keyword3, keyword4;
    CQZ_String description;
    CQZ_String shortText;
    std::uint8_t defaultFlag = 1;
    int price = 0;  // cents
    int numbers[3] = {0, 0, 0};
    CQZ_FilePath previewPath;  // "pubpreview_%d.png" in the work folder
    std::vector<std::unique_ptr<PUBLISH_PREVIEW>> previews;
    int instructionMode = 0;  // 0 none, 1 text, 2 files
    CQZ_String instructionText;
    std::vector<CQZ_FilePath> instructionFiles;
    std::vector<std::unique_ptr<PUBLISH_EXTRA_GROUP>> extraGroups;
    PUBLISH_BATCH* batch = nullptr;  // not owned
    std::uint8_t locked = 0;
    std::uint8_t selected = 1;
    int previewNumber = 0;

    PUBLISH_ITEM();
    ~PUBLISH_ITEM();  // Destroy
    PUBLISH_ITEM(const PUBLISH_ITEM&) = delete;
    PUBLISH_ITEM& operator=(const PUBLISH_ITEM&) = delete;

    // Numbers the item from the batch's preview counter (or at random
    // without a batch), names its preview file, then Reset.
    void Init(int mode, PUBLISH_BATCH* owner);
    void Reset();
    // Reset, then the preview file on disk is removed.
    void Destroy();

    // By the extension: "ttf" a font, "svg" a design, else a picture.
    bool LoadFile(const CQZ_FilePath& path);
    bool LoadFont(const CQZ_FilePath& path);
    // Renders the preview file and makes it the required preview.
    bool MakeRequiredPreview();
    // Null when a group of that name (ignoring case) exists.
    PUBLISH_EXTRA_GROUP* AddExtraGroup(const CQZ_String& name);
    // The per-item check; sets the result code.
    bool Check();
    // Mode 1: "index.html" with the instruction text; mode 2: the
    // instruction files copied. False for other modes or a failed write.
    bool WriteInstructions(const CQZ_FilePath& folder);

    // Previews (publish_previews.cpp).
    bool RenderPreview(const CQZ_FilePath& path);
    bool RenderFontPreview(const FONT_INFO* sampleFont, const CQZ_FilePath& path);
    bool RenderObjectPreview(CQZ_MivoObject* object, const CQZ_FilePath& path);

    void KeepRequiredPreview();
    void ClearInstructionFiles();
    void ClearExtraGroups();
    PUBLISH_PREVIEW* RequiredPreview() const;
};

// The program's temporary folder for publishing work ("_ex"), made when
// missing; a failure is left in LastFileError.
CQZ_FilePath PublishWorkFolder();

// Plain text as HTML: &, <, >, " and ' as character references.
std::string EscapeHtmlText(const std::string& utf8);
