#pragma once
// The typed commands a cut job becomes before any device text is written.
// A command list owns them and the device renders each by its type id.
// Point lists hold their points by value, one array per command, so a job of
// a million points is a handful of allocations.
#include <cstdint>
#include <memory>
#include <vector>

#include "device/commands/cut_point.h"

class CQZ_MivoCutMaterialPreset;
class CQZ_MivoCutterSettingsToolData;
class CQZ_MivoHpglCommandList;
class CQZ_MivoObject;

// Type ids; 6, 8, 10 and 20 belong to no command.
enum : std::int32_t {
    HPGL_COMMAND_MOVE = 1,
    HPGL_COMMAND_CUT_PATH = 2,
    HPGL_COMMAND_CUT_LINE = 3,
    HPGL_COMMAND_CUT_CURVE = 4,
    HPGL_COMMAND_CUT_LINE_START = 5,
    HPGL_COMMAND_CUT_LINE_CONTINUE = 7,
    HPGL_COMMAND_START_CUT = 9,
    HPGL_COMMAND_ACTION_DRAW = 11,
    HPGL_COMMAND_ACTION_CUT = 12,
    HPGL_COMMAND_ACTION_SCORE = 13,
    HPGL_COMMAND_BEGIN_BLACKOUT = 14,
    HPGL_COMMAND_END_BLACKOUT = 15,
    HPGL_COMMAND_BEGIN_PIERCE = 16,
    HPGL_COMMAND_END_PIERCE = 17,
    HPGL_COMMAND_SET_COLOR = 18,
    HPGL_COMMAND_ENGRAVE_IMAGE = 19,
    HPGL_COMMAND_SET_Z_DEPTH = 21,
    HPGL_COMMAND_MULTI_CUT_PASS = 22,
    HPGL_COMMAND_ACTION_FLEXCUT_SUMMA = 23,
    HPGL_COMMAND_ACTION_FLEXCUT_PEXA = 24,
    HPGL_COMMAND_ACTION_CREASING = 25,
    HPGL_COMMAND_MATERIAL_PRESET = 26,
    HPGL_COMMAND_TOOL_DATA = 27,
};

class CQZ_MivoCommandBase {
public:
    virtual ~CQZ_MivoCommandBase() = default;
    // A new command of the same class, in no list yet.
    virtual CQZ_MivoCommandBase* Clone() const = 0;
    virtual std::int32_t GetType() const { return 0; }
};

class CQZ_MivoHpglCommand : public CQZ_MivoCommandBase {
public:
    // The list that holds the command; null until appended and in clones.
    CQZ_MivoHpglCommandList* owner = nullptr;
};

class CQZ_MivoHpglCommandMove : public CQZ_MivoHpglCommand {
public:
    CQZ_MivoHpglCommandMove(double x, double y) : x(x), y(y) {}
    CQZ_MivoCommandBase* Clone() const override { return new CQZ_MivoHpglCommandMove(x, y); }
    std::int32_t GetType() const override { return HPGL_COMMAND_MOVE; }
    double x;
    double y;
};

// An outline: the builder collects its input points, compensation fills the
// output points the holder follows. The add operations answer the index of
// the point the builder may mark as a pass start, or kNoPoint.
class CQZ_MivoHpglCommandCutPath : public CQZ_MivoHpglCommand {
public:
    static constexpr std::ptrdiff_t kNoPoint = -1;

    CQZ_MivoCommandBase* Clone() const override { return new CQZ_MivoHpglCommandCutPath; }
    std::int32_t GetType() const override { return HPGL_COMMAND_CUT_PATH; }

    // A pierce point: sets the pierce flag.
    std::ptrdiff_t AddPoint(double x, double y);
    std::ptrdiff_t AddLine(double x0, double y0, double x1, double y1);
    // Flattened into chords no shorter than one unit on either axis.
    std::ptrdiff_t AddCurve(double x0, double y0, double x1, double y1, double x2, double y2,
                            double x3, double y3);
    // Fills the output points from the input points. Without a blade offset
    // the input points are moved to the output, leaving the input empty.
    void Compensate(bool offsetEnabled, double bladeOffset, bool overcutEnabled,
                    double overcutLength);
    // Starts a closed outline at its first point of greatest y.
    void RotateToTopPoint();
    // The curve resolution of the settings behind the owning list (40, the
    // "normal" setting, without one).
    std::int32_t CurveResolution() const;

    std::vector<CUT_POINT> outputPoints;
    std::vector<CUT_POINT> inputPoints;
    bool closed = false;
    bool pierce = false;
};

class CQZ_MivoHpglCommandCutLine : public CQZ_MivoHpglCommand {
public:
    CQZ_MivoCommandBase* Clone() const override;
    std::int32_t GetType() const override { return HPGL_COMMAND_CUT_LINE; }
    CUT_POINT start, end;
    CUT_POINT untrimmedStart, untrimmedEnd;
};

class CQZ_MivoHpglCommandCutCurve : public CQZ_MivoHpglCommand {
public:
    CQZ_MivoCommandBase* Clone() const override;
    std::int32_t GetType() const override { return HPGL_COMMAND_CUT_CURVE; }
    CUT_POINT points[4];
    CUT_POINT untrimmed[4];
    std::vector<CUT_POINT> flattened;
};

// A swivel arc from start to end about centre, turning the short way.
class CQZ_MivoHpglCommandCutLineStart : public CQZ_MivoHpglCommand {
public:
    CQZ_MivoCommandBase* Clone() const override;
    std::int32_t GetType() const override { return HPGL_COMMAND_CUT_LINE_START; }
    // Stores the four values and fills the arc points, 20 degrees apart,
    // ending on a copy of end.
    void BuildArc(const CUT_POINT& start, const CUT_POINT& end, const CUT_POINT& centre,
                  double radius);
    CUT_POINT start, end, centre;
    double radius = 0;
    std::vector<CUT_POINT> arcPoints;
};

class CQZ_MivoHpglCommandCutLineContinue : public CQZ_MivoHpglCommandCutLineStart {
public:
    CQZ_MivoCommandBase* Clone() const override;
    std::int32_t GetType() const override { return HPGL_COMMAND_CUT_LINE_CONTINUE; }
};

class CQZ_MivoHpglCommandStartCut : public CQZ_MivoHpglCommand {
public:
    CQZ_MivoCommandBase* Clone() const override;
    std::int32_t GetType() const override { return HPGL_COMMAND_START_CUT; }
    CUT_POINT start, end;
    std::int32_t stepCount = 0;
    std::vector<CUT_POINT> stepPoints;
};

// Commands without fields.
template <std::int32_t Id>
class CQZ_MivoHpglCommandPlain : public CQZ_MivoHpglCommand {
public:
    CQZ_MivoCommandBase* Clone() const override { return new CQZ_MivoHpglCommandPlain; }
    std::int32_t GetType() const override { return Id; }
};
using CQZ_MivoHpglCommandCutActionDraw = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_ACTION_DRAW>;
using CQZ_MivoHpglCommandCutActionCut = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_ACTION_CUT>;
using CQZ_MivoHpglCommandCutActionScore = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_ACTION_SCORE>;
using CQZ_MivoHpglCommandCutBeginBlackout = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_BEGIN_BLACKOUT>;
using CQZ_MivoHpglCommandCutEndBlackout = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_END_BLACKOUT>;
using CQZ_MivoHpglCommandCutBeginPierce = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_BEGIN_PIERCE>;
using CQZ_MivoHpglCommandCutEndPierce = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_END_PIERCE>;
using CQZ_MivoHpglCommandCutActionFlexCutSumma =
    CQZ_MivoHpglCommandPlain<HPGL_COMMAND_ACTION_FLEXCUT_SUMMA>;
using CQZ_MivoHpglCommandCutActionFlexCutPexa =
    CQZ_MivoHpglCommandPlain<HPGL_COMMAND_ACTION_FLEXCUT_PEXA>;
using CQZ_MivoHpglCommandCutActionCreasing = CQZ_MivoHpglCommandPlain<HPGL_COMMAND_ACTION_CREASING>;

// Commands holding one value.
template <std::int32_t Id, typename T>
class CQZ_MivoHpglCommandValue : public CQZ_MivoHpglCommand {
public:
    explicit CQZ_MivoHpglCommandValue(T value) : value(value) {}
    CQZ_MivoCommandBase* Clone() const override { return new CQZ_MivoHpglCommandValue(value); }
    std::int32_t GetType() const override { return Id; }
    T value;
};
using CQZ_MivoHpglCommandSetColor = CQZ_MivoHpglCommandValue<HPGL_COMMAND_SET_COLOR, std::int32_t>;
// The design object is not owned.
using CQZ_MivoHpglCommandEngraveImage =
    CQZ_MivoHpglCommandValue<HPGL_COMMAND_ENGRAVE_IMAGE, CQZ_MivoObject*>;
using CQZ_MivoHpglCommandSetZDepth =
    CQZ_MivoHpglCommandValue<HPGL_COMMAND_SET_Z_DEPTH, std::int32_t>;
using CQZ_MivoHpglCommandMultiCutPass =
    CQZ_MivoHpglCommandValue<HPGL_COMMAND_MULTI_CUT_PASS, std::int32_t>;
// The preset and the tool data are not owned.
using CQZ_MivoHpglCommandMaterialPreset =
    CQZ_MivoHpglCommandValue<HPGL_COMMAND_MATERIAL_PRESET, CQZ_MivoCutMaterialPreset*>;
using CQZ_MivoHpglCommandCutToolData =
    CQZ_MivoHpglCommandValue<HPGL_COMMAND_TOOL_DATA, CQZ_MivoCutterSettingsToolData*>;
