#pragma once
// The work behind the Trace Image dialog's buttons: where the source picture
// comes from, how it becomes the prepared bitmap the tracer reads, the trace
// itself with the placement of its outlines, the result the dialog adds to
// the page and the SVG file it writes. The dialog derives from it and
// answers the reporting hooks with its boxes; the preparation and the trace
// may run on the dialog's worker thread and never touch a window.
#include <cstdint>
#include <string>

#include "dialogs/trace/trace_controls_host.h"
#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;

// The jobs of the dialog's worker thread.
enum TRACE_JOB_KIND : int32_t {
    TRACE_JOB_FINAL = 0,       // OK
    TRACE_JOB_EXPORT_SVG = 1,  // Save as SVG
    TRACE_JOB_PREVIEW = 2,     // Update Preview
    TRACE_JOB_PREPARE = 3,     // the prepared bitmap only
};

// Where the source picture came from.
enum TRACE_SOURCE_KIND : int32_t {
    TRACE_SOURCE_NONE = 0,
    TRACE_SOURCE_FILE = 1,
    TRACE_SOURCE_OBJECT = 2,  // an image object of the design, rendered
};

// Resampled pictures up to this many pixels are prepared at once on the
// main thread (outside Color layers mode); larger ones behind the progress
// display.
inline constexpr int64_t kTracePrepareAtOnceLimit = 10000000;

// The name the outlines of a rendered image object take.
inline constexpr char16_t kTraceSelectionName[] = u"trace_selection.png";

// Placement flags of the traced result on the page.
enum : uint32_t {
    TRACE_PLACE_NOT_COLOR_LAYERS = 0x02,
    TRACE_PLACE_KEEP = 0x10,
    TRACE_PLACE_AT_QUARTER_POINT = 0x50,
};

// The cut/draw type of the print-and-cut cut line.
inline constexpr int32_t kTracePrintAndCutCut = 3;

class CQZ_TracePipeline : public CQZ_TraceControlsHost {
public:
    CQZ_TracePipeline();
    CQZ_TracePipeline(const CQZ_TracePipeline&) = delete;
    CQZ_TracePipeline& operator=(const CQZ_TracePipeline&) = delete;
    // Frees the result not handed over and removes the rendered picture's
    // file.
    ~CQZ_TracePipeline() override;

    // An error box of the dialog (caption and text as they stand).
    virtual void ReportError(const char16_t* /*caption*/, const char16_t* /*text*/) {}

    // --- The source ------------------------------------------------------------
    // Reads the picture at 32 bits through the media importers with its
    // resolution (the previous one when the file gives none). False, with the
    // load-failed flag set and the previous source kept, when no importer
    // reads it.
    virtual bool LoadImageFile(const CQZ_FilePath& path, bool fromSelection);
    // What a newly loaded source resets: the picked colour from its centre,
    // every colour layer on, the crop over the whole picture and the
    // settings marked changed. False (after "Invalid Image") when the load
    // failed; the caller then stops.
    bool AdoptLoadedSource();
    // Renders an image object (type 13 only) at its own resolution into a
    // picture file of the program's temporary folder that records that
    // resolution, and loads it: the outlines then take the object's size on
    // the mat. The object is remembered (not owned). A picture that cannot
    // be made or read sets the load-failed flag and reports nothing.
    bool LoadSelectionImage(CQZ_MivoObject* object);
    // The page's background picture: its image object, else the first child
    // of its background group, else its background object. "No Background
    // set" when there is none or it cannot be loaded.
    bool UseBackgroundImage(CQZ_MivoWorkspaceUI& workspace);

    // --- Preparation -------------------------------------------------------------
    // Whether the preparation runs behind the progress display: a resampled
    // picture over the limit, or any preparation in Color layers mode.
    bool NeedsPreparationJob() const;
    // Builds `prepared` from `source` (reloaded and resampled first after a
    // resample change). Safe on the worker thread: a reloaded source is only
    // noted (sourceReloaded) for the main thread to show.
    void PrepareTraceImage();
    // The crop rectangle as fractions of the source size, kept across a
    // resample change.
    void StoreCropFractions();
    bool CropActive() const;

    // --- Trace and result -------------------------------------------------------
    // Traces `prepared` with the settings (previewOnly decides the styling
    // and placement); a new object owned by the caller, or null.
    CQZ_MivoObject* TraceImage();
    // The object to insert: the traced one, the group of continued traces,
    // or the Print+Cut group with the picture. Takes the traced object over;
    // false ("An error occurred ...") for none, or when the image layer
    // cannot be loaded.
    bool BuildResult(CQZ_MivoObject* traced);
    // The workspace's flags for the result.
    uint32_t PlacementFlags() const;
    // Names the result and hands it to the page as one "Add shape" step.
    bool InsertResult(CQZ_MivoWorkspaceUI& workspace);
    // Writes a copy of the result, at the origin of a page of its size, as
    // an SVG file; the result stays the pipeline's own.
    bool ExportResultSvg(const CQZ_FilePath& path);
    // The name the result takes: the source file's name with its extension.
    std::u16string SourceName() const;

    CQZ_Image source;  // 32 bits per pixel, resampled
    CQZ_FilePath sourcePath;
    int32_t sourceKind = TRACE_SOURCE_NONE;
    int32_t resolutionX = 72;  // dots per inch of the source file
    int32_t resolutionY = 72;
    double resolutionScaleX = 1.0;  // resolution / 72
    double resolutionScaleY = 1.0;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    // Pixels of `source` per pixel of the file: the resample factor the
    // source was last read with (the alpha mask traces a source that was
    // not read again, so the setting alone does not tell).
    double sourceScale = 1.0;
    double cropFractions[4] = {0.0, 0.0, 1.0, 1.0};
    // The image object rendered as the source; not owned.
    CQZ_MivoObject* renderedObject = nullptr;
    // Built for insertion; owned until the page takes it.
    CQZ_MivoObject* resultObject = nullptr;
    int32_t traceCount = 0;
    bool settingsChanged = true;
    bool reloadSource = false;
    bool backgroundSource = false;
    int32_t loadFailed = 0;
    // PrepareTraceImage read the source again: the preview must be given it.
    bool sourceReloaded = false;
    // The rendered picture's own file, removed when it is replaced.
    CQZ_FilePath renderedFile;

private:
    void RemoveRenderedFile();
    void PlaceTraced(CQZ_MivoObject& traced) const;
    void StyleTraced(CQZ_MivoObject& traced) const;
};
