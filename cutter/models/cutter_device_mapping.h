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
        cutter.DesignToOrientedDevice(points, count);
    }

private:
    CQZ_MivoCutter& cutter;
};
