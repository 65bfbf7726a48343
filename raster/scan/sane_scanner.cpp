// Scanning through SANE on a worker thread.
#include "raster/scan/sane_scanner.h"

#include <sane/sane.h>

#include <charconv>
#include <cstring>
#include <utility>

#include "foundation/codecs/dib_file.h"
#include "raster/scan/sane_library.h"

namespace {

// A device that keeps answering with no data is given up after this many
// empty reads in a row.
constexpr int kMaxEmptyReads = 1000;
constexpr std::size_t kDibHeaderBytes = 40;

// Writes the low byte first, as DIB fields need, whatever the byte order of the machine. The
// caller makes sure that at + 1 lies inside the vector.
void PutU16(std::vector<uint8_t>& out, std::size_t at, uint16_t value) {
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}
// Same order over four bytes: 2835 is 0x0B13 and is stored as 13 0B 00 00.
void PutU32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

// A packed top-down DIB of the scanned rows (grey with its grey palette, or
// colour turned from R, G, B into B, G, R).
std::vector<uint8_t> PackDib(const std::vector<uint8_t>& rows, int width, int height, bool colour) {
    const int bits = colour ? 24 : 8;
    // DIB rows are padded to a multiple of four bytes. Five colour pixels take 15 bytes, and (15 +
    // 3) with the two low bits cleared gives 16.
    const std::size_t rowBytes = (std::size_t(width) * bits / 8 + 3) & ~std::size_t(3);
    const std::size_t paletteBytes = colour ? 0 : 256 * 4;
    // Zero filling does part of the work: the compression field left unwritten below stays 0
    // (uncompressed), as do the row padding and the fourth byte of each palette entry.
    std::vector<uint8_t> dib(kDibHeaderBytes + paletteBytes + rowBytes * height, 0);
    PutU32(dib, 0, kDibHeaderBytes);
    PutU32(dib, 4, uint32_t(width));
    PutU32(dib, 8, uint32_t(-height));  // top-down
    PutU16(dib, 12, 1);
    PutU16(dib, 14, uint16_t(bits));
    PutU32(dib, 20, uint32_t(rowBytes * height));
    PutU32(dib, 24, 2835);  // 72 dpi in pixels per metre
    PutU32(dib, 28, 2835);
    if (!colour) {
        PutU32(dib, 32, 256);
        for (int i = 0; i < 256; ++i) {
            uint8_t* entry = &dib[kDibHeaderBytes + i * 4];
            entry[0] = entry[1] = entry[2] = uint8_t(i);
        }
    }
    // The scanned rows have no padding, so source and target advance by different steps: inRow
    // here, rowBytes in the DIB.
    const std::size_t inRow = std::size_t(width) * (colour ? 3 : 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rows.data() + std::size_t(y) * inRow;
        uint8_t* out = dib.data() + kDibHeaderBytes + paletteBytes + std::size_t(y) * rowBytes;
        if (!colour) {
            std::memcpy(out, in, inRow);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return dib;
}

// Reads and drops what the device still sends of a frame, with the same
// bounds as a transfer.
void DrainFrame(const SANE_LIBRARY& sane, SANE_Handle handle) {
    std::vector<uint8_t> buffer(64 * 1024);
    int emptyReads = 0;
    // At most a frame of the largest size a DIB may have, 16-bit colour.
    std::size_t left = std::size_t(kMaxDibSide) * kMaxDibSide * 8;
    for (;;) {
        SANE_Int length = 0;
        // Any status but good ends the draining, the normal end of frame included, since the data
        // is thrown away anyway.
        if (sane.read(handle, buffer.data(), SANE_Int(buffer.size()), &length) !=
            SANE_STATUS_GOOD) {
            return;
        }
        if (length <= 0) {
            if (++emptyReads >= kMaxEmptyReads) return;
            continue;
        }
        emptyReads = 0;
        // Checked before the subtraction, because left is unsigned and would wrap to a huge number
        // instead of going below zero.
        if (std::size_t(length) >= left) return;
        left -= std::size_t(length);
    }
}

// Sets one option by its name; values of one word only, numbers read in the
// C locale.
bool SetSaneOption(const SANE_LIBRARY& sane, SANE_Handle handle, const std::string& name,
                   const std::string& value) {
    // Option 0 of every SANE device holds the number of options, itself included, so the search
    // starts at 1. Count and descriptors are fetched anew for each setting, because setting one
    // option may change others.
    SANE_Int count = 0;
    if (sane.controlOption(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) {
        return false;
    }
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane.getOptionDescriptor(handle, i);
        if (option == nullptr || option->name == nullptr || name != option->name) continue;
        if (!SANE_OPTION_IS_SETTABLE(option->cap)) return false;
        SANE_Int info = 0;
        if (option->type == SANE_TYPE_STRING) {
            // The size of a string option counts its terminating zero: size 5 takes at most four
            // characters. The buffer has the full size since the backend may read or write that
            // much.
            if (option->size <= 0 || value.size() >= std::size_t(option->size)) return false;
            std::vector<char> text(std::size_t(option->size), '\0');
            std::memcpy(text.data(), value.data(), value.size());
            return sane.controlOption(handle, i, SANE_ACTION_SET_VALUE, text.data(), &info) ==
                   SANE_STATUS_GOOD;
        }
        // An option of several words would make the backend read past the single word passed
        // below.
        if (option->size != sizeof(SANE_Word)) return false;
        SANE_Word word = 0;
        const char* end = value.data() + value.size();
        if (option->type == SANE_TYPE_FIXED) {
            double number = 0.0;
            // The number must use up the whole text, so "100dpi" is refused rather than read as
            // 100.
            if (std::from_chars(value.data(), end, number).ptr != end) return false;
            // SANE_FIX makes a 16.16 fixed-point word: 1.5 becomes 98304.
            word = SANE_FIX(number);
        } else if (option->type == SANE_TYPE_INT || option->type == SANE_TYPE_BOOL) {
            int number = 0;
            if (std::from_chars(value.data(), end, number).ptr != end) return false;
            word = number;
        } else {
            return false;
        }
        return sane.controlOption(handle, i, SANE_ACTION_SET_VALUE, &word, &info) ==
               SANE_STATUS_GOOD;
    }
    return false;
}

// SANE is one session per process: the first scanner starts it, the last
// one ends it, through the functions that started it (another library file
// chosen meanwhile does not reach a running session).
std::mutex g_saneSessionMutex;
// Guarded by g_saneSessionMutex, like the pointer below, which is meaningful only while the count
// is above zero.
int g_saneSessionUsers = 0;
const SANE_LIBRARY* g_saneSession = nullptr;

// The session's functions; null with the reason in `error` when the library
// does not load or SANE does not start.
const SANE_LIBRARY* StartSaneSession(std::string& error) {
    // Held through loading and init, so two scanners starting together cannot both initialise
    // SANE. The count rises only after success; a failed start leaves it at 0 and the next call
    // tries again.
    std::lock_guard<std::mutex> lock(g_saneSessionMutex);
    if (g_saneSessionUsers == 0) {
        const SANE_LIBRARY* sane = GetSaneLibrary(&error);
        if (sane == nullptr) return nullptr;
        SANE_Int version = 0;
        if (sane->init(&version, nullptr) != SANE_STATUS_GOOD) {
            error = "The scanner library did not start.";
            return nullptr;
        }
        g_saneSession = sane;
    }
    ++g_saneSessionUsers;
    return g_saneSession;
}

// Must be called once for each successful StartSaneSession. With two scanners the count goes 2, 1,
// 0, and only the last step calls exit.
void EndSaneSession() {
    std::lock_guard<std::mutex> lock(g_saneSessionMutex);
    if (g_saneSessionUsers > 0 && --g_saneSessionUsers == 0) g_saneSession->exit();
}

}  // namespace

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined here first.
CQZ_ScannerTwain::~CQZ_ScannerTwain() {
    CloseManager();
}

bool CQZ_ScannerTwain::Init(platform::HWND) {
    if (started_) return true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_.clear();
    }
    std::string error;
    sane_ = StartSaneSession(error);
    if (sane_ == nullptr) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
        return false;
    }
    const SANE_Device** devices = nullptr;
    sources_.clear();
    // SANE_FALSE asks for network scanners as well as local ones. The list ends with a null
    // pointer and belongs to SANE, which is why the strings are copied into sources_.
    if (sane_->getDevices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices != nullptr) {
        for (const SANE_Device** device = devices; *device != nullptr; ++device) {
            const SANE_Device& d = **device;
            if (d.name == nullptr) continue;
            sources_.push_back(
                {d.name, d.vendor ? d.vendor : "", d.model ? d.model : "", d.type ? d.type : ""});
        }
    }
    // Gives back the session taken above. As started_ stays false, CloseManager will not end it a
    // second time.
    if (sources_.empty()) {
        EndSaneSession();
        sane_ = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = "No scanner was found.";
        return false;
    }
    started_ = true;
    chosen_ = -1;
    return true;
}

bool CQZ_ScannerTwain::SelectSource(std::size_t index) {
    if (!started_ || index >= sources_.size() || scanning_) return false;
    chosen_ = int(index);
    return true;
}

// A repeated name replaces the value but keeps its place, which matters because Work applies the
// settings in the order they were first added.
void CQZ_ScannerTwain::SetOption(const std::string& name, const std::string& value) {
    for (auto& option : options_) {
        if (option.first == name) {
            option.second = value;
            return;
        }
    }
    options_.emplace_back(name, value);
}

bool CQZ_ScannerTwain::Acquire() {
    if (!started_ || chosen_ < 0 || scanning_) return false;
    // A finished worker stays joinable until joined, and assigning a new thread over it would end
    // the program. The wait is short: scanning_ is already false, so at most the sink calls
    // remain.
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_.clear();
    }
    cancel_ = false;
    // Set before the thread exists. Set afterwards, it could overwrite the false of a worker that
    // had already finished, and no further scan could start.
    scanning_ = true;
    // The thread gets its own copies of the device name and options, so a SetOption during the
    // scan affects only the next one.
    worker_ =
        std::thread(&CQZ_ScannerTwain::Work, this, sources_[std::size_t(chosen_)].name, options_);
    return true;
}

// Body of the worker thread: opens the device, applies the settings, scans one frame and closes
// the device, then publishes the outcome before telling the sink. The first refused setting ends
// the attempt without scanning.
void CQZ_ScannerTwain::Work(std::string device,
                            std::vector<std::pair<std::string, std::string>> options) {
    std::string error;
    SANE_Handle handle = nullptr;
    FRAME frame;
    bool succeeded = false;
    if (sane_->open(device.c_str(), &handle) != SANE_STATUS_GOOD || handle == nullptr) {
        error = "The scanner could not be opened.";
    } else {
        for (const auto& [name, value] : options) {
            if (!SetSaneOption(*sane_, handle, name, value)) {
                error = "The scanner refused the setting \"" + name + "\".";
                break;
            }
        }
        if (error.empty()) succeeded = ScanOneFrame(handle, frame, error);
        sane_->close(handle);
    }
    {
        // Frame and error are stored before the sink hears of them, so a DeliverFrames or
        // LastError prompted by it finds them in place.
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
        if (succeeded) frames_.push_back(std::move(frame));
    }
    scanning_ = false;
    // These calls run on the worker, so the sink must not call CloseSource or CloseManager from
    // them: the thread would be joining itself. FramesWaiting comes before ScanEnded, and only
    // after a success.
    if (sink != nullptr) {
        if (succeeded) sink->FramesWaiting();
        sink->ScanEnded(succeeded);
    }
}

bool CQZ_ScannerTwain::ScanOneFrame(void* handle, FRAME& frame, std::string& error) {
    // Every way out after the start cancels the scan on the device.
    struct CANCEL_ON_EXIT {
        const SANE_LIBRARY& sane;
        SANE_Handle handle;
        ~CANCEL_ON_EXIT() { sane.cancel(handle); }
    };
    if (sane_->start(handle) != SANE_STATUS_GOOD) {
        // The guard below does not exist yet, so this path cancels by itself.
        sane_->cancel(handle);
        error = "The scan did not start.";
        return false;
    }
    CANCEL_ON_EXIT cancelOnExit{*sane_, handle};
    SANE_Parameters parameters{};
    // Asked after the start, because only then does SANE promise exact values; before it they are
    // estimates.
    if (sane_->getParameters(handle, &parameters) != SANE_STATUS_GOOD) {
        error = "The scanner did not describe its picture.";
        return false;
    }
    const bool colour = parameters.format == SANE_FRAME_RGB;
    // Only a picture that arrives whole in one frame is taken; a device sending red, green and
    // blue as separate frames reports another format.
    if ((parameters.format != SANE_FRAME_GRAY && !colour) || parameters.depth != 8 ||
        parameters.last_frame == SANE_FALSE) {
        error = "The scanner's picture format is not supported (use 8-bit grey or colour).";
        // Let the device finish the frame before the cancel: some backends
        // stop a transfer in mid-flight by killing their reader thread.
        DrainFrame(*sane_, handle);
        return false;
    }
    const int width = parameters.pixels_per_line;
    const std::size_t rowBytes = std::size_t(width) * (colour ? 3 : 1);
    // Lines must follow each other without padding, as the code below finds row borders by
    // dividing by rowBytes alone. The test for width <= 0 comes first, so a rowBytes computed from
    // a negative width is never used.
    if (width <= 0 || width > kMaxDibSide || parameters.bytes_per_line != SANE_Int(rowBytes) ||
        parameters.lines > kMaxDibSide) {
        error = "The scanner's picture size is not supported.";
        return false;
    }
    // Lines of -1: the length is known only at the end.
    const std::size_t maxRows =
        parameters.lines >= 0 ? std::size_t(parameters.lines) : std::size_t(kMaxDibSide);
    std::vector<uint8_t> rows;
    rows.reserve(parameters.lines >= 0 ? rowBytes * maxRows : rowBytes * 64);
    std::vector<uint8_t> buffer(64 * 1024);
    int emptyReads = 0;
    for (;;) {
        // Looked at between reads only, so a cancel takes effect once the current read returns.
        if (cancel_) {
            error = "The scan was cancelled.";
            return false;
        }
        SANE_Int length = 0;
        const SANE_Status status =
            sane_->read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD) {
            error = std::string("The scanner stopped: ") + sane_->strstatus(status) + ".";
            return false;
        }
        if (length <= 0) {
            if (++emptyReads >= kMaxEmptyReads) {
                error = "The scanner stopped sending the picture.";
                return false;
            }
            continue;
        }
        emptyReads = 0;
        // The copy is capped at the room left, so rows never outgrows the limit. With 600 bytes
        // expected, 500 stored and 200 arriving, 100 are copied and the scan then fails.
        const std::size_t room = rowBytes * maxRows - rows.size();
        rows.insert(rows.end(), buffer.begin(),
                    buffer.begin() + std::min<std::size_t>(room, length));
        if (std::size_t(length) > room) {
            error = "The scanner sent more than the picture it announced.";
            return false;
        }
    }
    // The division drops an unfinished last row. With 300 bytes a row and no announced length, 650
    // bytes give a height of 2 and the resize below cuts the rest; with 3 lines announced the same
    // data is an error.
    const int height = int(rows.size() / rowBytes);
    if (height == 0 || (parameters.lines >= 0 && height != parameters.lines)) {
        error = "The scanned picture is incomplete.";
        return false;
    }
    rows.resize(std::size_t(height) * rowBytes);
    frame.dib = PackDib(rows, width, height, colour);
    frame.info = {width, height, int16_t(colour ? 24 : 8), int16_t(colour ? 3 : 1)};
    return true;
}

int CQZ_ScannerTwain::DeliverFrames() {
    int delivered = 0;
    for (;;) {
        FRAME frame;
        {
            // The lock covers only taking the frame out, so onImage may call LastError, which
            // takes the same mutex, and the worker can go on queueing. The pixels passed to
            // onImage live only until it returns.
            std::lock_guard<std::mutex> lock(mutex_);
            if (frames_.empty()) break;
            frame = std::move(frames_.front());
            frames_.pop_front();
        }
        if (onImage != nullptr) onImage(frame.dib.data(), frame.dib.size(), frame.info, userData);
        ++delivered;
    }
    return delivered;
}

// The cancel flag stays set until the next Acquire clears it. Frames already queued are kept and
// can still be delivered.
void CQZ_ScannerTwain::CloseSource() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void CQZ_ScannerTwain::CloseManager() {
    // The worker calls SANE through sane_, so it has to be finished before the session ends and
    // the pointer is cleared.
    CloseSource();
    if (started_) {
        EndSaneSession();
        sane_ = nullptr;
        started_ = false;
    }
    sources_.clear();
    // The indexes belonged to the list just emptied; after another Init a source must be selected
    // again.
    chosen_ = -1;
}

std::string CQZ_ScannerTwain::LastError() const {
    // The worker may be writing error_ at this moment, hence the lock and the returned copy.
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}
