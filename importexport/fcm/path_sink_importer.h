#pragma once
// The importers of cut files whose readers report geometry piece by piece:
// each piece becomes a shape in one group, its paths built from move, line,
// curve and dot events in file units times the importer's scale.
#include <string>
#include <vector>

#include "importexport/framework/importer.h"

class CQZ_FilePath;
class CQZ_MivoObject;
class CQZ_MivoObjectGroup;
struct BOX_2D;
struct RAW_BITMAP;
class CQZ_MivoPathList;

class CQZ_MivoObjectImporterPathSink : public CQZ_MivoObjectImporter {
public:
    ~CQZ_MivoObjectImporterPathSink() override;

    // A closed circle around (cx, cy), after the path being built.
    virtual void AddDot(double radius, double cx, double cy);
    // Ends the path being built (closed when its ends meet) and starts one.
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    // Nothing without a path being built.
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual CQZ_MivoPathList* GetCurrentPathList();
    // The pixels as a picture placed on the rectangle (file units), through a
    // PNG file "<stem>_<n>.png" in the program's temporary folder; the
    // picture becomes the current object. False when it cannot be made.
    virtual bool AddImage(const RAW_BITMAP& pixels, const BOX_2D& rectangle);
    // The pixels as the current object's picture pattern fill, through a PNG
    // file "<stem>_grad<n>.png" in the temporary folder; the fill type
    // becomes pattern. False without a current object, without a pattern
    // maker installed, or when the picture cannot be made.
    virtual bool AddGradientFill(const RAW_BITMAP& pixels);
    // A new shape, appended to the current group and made current.
    virtual void BeginObject();
    virtual void EndObject();

    std::vector<CQZ_MivoObjectGroup*> groups;  // made by this importer, the last current
    CQZ_MivoObject* currentGroup = nullptr;  // receives new objects (a group or folder)
    CQZ_MivoObject* currentObject = nullptr;
    std::u16string fileStem;
    std::int32_t imageCounter = 0;

protected:
    CQZ_MivoObjectImporterPathSink() = default;

    // A new group, made current; the caller owns it.
    CQZ_MivoObjectGroup* BeginGroup();
    // Ends the path being built, if any.
    void CommitPath();
    // "<stem><infix><n>.png" in the temporary folder, n counting up.
    bool MakePictureFile(const char16_t* infix, CQZ_FilePath& file);
};
