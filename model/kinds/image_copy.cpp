// An image's copies, its placement matrix and the steps of an imported
// drawing's placement.
#include "model/kinds/image.h"
#include "model/kinds/image_file_cache.h"
#include "model/object/object_matrix.h"

CQZ_MivoObject* CQZ_MivoObjectImage::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    // The copy shares the picture's files, so they must exist.
    StorePendingPicture();
    auto* copy = new CQZ_MivoObjectImage;
    if ((flags & CLONE_KEEP_ID) != 0) copy->id = id;
    if ((flags & CLONE_OUTLINE) != 0) {
        copy->outline.CopyFrom(&outline, CLONE_NONE);
        copy->transform = transform;
        copy->imageMatrix = imageMatrix;
        copy->bounds = bounds;
        copy->outlineBounds = outlineBounds;
    }
    CopyPropertiesTo(copy, propertyFlags);
    copy->pictureFormat = pictureFormat;
    copy->displayWidth = displayWidth;
    copy->displayHeight = displayHeight;
    copy->fileNumber = fileNumber;
    copy->fileSerial = fileSerial;
    copy->pictureWidth = pictureWidth;
    copy->pictureHeight = pictureHeight;
    copy->resolutionX = resolutionX;
    copy->resolutionY = resolutionY;
    copy->smoothed = smoothed;
    copy->SetCropRect(cropRect.get());
    copy->name.AssignString(name);
    copy->StoreAltName(GlyphFields().altName);
    copy->importPath = importPath;
    copy->displayPath = displayPath;
    copy->picturePath = picturePath;
    // A picture made for a preview has no display file: its copy in memory
    // goes along, so that the clone shows what the source shows.
    copy->TakeDisplayCopy(displayCopy);
    copy->ApplyIdentityPathTransform(TRANSFORM_NONE);
    copy->EnsureDisplaySurface();
    // Its next drawing reads the shared display file again, when there is one.
    copy->reloadCount = displayPath.IsEmpty() ? 0 : 1;
    IMAGE_FILE_CACHE::AddRef(copy);
    return copy;
}

CQZ_ImageDefaultParams& CQZ_MivoObjectImage::GetDefaultParams(CQZ_ImageDefaultParams& out) {
    for (int i = 0; i < 7; ++i) out.values[i] = 0.0;
    out.values[7] = 1.0;
    out.flag = 1;
    return out;
}

void CQZ_MivoObjectImage::SetMatrix(const double values[9]) {
    MATRIX_3X3 matrix;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) matrix.m[row][column] = values[row * 3 + column];
    transform = matrix;
    imageMatrix = matrix;
}

void CQZ_MivoObjectImage::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS /*flags*/) {
    transform = MatrixProduct(transform, matrix);
    imageMatrix = transform;
}

int CQZ_MivoObjectImage::BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS /*flags*/) {
    ApplyTransform(matrix, TRANSFORM_MATRIX_ONLY);
    return 0;
}

void CQZ_MivoObjectImage::OffsetStoredOutline(double dx, double dy, double height, bool flip) {
    // The drawing's outlines move by (-dx, -dy) and, flipped, y becomes
    // height - y: the picture (never mirrored itself) takes the place its
    // flipped rectangle gets.
    double left = 0.0, top = 0.0;
    GetPosition(left, top);
    const double newTop = flip ? (height + dy) / 96.0 - top - GetHeight() : top - dy / 96.0;
    SetPosition(left - dx / 96.0, newTop);
}
