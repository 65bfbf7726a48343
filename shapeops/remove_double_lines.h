#pragma once
// CQZ_MivoObjectUtilsRemoveDoubleLines: tracing often gives two nearly equal
// paths for one line (a thin stroke traced on both sides, or an outer and
// an inner contour a pixel apart). Within each source's own outline, of two
// paths whose bounds agree within the tolerance the narrower one goes. The
// tracer runs it on its result when its double-line tolerance is set.
#include <vector>

#include "raster/trace/double_line_remover.h"
#include "shapeops/object_utils_base.h"

class BEZIER_PATH;

class CQZ_MivoObjectUtilsRemoveDoubleLines : public CQZ_MivoObjectUtilsBase {
public:
    // Removes the double lines of every source's outline; true.
    bool Run(double tolerance);

    double tolerance = 0.0;  // internal units
};

// Which paths the walk deletes: for each path P still present, in order,
// the other present paths whose four bounds each lie within the tolerance
// of P's are the candidates; the shortest of them (the first on equal
// lengths) is deleted when it is narrower than P, else P is. The answer is
// one flag per path. Bounds are read as stored; lengths only of candidates.
// Paths are found through a grid of their corners, so the work grows with
// the number of paths rather than its square.
std::vector<bool> FindDoubleLines(const std::vector<BEZIER_PATH*>& paths, double tolerance);
// The same answer by comparing every pair: the plain walk, kept to check
// the indexed one against.
std::vector<bool> FindDoubleLinesPairwise(const std::vector<BEZIER_PATH*>& paths,
                                          double tolerance);

// The tracer's way to the operation (InstallDoubleLineRemover).
class CQZ_ShapeDoubleLineRemover : public CQZ_DoubleLineRemover {
public:
    void RemoveDoubleLines(CQZ_MivoObject* object, double tolerance) override;
};
