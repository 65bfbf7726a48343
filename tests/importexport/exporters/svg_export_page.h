#pragma once
// A document with one page of designs for the SVG exporter's tests, the
// export of that page into a temporary folder, and the parts of the file
// the tests compare.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "importexport/exporters/svg_exporter.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace svg_export_test {

using Points = std::vector<std::pair<double, double>>;

// A closed polygon through the points (internal units), filled with the
// colour 0x00BBGGRR and not stroked.
inline std::unique_ptr<CQZ_MivoObjectShape> Polygon(const Points& points, std::uint32_t fill,
                                                    bool closed = true) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.MoveTo(points[0].first, points[0].second, END_PATH_NONE);
    for (std::size_t i = 1; i < points.size(); ++i) {
        shape->outline.LineTo(points[i].first, points[i].second);
    }
    shape->outline.EndCurrentPath(closed ? END_PATH_CLOSE : END_PATH_NONE);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->SetFillColor(ColorFromColorRef(fill));
    shape->fillType = 1;
    shape->strokeType = 0;
    return shape;
}

struct ExportPage {
    explicit ExportPage(int matWidth = 12000, int matHeight = 12000) {
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = matWidth;
        document.matHeight = matHeight;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
    }

    // Added as the new top layer; the page owns it.
    template <typename Object>
    Object* Add(std::unique_ptr<Object> object) {
        Object* kept = object.get();
        EXPECT_TRUE(page->AddObject(object.release(), ADD_OBJECT_NONE, nullptr));
        return kept;
    }

    // Exports with the options into the file name; the file's text, or
    // "(no file)" when the export failed.
    std::string Export(EXPORTER_OPTIONS options, const std::string& name = "page.svg") {
        exported = exporter.Export(&document, page, testing_support::PathOf(dir / name), options);
        if (!std::filesystem::exists(dir / name)) return "(no file)";
        return dir.read(name);
    }

    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
    CQZ_MivoObjectExporterSvg exporter;
    testing_support::TempDir dir;
    bool exported = false;
};

inline EXPORTER_OPTIONS Options(double resolution, int unitsMode) {
    EXPORTER_OPTIONS options;
    options.resolution = resolution;
    options.units_mode = unitsMode;
    return options;
}

// The root's start tag, from "<svg" to its ">".
inline std::string Root(const std::string& file) {
    const std::size_t start = file.find("<svg ");
    const std::size_t end = file.find(">\n", start);
    if (start == std::string::npos || end == std::string::npos) return "";
    return file.substr(start, end + 1 - start);
}

// What the root holds.
inline std::string Body(const std::string& file) {
    const std::size_t start = file.find("<svg ");
    const std::size_t end = file.find(">\n", start);
    const std::size_t close = file.rfind("\n</svg>");
    if (start == std::string::npos || end == std::string::npos || close == std::string::npos ||
        close < end + 2) {
        return "";
    }
    return file.substr(end + 2, close - end - 2);
}

}  // namespace svg_export_test
