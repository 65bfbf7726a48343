#pragma once
// The page a bitmap renderer was prepared for, written as SVG, PDF or FCM
// instead of a picture: the image options become exporter options.
#include "importexport/framework/exporter.h"

class CQZ_FilePath;
struct BITMAP_RENDERER;
struct EXPORT_IMAGE_OPTIONS;

enum DESIGN_EXPORT_KIND { DESIGN_EXPORT_SVG, DESIGN_EXPORT_PDF, DESIGN_EXPORT_FCM };

EXPORTER_OPTIONS DesignExportOptions(const EXPORT_IMAGE_OPTIONS& image, DESIGN_EXPORT_KIND kind);

// False for a null renderer and whatever the exporter answers otherwise.
bool ExportDesignAsSvg(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
bool ExportDesignAsPdf(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
bool ExportDesignAsFcm(BITMAP_RENDERER* renderer, const CQZ_FilePath& path);
