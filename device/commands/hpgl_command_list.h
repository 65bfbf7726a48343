#pragma once
// The owning, ordered list of a job's commands. Appending a cut path runs its
// blade compensation and may put a lead-in ahead of it; appending tool data
// sets the compensation values the following paths use.
#include <cstdint>
#include <functional>
#include <vector>

#include "device/commands/hpgl_commands.h"

class CQZ_MivoHpglDeviceCommandBuilder;

class CQZ_MivoCommandBaseList {
public:
    CQZ_MivoCommandBaseList() = default;
    CQZ_MivoCommandBaseList(const CQZ_MivoCommandBaseList&) = delete;
    CQZ_MivoCommandBaseList& operator=(const CQZ_MivoCommandBaseList&) = delete;
    virtual ~CQZ_MivoCommandBaseList();
    // Deletes every command.
    virtual void Clear();

    std::vector<CQZ_MivoCommandBase*> commands;  // owned, in append order
    CQZ_MivoCommandBase* lastCommand = nullptr;  // the last one appended
};

class CQZ_MivoHpglCommandList : public CQZ_MivoCommandBaseList {
public:
    explicit CQZ_MivoHpglCommandList(CQZ_MivoHpglDeviceCommandBuilder* builder)
        : builder(builder) {}
    ~CQZ_MivoHpglCommandList() override = default;

    // Takes ownership; null is ignored.
    void Append(CQZ_MivoHpglCommand* command);
    // A sink takes each command as soon as no later append can change it:
    // every command but the last one appended (a lead-in rewrites the move
    // before its path). The list deletes a command once its sink took it,
    // so a job written as it is built never holds more than a few. Drain
    // hands over the rest; an empty sink ends the streaming.
    using COMMAND_SINK = std::function<void(const CQZ_MivoHpglCommand&)>;
    void StreamTo(COMMAND_SINK newSink);
    void Drain();
    // Also forgets the paths appended; the compensation values stay.
    void Clear() override;
    // Rewrites move targets, cut path output points and arc points, each
    // coordinate truncated toward zero and mirrored about the centre first
    // when its flag is set.
    void Mirror(bool flipY, bool flipX, double centreX, double centreY);

    CQZ_MivoHpglDeviceCommandBuilder* builder;
    // The last two output points of the last cut path.
    CUT_POINT previousSegment[2];
    std::int32_t pathCount = 0;
    double endDirection = 0;  // degrees in [0, 360)
    double bladeOffset = 28.0;
    double overcutLength = 56.0;
    bool offsetEnabled = true;
    bool overcutEnabled = true;

private:
    void AppendCutPath(CQZ_MivoHpglCommandCutPath& path);
    // Hands the first commands to the sink, all but `keep` of them.
    void HandOver(std::size_t keep);

    COMMAND_SINK sink;
};
