#pragma once
// Which road a file chosen through Import takes, decided by its extension
// alone (without regard to case), and which save formats the Export command
// writes. Kept apart from the window so the tables can be checked whole.
#include <cstdint>
#include <string_view>

enum IMPORT_ROUTE_KIND : int {
    IMPORT_ROUTE_NONE,     // not imported
    IMPORT_ROUTE_PROJECT,  // read into the current document
    IMPORT_ROUTE_PDF,      // page choice for two or more pages, else page 1
    IMPORT_ROUTE_WORKER,   // the framework's importer for `pattern`, on the worker thread
    IMPORT_ROUTE_SVG,      // a document is made first when none is open
    IMPORT_ROUTE_PICTURE,  // an image object behind the progress display
    IMPORT_ROUTE_CONTENT,  // a content container file
    IMPORT_ROUTE_PLOT,     // the plot importer, at once
    IMPORT_ROUTE_DXF,      // the DXF import dialog
    IMPORT_ROUTE_MTC,      // page choice of a design container
    IMPORT_ROUTE_OUTLINE,  // a picture traced into an outline, the picture kept with it
};

struct IMPORT_ROUTE {
    IMPORT_ROUTE_KIND kind = IMPORT_ROUTE_NONE;
    std::string_view pattern;  // the importer's filter pattern; empty when none is used
};

// The route of a file whose extension (without the dot) is given.
IMPORT_ROUTE ImportRouteFor(std::u16string_view extension);

// The road of a file opened by its type (a file handed to the program):
// projects of version 2 to 5, PDF, the vector formats, PNG as a traced
// outline and content files; version 6 projects and every other extension
// are not opened this way.
IMPORT_ROUTE OpenByTypeRouteFor(std::u16string_view extension);

// The export types of the export save dialog, one per filter row.
enum EXPORT_TYPE : std::int32_t {
    EXPORT_TYPE_SVG = 0,
    EXPORT_TYPE_BMP = 1,
    EXPORT_TYPE_JPG = 2,
    EXPORT_TYPE_PNG = 3,
    EXPORT_TYPE_TIFF = 4,
    EXPORT_TYPE_FCM = 5,
    EXPORT_TYPE_PDF = 6,
    EXPORT_TYPE_PLT = 7,
    EXPORT_TYPE_COUNT = 8,
};

// The filter pattern of an export type ("*.svg"); empty for any other value.
std::u16string_view ExportPatternOf(std::int32_t type);

// How ExportFile writes a path, by its extension: SVG, or one of the raster
// formats; none for every other extension ("jpeg" and "tif" included).
enum EXPORT_FILE_KIND : int {
    EXPORT_FILE_NONE,
    EXPORT_FILE_SVG,
    EXPORT_FILE_JPG,
    EXPORT_FILE_PNG,
    EXPORT_FILE_BMP,
    EXPORT_FILE_TIFF,
};
EXPORT_FILE_KIND ExportFileKindFor(std::u16string_view extension);
