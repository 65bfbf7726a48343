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

// Turns a giflib code into the numbers of GIF_DECODER::error. A failed read and an early end both
// count as input that ended early; a code not named here falls to 3.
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
    // Cannot wrap below zero, since GifReadBytes never moves the position past blockSize.
    if (decoder.block != nullptr) return decoder.blockSize - decoder.blockPosition;
    if (decoder.file == nullptr) return 0;
    const long at = std::ftell(decoder.file);
    if (at < 0 || std::fseek(decoder.file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(decoder.file);
    // giflib goes on reading from this stream, so the position must be put back after the end was
    // measured. When measuring fails the answer is 0, which makes DecodeGif refuse the screen with
    // error 5.
    std::fseek(decoder.file, at, SEEK_SET);
    return end > at ? std::uint64_t(end - at) : 0;
}

void CopyGifTable(const ColorMapObject* map, GIF_DECODER& decoder) {
    // The clamp keeps the copy inside colorTable, which has 256 entries.
    decoder.colorCount = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < decoder.colorCount; ++i) {
        decoder.colorTable[i][0] = map->Colors[i].Red;
        decoder.colorTable[i][1] = map->Colors[i].Green;
        decoder.colorTable[i][2] = map->Colors[i].Blue;
    }
}

// The shared way out of a failed decode. It returns false so that callers can return its result
// directly, and it keeps an error already recorded rather than the later one.
bool FailGif(GIF_DECODER& decoder, int kind) {
    if (decoder.error == 0) decoder.error = kind;
    // A decoder holds a GIF only once the library was loaded.
    const GIF_LIBRARY* library = decoder.gif != nullptr ? GetGifLibrary() : nullptr;
    if (library != nullptr) {
        int ignored = 0;
        library->closeFile(decoder.gif, &ignored);
    }
    // Cleared after closeFile so that no pointer to the released GIF stays behind; the input
    // itself is closed last, once giflib has finished with it.
    decoder.gif = nullptr;
    CloseGifDecoder(&decoder);
    return false;
}

// The colours one image is drawn with: its own table, else the file's.
struct GifFrameTable {
    // Borrowed from the image's local table or from decoder.colorTable, so it holds only while
    // that image is being drawn.
    const std::uint8_t* rgb = nullptr;
    int count = 0;
};

// What the graphic control extension before an image says of it.
struct GifFrameControl {
    // -1 stands for no transparent colour and matches no pixel, because indices are bytes from 0
    // to 255.
    int transparentIndex = -1;
    int disposal = 0;  // 2: its area becomes background after it, 3: what was before it
};

// The logical screen in R, G, B, A, and what the last image drawn asked to
// leave behind once the next one comes.
struct GifScreen {
    PixelBytes rgba;
    int width = 0;
    bool started = false;
    std::uint8_t background[3] = {0, 0, 0};
    // Carried out when the next image arrives. The last image of a file is therefore never
    // disposed of, and the finished picture shows it as drawn.
    int pendingDisposal = 0;
    int left = 0, top = 0, frameWidth = 0, frameHeight = 0;
    PixelBytes saved;  // the area of the last image as it was before it

    std::uint8_t* At(int x, int y) {
        // Widened before multiplying, so a large screen does not overflow int. On a screen 10
        // wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
    void CopyArea(PixelBytes& to) {
        // Works on the area in left, top, frameWidth and frameHeight, which must already describe
        // the new image and lie inside the screen.
        to.resize(std::size_t(frameWidth) * std::size_t(frameHeight) * 4);
        for (int y = 0; y < frameHeight; ++y)
            std::memcpy(&to[std::size_t(y) * std::size_t(frameWidth) * 4], At(left, top + y),
                        std::size_t(frameWidth) * 4);
    }
    void Dispose() {
        if (pendingDisposal == 2) {
            // As viewers do: the area is cleared to transparency.
            for (int y = 0; y < frameHeight; ++y)
                for (int x = 0; x < frameWidth; ++x) {
                    std::uint8_t* p = At(left + x, top + y);
                    std::memcpy(p, background, 3);
                    p[3] = 0;
                }
        } else if (pendingDisposal == 3 && !saved.empty()) {
            for (int y = 0; y < frameHeight; ++y)
                std::memcpy(At(left, top + y), &saved[std::size_t(y) * std::size_t(frameWidth) * 4],
                            std::size_t(frameWidth) * 4);
        }
        // Both are reset so that one image's request is carried out once and an old copy is not
        // restored for a later image.
        pendingDisposal = 0;
        saved.clear();
    }
};

// Reads one image and draws it on the screen. All rows are unpacked into indices before the screen
// is touched, so an image with a damaged row is not drawn in part. The local table and its count
// go back to DecodeGif, which takes the output table from the last image.
bool ReadGifImage(const GIF_LIBRARY& library, GIF_DECODER& decoder, GifScreen& screen,
                  const GifFrameControl& control, std::vector<std::uint8_t>& localTable,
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
        // Forgets the table of an earlier image; otherwise this one would be drawn with the wrong
        // colours.
        localCount = 0;
    }
    // The sums are made in 64 bits so that they cannot wrap. Drawing, saving and disposing all
    // index the screen without further checks and rely on this test.
    if (d.Left < 0 || d.Top < 0 || d.Width <= 0 || d.Height < 0 ||
        std::int64_t(d.Left) + d.Width > decoder.screenWidth ||
        std::int64_t(d.Top) + d.Height > decoder.screenHeight)
        return FailGif(decoder, 3);
    GifFrameTable table;
    if (localCount > 0) {
        table = {localTable.data(), localCount};
    } else if (gif->SColorMap != nullptr) {
        CopyGifTable(gif->SColorMap, decoder);
        table = {&decoder.colorTable[0][0], decoder.colorCount};
    } else {
        return FailGif(decoder, 3);
    }
    std::vector<std::uint8_t> indices(std::size_t(d.Width) * std::size_t(d.Height));
    auto line = [&](int row) {
        return library.getLine(gif, indices.data() + std::size_t(row) * std::size_t(d.Width),
                               d.Width) == GIF_OK;
    };
    if (d.Interlace) {
        // Interlaced rows arrive in four passes. With a height of 10 the order is 0, 8, then 4,
        // then 2, 6, then 1, 3, 5, 7, 9.
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kStart[pass]; row < d.Height; row += kStep[pass])
                if (!line(row)) return FailGif(decoder, GifErrorKind(gif->Error));
    } else {
        for (int row = 0; row < d.Height; ++row)
            if (!line(row)) return FailGif(decoder, GifErrorKind(gif->Error));
    }

    // The screen starts as the background colour, transparent when the
    // first image has a transparent colour (as viewers show it).
    if (!screen.started) {
        const bool clear = control.transparentIndex >= 0;
        for (std::size_t at = 0; at < screen.rgba.size(); at += 4) {
            std::memcpy(&screen.rgba[at], screen.background, 3);
            screen.rgba[at + 3] = clear ? 0 : 255;
        }
        screen.started = true;
    }
    // Must come before the fields below are overwritten, because it still needs the area and
    // disposal of the image before.
    screen.Dispose();
    screen.left = d.Left;
    screen.top = d.Top;
    screen.frameWidth = d.Width;
    screen.frameHeight = d.Height;
    screen.pendingDisposal = control.disposal;
    // Taken after the earlier disposal and before the first pixel is drawn, so the copy holds
    // exactly what this image covers.
    if (control.disposal == 3) screen.CopyArea(screen.saved);
    for (int y = 0; y < d.Height; ++y) {
        const std::uint8_t* from = indices.data() + std::size_t(y) * std::size_t(d.Width);
        std::uint8_t* to = screen.At(d.Left, d.Top + y);
        for (int x = 0; x < d.Width; ++x, to += 4) {
            const int index = from[x];
            // A transparent pixel shows what lies under it; over nothing it
            // keeps its own colour, as the file has it.
            if (index == control.transparentIndex && to[3] != 0) continue;
            if (index < table.count) {
                std::memcpy(to, table.rgb + 3 * index, 3);
            } else {
                to[0] = to[1] = to[2] = 0;  // no entry in the table: black
            }
            // A transparent pixel gets here only over a clear one, so alpha stays 0 there and a
            // later image still finds nothing beneath it.
            to[3] = index == control.transparentIndex ? 0 : 255;
        }
    }
    return true;
}

bool SkipGifExtension(const GIF_LIBRARY& library, GIF_DECODER& decoder,
                      GifFrameControl& control) {
    GifFileType* gif = decoder.gif;
    int code = 0;
    GifByteType* block = nullptr;
    if (library.getExtension(gif, &code, &block) != GIF_OK)
        return FailGif(decoder, GifErrorKind(gif->Error));
    // The first byte is the length of the sub-block; at least 4 is needed for block[4] to belong
    // to it.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        // Bit 0 of the flags says whether the index counts, bits 2 to 4 hold the disposal. Flags
        // of 9 (binary 1001) give a transparent colour and disposal 2.
        control.transparentIndex = (block[1] & 1) ? block[4] : -1;
        control.disposal = (block[1] >> 2) & 7;
        decoder.transparentIndex = control.transparentIndex;
    }
    // The remaining sub-blocks are read until giflib hands back null, or the next record would be
    // looked for in the middle of this extension.
    while (block != nullptr)
        if (library.getExtensionNext(gif, &block) != GIF_OK)
            return FailGif(decoder, GifErrorKind(gif->Error));
    return true;
}

}  // namespace

int GifReadBytes(GifFileType* gif, std::uint8_t* out, int n) {
    // UserData is the decoder that DecodeGif or ProbeGifFile passed to open.
    auto* decoder = static_cast<GIF_DECODER*>(gif->UserData);
    if (n <= 0) return 0;
    if (decoder->file != nullptr)
        return static_cast<int>(std::fread(out, 1, std::size_t(n), decoder->file));
    // A block gives all n bytes or none: with 3 left and 4 asked for, nothing is copied and the
    // position stays. The sum is 64-bit so that it cannot wrap.
    if (decoder->block == nullptr || std::uint64_t(decoder->blockPosition) + unsigned(n) >
                                         decoder->blockSize)
        return 0;
    std::memcpy(out, decoder->cursor, std::size_t(n));
    decoder->cursor += n;
    decoder->blockPosition += std::uint32_t(n);
    return n;
}

// Closes the file but merely forgets the block, which remains the caller's. A second call does
// nothing more. Error, screen size and colours stay readable, and gif is not touched, so it has to
// be closed beforehand.
void CloseGifDecoder(GIF_DECODER* decoder) {
    if (decoder->file != nullptr) std::fclose(decoder->file);
    decoder->file = nullptr;
    decoder->block = nullptr;
    decoder->cursor = nullptr;
    decoder->blockSize = 0;
    decoder->blockPosition = 0;
}

// Opens the input through giflib, checks the screen size, then handles records until the
// terminator. The caller's image is changed only at the very end, so a failed decode leaves it as
// it was.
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
    // Negative sizes become 0 and are refused below; the product is made in 64 bits.
    const std::uint64_t area = std::uint64_t(std::max(0, d.screenWidth)) *
                               std::uint64_t(std::max(0, d.screenHeight));
    if (area == 0) return FailGif(d, 3);
    if (area > kMaxPicturePixels || area > GifBytesLeft(d) * kGifMostPixelsPerByte)
        return FailGif(d, 5);
    d.backgroundIndex = gif->SBackGroundColor;
    GifScreen screen;
    screen.width = d.screenWidth;
    screen.rgba.resize(area * 4);
    if (gif->SColorMap != nullptr) {
        CopyGifTable(gif->SColorMap, d);
        // An index outside the table leaves the background black.
        if (d.backgroundIndex < d.colorCount) std::memcpy(screen.background, d.colorTable[d.backgroundIndex], 3);
    }
    GifFrameControl control;
    std::vector<std::uint8_t> localTable;
    int localCount = 0;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (library->getRecordType(gif, &record) != GIF_OK)
            return FailGif(d, GifErrorKind(gif->Error));
        if (record == IMAGE_DESC_RECORD_TYPE) {
            // The failing helper has already gone through FailGif, so everything is closed by the
            // time this returns.
            if (!ReadGifImage(*library, d, screen, control, localTable, localCount)) return false;
            control = GifFrameControl{};  // a control extension speaks of one image
        } else if (record == EXTENSION_RECORD_TYPE) {
            if (!SkipGifExtension(*library, d, control)) return false;
        } else if (record == TERMINATE_RECORD_TYPE) {
            break;
        } else {
            return FailGif(d, 3);
        }
    }
    if (localCount > 0) {
        d.colorCount = localCount;
        // Fits, because ReadGifImage holds the local table to 256 entries of 3 bytes.
        std::memcpy(d.colorTable, localTable.data(), localTable.size());
    } else if (gif->SColorMap != nullptr) {
        CopyGifTable(gif->SColorMap, d);
    } else {
        // Reached only by a file with no image and no table of its own, as an image without any
        // table has failed before.
        return FailGif(d, 3);
    }
    // A file of no image shows its background.
    if (!screen.started)
        for (std::size_t at = 0; at < screen.rgba.size(); at += 4) {
            std::memcpy(&screen.rgba[at], screen.background, 3);
            screen.rgba[at + 3] = 255;
        }
    PixelBytes rgba = std::move(screen.rgba);
    int ignored = 0;
    // Comes after the last use of gif->SColorMap, which closing releases.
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
    // Opening reads the signature and the screen descriptor, which is all the probe needs. The
    // handle stays local, so decoder->gif is left alone.
    GifFileType* gif = library->open(decoder, GifReadBytes, &openError);
    if (gif == nullptr) decoder->error = GifErrorKind(openError);
    // The error was recorded above; here openError just receives the result of closing.
    if (gif != nullptr) library->closeFile(gif, &openError);
    CloseGifDecoder(decoder);
    return gif != nullptr;
}
