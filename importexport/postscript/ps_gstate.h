#pragma once
// CQZ_PostscriptVM_Object_GState: a graphics state as a value, so that it can
// stand on the operand stack and in dictionaries. Its Clone is a new copy:
// "gsave" keeps the copy, and later changes to either leave the other alone.
//
// It carries what the painting operators need: the matrix, the current point
// and path, two colours (the Illustrator operators set fill and stroke
// apart), the current pattern and the line parameters that strokes take.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/math/matrix.h"
#include "importexport/postscript/ps_object.h"
#include "importexport/postscript/ps_path.h"

class CQZ_PostscriptVM_Object_Array;

class CQZ_PostscriptVM_Object_GState : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_GState();
    ~CQZ_PostscriptVM_Object_GState() override;

    // A new state holding a copy of this one.
    CQZ_PostscriptVM_Object* Clone() override { return CloneGraphicsState(); }
    CQZ_PostscriptVM_Object_GState* CloneGraphicsState() const;
    CQZ_PostscriptVM_Object* Copy() override { return new CQZ_PostscriptVM_Object_GState; }
    // Copies this state into a graphics-state destination; null for another.
    CQZ_PostscriptVM_Object* CopyInto(CQZ_PostscriptVM_Object* destination) override;

    // Everything but the path, the pattern and the receiver slots back to
    // the start values; the colour space becomes DeviceGray.
    void InitGraphicsState();
    void CopyGraphicsState(CQZ_PostscriptVM_Object_GState& target) const;

    // The colour space: its name, the components of the current colour
    // after it (see SetColorSpaceByName).
    void SetColorSpaceByName(const std::string& name);
    void SetColorSpaceByArray(CQZ_PostscriptVM_Object_Array* array);
    std::string ColorSpaceName() const;

    MATRIX_3X3 ctm = MATRIX_3X3::Identity();
    double currentPoint[2] = {0.0, 0.0};  // user space, as given
    double subpathStart[2] = {0.0, 0.0};  // device space
    double lineWidth = 1.0;
    double strokeColor[3] = {0.0, 0.0, 0.0};  // also what the colour queries report
    double fillColor[3] = {0.0, 0.0, 0.0};
    // The components of the last CMYK colour, which the colour queries give
    // back as set (their RGB form does not turn back into them); cleared by
    // any other colour.
    double cmykColor[4] = {0.0, 0.0, 0.0, 0.0};
    uint8_t cmykKept = 0;
    // The CMYK form of the current colour: as set, else from its RGB form.
    void CurrentCmyk(double cmyk[4]) const;
    int32_t indexedInfo[3] = {0, 255, 0};
    std::string colorantName;
    std::string baseSpaceName = "DeviceGray";
    double tint = 0.0;
    int32_t lineCap = 0;
    int32_t lineJoin = 0;
    double miterLimit = 10.0;
    // The dash array and offset, user space as given; empty for solid lines.
    std::vector<double> dashLengths;
    double dashOffset = 0.0;
    uint8_t strokeAdjust = 0;
    double flatness = 1.0;
    CQZ_PostscriptVM_Object_Array* colorArray;   // owned
    CQZ_PostscriptVM_Object* undercolorRemoval;  // owned empty procedure
    CQZ_PostscriptVM_Object* blackGeneration;    // owned empty procedure
    CQZ_PostscriptVM_Object* pattern = nullptr;  // counted reference or null
    CQZ_PostscriptVM_Object* font = nullptr;     // "setfont": counted reference or null
    POSTSCRIPT_PATH path;
    // The path of the last "clip" (device space), which "clippath" makes
    // the current path again; null while the page is the clip (made at the
    // first clip, so states without one carry no second path).
    std::unique_ptr<POSTSCRIPT_PATH> clipPath;
    // Opaque values of the receiver (its clip group, clip folder and target
    // group, say): copied with the state by "gsave", gone with it at
    // "grestore". The interpreter never reads them.
    void* receiverSlots[3] = {nullptr, nullptr, nullptr};
};

// Colour conversions, components in 0..1. CMYK turns into RGB as the
// design's own CMYK colours do: through the inks of a press, so that a
// colour looks as a print of it would.
void SetColorFromCmyk(double cyan, double magenta, double yellow, double black, double rgb[3]);
void PsRgbToCmyk(const double rgb[3], double cmyk[4]);
void SetColorFromHsb(double hue, double saturation, double brightness, double rgb[3]);
void PsRgbToHsb(const double rgb[3], double hsb[3]);
// How many components a colour space of that name takes.
int32_t ColorComponentCount(const std::string& spaceName);
