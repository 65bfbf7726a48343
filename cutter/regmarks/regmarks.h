#pragma once
// The registration marks of a print-and-cut cutter: their settings (layout,
// size, line thickness, offset, segment marks, sensitivity), the mark objects
// built around a page's design, their drawing on the mat and for output, the
// check against the printable area, the mark positions in cutter steps, and
// the calibration that turns measured mark positions into the process-wide
// REGMARK_CALIBRATION.
//
// Units: the mark rectangle, page and paper in inches; size, thickness and
// segment spacings in millimetres; mark objects in internal units (1/96 inch);
// step positions in the cutter's steps.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/settings/regmarks_settings.h"
#include "geometry/math/point_2d.h"

class CQZ_MivoCutter;
class CQZ_MivoObjectShape;
class CQZ_PrefsManager;
class CQZ_XmlWriter;
struct PROJECT_DOCUMENT;
struct PAGE_DATA;
struct DRAW_SURFACE;

// The layout codes ("t" of the settings file).
enum : REGMARK_LAYOUT {
    REGMARK_LAYOUT_2 = 0,
    REGMARK_LAYOUT_3T = 1,
    REGMARK_LAYOUT_3B = 2,
    REGMARK_LAYOUT_4 = 3,
    REGMARK_LAYOUT_AUTOSCAN_2 = 10,
    REGMARK_LAYOUT_3TBR = 13,
};
// The offset types ("ot").
enum : REGMARK_OFFSET_TYPE {
    REGMARK_OFFSET_OBJECTS = 0,
    REGMARK_OFFSET_PAGE = 1,
    REGMARK_OFFSET_MAT = 2,
};

// The printer's paper for the page offset type (inches): the print command
// sets it from its printer settings before it builds the marks.
struct REGMARK_PAPER {
    double width = 8.5, height = 11.0;
    double left = 0.25, top = 0.25, right = 0.25, bottom = 0.25;
};

// Corner marks with a gap and a centre dot, number labels, the layout's
// reduction to three marks, and calibration from three or four marks.
class CQZ_MivoRegMarks : public CQZ_MivoRegMarksBase {
public:
    explicit CQZ_MivoRegMarks(CQZ_MivoCutter* cutter);
    ~CQZ_MivoRegMarks() override;
    CQZ_MivoRegMarks(const CQZ_MivoRegMarks&) = delete;
    CQZ_MivoRegMarks& operator=(const CQZ_MivoRegMarks&) = delete;

    // The settings the settings file reads and writes. The setters of size,
    // thickness and offset keep the old value when out of range (the
    // auto-scan marks clamp instead); IsAccepted* tell the dialog beforehand.
    REGMARK_LAYOUT GetLayout() const override { return layout; }
    void SetLayout(REGMARK_LAYOUT value) override { layout = value; }
    REGMARK_OFFSET_TYPE GetOffsetType() const override { return offsetType; }
    void SetOffsetType(REGMARK_OFFSET_TYPE value) override { offsetType = value; }
    double GetThickness() const override { return thickness; }
    void SetThickness(double millimetres) override;
    double GetSize() const override { return size; }
    void SetSize(double millimetres) override;
    double GetOffset() const override { return offset; }
    void SetOffset(double inches) override;
    std::int32_t GetSensitivity() const override { return sensitivity; }
    // Ignored outside -24 to 24.
    void SetSensitivity(std::int32_t value) override;
    bool GetSegmentMarksX() const override { return segmentMarksX; }
    void SetSegmentMarksX(bool on) override { segmentMarksX = on; }
    bool GetSegmentMarksY() const override { return segmentMarksY; }
    void SetSegmentMarksY(bool on) override { segmentMarksY = on; }
    double GetSegmentSpacingX() const override { return segmentSpacingX; }
    // Negative spacings are refused.
    void SetSegmentSpacingX(double millimetres) override;
    double GetSegmentSpacingY() const override { return segmentSpacingY; }
    void SetSegmentSpacingY(double millimetres) override;
    REGMARK_RANGE GetThicknessRange() const override { return {thicknessMin, thicknessMax}; }
    REGMARK_RANGE GetSizeRange() const override { return {sizeMin, sizeMax}; }
    REGMARK_RANGE GetOffsetRange() const override { return {offsetMin, offsetMax}; }
    void ResetSettings() override { ResetBaseDefaults(); }

    bool IsAcceptedSize(double millimetres) const;
    bool IsAcceptedThickness(double millimetres) const;
    bool IsAcceptedOffset(double inches) const;
    // One of the four spare lengths, accepted in [0.3, 4].
    bool SetSpareLength(int index, double value);

    virtual void ResetDefaults();
    // Builds the marks around the page's design; false, with no marks, when
    // the offset type is objects and there is nothing to cut.
    virtual bool BuildMarks(PROJECT_DOCUMENT* document, PAGE_DATA* page);
    virtual void Calibrate(PROJECT_DOCUMENT* document);
    void CalibrateThreePoint();
    void CalibrateFourPoint();
    // Whether every present corner mark lies inside the rectangle (inches).
    bool FitsInRect(double x0, double y0, double x1, double y1) const;

    void DrawOnMat(DRAW_SURFACE* surface);
    void DrawForOutput(DRAW_SURFACE* surface);
    void DrawRasterContent(DRAW_SURFACE* surface, double outputDpi);
    void DrawFeedTicks(DRAW_SURFACE* surface, PROJECT_DOCUMENT* document);
    void DrawTarget(DRAW_SURFACE* surface, double x, double y);

    bool IsShown() const { return shown; }
    void SetShown(bool on) { shown = on; }
    void SetScanMode(std::int32_t mode) { scanMode = mode; }
    bool IsAvailable() const { return true; }
    void ClearMarks();

    // The eight "<prefix>_*" values. Loading checks each value's range and
    // keeps the current one for a value that is missing or out of range.
    void SaveToPrefs(const char16_t* prefix, CQZ_PrefsManager& prefs) const;
    void LoadFromPrefs(const char16_t* prefix, CQZ_PrefsManager& prefs);
    // One self-closed element: show, margin, size, thick.
    bool WriteXml(const char* tagName, CQZ_XmlWriter& writer) const;

    // The four corner marks in the order TL, TR, BR, BL (null when absent).
    std::array<CQZ_MivoObjectShape*, 4> Corners() const;
    // Copies of the marks of the last build with what drawing them reads,
    // to be drawn away from this set (on the print thread): the next build
    // here leaves them alone.
    std::unique_ptr<CQZ_MivoRegMarks> CopyBuiltMarks() const;

    std::unique_ptr<CQZ_MivoObjectShape> cornerTL, cornerTR, cornerBL, cornerBR;
    std::unique_ptr<CQZ_MivoObjectShape> arrowMark;
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> segmentsTop, segmentsBottom, segmentsLeft,
        segmentsRight;
    REGMARK_LAYOUT layout = REGMARK_LAYOUT_3T;
    CQZ_MivoCutter* cutter;
    double thickness = 0.25, size = 20.0, offset = 0.25;
    double thicknessMin = 0.1, thicknessMax = 5.0;
    double sizeMin = 2.0, sizeMax = 100.0;
    double offsetMin = 0.01, offsetMax = 10.0;
    double defaultThickness = 0.25, defaultSize = 20.0, defaultOffset = 0.25;
    double spareLengths[4] = {0.625, 0.625, 0.625, 0.625};
    bool segmentMarksX = false, segmentMarksY = false;
    double segmentSpacingX = 500.0, segmentSpacingY = 500.0;
    double segmentSpacingUsed = 0.0;
    std::int32_t sensitivity = 19;
    double markRect[4] = {0.0, 0.0, 0.0, 0.0};  // x0, y0, x1, y1 inches
    REGMARK_OFFSET_TYPE offsetType = REGMARK_OFFSET_OBJECTS;
    bool shown = false;
    std::int32_t scanMode = 0;
    bool labelsEnabled = true, arrowEnabled = true;
    POINT_2D stepTL{}, stepTR{}, stepBL{}, stepBR{};
    POINT_2D measuredTL{}, measuredTR{}, measuredBL{}, measuredBR{};
    REGMARK_PAPER paper;

protected:
    // The mark rectangle (inches) by the page's mode and the offset type;
    // false when there is nothing to put marks around. Sets markRect and the
    // step positions.
    bool ComputeMarkRect(PROJECT_DOCUMENT* document, PAGE_DATA* page, double rect[4]);
    // The base reset of every set.
    void ResetBaseDefaults();
    // Steps per inch of the calibration (the current settings' resolution).
    virtual void CalibrationResolution(double& x, double& y) const;
    double SizeInternal() const;

private:
    void DrawMarks(DRAW_SURFACE* surface, bool forOutput);
};

// The set the build's own cutter returns and stores: CQZ_MivoRegMarks with a
// default thickness of 0.7 mm.
class CQZ_MivoRegMarksVarnow : public CQZ_MivoRegMarks {
public:
    explicit CQZ_MivoRegMarksVarnow(CQZ_MivoCutter* cutter);
};

// Plain L-shaped corner marks, a direction arrow, segment marks along the
// feed, clamping setters and a calibration at a fixed 1,016 steps per inch.
class CQZ_MivoRegMarks_AutoScan : public CQZ_MivoRegMarks {
public:
    explicit CQZ_MivoRegMarks_AutoScan(CQZ_MivoCutter* cutter);

    void SetThickness(double millimetres) override;
    void SetSize(double millimetres) override;
    void SetOffset(double inches) override;
    void ResetDefaults() override;
    bool BuildMarks(PROJECT_DOCUMENT* document, PAGE_DATA* page) override;
    void Calibrate(PROJECT_DOCUMENT* document) override;
    // The rectangle in internal units (x0, y0, x1, y1).
    void BuildSegmentMarks(const double rect[4], PROJECT_DOCUMENT* document);
    void BuildSegmentMarksX(const double rect[4], PROJECT_DOCUMENT* document);
    void BuildSegmentMarksY(const double rect[4], PROJECT_DOCUMENT* document);

protected:
    void CalibrationResolution(double& x, double& y) const override;
};
