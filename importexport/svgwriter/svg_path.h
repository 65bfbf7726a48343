#pragma once
// The SVG writer's path element and its commands. AddCommand keeps the data
// tidy: a move-to after a move-to replaces it, a line-to onto the point of
// the move-to before it is dropped, and a close-path drops a trailing
// move-to and never follows another close-path.
#include <memory>
#include <string>
#include <vector>

#include "importexport/svgwriter/svg_elements.h"

namespace svgtk {

enum : int {
    SVG_COMMAND_MOVE = 1,
    SVG_COMMAND_CLOSE = 2,
    SVG_COMMAND_LINE = 3,
    SVG_COMMAND_CUBIC = 6,
};

class CQZ_SvgPathCommand {
public:
    explicit CQZ_SvgPathCommand(bool isAbsolute) : absolute(isAbsolute) {}
    virtual ~CQZ_SvgPathCommand() = default;
    virtual void Write(SVG_DOCUMENT_WRITER& document) const = 0;
    virtual int GetKind() const = 0;

    bool absolute;
};

class CQZ_SvgPathCommandMoveTo : public CQZ_SvgPathCommand {
public:
    CQZ_SvgPathCommandMoveTo(double px, double py, bool isAbsolute = true)
        : CQZ_SvgPathCommand(isAbsolute), x(px), y(py) {}
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    int GetKind() const override { return SVG_COMMAND_MOVE; }
    double x, y;
};

class CQZ_SvgPathCommandClosePath : public CQZ_SvgPathCommand {
public:
    explicit CQZ_SvgPathCommandClosePath(bool isAbsolute = true) : CQZ_SvgPathCommand(isAbsolute) {}
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    int GetKind() const override { return SVG_COMMAND_CLOSE; }
};

class CQZ_SvgPathCommandLineTo : public CQZ_SvgPathCommand {
public:
    CQZ_SvgPathCommandLineTo(double px, double py, bool isAbsolute = true)
        : CQZ_SvgPathCommand(isAbsolute), x(px), y(py) {}
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    int GetKind() const override { return SVG_COMMAND_LINE; }
    double x, y;
};

class CQZ_SvgPathCommandCubicCurve : public CQZ_SvgPathCommand {
public:
    CQZ_SvgPathCommandCubicCurve(double c1x, double c1y, double c2x, double c2y, double px,
                                 double py, bool isAbsolute = true)
        : CQZ_SvgPathCommand(isAbsolute), x1(c1x), y1(c1y), x2(c2x), y2(c2y), x(px), y(py) {}
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    int GetKind() const override { return SVG_COMMAND_CUBIC; }
    double x1, y1, x2, y2, x, y;
};

class CQZ_SvgBasicShape : public CQZ_SvgObj {
public:
    std::u16string id;
    std::unique_ptr<CQZ_SvgStyle> style;
};

class CQZ_SvgPath : public CQZ_SvgBasicShape {
public:
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    void SetStyle(std::unique_ptr<CQZ_SvgStyle> newStyle) { style = std::move(newStyle); }
    void AddCommand(std::unique_ptr<CQZ_SvgPathCommand> command);

    std::vector<std::unique_ptr<CQZ_SvgPathCommand>> commands;

private:
    // The last command is a line to the point of the move before it.
    bool RepeatsItsMove() const;
};

}  // namespace svgtk
