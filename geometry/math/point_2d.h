#pragma once
// The plain double point (and vector) that the geometry routines exchange by
// value, with the vector operations they share.
#include <cmath>

struct POINT_2D {
    double x;
    double y;

    void Zero() {
        x = 0.0;
        y = 0.0;
    }

    void Scale(double factor) {
        x *= factor;
        y *= factor;
    }

    double Length() const { return std::sqrt(x * x + y * y); }
    double SquaredLength() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector for a zero vector.
    POINT_2D Normalized() const {
        const double length = Length();
        return length == 0.0 ? POINT_2D{0.0, 0.0} : POINT_2D{x / length, y / length};
    }
    // Turned a quarter counter-clockwise (y up): (-y, x).
    POINT_2D Perpendicular() const { return POINT_2D{-y, x}; }

    POINT_2D& operator+=(const POINT_2D& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    POINT_2D& operator-=(const POINT_2D& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    POINT_2D& operator*=(double f) {
        x *= f;
        y *= f;
        return *this;
    }
};

inline POINT_2D operator+(POINT_2D a, const POINT_2D& b) {
    return a += b;
}
inline POINT_2D operator-(POINT_2D a, const POINT_2D& b) {
    return a -= b;
}
inline POINT_2D operator-(const POINT_2D& a) {
    return POINT_2D{-a.x, -a.y};
}
inline POINT_2D operator*(POINT_2D a, double f) {
    return a *= f;
}
inline POINT_2D operator*(double f, POINT_2D a) {
    return a *= f;
}
inline bool operator==(const POINT_2D& a, const POINT_2D& b) {
    return a.x == b.x && a.y == b.y;
}

inline POINT_2D Subtract(const POINT_2D& a, const POINT_2D& b) {
    return a - b;
}

inline double Dot(const POINT_2D& a, const POINT_2D& b) {
    return a.x * b.x + a.y * b.y;
}

// z of the 3D cross product: positive when b turns counter-clockwise from a.
inline double Cross(const POINT_2D& a, const POINT_2D& b) {
    return a.x * b.y - a.y * b.x;
}

inline double SquaredLength(const POINT_2D& a) {
    return a.SquaredLength();
}

inline double Distance(const POINT_2D& a, const POINT_2D& b) {
    return (a - b).Length();
}

// a + (b - a) t
inline POINT_2D Lerp(const POINT_2D& a, const POINT_2D& b, double t) {
    return POINT_2D{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
