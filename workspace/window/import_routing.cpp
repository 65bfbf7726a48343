/*
 * Turns a file extension into a decision by plain lookup, with no file access and no state beyond
 * constant tables. Import and opening by type each scan their own table and copy the kind and
 * pattern of the matching row into the result. Export uses two separate mappings: dialog type to
 * filter pattern by array index, and extension to writer kind by a chain of comparisons. An input
 * that matches nothing yields an empty or NONE result, so callers test the value returned.
 */
#include "workspace/window/import_routing.h"

#include "platform/text/utf.h"

using platform::AsciiEqualNoCase;

namespace {

struct RouteRow {
    std::u16string_view extension;
    IMPORT_ROUTE_KIND kind;
    // Views a string literal, so a route copied out of a row stays valid for the program's life.
    // It can differ from the extension: "svgz" carries "*.svg" and "pec" carries "*.pes".
    std::string_view pattern;
};

// Top to bottom; the first row whose extension matches decides.
constexpr RouteRow kRouteRows[] = {
    {u"mesk2", IMPORT_ROUTE_PROJECT, {}},   {u"mesk3", IMPORT_ROUTE_PROJECT, {}},
    {u"mesk4", IMPORT_ROUTE_PROJECT, {}},   {u"mesk5", IMPORT_ROUTE_PROJECT, {}},
    {u"orvane", IMPORT_ROUTE_PROJECT, {}},  {u"pelr", IMPORT_ROUTE_PROJECT, {}},
    {u"mesk6", IMPORT_ROUTE_PROJECT, {}},   {u"mesk", IMPORT_ROUTE_PROJECT, {}},
    {u"pdf", IMPORT_ROUTE_PDF, "*.pdf"},    {u"wpc", IMPORT_ROUTE_WORKER, "*.wpc"},
    {u"svg", IMPORT_ROUTE_SVG, "*.svg"},    {u"svgz", IMPORT_ROUTE_SVG, "*.svg"},
    {u"ai", IMPORT_ROUTE_WORKER, "*.ai"},   {u"eps", IMPORT_ROUTE_WORKER, "*.eps"},
    {u"png", IMPORT_ROUTE_PICTURE, {}},     {u"mivo", IMPORT_ROUTE_CONTENT, {}},
    {u"mds", IMPORT_ROUTE_NONE, {}},        {u"gsd", IMPORT_ROUTE_WORKER, "*.gsd"},
    {u"fcm", IMPORT_ROUTE_WORKER, "*.fcm"}, {u"plt", IMPORT_ROUTE_PLOT, "*.plt"},
    {u"dxf", IMPORT_ROUTE_DXF, "*.dxf"},    {u"bmp", IMPORT_ROUTE_PICTURE, {}},
    {u"gif", IMPORT_ROUTE_PICTURE, {}},     {u"jpg", IMPORT_ROUTE_PICTURE, {}},
    {u"jpeg", IMPORT_ROUTE_PICTURE, {}},    {u"tiff", IMPORT_ROUTE_PICTURE, {}},
    {u"tif", IMPORT_ROUTE_PICTURE, {}},     {u"pes", IMPORT_ROUTE_WORKER, "*.pes"},
    {u"pec", IMPORT_ROUTE_WORKER, "*.pes"}, {u"jef", IMPORT_ROUTE_WORKER, "*.jef"},
    {u"dst", IMPORT_ROUTE_WORKER, "*.dst"}, {u"exp", IMPORT_ROUTE_WORKER, "*.exp"},
    {u"sew", IMPORT_ROUTE_WORKER, "*.sew"}, {u"art", IMPORT_ROUTE_NONE, {}},
    {u"vip", IMPORT_ROUTE_WORKER, "*.vip"}, {u"hus", IMPORT_ROUTE_WORKER, "*.hus"},
    {u"xxx", IMPORT_ROUTE_WORKER, "*.xxx"}, {u"mtc", IMPORT_ROUTE_MTC, "*.mtc"},
};

// Kept separate because the same extension can lead elsewhere: "png" becomes an outline here but a
// picture on import, and "bmp" has no row here at all. A new extension meant for both ways in
// needs a row in both tables.
constexpr RouteRow kOpenByTypeRows[] = {
    {u"mesk2", IMPORT_ROUTE_PROJECT, {}}, {u"mesk5", IMPORT_ROUTE_PROJECT, {}},
    {u"drvq5", IMPORT_ROUTE_PROJECT, {}}, {u"fnp5", IMPORT_ROUTE_PROJECT, {}},
    {u"fns5", IMPORT_ROUTE_PROJECT, {}},  {u"qndl", IMPORT_ROUTE_PROJECT, {}},
    {u"mesk4", IMPORT_ROUTE_PROJECT, {}}, {u"drvq4", IMPORT_ROUTE_PROJECT, {}},
    {u"fnp4", IMPORT_ROUTE_PROJECT, {}},  {u"fns4", IMPORT_ROUTE_PROJECT, {}},
    {u"mesk3", IMPORT_ROUTE_PROJECT, {}}, {u"mesk", IMPORT_ROUTE_PROJECT, {}},
    {u"pdf", IMPORT_ROUTE_PDF, "*.pdf"},  {u"wpc", IMPORT_ROUTE_WORKER, "*.wpc"},
    {u"svg", IMPORT_ROUTE_SVG, "*.svg"},  {u"svgz", IMPORT_ROUTE_SVG, "*.svg"},
    {u"ai", IMPORT_ROUTE_WORKER, "*.ai"}, {u"eps", IMPORT_ROUTE_WORKER, "*.eps"},
    {u"png", IMPORT_ROUTE_OUTLINE, {}},   {u"mivo", IMPORT_ROUTE_CONTENT, {}},
};

// Indexed by EXPORT_TYPE, so the order must follow the enum: entry 5 is "*.fcm", as
// EXPORT_TYPE_FCM is 5. An entry left out at the end would still compile and give an empty
// pattern.
constexpr std::u16string_view kExportPatterns[EXPORT_TYPE_COUNT] = {
    u"*.svg", u"*.bmp", u"*.jpg", u"*.png", u"*.tiff", u"*.fcm", u"*.pdf", u"*.plt",
};

}  // namespace

IMPORT_ROUTE ImportRouteFor(std::u16string_view extension) {
    for (const RouteRow& row : kRouteRows)
        if (AsciiEqualNoCase(extension, row.extension)) return {row.kind, row.pattern};
    // The defaults give IMPORT_ROUTE_NONE with an empty pattern, the same result as the listed
    // "mds" and "art" rows, so a caller cannot tell an unknown extension from a refused one.
    return {};
}

IMPORT_ROUTE OpenByTypeRouteFor(std::u16string_view extension) {
    for (const RouteRow& row : kOpenByTypeRows)
        if (AsciiEqualNoCase(extension, row.extension)) return {row.kind, row.pattern};
    return {};
}

std::u16string_view ExportPatternOf(std::int32_t type) {
    // The type is signed, so both ends are checked before indexing: -1 and 8 give an empty view, 7
    // still gives "*.plt".
    if (type < 0 || type >= EXPORT_TYPE_COUNT) return {};
    return kExportPatterns[type];
}

EXPORT_FILE_KIND ExportFileKindFor(std::u16string_view extension) {
    if (AsciiEqualNoCase(extension, u"svg") || AsciiEqualNoCase(extension, u"svgz"))
        return EXPORT_FILE_SVG;
    if (AsciiEqualNoCase(extension, u"jpg")) return EXPORT_FILE_JPG;
    if (AsciiEqualNoCase(extension, u"png")) return EXPORT_FILE_PNG;
    if (AsciiEqualNoCase(extension, u"bmp")) return EXPORT_FILE_BMP;
    if (AsciiEqualNoCase(extension, u"tiff")) return EXPORT_FILE_TIFF;
    // "fcm", "pdf" and "plt" end here too although they have export patterns, so NONE does not
    // mean that the dialog lacks the type.
    return EXPORT_FILE_NONE;
}
