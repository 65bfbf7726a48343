#pragma once
// The cutters as documents read them (model/services/cutter_list.h): a
// list's current cutter seen through CQZ_CutterRecord. The primary cutter
// the documents ask for is the current cutter of the user's list (0).
#include "cutter/models/cutter.h"
#include "model/services/cutter_list.h"

// One cutter model as a document's cutter record; the cutter is not owned.
class CQZ_MivoCutterRecord : public CQZ_CutterRecord {
public:
    explicit CQZ_MivoCutterRecord(CQZ_MivoCutter* cutter = nullptr) : cutter_(cutter) {}
    void SetCutter(CQZ_MivoCutter* cutter) { cutter_ = cutter; }
    CQZ_MivoCutter* GetCutter() const { return cutter_; }

    CUTTER_MARGINS GetMargins() const override;
    int32_t GetOriginCorner() const override;
    uint32_t GetModelCode() const override;
    // The cutter settings keep their marks in their own record; documents
    // get none through this one.
    const CQZ_RegistrationMarkSettings* GetMarks() const override { return nullptr; }
    int32_t GetDeviceKind() const override;
    int32_t GetModelIndex() const override;

private:
    CQZ_MivoCutter* cutter_;
};

// The cutter lists of the cutter model as the documents' cutter list: the
// cutter of kind n is the current cutter of list n.
class CQZ_MivoDocumentCutterList : public CQZ_CutterList {
public:
    CQZ_CutterRecord* FindFirstCutterOfKind(int32_t kind) override;

private:
    // The record handed out last; it follows the list's current cutter.
    CQZ_MivoCutterRecord record_;
};

// Installs the program's one CQZ_MivoDocumentCutterList as the model's
// cutter list. It answers null until the cutter model has started.
void InstallDocumentCutterList();
