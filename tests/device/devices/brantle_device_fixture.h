#pragma once
// A Brantle cut as the cut thread runs it: the build's own cutter, a 12 x 12
// inch document, a job list of square shapes and a progress object, handed
// to a CQZ_MivoDeviceBrantle through the cutter settings' cut request.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/brantle.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "device/devices/brantle_device.h"
#include "device/transports/device.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/text/utf.h"
#include "ui/progress/progress_reports.h"

namespace brantle_test {

constexpr double kPerInch = 96.0;  // design units

class BrantleCut {
public:
    BrantleCut() {
        document.matWidth = 12000;
        document.matHeight = 12000;
        document.orientation = MAT_VERTICAL;
        jobList.cutter = &cutter;
        CQZ_MivoCutterSettings& settings = cutter.settings;
        settings.cutDocument = &document;
        settings.cutJobList = &jobList;
        settings.cutIndex = 0;
    }

    CQZ_MivoCutterSettings& Settings() { return cutter.settings; }

    // A cut job with the given blade offset and overcut (device units).
    CUT_JOB& AddJob(const std::string& name, double bladeOffset = 0, double overcut = 0) {
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        job->owner = &jobList;
        job->name.Assign(platform::Utf8ToUtf16(name));
        job->toolData0.bladeOffset = bladeOffset;
        job->toolData0.overcut = overcut;
        job->toolData0.upSpeed = 30;
        job->toolData0.cutSpeed = 12;
        job->toolData0.pressure = 90;
        CUT_JOB& added = *job;
        jobList.jobs.push_back(std::move(job));
        return added;
    }

    // A closed square; corners in inches.
    void AddSquare(CUT_JOB& job, double x0, double y0, double side) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        auto* path = new BEZIER_PATH;
        const double a = x0 * kPerInch, b = y0 * kPerInch, s = side * kPerInch;
        path->MoveTo(a, b);
        path->LineTo(a + s, b);
        path->LineTo(a + s, b + s);
        path->LineTo(a, b + s);
        path->Close();
        shape->outline.AddPath(path);
        job.objects.push_back(shape.get());
        objects.push_back(std::move(shape));
    }

    // Cuts job `index` with the device.
    bool Cut(CQZ_MivoDeviceBrantle& device, std::int32_t index = 0) {
        Settings().cutIndex = index;
        return device.Cut(&Settings(), &progress);
    }

    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
    CQZ_MivoCutJobList jobList;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    CQZ_MivoProgress progress;
};

// What a recording connection received, kept by the test: the dispatcher
// deletes the connection when the cut closes it.
struct RECORDING {
    struct WRITE {
        std::string bytes;
        std::chrono::steady_clock::time_point when;
    };
    std::string Received() const {
        std::string all;
        for (const WRITE& write : writes) all += write.bytes;
        return all;
    }
    std::vector<WRITE> writes;
    bool opened = false;
};

// A connection that keeps every write with the time it came.
class RecordingTransport : public CQZ_Device {
public:
    explicit RecordingTransport(RECORDING& into) : record(into) {}

    bool FindDevice(std::uint16_t, std::uint16_t, const char16_t*) override { return true; }
    bool Open(const PORT_SETTINGS&) override {
        record.opened = true;
        return true;
    }
    bool Close() override { return true; }
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override {
        record.writes.push_back({std::string(static_cast<const char*>(bytes), length),
                                 std::chrono::steady_clock::now()});
        written = length;
        return true;
    }
    bool Read(void*, std::uint32_t, std::uint32_t& read) override {
        read = 0;
        return false;
    }

private:
    RECORDING& record;
};

}  // namespace brantle_test
