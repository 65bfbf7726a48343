#pragma once
// What sending a path to a cutter asks of the cutter model and the command builder.
#include <cstddef>

#include "geometry/math/point_2d.h"

class CQZ_LogFile;

// What sending a path to a cutter needs of the cutter model: the mapping of
// internal units into the machine's device coordinates.
class CQZ_MivoCutterMapping {
public:
    virtual ~CQZ_MivoCutterMapping() = default;
    // Resolution, cut rotation and offsets.
    virtual void ToDeviceCoordinates(double x, double y, double& deviceX, double& deviceY) = 0;
    // Mat orientation and the machine's origin, in place.
    virtual void OrientDeviceCoordinates(double& deviceX, double& deviceY) = 0;
    // Both of the above for each point, in place: a path maps all its nodes
    // in one call rather than two calls a coordinate pair.
    virtual void ToOrientedDevicePoints(POINT_2D* points, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            double x = 0.0, y = 0.0;
            ToDeviceCoordinates(points[i].x, points[i].y, x, y);
            OrientDeviceCoordinates(x, y);
            points[i] = POINT_2D{x, y};
        }
    }
};

// What sending a path to a cutter needs of the device's command builder.
class CQZ_MivoCutCommandSink {
public:
    virtual ~CQZ_MivoCutCommandSink() = default;

    // The builder's connection log; null when none.
    virtual CQZ_LogFile* GetLog() = 0;
    // Number of times each path is cut, from the current cut settings.
    virtual int GetCutPassCount() = 0;

    virtual void BeginBlackout() = 0;
    virtual void EndBlackout() = 0;
    virtual void BeginPierce() = 0;
    virtual void EndPierce() = 0;
    virtual void SetPassCount(int passes) = 0;
    // Marks the last cut segment as the start of a pass; false after a move.
    virtual bool MarkPassStart(int pass) = 0;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x0, double y0, double x1, double y1) = 0;
    virtual void CurveTo(double x0, double y0, double x1, double y1, double x2, double y2,
                         double x3, double y3) = 0;
    virtual void EndCutPath(bool closed) = 0;
};
