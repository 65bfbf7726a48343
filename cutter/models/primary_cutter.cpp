#include "cutter/models/primary_cutter.h"

#include "cutter/models/cutter_list.h"
#include "model/services/model_services.h"

CUTTER_MARGINS CQZ_MivoCutterRecord::GetMargins() const {
    if (cutter_ == nullptr) return {};
    return {cutter_->marginLeft, cutter_->marginRight, cutter_->marginTop, cutter_->marginBottom};
}

int32_t CQZ_MivoCutterRecord::GetOriginCorner() const {
    return cutter_ != nullptr ? cutter_->GetOriginCorner() : 0;
}

uint32_t CQZ_MivoCutterRecord::GetModelCode() const {
    return cutter_ != nullptr ? static_cast<uint32_t>(cutter_->GetDocumentCode()) : 0;
}

int32_t CQZ_MivoCutterRecord::GetDeviceKind() const {
    return cutter_ != nullptr ? cutter_->kind : 0;
}

int32_t CQZ_MivoCutterRecord::GetModelIndex() const {
    return cutter_ != nullptr ? cutter_->GetCurrentModel() : 0;
}

CQZ_CutterRecord* CQZ_MivoDocumentCutterList::FindFirstCutterOfKind(int32_t kind) {
    const CUTTER_LIST* list = FindCutterListById(kind);
    if (list == nullptr || list->current == nullptr) return nullptr;
    record_.SetCutter(list->current);
    return &record_;
}

void InstallDocumentCutterList() {
    static CQZ_MivoDocumentCutterList list;
    InstallModelService(&MODEL_SERVICES::cutterList, &list);
}
