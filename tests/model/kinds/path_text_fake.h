#pragma once
// A text on a path that records what the path object and the group path ask
// of it.
#include "model/group/group.h"
#include "model/group/path_text.h"

namespace kinds_test {

class RecordingPathText : public CQZ_MivoObjectGroup, public CQZ_PathText {
public:
    RecordingPathText() { type = OBJECT_TYPE_TEXT; }

    void Relayout() override { ++relayouts; }
    bool SetStartLength(double length) override {
        startLengths.push_back(length);
        return length >= 0.0;
    }
    void AdoptHeldGlyphs() override { ++adoptions; }

    int relayouts = 0;
    int adoptions = 0;
    std::vector<double> startLengths;
};

}  // namespace kinds_test
