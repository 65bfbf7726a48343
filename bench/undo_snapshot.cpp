// Recording a whole-page snapshot edit of a page of 10,000 shapes (record_ms:
// the page written before and after the edit, the edit itself left out) and
// undoing it (undo_ms: the page read back and swapped in), in the undo
// folder of a private temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/shape_document.h"
#include "editing/selection/selection_set_factory.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "model/document/project_document.h"

namespace {

constexpr int kShapes = 10000;

// A private folder for the undo root, removed at the end.
class PrivateTemp {
public:
    PrivateTemp() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            (std::filesystem::path(base && *base ? base : "/tmp") / "zv-undo-bench-XXXXXX")
                .string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        }
    }
    ~PrivateTemp() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

void BM_RecordAndUndoSnapshotEdit(benchmark::State& state) {
    PrivateTemp temp;
    InstallSelectionSetFactory();
    InstallUndoManagerFactory();
    PROJECT_DOCUMENT document;
    FillDocument(document, kShapes);
    auto* manager = dynamic_cast<CQZ_UndoManager_Mivo*>(document.undoManager.get());
    if (manager == nullptr) {
        state.SkipWithError("no undo manager");
        return;
    }
    manager->SetActionLimit(50);
    double recordSeconds = 0.0;
    double undoSeconds = 0.0;
    bool ok = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto action = std::make_unique<CQZ_UndoAction_Mivo>(&document, CQZ_String::FromUtf8("Move"),
                                                            manager->GetFolder(), 0);
        ok &= action->BeginEdit(UNDO_EDIT_SNAPSHOT);
        const auto editStart = std::chrono::steady_clock::now();
        CQZ_MivoObject* layer = document.currentPage->root->children[0];
        layer->transform.Translate(24.0, 12.0);
        layer->ApplyIdentityPathTransform(TRANSFORM_NONE);
        const auto editEnd = std::chrono::steady_clock::now();
        ok &= action->EndEdit(UNDO_EDIT_SNAPSHOT);
        manager->AddAction(std::move(action));
        const auto recorded = std::chrono::steady_clock::now();
        ok &= manager->Undo();
        const auto undone = std::chrono::steady_clock::now();
        // The edit itself is not the undo's cost.
        recordSeconds +=
            std::chrono::duration<double>((recorded - start) - (editEnd - editStart)).count();
        undoSeconds += std::chrono::duration<double>(undone - recorded).count();
    }
    if (!ok) state.SkipWithError("a snapshot was not written or not restored");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["record_ms"] = 1000.0 * recordSeconds / iterations;
    state.counters["undo_ms"] = 1000.0 * undoSeconds / iterations;
    state.counters["shapes"] = kShapes;
    manager->Clear();
    manager->DeleteUndoFiles(true);
}
BENCHMARK(BM_RecordAndUndoSnapshotEdit)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
