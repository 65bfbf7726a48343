#pragma once
// The zoom rule the zoomable previews share (the mirror dialog's two
// previews, the nest sheet and the image-effect picture): zoom in and out by
// a step, never below a tenth; scroll offsets follow the zoom so the same
// content stays under the view's corner; a fit takes the smaller of the two
// axis ratios, a little less when a whole sheet or picture is fitted so its
// edge stays clear of the view's.
#include <cstdint>

// Kinds of a preview's Zoom.
enum PREVIEW_ZOOM_KIND : int {
    PREVIEW_ZOOM_FIT_WIDTH = 0,
    PREVIEW_ZOOM_FIT_OBJECTS = 1,
    PREVIEW_ZOOM_FIT_PAGE = 2,
    PREVIEW_ZOOM_IN = 3,
    PREVIEW_ZOOM_OUT = 4,
    PREVIEW_ZOOM_ACTUAL = 5,
};

inline constexpr double kPreviewZoomStep = 0.1;
inline constexpr double kPreviewMinimumZoom = 0.1;
// What a page, sheet or picture fit leaves off the ratio.
inline constexpr double kPreviewFitReduction = 0.02;

struct PREVIEW_ZOOM_STEP {
    double zoom;
    int scrollX;
    int scrollY;
};

// Kind PREVIEW_ZOOM_IN or PREVIEW_ZOOM_OUT from zoom and the scroll
// position; any other kind leaves both unchanged.
PREVIEW_ZOOM_STEP StepPreviewZoom(int kind, double step, double zoom, int scrollX, int scrollY);
// An offset at oldZoom moved to newZoom (truncated to whole pixels).
int RescalePreviewScroll(int offset, double oldZoom, double newZoom);
// The smaller of available / content on the two axes, less the reduction
// when `reduce`. A content without extent on an axis does not limit the
// zoom; the answer is finite and positive whatever the sizes.
double FitPreviewZoom(double availableWidth, double availableHeight, double contentWidth,
                      double contentHeight, bool reduce);

// The scrolled size of a sheet (`sheetWidth` x `sheetHeight` pixels at zoom
// 1) drawn at `zoom` with pixel margins and set off by `offsetX`, `offsetY`
// inches from the content's origin: at least that offset plus the view, so
// the host can scroll the sheet's corner to the margin where the fits put it
// (its clamp would otherwise undo a fit of a sheet that nearly fills the view).
struct PREVIEW_CONTENT_SIZE {
    int width;
    int height;
};
PREVIEW_CONTENT_SIZE ScrolledPreviewSize(int sheetWidth, int sheetHeight, double zoom, int marginX,
                                         int marginY, double offsetX, double offsetY,
                                         int viewWidth, int viewHeight);
