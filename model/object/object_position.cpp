// Position, size and rotation in user units (inches).
#include <bit>
#include <cmath>

#include "geometry/units.h"
#include "model/object/object.h"

namespace {

// Reads positions and sizes from bounds, which is held in internal units, and divides by this
// constant to give inches. The position, size and rotation setters do not write bounds: they
// derive a change from the present box, hand it to Translate(), Scale() or Rotate(), and then call
// UpdateLayout() themselves, as the flag they pass holds back the update of the parents.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

}  // namespace

void CQZ_MivoObject::GetPosition(double& left, double& top) {
    left = bounds.x0 / kUnits;
    top = bounds.y0 / kUnits;
}

double CQZ_MivoObject::GetLeft() {
    return bounds.x0 / kUnits;
}

double CQZ_MivoObject::GetTop() {
    return bounds.y0 / kUnits;
}

void CQZ_MivoObject::GetCenter(double& x, double& y) {
    const BOX_2D& box = GetBounds();
    x = (box.x0 + box.x1) * 0.5 / kUnits;
    y = (box.y0 + box.y1) * 0.5 / kUnits;
}

double CQZ_MivoObject::GetWidth() {
    return (bounds.x1 - bounds.x0) / kUnits;
}

double CQZ_MivoObject::GetHeight() {
    return (bounds.y1 - bounds.y0) / kUnits;
}

void CQZ_MivoObject::GetSize(double& width, double& height) {
    width = GetWidth();
    height = GetHeight();
}

bool CQZ_MivoObject::SetPosition(double left, double top) {
    Translate(left - GetLeft(), top - GetTop(), kCommitWithoutParents);
    UpdateLayout();
    return true;
}

void CQZ_MivoObject::SetLeft(double left) {
    SetPosition(left, GetTop());
}

void CQZ_MivoObject::SetTop(double top) {
    SetPosition(GetLeft(), top);
}

bool CQZ_MivoObject::SetSize(double width, double height) {
    double c = 0.0;
    double d = 0.0;
    GetSize(c, d);
    double e = std::fabs(width);
    double f = std::fabs(height);
    // With the ratio kept, a changed width decides the height; the height counts only when the
    // width is as before. A 2 by 4 box asked for 3 by 4 becomes 3 by 6, and asked for 2 by 6 it
    // also becomes 3 by 6.
    if (e != 0.0 && f != 0.0 && c != 0.0 && d != 0.0 && GetKeepAspectRatio()) {
        if (e != c) {
            f = d / c * e;
        } else {
            e = c / d * f;
        }
    }
    // A zero extent, asked or present, keeps the factor 1: never a division by 0.
    const double sx = (e == 0.0 || c == 0.0) ? 1.0 : e / c;
    const double sy = (f == 0.0 || d == 0.0) ? 1.0 : f / d;
    // The sizes above are absolute; the sign comes back here, so a negative width mirrors by the
    // same amount of scaling.
    Scale(width < 0.0 ? -sx : sx, height < 0.0 ? -sy : sy, kCommitWithoutParents);
    UpdateLayout();
    return true;
}

void CQZ_MivoObject::SetWidth(double width) {
    SetSize(width, GetHeight());
}

void CQZ_MivoObject::SetHeight(double height) {
    SetSize(GetWidth(), height);
}

bool CQZ_MivoObject::SetRotation(double degrees) {
    // Type 0 turns both axes alike; for other types the y angle is 0, which Rotate() turns into a
    // skew.
    return RotateCentered(degrees, rotateType == 0 ? degrees : 0.0);
}

bool CQZ_MivoObject::RotateCentered(double degreesX, double degreesY) {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    GetPosition(left, top);
    GetSize(width, height);
    // Rotate() turns about the stored pivot, so the pivot has to be set first; it stays at this
    // centre afterwards.
    SetPivot(left + width / 2.0, top + height / 2.0);
    Rotate(degreesX, degreesY, kCommitWithoutParents);
    UpdateLayout();
    return true;
}

int CQZ_MivoObject::GetRotateType() {
    return rotateType;
}

void CQZ_MivoObject::SetRotateType(int newType) {
    rotateType = newType;
}

bool CQZ_MivoObject::GetKeepAspectRatio() {
    return keepAspectRatio;
}

void CQZ_MivoObject::SetKeepAspectRatio(bool keep) {
    keepAspectRatio = keep;
}

void CQZ_MivoObject::SetPivot(double x, double y) {
    // The default pivot, bit for bit, makes no record.
    if (!glyphFields_ && std::bit_cast<uint64_t>(x) == 0 && std::bit_cast<uint64_t>(y) == 0) return;
    EditGlyphFields().pivot = POINT_2D{x, y};
}

void CQZ_MivoObject::GetPivot(double& x, double& y) {
    x = GlyphFields().pivot.x;
    y = GlyphFields().pivot.y;
}
