// The services and factories that later subsystems install for documents.
#include "model/document/printer_record.h"
#include "model/document/project_notes_record.h"
#include "model/services/cutter_list.h"
#include "model/services/undo_manager.h"
#include "model/services/user_stroke_set.h"

namespace {

// Holds five process-wide pointers, one per factory or service, with a plain setter and getter for
// each. A getter returns null until its setter has run, so callers test the result first. Setting
// again replaces the pointer and frees nothing. Access is not locked, so installation belongs
// before other threads start reading.
CQZ_UndoManagerFactory g_undoManagerFactory = nullptr;
CQZ_ProjectNotesFactory g_projectNotesFactory = nullptr;
CQZ_PrinterFactory g_printerFactory = nullptr;
CQZ_CutterList* g_cutterList = nullptr;
CQZ_UserStrokeSet* g_userStrokeSet = nullptr;

}  // namespace

void SetUndoManagerFactory(CQZ_UndoManagerFactory factory) {
    g_undoManagerFactory = factory;
}
CQZ_UndoManagerFactory GetUndoManagerFactory() {
    return g_undoManagerFactory;
}

void SetProjectNotesFactory(CQZ_ProjectNotesFactory factory) {
    g_projectNotesFactory = factory;
}
CQZ_ProjectNotesFactory GetProjectNotesFactory() {
    return g_projectNotesFactory;
}

void SetPrinterFactory(CQZ_PrinterFactory factory) {
    g_printerFactory = factory;
}
CQZ_PrinterFactory GetPrinterFactory() {
    return g_printerFactory;
}

// The list stays the installer's: pass null before destroying it, or GetCutterList would go on
// returning a dangling pointer.
void SetCutterList(CQZ_CutterList* list) {
    g_cutterList = list;
}
CQZ_CutterList* GetCutterList() {
    return g_cutterList;
}

void SetUserStrokeSet(CQZ_UserStrokeSet* set) {
    g_userStrokeSet = set;
}
CQZ_UserStrokeSet* GetUserStrokeSet() {
    return g_userStrokeSet;
}
