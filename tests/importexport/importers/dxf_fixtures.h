#pragma once
// DXF drawings for the tests, written by ezdxf (python3-ezdxf) from small
// scripts, their import, and a recorder of the DXF adapter's events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "importexport/importers/dxf_geometry.h"
#include "importexport/importers/dxf_importer.h"
#include "importexport/importers/dxf_reader.h"
#include "model/object/object.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace dxf_test {

// Runs `body` after "import ezdxf, math; doc = ezdxf.new('R2010'); msp =
// doc.modelspace()" with `out` the path to save to; true when it worked.
inline bool WriteWithEzdxf(const std::filesystem::path& out, const std::string& body) {
    const std::filesystem::path script = out.string() + ".py";
    std::FILE* file = std::fopen(script.c_str(), "w");
    if (file == nullptr) return false;
    std::fprintf(file,
                 "import ezdxf, math, sys\n"
                 "from ezdxf import path as ezpath\n"
                 "doc = ezdxf.new('R2010')\n"
                 "msp = doc.modelspace()\n"
                 "out = sys.argv[1]\n"
                 "%s\n",
                 body.c_str());
    std::fclose(file);
    const auto result = testing_support::runCommand("/usr/bin/python3 " + testing_support::shellQuote(script.string()) +
                                                    " " + testing_support::shellQuote(out.string()));
    return result.exitCode == 0;
}

// Writes each drawing as WriteWithEzdxf writes one, with its own new
// document, in one run of Python: its start and ezdxf's import take half a
// second a time. Each body ends with `doc.saveas(out)` where it saves.
inline bool WriteManyWithEzdxf(
    const std::vector<std::pair<std::filesystem::path, std::string>>& drawings) {
    if (drawings.empty()) return true;
    const std::filesystem::path script = drawings.front().first.string() + ".many.py";
    std::ostringstream text;
    text << "import ezdxf, math, sys\nfrom ezdxf import path as ezpath\n";
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        text << "def drawing" << i << "(out):\n"
             << "    doc = ezdxf.new('R2010')\n    msp = doc.modelspace()\n";
        std::istringstream lines(drawings[i].second);
        for (std::string line; std::getline(lines, line);) text << "    " << line << "\n";
    }
    for (std::size_t i = 0; i < drawings.size(); ++i)
        text << "drawing" << i << "(sys.argv[" << i + 1 << "])\n";
    std::FILE* file = std::fopen(script.c_str(), "w");
    if (file == nullptr) return false;
    const std::string written = text.str();
    const bool complete = std::fwrite(written.data(), 1, written.size(), file) == written.size();
    std::fclose(file);
    if (!complete) return false;
    std::string command = "/usr/bin/python3 " + testing_support::shellQuote(script.string());
    for (const auto& drawing : drawings) command += " " + testing_support::shellQuote(drawing.first.string());
    return testing_support::runCommand(command).exitCode == 0;
}

// What the importer made of a drawing.
struct Imported {
    std::unique_ptr<CQZ_MivoObject> object;
    std::int32_t status = 0;
    std::u16string message;
};

// Imports the drawing, in the units given when they are forced (not 0).
inline Imported ImportDrawing(const std::filesystem::path& path, std::int32_t forcedUnits = 0) {
    CQZ_MivoObjectImporterDxf importer;
    if (forcedUnits != 0) {
        importer.units = forcedUnits;
        importer.unitsOverride = true;
    }
    Imported result;
    result.object.reset(importer.ImportFile(testing_support::PathOf(path), 0));
    result.status = importer.status;
    result.message = importer.message;
    importer.ClearBlocks();
    return result;
}

// The adapter's events as text, and every point it draws (curves sampled).
struct Events {
    std::vector<std::string> calls;
    std::vector<POINT_2D> points;  // in drawing units
    POINT_2D current{0, 0};
    int curves = 0;

    std::string Kinds() const {
        std::string all;
        for (const std::string& call : calls) all += (all.empty() ? "" : " ") + call;
        return all;
    }
};

inline void Record(DXF_READER_CALLBACKS& cb, Events& events) {
    cb.user = &events;
    cb.beginPolyline = [](void* u) { static_cast<Events*>(u)->calls.push_back("begin"); };
    cb.endPolyline = [](bool closed, void* u) {
        static_cast<Events*>(u)->calls.push_back(closed ? "end(closed)" : "end");
    };
    cb.moveTo = [](double x, double y, void* u) {
        auto& ev = *static_cast<Events*>(u);
        ev.calls.push_back("M");
        ev.current = {x, y};
        ev.points.push_back(ev.current);
    };
    cb.lineTo = [](double x, double y, void* u) {
        auto& ev = *static_cast<Events*>(u);
        ev.calls.push_back("L");
        ev.current = {x, y};
        ev.points.push_back(ev.current);
    };
    cb.curveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* u) {
        auto& ev = *static_cast<Events*>(u);
        ev.calls.push_back("C");
        ++ev.curves;
        const POINT_2D p0 = ev.current;
        for (int i = 1; i <= 64; ++i) {
            const double t = i / 64.0, s = 1 - t;
            ev.points.push_back({s * s * s * p0.x + 3 * s * s * t * x1 + 3 * s * t * t * x2 + t * t * t * x3,
                                 s * s * s * p0.y + 3 * s * s * t * y1 + 3 * s * t * t * y2 + t * t * t * y3});
        }
        ev.current = {x3, y3};
    };
    cb.circle = [](double, double, double, void* u) { static_cast<Events*>(u)->calls.push_back("circle"); };
    cb.arc = [](double, double, double, double, double, bool, bool, void* u) {
        static_cast<Events*>(u)->calls.push_back("arc");
    };
}

inline Events ReadEvents(const std::filesystem::path& path, DXF_READ_STATUS* status = nullptr) {
    CQZ_DxfReader reader;
    Events events;
    Record(reader.callbacks, events);
    ReadDxfFile(reader, testing_support::PathOf(path));
    if (status != nullptr) *status = reader.status;
    return events;
}

// Points ezdxf's own flattening gives for every entity, one "x y" a line.
inline std::vector<POINT_2D> ReadPoints(const std::filesystem::path& path) {
    std::vector<POINT_2D> points;
    // Read the C way: fscanf would follow the user's decimal mark.
    std::istringstream lines(testing_support::readFile(path));
    lines.imbue(std::locale::classic());
    double x, y;
    while (lines >> x >> y) points.push_back({x, y});
    return points;
}

// The largest distance from a point of `a` to the polyline through `b`.
inline double DistanceToPolyline(const std::vector<POINT_2D>& a, const std::vector<POINT_2D>& b) {
    double worst = 0;
    for (const POINT_2D& p : a) {
        double best = 1e300;
        for (size_t i = 1; i < b.size(); ++i) {
            const double dx = b[i].x - b[i - 1].x, dy = b[i].y - b[i - 1].y;
            const double length = dx * dx + dy * dy;
            double t = length > 0 ? ((p.x - b[i - 1].x) * dx + (p.y - b[i - 1].y) * dy) / length : 0;
            t = std::fmax(0, std::fmin(1, t));
            best = std::fmin(best, std::hypot(p.x - (b[i - 1].x + t * dx), p.y - (b[i - 1].y + t * dy)));
        }
        worst = std::fmax(worst, best);
    }
    return worst;
}

}  // namespace dxf_test
