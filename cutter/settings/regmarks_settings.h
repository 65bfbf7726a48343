#pragma once
// What the cutter settings file reads and writes of a model's registration
// marks. The registration-mark classes implement it; a model without marks
// has none (GetRegMarks answers null).
#include <cstdint>

class CQZ_MivoRegMarksBase {
public:
    virtual ~CQZ_MivoRegMarksBase() = default;

    virtual std::int32_t GetLayout() const = 0;  // REGMARK_LAYOUT
    virtual void SetLayout(std::int32_t layout) = 0;
    virtual std::int32_t GetOffsetType() const = 0;  // 0 "o", 1 "p", 2 "m"
    virtual void SetOffsetType(std::int32_t type) = 0;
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
};
