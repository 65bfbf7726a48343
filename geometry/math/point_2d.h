#pragma once

// The plain double point that the geometry routines exchange by value.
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
};

inline POINT_2D Subtract(const POINT_2D& a, const POINT_2D& b) {
    return POINT_2D{a.x - b.x, a.y - b.y};
}

inline double Dot(const POINT_2D& a, const POINT_2D& b) {
    return a.x * b.x + a.y * b.y;
}

inline double SquaredLength(const POINT_2D& a) {
    return a.x * a.x + a.y * a.y;
}
