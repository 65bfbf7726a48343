/*
 * Turns a FreeType outline into move, line and curve callbacks while leaving contours open. The
 * point array is cut into contours by their end indices, and each contour is then read point by
 * point according to its tags. Nothing is kept between calls; results reach the receiver only
 * through the callbacks and `user`. An error stops the walk at once, so segments already delivered
 * stay with the receiver, which has to discard them.
 */
#include "model/text/glyph_open_outline.h"

namespace {

// The macro masks off the other flag bits, so the result can be compared directly.
int TagAt(const FT_Outline& outline, int index) {
    return FT_CURVE_TAG(outline.tags[index]);
}

// Integer division drops a half unit: 3 and 4 give 3.
FT_Vector Middle(const FT_Vector& a, const FT_Vector& b) {
    return FT_Vector{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// One contour, points first to last.
int WalkContour(const FT_Outline& outline, int first, int last, const FT_Outline_Funcs& funcs,
                void* user) {
    const FT_Vector* points = outline.points;
    FT_Vector start = points[first];
    int limit = last;
    int index = first;
    const int firstTag = TagAt(outline, first);
    if (firstTag == FT_CURVE_TAG_CUBIC) return FT_Err_Invalid_Outline;
    if (firstTag == FT_CURVE_TAG_CONIC) {
        // Start at the last point when it is on the curve, else halfway
        // between the last and the first; the first is then a control point.
        if (TagAt(outline, last) == FT_CURVE_TAG_ON) {
            start = points[last];
            // The last point is now the start and must not be read again. For tags conic, on,
            // conic, on the walk starts at point 3 and emits curves ending at points 1 and 3.
            --limit;
        } else {
            start = Middle(start, points[last]);
        }
        // Makes the loop's first increment land on `first` again, this time as a control point.
        --index;
    }
    if (int error = funcs.move_to(&start, user)) return error;
    // Ends after the last point without a line back to the start: three on-curve points give one
    // move and two lines.
    while (index < limit) {
        ++index;
        const int tag = TagAt(outline, index);
        if (tag == FT_CURVE_TAG_ON) {
            if (int error = funcs.line_to(&points[index], user)) return error;
            continue;
        }
        if (tag == FT_CURVE_TAG_CONIC) {
            FT_Vector control = points[index];
            for (;;) {
                if (index >= limit) return funcs.conic_to(&control, &start, user);
                ++index;
                const FT_Vector& next = points[index];
                const int nextTag = TagAt(outline, index);
                if (nextTag == FT_CURVE_TAG_ON) {
                    if (int error = funcs.conic_to(&control, &next, user)) return error;
                    break;
                }
                if (nextTag != FT_CURVE_TAG_CONIC) return FT_Err_Invalid_Outline;
                // Two quadratic control points in a row imply an on-curve point halfway between
                // them.
                const FT_Vector middle = Middle(control, next);
                if (int error = funcs.conic_to(&control, &middle, user)) return error;
                control = next;
            }
            continue;
        }
        // A cubic control point: the second must follow.
        if (index + 1 > limit || TagAt(outline, index + 1) != FT_CURVE_TAG_CUBIC) {
            return FT_Err_Invalid_Outline;
        }
        const FT_Vector& control1 = points[index];
        const FT_Vector& control2 = points[index + 1];
        index += 2;
        // The contour ended on its two control points, so the start serves as the end point.
        if (index > limit) return funcs.cubic_to(&control1, &control2, &start, user);
        if (int error = funcs.cubic_to(&control1, &control2, &points[index], user)) return error;
    }
    return 0;
}

}  // namespace

int DecomposeOpenOutline(const FT_Outline& outline, const FT_Outline_Funcs& funcs, void* user) {
    int first = 0;
    for (int contour = 0; contour < outline.n_contours; ++contour) {
        const int last = outline.contours[contour];
        // Also refuses an empty contour: ends 3 and 3 make the second run from 4 to 3.
        if (last < first || last >= outline.n_points) return FT_Err_Invalid_Outline;
        if (int error = WalkContour(outline, first, last, funcs, user)) return error;
        first = last + 1;
    }
    return 0;
}
