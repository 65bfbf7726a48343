#pragma once
// Print-and-cut design files ("*.gsd") in: each object of the file becomes a
// shape (its outline in millimetres times 96 / 25.4), a text of glyphs or a
// picture, all in one folder named after the file; a file of one object
// gives that object alone.
#include <cstdint>

#include "importexport/fcm/path_sink_importer.h"

class CQZ_MivoObjectGroupFolder;
struct GSD_TEXT_RECORD;
struct GSD_IMAGE_RECORD;

class CQZ_MivoObjectImporterGsd : public CQZ_MivoObjectImporterPathSink {
public:
    CQZ_MivoObjectImporterGsd() = default;
    ~CQZ_MivoObjectImporterGsd() override;

    // Null when the file cannot be read; a file that is not of this format
    // gives an empty folder.
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;

    // Starts a path at the point when none is being built.
    void LineTo(double x, double y) override;
    // Drops the previous object when it drew nothing, then begins a shape.
    virtual void BeginNextObject();
    // Ends the path being built, closed when its ends meet.
    virtual void EndPath();
    // Ends the path being built, closed.
    virtual void ClosePath();
    virtual void SetObjectStrokeColor(std::uint32_t color);
    virtual void SetObjectFillColor(std::uint32_t color);
    // A closed ellipse (millimetres, y down) after the path being built.
    virtual void AddEllipse(double cx, double cy, double rx, double ry);
    // A circular arc of radius rx from `start` towards growing angles.
    virtual void AddArc(double cx, double cy, double rx, double ry, double start, double end,
                        double ratio);
    // Replaces the object begun for the text by a text of glyphs.
    virtual void AddText(const GSD_TEXT_RECORD* text);
    virtual void AddImageRecord(const GSD_IMAGE_RECORD* image);

    CQZ_MivoObjectGroupFolder* container = nullptr;

private:
    // Ends the current object's open path; removes the object when it has
    // no path at all.
    void DropEmptyObject();
    // One piece of at most a quarter turn, joined to the path being built
    // when it starts where that path ends.
    void AddArcPiece(double cx, double cy, double r, double a0, double a1);
    void EndPathWith(int endFlags);
};
