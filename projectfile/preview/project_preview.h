#pragma once
// The picture a project file carries of its first page, so that file
// dialogs, the library and the recent-projects strip can show a project
// without reading it: drawn into an off-screen surface, saved as a PNG file
// under a private, unique name in the program's temporary folder, embedded
// as Base64 in the "preview" element and deleted.
#include <cstdint>

#include "foundation/files/file_path.h"
#include "projectfile/base/mesk_codes.h"

class CQZ_XmlWriter;
struct DRAW_SURFACE;
struct PROJECT_DOCUMENT;

struct PROJECT_PREVIEW_OPTIONS {
    bool framed = true;          // the rounded frame instead of a plain background
    std::int32_t drawMode = 7;   // object draw flags (the fitted drawing has one mode)
    double backgroundRed = 1.0;  // the plain background when not framed
    double backgroundGreen = 248.0 / 255.0;
    double backgroundBlue = 219.0 / 255.0;
};

// The size of the project picture.
constexpr std::int32_t kProjectPreviewSize = 240;

// Draws the document's first page into the whole surface; always true.
bool RenderProjectPreview(const PROJECT_PREVIEW_OPTIONS& options, PROJECT_DOCUMENT* document,
                          DRAW_SURFACE* surface);

// The mat picture of a save without the project picture is drawn by the mat
// view, which installs this renderer; without one no mat picture is made.
class CQZ_MatPreviewRenderer {
public:
    virtual ~CQZ_MatPreviewRenderer() = default;
    // Sizes the surface for a mat of that size (inches) at the scale and
    // draws the document into it at that scale. It may run on a save's
    // worker thread: it must change neither the document nor the view's
    // shared drawing state (zoom), only read them.
    virtual bool RenderPagePreview(DRAW_SURFACE* surface, double scale, double matWidth,
                                   double matHeight, bool landscape,
                                   PROJECT_DOCUMENT* document) = 0;
};

// The caller keeps the object; null removes it.
void SetMatPreviewRenderer(CQZ_MatPreviewRenderer* renderer);
// The renderer in force, or null.
CQZ_MatPreviewRenderer* GetMatPreviewRenderer();

// The temporary PNG file of one write; deleted with the record.
struct PROJECT_PREVIEW_FILE {
    PROJECT_PREVIEW_FILE() = default;
    ~PROJECT_PREVIEW_FILE();
    PROJECT_PREVIEW_FILE(const PROJECT_PREVIEW_FILE&) = delete;
    PROJECT_PREVIEW_FILE& operator=(const PROJECT_PREVIEW_FILE&) = delete;

    CQZ_FilePath path;  // empty when no file could be made
};

// Draws the picture the write flags ask for (MESK_WRITE_PROJECT_PICTURE:
// the 240 x 240 project picture, else the mat picture at half size) and
// saves it as a new file of a name no other file has. False when the
// picture could not be saved.
bool MakeProjectPreview(PROJECT_DOCUMENT* document, MESK_WRITE_FLAGS writeFlags,
                        PROJECT_PREVIEW_FILE& file);

// The "preview" element with the file's bytes; nothing when there is no
// file or it cannot be read.
void WritePreviewElement(const PROJECT_PREVIEW_FILE& file, CQZ_XmlWriter& writer);
