#pragma once
// What the cutter settings file reads and writes of a model's registration
// marks. The registration-mark classes implement it; a model without marks
// has none (GetRegMarks answers null).
#include <cstdint>

// The codes of a mark layout and of an offset type; their meanings belong to
// the registration-mark classes (words in the settings file: layouts "2",
// "3t", ... "3bbr"; offset types "o" 0, "p" 1, "m" 2).
using REGMARK_LAYOUT = std::int32_t;
using REGMARK_OFFSET_TYPE = std::int32_t;

// The bounds a set accepts for one of its values, both included.
struct REGMARK_RANGE {
    double minimum = 0.0, maximum = 0.0;
};

class CQZ_MivoRegMarksBase {
public:
    virtual ~CQZ_MivoRegMarksBase() = default;

    virtual REGMARK_LAYOUT GetLayout() const = 0;
    virtual void SetLayout(REGMARK_LAYOUT layout) = 0;
    virtual REGMARK_OFFSET_TYPE GetOffsetType() const = 0;
    virtual void SetOffsetType(REGMARK_OFFSET_TYPE type) = 0;
    virtual double GetThickness() const = 0;  // mm
    virtual void SetThickness(double millimetres) = 0;
    virtual double GetSize() const = 0;  // mm
    virtual void SetSize(double millimetres) = 0;
    virtual double GetOffset() const = 0;  // inches
    virtual void SetOffset(double inches) = 0;
    virtual std::int32_t GetSensitivity() const = 0;
    virtual void SetSensitivity(std::int32_t value) = 0;
    virtual bool GetSegmentMarksX() const = 0;
    virtual void SetSegmentMarksX(bool on) = 0;
    virtual bool GetSegmentMarksY() const = 0;
    virtual void SetSegmentMarksY(bool on) = 0;
    virtual double GetSegmentSpacingX() const = 0;  // mm
    virtual void SetSegmentSpacingX(double millimetres) = 0;
    virtual double GetSegmentSpacingY() const = 0;  // mm
    virtual void SetSegmentSpacingY(double millimetres) = 0;
    // What the size, thickness and offset setters accept (their units).
    virtual REGMARK_RANGE GetThicknessRange() const = 0;
    virtual REGMARK_RANGE GetSizeRange() const = 0;
    virtual REGMARK_RANGE GetOffsetRange() const = 0;
    // Set Defaults of the Cutter Settings dialog: everything the dialog
    // shows except the layout, which the cutter settings keep.
    virtual void ResetSettings() = 0;
};
