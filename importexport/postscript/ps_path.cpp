/*
 * Builds, clears and copies paths while keeping their point counts in step with the account they
 * were made under. Points are added to the subpath named by `current`, so a subpath must be
 * started first; without one, line and curve points are dropped. The constructor picks the account
 * and the destructor returns the object and its points to it.
 */
#include "importexport/postscript/ps_path.h"

#include <atomic>
#include <cmath>

#include "importexport/postscript/ps_account.h"

namespace {

// Serves ids while no account is active; being atomic, it gives distinct ids to threads that ask
// at the same time.
std::atomic<uint32_t> g_loosePsPathId{1};

void CountPathPoints(POSTSCRIPT_PATH& path, int64_t count) {
    path.pointCount += count;
    if (path.account) path.account->PointsMade(count);
}

}  // namespace

uint32_t NextPostscriptPathId() {
    if (CQZ_PostscriptVM_Account* account = ActivePostscriptAccount()) {
        return account->nextPathId++;
    }
    return g_loosePsPathId.fetch_add(1, std::memory_order_relaxed);
}

POSTSCRIPT_PATH::POSTSCRIPT_PATH() : pathId(NextPostscriptPathId()) {
    account = ActivePostscriptAccount();
    if (account) account->ObjectMade();
}

POSTSCRIPT_PATH::~POSTSCRIPT_PATH() {
    subpaths.clear();
    CQZ_PostscriptVM_Account* owner = account;
    if (owner) {
        // Points are given back first, since the account may be gone after ObjectDestroyed.
        owner->PointsFreed(pointCount);
        owner->ObjectDestroyed();  // may delete an abandoned account
    }
}

void StartSubpath(POSTSCRIPT_PATH& path, double x, double y) {
    // A moveto after a moveto moves the start of the empty subpath: a loop
    // of moves does not grow the path.
    if (path.current && path.current->points.size() == 1 && !path.current->closed &&
        path.current == path.subpaths.back().get()) {
        path.current->points.front() = {x, y, 0};
        return;
    }
    // Held by unique_ptr, so `current` stays valid when the vector of subpaths grows.
    auto subpath = std::make_unique<POSTSCRIPT_SUBPATH>();
    subpath->points.push_back({x, y, 0});
    path.current = subpath.get();
    path.subpaths.push_back(std::move(subpath));
    CountPathPoints(path, 1);
}

void AppendLinePoint(POSTSCRIPT_PATH& path, double x, double y) {
    if (!path.current) return;
    path.current->points.push_back({x, y, 0});
    CountPathPoints(path, 1);
}

void AppendCurvePoints(POSTSCRIPT_PATH& path, double x1, double y1, double x2, double y2, double x3,
                       double y3) {
    if (!path.current) return;
    std::vector<POSTSCRIPT_PATH_POINT>& points = path.current->points;
    points.push_back({x1, y1, 1});
    points.push_back({x2, y2, 1});
    points.push_back({x3, y3, 0});
    CountPathPoints(path, 3);
}

void ClearPath(POSTSCRIPT_PATH& path) {
    path.subpaths.clear();
    path.current = nullptr;
    if (path.account) path.account->PointsFreed(path.pointCount);
    path.pointCount = 0;
    path.pathId = NextPostscriptPathId();
}

void CopyPath(const POSTSCRIPT_PATH& source, POSTSCRIPT_PATH& target) {
    // Copying a path onto itself would clear the source before it is read.
    if (&source == &target) return;
    ClearPath(target);
    for (const std::unique_ptr<POSTSCRIPT_SUBPATH>& subpath : source.subpaths) {
        target.subpaths.push_back(std::make_unique<POSTSCRIPT_SUBPATH>(*subpath));
        // The current subpath is matched by address, so the copy's `current` points into the copy
        // and never into the source.
        if (subpath.get() == source.current) target.current = target.subpaths.back().get();
    }
    CountPathPoints(target, source.pointCount);
    // Replaces the new id that ClearPath has just drawn for the target.
    target.pathId = source.pathId;
}

bool PathIsFinite(const POSTSCRIPT_PATH& path) {
    for (const std::unique_ptr<POSTSCRIPT_SUBPATH>& subpath : path.subpaths) {
        for (const POSTSCRIPT_PATH_POINT& point : subpath->points) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
        }
    }
    return true;
}
