/*
 * Presents one or two separate byte ranges to PoDoFo as a single seekable input stream. The buffer
 * exposes one piece at a time as its get area and moves to the other when reading runs out or a
 * seek lands there. The stream and the device are layered on top, and the bytes themselves stay
 * with the caller.
 */
#include "importexport/pdf/pdf_bytes_device.h"

#include <algorithm>
#include <istream>
#include <streambuf>

namespace {

// Two pieces of bytes read one after the other, with seeking anywhere.
class JoinedBytesBuffer : public std::streambuf {
public:
    JoinedBytesBuffer(const char* first, std::size_t firstSize, const char* second,
                      std::size_t secondSize)
        : pieces_{{first, firstSize}, {second, secondSize}} {
        Enter(0, 0);
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // Empty pieces are skipped, since entering one would leave no byte for the return below to
        // read.
        for (std::size_t next = piece_ + 1; next < 2; ++next) {
            if (pieces_[next].size == 0) continue;
            Enter(next, 0);
            return traits_type::to_int_type(*gptr());
        }
        return traits_type::eof();
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        off_type base = 0;
        if (direction == std::ios_base::cur)
            base = Position();
        else if (direction == std::ios_base::end)
            base = static_cast<off_type>(pieces_[0].size + pieces_[1].size);
        return seekpos(pos_type(base + offset), which);
    }

    // With pieces of 10 and 5 bytes, 12 is offset 2 of the second and 10 its first byte. The
    // total, 15, is allowed as the end position; anything past it fails and leaves the read
    // position alone.
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        const off_type at = off_type(position);
        const off_type total = static_cast<off_type>(pieces_[0].size + pieces_[1].size);
        if (!(which & std::ios_base::in) || at < 0 || at > total) return pos_type(off_type(-1));
        if (at < static_cast<off_type>(pieces_[0].size) || pieces_[1].size == 0)
            Enter(0, static_cast<std::size_t>(at));
        else
            Enter(1, static_cast<std::size_t>(at) - pieces_[0].size);
        return position;
    }

    std::streamsize showmanyc() override {
        const std::streamsize left = static_cast<std::streamsize>(
            pieces_[0].size + pieces_[1].size - static_cast<std::size_t>(Position()));
        // The value -1 tells the stream that no more bytes will come.
        return left > 0 ? left : -1;
    }

private:
    struct Piece {
        const char* bytes;
        std::size_t size;
    };

    void Enter(std::size_t piece, std::size_t offset) {
        piece_ = piece;
        // setg wants a mutable pointer, but this class sets no put area and overrides no writing
        // method, so the bytes are not modified.
        char* begin = const_cast<char*>(pieces_[piece].bytes);
        setg(begin, begin + std::min(offset, pieces_[piece].size), begin + pieces_[piece].size);
    }

    off_type Position() const {
        // The get area starts at the beginning of its piece, so gptr() - eback() is the offset
        // within it.
        const off_type before = piece_ == 0 ? 0 : static_cast<off_type>(pieces_[0].size);
        return before + static_cast<off_type>(gptr() - eback());
    }

    Piece pieces_[2];
    std::size_t piece_ = 0;
};

struct JoinedBytesStream {
    JoinedBytesStream(const char* first, std::size_t firstSize, const char* second,
                      std::size_t secondSize)
        : buffer(first, firstSize, second, secondSize), stream(&buffer) {}
    // Declared before the stream, which is built on its address and must be destroyed first.
    JoinedBytesBuffer buffer;
    std::istream stream;
};

// The stream comes first among the bases, so that it outlives PoDoFo's device.
class JoinedBytesDevice : private JoinedBytesStream, public PoDoFo::PdfInputDevice {
public:
    JoinedBytesDevice(const char* first, std::size_t firstSize, const char* second,
                      std::size_t secondSize)
        : JoinedBytesStream(first, firstSize, second, secondSize),
          PoDoFo::PdfInputDevice(&stream) {}
};

}  // namespace

PoDoFo::PdfRefCountedInputDevice PdfBytesDevice(const std::uint8_t* bytes, std::size_t size,
                                                const std::string* tail) {
    // Only pointers are kept, so the tail string must not be modified either while the device
    // lives. Without a tail the second piece is empty.
    return PoDoFo::PdfRefCountedInputDevice(
        new JoinedBytesDevice(reinterpret_cast<const char*>(bytes), size,
                              tail ? tail->data() : nullptr, tail ? tail->size() : 0));
}
