#pragma once
// The picture of an image object that the Trace Image dialog traces: the
// object drawn at its own resolution on white, written as a PNG file that
// records that resolution, under a name of its own in the program's
// temporary folder (so that running instances never share it).
class CQZ_FilePath;
class CQZ_MivoObjectImage;

// Renders the object and writes the file; false (no file left) when the
// object is empty, its picture would be unreasonably large, or the file
// cannot be written.
bool RenderSelectionPicture(CQZ_MivoObjectImage& object, CQZ_FilePath& file);
