#pragma once
// CQZ_MivoScanCutDialog: File > "Rure2Zur...". The user loads (or scans) a
// picture of a flat piece, drags four handles onto its corners and states
// its real size; the picture is straightened by a perspective warp into an
// image of exactly that size at 72 pixels per inch. Optionally a second
// step places four custom registration marks on the straightened picture.
// OK adds the picture to the current page and sets the page's marks to the
// custom marks (or the picture's corners).
//
// The loaded scan and the straightened picture live in a folder of this
// dialog's own inside the private temporary folder, made with a unique name
// so that two running copies never share a file; the folder goes with the
// dialog.
#include <cstdint>
#include <memory>

#include "appcontrols/scancut/scan_cut_preview.h"
#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "raster/scan/sane_scanner.h"
#include "ui/browser/web_browser_control.h"
#include "ui/controls/control_image.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;

// The paper-size list: the sizes in inches of its first five entries; the
// sixth is "Custom".
struct SCAN_CUT_PAPER_SIZE {
    const char16_t* text;
    double width;
    double height;
};
inline constexpr int kScanCutPaperSizes = 5;
extern const SCAN_CUT_PAPER_SIZE kScanCutPaperSizeTable[kScanCutPaperSizes];

// Pixels per inch of the straightened picture.
inline constexpr double kScanCutResolution = 72.0;

class CQZ_MivoScanCutDialog : public CQZ_Dialog, public SCAN_CUT_MARKS, public CQZ_ScanFrameSink {
public:
    CQZ_MivoScanCutDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* pageData);
    ~CQZ_MivoScanCutDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // Reads W and H: false for a value of 0 or less; a box without a number
    // keeps the value read last.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    void Finish(platform::INT_PTR result);
    // 0 inches, 1 millimetres, 2 centimetres; others show inches.
    void SetUnits(std::int32_t unit);
    void ShowHintPage(const char16_t* name);
    void OnPaperSizeChosen();
    bool WarpSourceImage();
    void EnterImageStep();
    void EnterMarksStep();
    // OK: the warp and the next step, or the picture on the page.
    bool NextOrFinish();
    bool LoadImageFile(const CQZ_FilePath& path);
    void ChooseImageFile();
    void OnImageFileChosen(const CQZ_FilePath& path);
    // Opens the scanner library on the first call and starts a scan of the
    // first device it finds; false when there is none.
    bool Scan();
    // A scanned frame (a packed DIB) on the dialog's thread.
    void OnScannedImage(const std::uint8_t* dib, std::size_t size);
    void OnVerticalScroll(long position);
    void OnHorizontalScroll(long position);
    void GoBack();
    void OnCustomMarksChanged();

    // The scanner's worker tells the dialog's thread that frames wait.
    void FramesWaiting() override;
    void ScanEnded(bool /*succeeded*/) override {}

    bool CustomMarks() const;
    // The page file the hint pane was last asked to show.
    const CQZ_FilePath& ShownHintPage() const { return shownHintPage; }
    // The private folder of this dialog's pictures (empty when none could
    // be made).
    const CQZ_FilePath& WorkFolder() const { return workFolder; }

    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* pageData;
    double width = 0.0;   // inches
    double height = 0.0;  // inches
    double unitFactor = 1.0;
    CQZ_Image picture;
    CQZ_FilePath hintsFolder;
    CQZ_FilePath sourcePath;
    CQZ_FilePath warpedPath;
    std::unique_ptr<CQZ_ScannerTwain> scanner;
    CONTROL_LAYOUT layout;
    platform::RECT startClient{0, 0, 0, 0};

    CQZ_MivoControlScanCutPreview preview;
    CQZ_MivoControlScanCutPreviewScrollView previewView;
    CQZ_MivoControlScanCutZoomPreview zoomView;
    CQZ_WebBrowserControl browser;
    CQZ_ControlScrollBar previewVerticalBar;
    CQZ_ControlScrollBar previewHorizontalBar;
    CQZ_ControlEditBoxMeasure widthBox;
    CQZ_ControlEditBoxMeasure heightBox;
    CQZ_ControlImage swatches[4];
    platform::HICON zoomIcons[3] = {nullptr, nullptr, nullptr};

private:
    void EnableOk(bool enable);
    void SetOkText(bool next);
    void EnableSizeBoxes(bool enable);
    void ShowSize(double widthInches, double heightInches);
    void RemoveWorkFiles();
    static void DeliverScannedImage(const std::uint8_t* dib, std::size_t size,
                                    const SCAN_IMAGE_INFO& info, void* userData);

    CQZ_FilePath workFolder;
    CQZ_FilePath scanPath;
    CQZ_FilePath shownHintPage;
};
