#pragma once
// CQZ_ScannerTwain: acquires pictures from the scanners SANE finds. The
// owner (the scan-and-cut dialog) picks a device from our own list of
// sources, starts a scan, and gets each frame as a packed DIB (8-bit grey
// with its grey palette, or 24-bit colour) through onImage on its own
// thread: the transfer runs on a worker thread, which only tells the owner's
// sink that frames wait; the owner then calls DeliverFrames on its thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/winsys/win_messages.h"

struct SANE_LIBRARY;

// The scanner's side of its owner: told from the worker thread that frames
// are waiting (post yourself a message and call DeliverFrames from it).
class CQZ_ScanFrameSink {
public:
    virtual ~CQZ_ScanFrameSink() = default;
    virtual void FramesWaiting() = 0;
    // The scan ended (finished, failed or cancelled), also from the worker.
    virtual void ScanEnded(bool succeeded) = 0;
};

struct SCAN_IMAGE_INFO {
    int32_t width = 0;
    int32_t height = 0;
    int16_t bitsPerPixel = 0;  // 8 grey or 24 colour
    int16_t samplesPerPixel = 0;
};

struct SCAN_SOURCE {
    std::string name;  // the device name SANE opens
    std::string vendor;
    std::string model;
    std::string type;
};

class CQZ_ScannerTwain {
public:
    using ImageCallback = void (*)(const uint8_t* dib, std::size_t size,
                                   const SCAN_IMAGE_INFO& info, void* userData);
    using DoneCallback = void (*)(void* userData);

    CQZ_ScannerTwain() = default;
    CQZ_ScannerTwain(const CQZ_ScannerTwain&) = delete;
    CQZ_ScannerTwain& operator=(const CQZ_ScannerTwain&) = delete;
    virtual ~CQZ_ScannerTwain();

    void* userData = nullptr;
    ImageCallback onImage = nullptr;
    DoneCallback onDone = nullptr;  // set by the owner; not called here
    CQZ_ScanFrameSink* sink = nullptr;

    // Starts SANE and lists its devices; false (SANE closed again) when SANE
    // does not load or start or finds no device, LastError saying which.
    // True at once when already started.
    bool Init(platform::HWND parent);
    const std::vector<SCAN_SOURCE>& Sources() const { return sources_; }
    // Chooses a device of Sources(); false for an index outside it.
    bool SelectSource(std::size_t index);
    // An option set on the device before each scan, by its SANE name
    // ("mode" "Gray", "resolution" "100", ...); numbers in the C locale.
    void SetOption(const std::string& name, const std::string& value);
    // Starts the scan of the chosen device on the worker thread; false when
    // none is chosen or a scan is running.
    bool Acquire();
    // Hands the waiting frames to onImage, in order, on the calling thread.
    int DeliverFrames();
    // Frames arrive through the sink, not through window messages.
    void ProcessEvent(platform::MSG*) {}
    // Asks a running scan to stop and waits for the worker.
    void CloseSource();
    // CloseSource, then ends SANE.
    void CloseManager();

    bool IsScanning() const { return scanning_.load(); }
    // Why the last scan or Init failed; empty when it did not.
    std::string LastError() const;

private:
    struct FRAME {
        std::vector<uint8_t> dib;
        SCAN_IMAGE_INFO info;
    };
    void Work(std::string device, std::vector<std::pair<std::string, std::string>> options);
    bool ScanOneFrame(void* handle, FRAME& frame, std::string& error);

    bool started_ = false;
    const SANE_LIBRARY* sane_ = nullptr;  // SANE's functions while started
    std::vector<SCAN_SOURCE> sources_;
    int chosen_ = -1;
    std::vector<std::pair<std::string, std::string>> options_;
    std::thread worker_;
    std::atomic<bool> scanning_{false};
    std::atomic<bool> cancel_{false};
    mutable std::mutex mutex_;
    std::deque<FRAME> frames_;
    std::string error_;
};
