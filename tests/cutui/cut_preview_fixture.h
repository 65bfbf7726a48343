#pragma once
// A cut preview over a document, a job list and a device of a cutter whose
// model kind and origin corner a test chooses; the cutter is the current
// cutter of the user's list, so the preview and the documents see it as the
// primary cutter.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "cutter/models/primary_cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/preview/cut_preview.h"
#include "cutui/preview/cut_preview_data.h"
#include "cutui/preview/cut_preview_machine.h"
#include "device/devices/mivo_device.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/services/model_services.h"

namespace cut_preview_test {

class ChosenCutter : public CQZ_MivoCutter_Brantle {
public:
    std::int32_t GetOriginCorner() override { return corner; }
    std::int32_t corner = 0;
};

class HeadDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    double GetOriginOffset(double* x, double* y) override {
        if (x != nullptr) *x = headX;
        if (y != nullptr) *y = headY;
        return 0.0;
    }
    double headX = 0.0, headY = 0.0;
};

// The scroll host as the preview asks it: remembers the requests and keeps
// the position asked for (no bars to clamp it).
class RecordingScrollHost : public CQZ_ControlScrollView {
public:
    void UpdateScrollBars(int x, int y) override {
        requests.push_back({x, y});
        storedX = x;
        storedY = y;
        if (content != nullptr) content->OnLayoutChanged(true);
    }
    void SetScrollPosition(int x, int y) override {
        storedX = x;
        storedY = y;
    }
    void GetScrollPosition(int& x, int& y) override {
        x = storedX;
        y = storedY;
    }
    std::vector<std::pair<int, int>> requests;
};

class CutPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedServices = ModelServices();
        InstallDocumentCutterList();
        users = FindCutterListById(kUserCutterListId);
        if (users == nullptr) users = CreateCutterList(kUserCutterListId);
        ASSERT_NE(users, nullptr);
        savedCurrent = users->current;
        users->current = nullptr;
        document.matWidth = 12000;
        document.matHeight = 12000;
        document.orientation = MAT_VERTICAL;
        data.SetJobList(&jobs);
        data.SetDevice(&device);
    }
    void TearDown() override {
        users->current = savedCurrent;
        InstallModelServices(savedServices);
    }

    // The cutter becomes the primary cutter with that kind and corner.
    void UseCutter(std::int32_t kind, std::int32_t corner) {
        cutter.kind = kind;
        cutter.corner = corner;
        users->current = &cutter;
    }

    // A square shape, corner and side in inches.
    CQZ_MivoObject* AddSquare(double x, double y, double side) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        auto* path = new BEZIER_PATH;
        const double a = x * 96.0, b = y * 96.0, s = side * 96.0;
        path->MoveTo(a, b);
        path->LineTo(a + s, b);
        path->LineTo(a + s, b + s);
        path->LineTo(a, b + s);
        path->Close();
        shape->outline.AddPath(path);
        shape->UpdateBounds();
        CQZ_MivoObject* object = shape.get();
        objects.push_back(std::move(shape));
        data.AddObject(object);
        return object;
    }

    // A preview laid out off screen at the size.
    std::unique_ptr<CQZ_MivoControlCutPreview> MakePreview(int width, int height) {
        auto preview = std::make_unique<CQZ_MivoControlCutPreview>(&document);
        preview->ResizeSurface(width, height);
        preview->SetData(&data, false);
        preview->InitLayout();
        return preview;
    }

    MODEL_SERVICES savedServices;
    CUTTER_LIST* users = nullptr;
    CQZ_MivoCutter* savedCurrent = nullptr;
    ChosenCutter cutter;
    HeadDevice device{&cutter};
    PROJECT_DOCUMENT document;
    CQZ_MivoCutJobList jobs;
    CQZ_MivoControlCutPreviewData data;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
};

}  // namespace cut_preview_test
