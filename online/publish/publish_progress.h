#pragma once
// The progress callback interface that long publishing work and uploads
// report to. The base keeps the three flags and ignores the display calls;
// the progress window implements them.
#include <cstdint>
#include <string>

class CQZ_MivoPublishProgress {
public:
    virtual ~CQZ_MivoPublishProgress() = default;

    // Clears the three flags, then SetPos(0) and SetText("") through the
    // overridable operations.
    virtual void Reset();
    virtual void SetTextFromResource(std::uint32_t /*stringId*/) {}
    virtual void SetText(const std::u16string& /*text*/) {}
    virtual void SetRange(std::int32_t /*minimum*/, std::int32_t /*maximum*/) {}
    virtual std::int32_t GetPos() { return 0; }
    virtual void SetPos(std::int32_t /*position*/) {}
    virtual void Step(std::int32_t /*delta*/) {}
    virtual void EnableCancel(bool allowed) { cancelAllowed = allowed; }
    virtual void SetCancelled(bool value) { cancelled = value; }
    // Stores the flag; when it is set, OnFinished follows.
    virtual void SetFinished(bool value);
    virtual void OnFinished() {}

    bool cancelled = false;
    bool finished = false;
    bool cancelAllowed = false;
};

// The percentage `done` is of `total`, 0 while the total is not positive.
std::int32_t ProgressPercent(double total, double done);
