/*
 * Moves single points for three effects: turned in space, turned and flattened, or tilted back
 * about a pole. Each PrepareTranslator copies the settings into its translator, and MapPoint reads
 * only those copies and the translator's centre and box, so a changed setting has no effect until
 * it is copied again. Points are in internal units, while the box and the crawl's height are in
 * inches and are scaled here.
 */
#include "shapeops/effects/fx_projection.h"

#include <cmath>
#include <numbers>

#include "geometry/units.h"

namespace {

constexpr double kFxRadiansPerDegree = std::numbers::pi / 180.0;

// Turns too large to be angles are left alone rather than looped over for ever.
constexpr double kFxLargestWrappedAngle = 1.0e9;

}  // namespace

// The turns are applied one after the other, so their order matters. With a = 90 and the others 0,
// dy = 1 comes out as y = 0 and z = 1.
void RotatePoint3d(double a, double b, double c, double dx, double dy, double& x, double& y,
                   double& z) {
    const double ca = std::cos(a * kFxRadiansPerDegree), sa = std::sin(a * kFxRadiansPerDegree);
    const double cb = std::cos(b * kFxRadiansPerDegree), sb = std::sin(b * kFxRadiansPerDegree);
    const double cc = std::cos(c * kFxRadiansPerDegree), sc = std::sin(c * kFxRadiansPerDegree);
    // [dx, dy, 0] x Rx(a)
    const double x1 = dx;
    const double y1 = dy * ca;
    const double z1 = dy * sa;
    // x Ry(b)
    const double x2 = x1 * cb + z1 * sb;
    const double y2 = y1;
    const double z2 = -x1 * sb + z1 * cb;
    // x Rz(c)
    x = x2 * cc - y2 * sc;
    y = x2 * sc + y2 * cc;
    z = z2;
}

// Both ends are kept: 720 ends at 360, while 725 becomes 5. A value that is not finite becomes 0.
double CQZ_MivoFx3dRotateSettings::WrapClosed360(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kFxLargestWrappedAngle) {
        return std::isfinite(value) ? std::fmod(value, 360.0) : 0.0;
    }
    while (value < -360.0) value += 360.0;
    while (value > 360.0) value -= 360.0;
    return value;
}

bool CQZ_MivoFx3dRotateSettings::SetRotationY(double value) {
    rotationY = WrapClosed360(value);
    return true;
}

bool CQZ_MivoFx3dRotateSettings::SetRotationZ(double value) {
    rotationZ = WrapClosed360(value);
    return true;
}

void CQZ_MivoFx3dRotate::PrepareTranslator() {
    translator.rotationX = settings.rotationX;
    translator.rotationY = settings.rotationY;
    translator.rotationZ = settings.rotationZ;
    translator.perspective = settings.perspective;
}

void CQZ_MivoTranslateCurve_3dRotate::MapPoint(double x, double y, double& outX, double& outY) {
    double rx = 0.0, ry = 0.0, rz = 0.0;
    RotatePoint3d(rotationX, rotationY, rotationZ, x - centerX, y - centerY, rx, ry, rz);
    // Above 100 the viewing distance d would fall below half the longer side s.
    if (perspective > 100.0) perspective = 100.0;
    const double width = (bounds.x1 - bounds.x0) * INTERNAL_UNITS_PER_INCH;
    const double height = (bounds.y1 - bounds.y0) * INTERNAL_UNITS_PER_INCH;
    const double s = width > height ? width : height;
    if (perspective != 0.0) {
        // With perspective 50 and s = 1000, d is 1000: a point turned to rz = 1000 comes out at
        // half its distance from the centre, and one at rz = 0 keeps its place.
        const double d = (100.0 - perspective) / 100.0 * s + 0.5 * s;
        // d + z' = 0 is a pole: the point comes out non-finite and is dropped.
        rx = rx * d / (d + rz);
        ry = ry * d / (d + rz);
    }
    outX = rx + centerX;
    outY = ry + centerY;
}

void CQZ_MivoFxPerspective::PrepareTranslator() {
    translator.angleX = settings.angleX;
    translator.angleY = settings.angleY;
    translator.angleZ = settings.angleZ;
}

void CQZ_MivoTranslateCurve_Perspective::MapPoint(double x, double y, double& outX, double& outY) {
    double rx = 0.0, ry = 0.0, rz = 0.0;
    RotatePoint3d(angleX, angleY, angleZ, x - centerX, y - centerY, rx, ry, rz);
    // The depth rz is dropped, so nothing shrinks with distance and parallel lines stay parallel.
    outX = rx + centerX;
    outY = ry + centerY;
}

// Unlike WrapClosed360, a full turn goes to 0: 360 and -720 both end there.
double CQZ_MivoFxTitleCrawlSettings::WrapOpen360(double value) {
    if (!std::isfinite(value)) return 0.0;
    if (std::fabs(value) > kFxLargestWrappedAngle) return std::fmod(value, 360.0);
    if (value > 0.0) {
        while (value >= 360.0) value -= 360.0;
    } else {
        while (value <= -360.0) value += 360.0;
    }
    return value;
}

bool CQZ_MivoFxTitleCrawlSettings::SetAngle(double value) {
    angle = WrapOpen360(value);
    return true;
}

void CQZ_MivoFxTitleCrawl::PrepareTranslator() {
    translator.angle = settings.angle;
    translator.height = settings.height;
}

void CQZ_MivoTranslateCurve_StarWars::MapPoint(double x, double y, double& outX, double& outY) {
    // At -45 degrees and height 3, k is -3 inches. A point 1 inch above the centre has dy = -1, so
    // dx shrinks to 3/4 and dy to -0.75; 1 inch below, both grow by half.
    const double k = std::tan(angle * kFxRadiansPerDegree) * INTERNAL_UNITS_PER_INCH * height;
    const double dx = x - centerX;
    const double dy = y - centerY;
    // k + dy = 0 is the pole: such a point comes out non-finite and is dropped.
    outX = dx * k / (k + dy) + centerX;
    outY = k * dy / (k + dy) + centerY;
}
