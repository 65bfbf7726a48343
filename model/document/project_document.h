#pragma once
// PROJECT_DOCUMENT: one open project: its ordered pages and the current one,
// the mat and material sizes and orientation, the cut area the primary
// cutter leaves usable, the view zoom, the active tool, the project notes,
// its file path and display name, and its own undo manager. The project
// readers and writers, undo, the main window, the cut dialogs and the
// exporters read and change these fields directly.
//
// Mat and material sizes are integers in thousandths of an inch (12 inches
// is 12000); as inches they are the integer part plus the remainder over
// 1000. The cut area, the text insertion point and what objects use are
// doubles in inches.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/box_2d.h"
#include "model/document/cut_order_settings.h"
#include "model/document/page_data.h"
#include "model/document/project_notes_record.h"
#include "model/document/tool_data.h"
#include "model/services/cutter_list.h"
#include "model/services/undo_action.h"
#include "model/services/undo_manager.h"

class CQZ_MivoDataList;

enum CQZ_MatOrientation : int32_t {
    MAT_HORIZONTAL = 0,  // "horizontal"
    MAT_VERTICAL = 1,    // "vertical"
};

enum CQZ_DisplayUnits : int32_t {
    UNITS_INCHES = 0,       // "in"
    UNITS_MILLIMETRES = 1,  // "mm"
    UNITS_CENTIMETRES = 2,  // "cm"
};

struct PROJECT_DOCUMENT {
    // A new project without pages, named "Untitled", with the next document
    // number and its auto-save path in the program's temporary folder.
    PROJECT_DOCUMENT();
    // Deletes the pages and the auto-save file.
    ~PROJECT_DOCUMENT();
    PROJECT_DOCUMENT(const PROJECT_DOCUMENT&) = delete;
    PROJECT_DOCUMENT& operator=(const PROJECT_DOCUMENT&) = delete;

    // --- Life ------------------------------------------------------------------------
    // "_mivoauto_<process id>" inside the folder.
    void SetAutoSaveFolder(const CQZ_FilePath& folder);
    // Back to a new project without pages (mat and tool too).
    void Reset();
    // Before a project is read into the document: no pages, no notes; the
    // mat, material, orientation and tool stay.
    void ClearForLoad();
    void ResetFileName();
    // The name becomes the file's name without its extension.
    bool SetFilePath(const CQZ_FilePath& path);

    // --- Mat, material and cut area ----------------------------------------------
    // Inches, truncated to thousandths. False, changing nothing, unless both
    // lie between 1 inch and the maximum mat size; on success the material
    // takes the mat size.
    bool SetMatSize(double width, double height);
    bool SetMatSizeHW(double height, double width);
    bool SetMatSizeThousandths(int32_t width, int32_t height);
    bool SetMatSizeThousandthsHW(int32_t height, int32_t width);
    // The mat less the primary cutter's margins.
    void UpdateCutArea();
    // A box given on the mat (inches: x along the mat's width, y along its
    // height) as the page lies on the screen (x across, y down): the same
    // box on a horizontal mat, its x and y exchanged on a vertical one.
    BOX_2D MatBoxOnPage(const BOX_2D& onMat) const;
    // The cut area as the page lies on the screen: what a cut, its preview
    // and a cut file keep of the design.
    BOX_2D CutAreaOnPage() const;
    // With rotateContent, a change turns every layer of every page a quarter
    // turn and places it where it lay on the turned mat.
    void SetOrientation(int32_t newOrientation, bool rotateContent);
    // In inches, exchanged for a vertical mat.
    void GetMaterialSize(double& width, double& height) const;
    // The mat corner of the primary cutter's origin, in inches.
    void GetOriginOffset(double& x, double& y) const;

    // --- Pages ------------------------------------------------------------------------
    // 0 also when there is no current page.
    int GetCurrentPageIndex() const;
    PAGE_DATA* FindPageById(int32_t pageId) const;
    // The new page takes the place (and the current mark) of the page with
    // the id, which is destroyed. Only on success is the new page taken.
    bool ReplacePageById(std::unique_ptr<PAGE_DATA>&& newPage, int32_t pageId);
    // Without undo; the page before becomes current.
    bool DeletePageAt(int index);
    // As an edit: with an action the page goes to an undo item, and a
    // document whose last page is deleted gets a fresh one.
    bool DeletePage(PAGE_DATA* page, CQZ_UndoAction* action);
    void DeleteAllPages();
    bool MovePage(int from, int to);
    // Hands the value (the font cache) to every object of every page.
    void NotifyAllPages(void* value);
    // Hands the missing-font map and the font source to every object of every
    // page.
    void ApplyTextSettingToAllPages(const FONT_REPLACEMENTS* replacements, void* fontSource);
    // "Page %d" with the next page number.
    void FormatPageName(CQZ_String& out) const;
    // The next colour of the page colour table; the index wraps.
    CQZ_Color TakeNextPageColor();

    // --- The record ----------------------------------------------------------------
    std::vector<std::unique_ptr<PAGE_DATA>> pages;  // page order
    PAGE_DATA* currentPage = nullptr;
    int32_t number;                       // closing addresses the document by it
    int32_t matWidth = 4000;              // "mat_wu"
    int32_t matHeight = 3000;             // "mat_hu"
    int32_t materialX = 0;                // "material_xu"
    int32_t materialY = 0;                // "material_yu"
    int32_t materialWidth = 4000;         // "material_wu"
    int32_t materialHeight = 3000;        // "material_hu"
    int32_t orientation = MAT_VERTICAL;   // "mat_orientation"
    int32_t displayUnits = UNITS_INCHES;  // "mat_units"
    CQZ_MivoToolData toolData;
    CQZ_FilePath autoSavePath;
    uint32_t processId = 0;
    std::unique_ptr<CQZ_ProjectNotesRecord> notes;
    double textInsertX = 0.0;  // where the next typed text goes (inches)
    double textInsertY = 0.0;
    // The path object the draw tool goes on drawing (borrowed), and whether
    // it goes on with it.
    CQZ_MivoObject* drawingObject = nullptr;
    std::int32_t continueDrawing = 0;  // anchors the draw tool committed in this drawing
    // Set when undoing an object's addition removed the drawing object; the
    // draw tool reads and clears it when it takes the drawing up again.
    std::uint8_t drawObjectRemoved = 0;
    // The draw tool's object in progress while the node tool edits it over
    // the draw tool (borrowed); null otherwise.
    CQZ_MivoObject* nodeEditObject = nullptr;
    double cutAreaLeft = 0.0;  // inches on the mat
    double cutAreaRight = 0.0;
    double cutAreaTop = 0.0;
    double cutAreaBottom = 0.0;
    double viewZoom = 1.0;  // "mat_zoom"
    // The mat view's centre when the document was last left (document units).
    double viewCentreX = 0.0;
    double viewCentreY = 0.0;
    CUT_ORDER_SETTINGS cutOrder;  // the order in which cuts are sent
    CQZ_String importedPageSuffix;  // " (%s)" while pages of another project come in
    CQZ_String name;                // display name
    CQZ_String matName;             // the named mat size chosen from the list; empty otherwise
    CQZ_FilePath filePath;          // empty until saved
    CQZ_MivoDataList* ownerList = nullptr;
    std::unique_ptr<CQZ_DocumentUndoManager> undoManager;
    int32_t nextPageId = 1;
    int32_t nextPageNumber = 1;  // "page_index" in the undo files
    int32_t pageColorIndex = 0;

private:
    bool StoreMatSize(int32_t width, int32_t height);
    void RotateContent(double degrees);
};

// The process-wide maximum mat size in thousandths, which the main window
// sets at start-up (12000 by 5100 before that).
void SetMaxMatSize(int32_t width, int32_t height);
void GetMaxMatSize(int32_t& width, int32_t& height);

// The cutter of the first entry of kind 0 in the global cutter list, or null.
CQZ_CutterRecord* GetPrimaryCutter();
// Its registration-mark settings, or null.
const CQZ_RegistrationMarkSettings* GetPrimaryCutterMarks();
