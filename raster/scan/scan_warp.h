#pragma once
// Straightening a scanned mat: the quadrilateral where the mat's corners lie
// in the scanned picture becomes an upright rectangle of the mat's size
// (perspective warp, black where the output maps outside the picture), then
// written as a picture file whose format follows its extension.
class CQZ_Image;
class CQZ_FilePath;

struct SCAN_WARP_PARAMS {
    SCAN_WARP_PARAMS() = default;
    SCAN_WARP_PARAMS(const SCAN_WARP_PARAMS&) = delete;
    SCAN_WARP_PARAMS& operator=(const SCAN_WARP_PARAMS&) = delete;
    ~SCAN_WARP_PARAMS();

    // The corners in the picture, x and y in pixels.
    double topLeft[2] = {0.0, 0.0};
    double topRight[2] = {0.0, 0.0};
    double bottomLeft[2] = {0.0, 0.0};
    double bottomRight[2] = {0.0, 0.0};
    // The output's size in units of which resolution pixels make one.
    double width = 0.0;
    double height = 0.0;
    CQZ_FilePath* outputPath = nullptr;  // owned; where the result goes
    double resolution = 72.0;
};

// True only when the straightened picture was written whole to outputPath
// (through a unique file beside it, renamed into place, so a failed write
// leaves no partial file and keeps what was there). False without an output
// path, for a picture of another depth than 24 or 32 bits or without all
// its pixels, for non-finite corners, an output size below one pixel or
// above 32767 pixels a side, corners that give no transform, or a failed
// write.
bool WarpScanPicture(const CQZ_Image& picture, SCAN_WARP_PARAMS& params);
