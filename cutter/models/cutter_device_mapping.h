#pragma once
// CQZ_MivoCutterDeviceMapping: a cutter model as the mapping that sends paths
// to a device: design units to device steps with the registration
// calibration, then the machine's orientation.
#include "cutter/models/cutter.h"
#include "geometry/path/cut_output.h"

class CQZ_MivoCutterDeviceMapping : public CQZ_MivoCutterMapping {
public:
    explicit CQZ_MivoCutterDeviceMapping(CQZ_MivoCutter& cutterModel) : cutter(cutterModel) {}

    void ToDeviceCoordinates(double x, double y, double& deviceX, double& deviceY) override {
        cutter.DesignToDevice(x, y, deviceX, deviceY);
    }
    void OrientDeviceCoordinates(double& deviceX, double& deviceY) override {
        cutter.ApplyMachineOrientation(deviceX, deviceY);
    }
    void ToOrientedDevicePoints(POINT_2D* points, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            double x = 0.0, y = 0.0;
            cutter.DesignToDevice(points[i].x, points[i].y, x, y);
            cutter.ApplyMachineOrientation(x, y);
            points[i] = POINT_2D{x, y};
        }
    }

private:
    CQZ_MivoCutter& cutter;
};
