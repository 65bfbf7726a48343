#pragma once
// Recording fakes for the appearance tests: pens, and an object that logs
// the appearance calls it receives (as an attached object that follows its
// owner's appearance).
#include <memory>
#include <string>
#include <vector>

#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/pen_record.h"

namespace appearance_fakes {

inline CQZ_Color Rgb(double r, double g, double b) {
    return MakeRgbColor(r, g, b);
}

class FakePen : public CQZ_PenRecord {
public:
    FakePen(int32_t id, const CQZ_Color& colour) : id_(id), colour_(colour) {}
    CQZ_PenRecord* Clone() const override { return new FakePen(id_, colour_); }
    CQZ_Color GetColor() const override { return colour_; }
    int32_t GetUniqueId() const override { return id_; }

private:
    int32_t id_;
    CQZ_Color colour_;
};

// Logs "<role>.<operation>" for every appearance setter it receives.
class RecordingFollower : public CQZ_MivoObject {
public:
    RecordingFollower(std::string role, std::vector<std::string>* log)
        : role_(std::move(role)), log_(log) {}

    void SetFillColor(const CQZ_Color&) override { Log("SetFillColor"); }
    void SetFillType(int) override { Log("SetFillType"); }
    void SetStrokeColor(const CQZ_Color&) override { Log("SetStrokeColor"); }
    void SetStrokeType(int) override { Log("SetStrokeType"); }
    void SetPen(const CQZ_PenRecord*) override { Log("SetPen"); }
    bool SetStrokeWidth(double) override {
        Log("SetStrokeWidth");
        return true;
    }
    bool SetStrokeAlpha(double) override {
        Log("SetStrokeAlpha");
        return true;
    }
    void SetCutDrawType(int) override { Log("SetCutDrawType"); }

private:
    void Log(const char* operation) { log_->push_back(role_ + "." + operation); }
    std::string role_;
    std::vector<std::string>* log_;
};

// Gives the object a lattice, a rhinestone and a line-fill follower.
inline void AttachFollowers(CQZ_MivoObject& object, std::vector<std::string>* log) {
    object.EditRare().latticeObject = std::make_unique<RecordingFollower>("lattice", log);
    object.EditRare().rhinestoneObject = std::make_unique<RecordingFollower>("rhinestone", log);
    object.EditRare().lineFillObject = std::make_unique<RecordingFollower>("linefill", log);
}

}  // namespace appearance_fakes
