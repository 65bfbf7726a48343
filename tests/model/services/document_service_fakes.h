#pragma once
// Recording fakes of the services documents and pages use: undo manager and
// action, project notes, printer and the cutter list.
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/printer_record.h"
#include "model/document/project_notes_record.h"
#include "model/services/cutter_list.h"
#include "model/services/undo_action.h"
#include "model/services/undo_manager.h"
#include "tests/model/services/scoped_model_services.h"

namespace service_fakes {

class FakeUndoManager : public CQZ_DocumentUndoManager {
public:
    const CQZ_FilePath& GetFolder() const override { return folder; }
    void SetActionLimit(int32_t count) override { limit = count; }
    CQZ_FilePath folder{u"/undo/folder"};
    int32_t limit = 0;
};

class FakeNotes : public CQZ_ProjectNotesRecord {
public:
    void Clear() override { ++clears; }
    int clears = 0;
};

class FakePrinter : public CQZ_PrinterRecord {};

// Items in the order recorded: "delete <id>" keeps the page, "add <id>";
// "add layer <id>" and "delete layer <id>" for objects, whose captures are
// kept in `layers`.
class RecordingUndoAction : public CQZ_UndoAction {
public:
    struct LayerItem {
        int type;  // 4 AddLayer, 6 DeleteLayer, 12 DeleteGlyph
        CQZ_MivoObject* object;
        uint32_t parentId;  // 0 for the root or no parent
        int index;
    };

    void RecordAddPage(PAGE_DATA* page) override {
        items.push_back("add " + std::to_string(page->id));
    }
    void RecordDeletePage(std::unique_ptr<PAGE_DATA> page, int32_t) override {
        items.push_back("delete " + std::to_string(page->id));
        kept.push_back(std::move(page));
    }
    void RecordAddLayer(CQZ_MivoObject* object) override {
        items.push_back("add layer " + std::to_string(object->id));
        layers.push_back(Capture(4, object));
    }
    void RecordDeleteLayer(CQZ_MivoObject* object) override {
        items.push_back("delete layer " + std::to_string(object->id));
        layers.push_back(Capture(6, object));
        keptObjects.emplace_back(object);
    }
    void RecordAddGlyph(CQZ_MivoObject* glyph) override {
        items.push_back("add glyph " + std::to_string(glyph->id));
    }
    void RecordDeleteGlyph(CQZ_MivoObject* glyph) override {
        items.push_back("delete glyph " + std::to_string(glyph->id));
        layers.push_back(Capture(12, glyph));
        keptObjects.emplace_back(glyph);
    }

    // Puts the deleted objects back as undo does: last recorded first, each
    // into its parent found by id below the root (0 names the root); one
    // whose parent is not there stays with the item, lost to the page.
    void UndoDeletions(CQZ_MivoObject* root) {
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            if (it->type != 6) continue;
            CQZ_MivoObject* parent = it->parentId == 0 ? root : FindChildByKey(root, it->parentId);
            if (parent == nullptr) continue;
            for (auto& entry : keptObjects) {
                if (entry.get() == it->object) entry.release();
            }
            parent->InsertChild(it->object, it->index);
        }
    }

    std::vector<std::string> items;
    std::vector<std::unique_ptr<PAGE_DATA>> kept;
    std::vector<LayerItem> layers;
    std::vector<std::unique_ptr<CQZ_MivoObject>> keptObjects;

private:
    static LayerItem Capture(int type, CQZ_MivoObject* object) {
        CQZ_MivoObject* parent = object->parent;
        const uint32_t parentId = parent == nullptr ? 0 : parent->id;
        const int index = parent == nullptr ? 0 : parent->FindChildIndex(object);
        return LayerItem{type, object, parentId, index};
    }
};

class FakeCutter : public CQZ_CutterRecord {
public:
    CUTTER_MARGINS GetMargins() const override { return margins; }
    int32_t GetOriginCorner() const override { return corner; }
    uint32_t GetModelCode() const override { return 77; }
    const CQZ_RegistrationMarkSettings* GetMarks() const override { return nullptr; }
    bool CanScore() const override { return scores; }
    CUTTER_MARGINS margins;
    int32_t corner = 0;
    bool scores = false;
};

// The primary cutter is the one of kind 0.
class FakeCutterList : public CQZ_CutterList {
public:
    CQZ_CutterRecord* FindFirstCutterOfKind(int32_t kind) override {
        return kind == 0 ? primary : nullptr;
    }
    CQZ_CutterRecord* primary = nullptr;
};

// Installs the factories and the cutter list for one test.
class InstalledServices {
public:
    InstalledServices() {
        installed_.Install(&MODEL_SERVICES::undoManagerFactory,
                           [](PROJECT_DOCUMENT*) -> std::unique_ptr<CQZ_DocumentUndoManager> {
                               return std::make_unique<FakeUndoManager>();
                           });
        installed_.Install(&MODEL_SERVICES::projectNotesFactory,
                           []() -> std::unique_ptr<CQZ_ProjectNotesRecord> {
                               return std::make_unique<FakeNotes>();
                           });
        installed_.Install(
            &MODEL_SERVICES::printerFactory,
            []() -> std::unique_ptr<CQZ_PrinterRecord> { return std::make_unique<FakePrinter>(); });
        installed_.Install(&MODEL_SERVICES::cutterList, &cutters);
    }
    FakeCutterList cutters;

private:
    ScopedModelServices installed_;
};

}  // namespace service_fakes
