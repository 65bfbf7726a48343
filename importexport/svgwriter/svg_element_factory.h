#pragma once
// The SVG writer's side of the object model's SVG export: paths and groups
// that objects build through the model's element records become svgtk
// elements, and a sink writes finished ones into an open document.
#include <memory>

#include "model/services/svg_export.h"

struct SVG_DOCUMENT_WRITER;

namespace svgtk {
class CQZ_SvgObj;
}

class CQZ_SvgWriterElementFactory : public CQZ_SvgElementFactory {
public:
    std::unique_ptr<CQZ_SvgPathRecord> NewPath() override;
    std::unique_ptr<CQZ_SvgGroupRecord> NewGroup() override;
};

// The svgtk element a record of this factory holds; null for a record of
// another factory.
std::unique_ptr<svgtk::CQZ_SvgObj> TakeSvgWriterElement(
    std::unique_ptr<CQZ_SvgElementRecord> record);

// Writes each element it takes at once and frees it.
class CQZ_SvgDocumentSink : public CQZ_SvgElementSink {
public:
    explicit CQZ_SvgDocumentSink(SVG_DOCUMENT_WRITER& writer) : writer_(writer) {}
    void TakeElement(std::unique_ptr<CQZ_SvgElementRecord> element) override;

private:
    SVG_DOCUMENT_WRITER& writer_;
};

// Makes the object model's SVG export build these elements.
void InstallSvgElementFactory();
