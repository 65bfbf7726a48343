// The length table answers as the walk along the cubic does, both ways.
#include <gtest/gtest.h>

#include <limits>

#include "geometry/math/cubic_length_table.h"
#include "geometry/math/cubic_segment.h"

namespace {

// Equality is exact here: the table must return the same parameter as the walk, not a close one,
// from either end.
TEST(CubicLengthTableTest, AnswersAsTheWalkDoes) {
    const CUBIC_SEGMENT segments[] = {
        {{-96, 0}, {-96, -53}, {-53, -96}, {0, -96}, 0.0},  // a quarter circle
        {{0, 0}, {100, 0}, {0, 100}, {100, 100}, 0.0},      // an S
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}, 0.0},              // a point
        {{0, 0}, {300, 10}, {-200, 10}, {100, 0}, 0.0},     // a loop back
    };
    // Besides plain distances these cover a negative one, one far past the end and one that is not
    // a number; 150.79 lies close to the whole quarter arc of radius 96, about 150.80.
    const double distances[] = {-1.0, 0.0, 1e-9, 0.5, 7.25, 33.3, 60.0, 120.0, 150.79, 1e6,
                                std::numeric_limits<double>::quiet_NaN()};
    for (const CUBIC_SEGMENT& source : segments) {
        for (bool fromEnd : {false, true}) {
            CUBIC_LENGTH_TABLE table;
            table.Build(source, fromEnd);
            for (double distance : distances) {
                SCOPED_TRACE(testing::Message() << source.P1.x << (fromEnd ? " reversed " : " ")
                                                << distance);
                // Each distance gets a fresh copy, because the walk can write the length it
                // measured into the segment.
                CUBIC_SEGMENT walked = source;
                double walkedT = -1.0, tableT = -1.0;
                const bool walkFound = CubicParameterAtLength(walked, distance, walkedT, fromEnd);
                EXPECT_EQ(table.ParameterAtLength(distance, tableT), walkFound);
                if (walkFound) {
                    EXPECT_EQ(tableT, walkedT);
                } else {
                    // A walk that runs out has left its total in walked.length, and the table must
                    // report that same total.
                    EXPECT_EQ(table.Length(), walked.length);
                }
            }
        }
    }
}

}  // namespace
