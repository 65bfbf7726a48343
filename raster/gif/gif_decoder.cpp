// The GIF decoder over giflib's record reader.
#include "raster/gif/gif_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/gif_library.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"
#include "raster/media/outside_stream.h"

namespace {

int GifErrorKind(int giflibError) {
    switch (giflibError) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
        return 2;
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return 4;
    default:
        return 3;
    }
}

// Bytes the input still holds, so that a screen no data could fill is
// refused before it is allocated.
std::uint64_t GifBytesLeft(const GIF_DECODER& decoder) {
    if (decoder.block != nullptr) return decoder.blockSize - decoder.blockPosition;
    if (decoder.file == nullptr) return 0;
    const long at = std::ftell(decoder.file);
    if (at < 0 || std::fseek(decoder.file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(decoder.file);
    std::fseek(decoder.file, at, SEEK_SET);
    return end > at ? std::uint64_t(end - at) : 0;
}

void CopyGifTable(const ColorMapObject* map, GIF_DECODER& decoder) {
    decoder.colorCount = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < decoder.colorCount; ++i) {
        decoder.colorTable[i][0] = map->Colors[i].Red;
        decoder.colorTable[i][1] = map->Colors[i].Green;
        decoder.colorTable[i][2] = map->Colors[i].Blue;
    }
}

bool FailGif(GIF_DECODER& decoder, int kind) {
    if (decoder.error == 0) decoder.error = kind;
    // A decoder holds a GIF only once the library was loaded.
    const GIF_LIBRARY* library = decoder.gif != nullptr ? GetGifLibrary() : nullptr;
    if (library != nullptr) {
        int ignored = 0;
        library->closeFile(decoder.gif, &ignored);
    }
    decoder.gif = nullptr;
    CloseGifDecoder(&decoder);
    return false;
}

bool ReadGifImage(const GIF_LIBRARY& library, GIF_DECODER& decoder,
                  std::vector<std::uint8_t>& screen, std::vector<std::uint8_t>& localTable,
                  int& localCount) {
    GifFileType* gif = decoder.gif;
    if (library.getImageDesc(gif) != GIF_OK) return FailGif(decoder, GifErrorKind(gif->Error));
    const GifImageDesc& d = gif->Image;
    if (d.ColorMap != nullptr) {
        localCount = std::clamp(d.ColorMap->ColorCount, 0, 256);
        localTable.resize(std::size_t(localCount) * 3);
        for (int i = 0; i < localCount; ++i) {
            localTable[3 * i] = d.ColorMap->Colors[i].Red;
            localTable[3 * i + 1] = d.ColorMap->Colors[i].Green;
            localTable[3 * i + 2] = d.ColorMap->Colors[i].Blue;
        }
    } else {
        localCount = 0;
    }
    if (d.Left < 0 || d.Top < 0 || d.Width <= 0 || d.Height < 0 ||
        std::int64_t(d.Left) + d.Width > decoder.screenWidth ||
        std::int64_t(d.Top) + d.Height > decoder.screenHeight)
        return FailGif(decoder, 3);
    auto line = [&](int row) {
        std::uint8_t* at = screen.data() + std::size_t(row) * std::size_t(decoder.screenWidth) +
                           std::size_t(d.Left);
        return library.getLine(gif, at, d.Width) == GIF_OK;
    };
    if (d.Interlace) {
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = d.Top + kStart[pass]; row < d.Top + d.Height; row += kStep[pass])
                if (!line(row)) return FailGif(decoder, GifErrorKind(gif->Error));
    } else {
        for (int row = d.Top; row < d.Top + d.Height; ++row)
            if (!line(row)) return FailGif(decoder, GifErrorKind(gif->Error));
    }
    return true;
}

bool SkipGifExtension(const GIF_LIBRARY& library, GIF_DECODER& decoder) {
    GifFileType* gif = decoder.gif;
    int code = 0;
    GifByteType* block = nullptr;
    if (library.getExtension(gif, &code, &block) != GIF_OK)
        return FailGif(decoder, GifErrorKind(gif->Error));
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
        decoder.transparentIndex = (block[1] & 1) ? block[4] : -1;
    while (block != nullptr)
        if (library.getExtensionNext(gif, &block) != GIF_OK)
            return FailGif(decoder, GifErrorKind(gif->Error));
    return true;
}

}  // namespace

int GifReadBytes(GifFileType* gif, std::uint8_t* out, int n) {
    auto* decoder = static_cast<GIF_DECODER*>(gif->UserData);
    if (n <= 0) return 0;
    if (decoder->file != nullptr)
        return static_cast<int>(std::fread(out, 1, std::size_t(n), decoder->file));
    if (decoder->block == nullptr || std::uint64_t(decoder->blockPosition) + unsigned(n) >
                                         decoder->blockSize)
        return 0;
    std::memcpy(out, decoder->cursor, std::size_t(n));
    decoder->cursor += n;
    decoder->blockPosition += std::uint32_t(n);
    return n;
}

void CloseGifDecoder(GIF_DECODER* decoder) {
    if (decoder->file != nullptr) std::fclose(decoder->file);
    decoder->file = nullptr;
    decoder->block = nullptr;
    decoder->cursor = nullptr;
    decoder->blockSize = 0;
    decoder->blockPosition = 0;
}

bool DecodeGif(GIF_DECODER* decoder, CQZ_Image* image) {
    GIF_DECODER& d = *decoder;
    d.error = 0;
    d.transparentIndex = -1;
    if (d.file == nullptr && d.block == nullptr) return FailGif(d, 1);
    const GIF_LIBRARY* library = GetGifLibrary();
    if (library == nullptr) return FailGif(d, 6);
    int openError = 0;
    d.gif = library->open(decoder, GifReadBytes, &openError);
    if (d.gif == nullptr) return FailGif(d, GifErrorKind(openError));
    GifFileType* gif = d.gif;
    d.screenWidth = gif->SWidth;
    d.screenHeight = gif->SHeight;
    d.outputBits = 32;
    const std::uint64_t area = std::uint64_t(std::max(0, d.screenWidth)) *
                               std::uint64_t(std::max(0, d.screenHeight));
    if (area == 0) return FailGif(d, 3);
    if (area > kMaxPicturePixels || area > GifBytesLeft(d) * kGifMostPixelsPerByte)
        return FailGif(d, 5);
    std::vector<std::uint8_t> screen(area, static_cast<std::uint8_t>(gif->SBackGroundColor));
    std::vector<std::uint8_t> localTable;
    int localCount = 0;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (library->getRecordType(gif, &record) != GIF_OK)
            return FailGif(d, GifErrorKind(gif->Error));
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (!ReadGifImage(*library, d, screen, localTable, localCount)) return false;
        } else if (record == EXTENSION_RECORD_TYPE) {
            if (!SkipGifExtension(*library, d)) return false;
        } else if (record == TERMINATE_RECORD_TYPE) {
            break;
        } else {
            return FailGif(d, 3);
        }
    }
    d.backgroundIndex = gif->SBackGroundColor;
    if (localCount > 0) {
        d.colorCount = localCount;
        std::memcpy(d.colorTable, localTable.data(), localTable.size());
    } else if (gif->SColorMap != nullptr) {
        CopyGifTable(gif->SColorMap, d);
    } else {
        return FailGif(d, 3);
    }
    PixelBytes rgba;
    rgba.resize(area * 4);
    for (std::size_t i = 0; i < area; ++i) {
        const int index = screen[i];
        std::uint8_t* p = rgba.data() + 4 * i;
        if (index < d.colorCount) {
            std::memcpy(p, d.colorTable[index], 3);
        } else {
            p[0] = p[1] = p[2] = 0;  // no entry in the table: black
        }
        p[3] = index == d.transparentIndex ? 0 : 255;
    }
    int ignored = 0;
    library->closeFile(gif, &ignored);
    d.gif = nullptr;
    CloseGifDecoder(decoder);
    image->Clear();
    image->width = std::uint32_t(d.screenWidth);
    image->height = std::uint32_t(d.screenHeight);
    image->bitsPerPixel = 32;
    image->pixels = std::move(rgba);
    return true;
}

bool ProbeGifFile(GIF_DECODER* decoder, const CQZ_FilePath& path) {
    const std::string name = path.GetPathUtf8();
    decoder->error = 0;
    if ((decoder->file = OpenOutsideStream(name)) == nullptr) {
        decoder->error = 1;
        return false;
    }
    const GIF_LIBRARY* library = GetGifLibrary();
    if (library == nullptr) {
        decoder->error = 6;
        CloseGifDecoder(decoder);
        return false;
    }
    int openError = 0;
    GifFileType* gif = library->open(decoder, GifReadBytes, &openError);
    if (gif == nullptr) decoder->error = GifErrorKind(openError);
    if (gif != nullptr) library->closeFile(gif, &openError);
    CloseGifDecoder(decoder);
    return gif != nullptr;
}
