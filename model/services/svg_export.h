#pragma once
// The SVG writer's element model (subsystem 16) as objects export into it:
// path elements made of absolute move, line and cubic commands with a fill
// style, and the places that take finished elements (a parent element or
// the writer's output). The writer installs a factory of new paths; without
// one objects export nothing.
#include <cstdint>
#include <memory>

class CQZ_SvgElementRecord {
public:
    virtual ~CQZ_SvgElementRecord() = default;
};

// Style kind of the paths that objects export: a fill of one colour.
enum : int {
    SVG_STYLE_FILL = 2,
};

class CQZ_SvgPathRecord : public CQZ_SvgElementRecord {
public:
    // Replaces the path's style; the colour is 0x00BBGGRR.
    virtual void SetStyle(int kind, uint32_t colour) = 0;
    // Commands in absolute coordinates. A repeated move-to and a line-to
    // that repeats the previous point are dropped.
    virtual void AddMoveTo(double x, double y) = 0;
    virtual void AddLineTo(double x, double y) = 0;
    virtual void AddCubicCurve(double x1, double y1, double x2, double y2, double x, double y) = 0;
};

// Takes finished elements: a parent element keeps them, the writer writes
// and frees them.
class CQZ_SvgElementSink {
public:
    virtual ~CQZ_SvgElementSink() = default;
    virtual void TakeElement(std::unique_ptr<CQZ_SvgElementRecord> element) = 0;
};

// An SVG group element: keeps the elements handed to it.
class CQZ_SvgGroupRecord : public CQZ_SvgElementRecord, public CQZ_SvgElementSink {};

class CQZ_SvgElementFactory {
public:
    virtual ~CQZ_SvgElementFactory() = default;
    virtual std::unique_ptr<CQZ_SvgPathRecord> NewPath() = 0;
    // Null from a writer without groups: what needs one exports nothing.
    virtual std::unique_ptr<CQZ_SvgGroupRecord> NewGroup() { return nullptr; }
};

// The caller keeps ownership; null removes the factory.
