// Element records of the object model backed by svgtk elements.
#include "importexport/svgwriter/svg_element_factory.h"

#include "importexport/svgwriter/svg_document_writer.h"
#include "importexport/svgwriter/svg_path.h"
#include "model/services/model_services.h"

namespace {

// Builds svgtk paths and groups behind the object model's record interfaces and hands the finished
// elements to a writer. Each record class derives from a model record and from this interface,
// which lets TakeSvgWriterElement reach the svgtk element inside. A group takes over the elements
// of its children, while the sink writes an element at once and frees it. Release moves the
// element out, so a record must be filled before it is released.
class SvgWriterRecord {
public:
    virtual ~SvgWriterRecord() = default;
    virtual std::unique_ptr<svgtk::CQZ_SvgObj> Release() = 0;
};

class SvgWriterPathRecord : public CQZ_SvgPathRecord, public SvgWriterRecord {
public:
    SvgWriterPathRecord() : path_(std::make_unique<svgtk::CQZ_SvgPath>()) {}

    void SetStyle(int /*kind*/, uint32_t colour) override {
        // The model's one kind of path style: a fill of one colour.
        auto style = std::make_unique<svgtk::CQZ_SvgStyle>();
        // No stroke flag is set, so the style writes stroke:none; a colour of 0x000000FF gives
        // fill:#FF0000.
        style->flags = svgtk::SVG_STYLE_FILL_COLOUR;
        style->fill = svgtk::RgbOfColorRef(colour);
        path_->SetStyle(std::move(style));
    }
    void AddMoveTo(double x, double y) override {
        path_->AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandMoveTo>(x, y));
    }
    void AddLineTo(double x, double y) override {
        path_->AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(x, y));
    }
    void AddCubicCurve(double x1, double y1, double x2, double y2, double x, double y) override {
        path_->AddCommand(
            std::make_unique<svgtk::CQZ_SvgPathCommandCubicCurve>(x1, y1, x2, y2, x, y));
    }
    // Leaves path_ null, so all commands must be added before this call.
    std::unique_ptr<svgtk::CQZ_SvgObj> Release() override { return std::move(path_); }

private:
    std::unique_ptr<svgtk::CQZ_SvgPath> path_;
};

class SvgWriterGroupRecord : public CQZ_SvgGroupRecord, public SvgWriterRecord {
public:
    SvgWriterGroupRecord() : group_(std::make_unique<svgtk::CQZ_SvgGroup>()) {}

    void TakeElement(std::unique_ptr<CQZ_SvgElementRecord> element) override {
        // A record of another factory yields null here, which AddChild drops. Once the group is
        // released, the element is just freed.
        if (group_) group_->AddChild(TakeSvgWriterElement(std::move(element)));
    }
    std::unique_ptr<svgtk::CQZ_SvgObj> Release() override { return std::move(group_); }

private:
    std::unique_ptr<svgtk::CQZ_SvgGroup> group_;
};

}  // namespace

std::unique_ptr<CQZ_SvgPathRecord> CQZ_SvgWriterElementFactory::NewPath() {
    return std::make_unique<SvgWriterPathRecord>();
}

std::unique_ptr<CQZ_SvgGroupRecord> CQZ_SvgWriterElementFactory::NewGroup() {
    return std::make_unique<SvgWriterGroupRecord>();
}

std::unique_ptr<svgtk::CQZ_SvgObj> TakeSvgWriterElement(
    std::unique_ptr<CQZ_SvgElementRecord> record) {
    // The cast goes sideways, from the model's base to the second base of the same object, which
    // static_cast cannot do. A null record gives null as well.
    auto* own = dynamic_cast<SvgWriterRecord*>(record.get());
    return own != nullptr ? own->Release() : nullptr;
}

void CQZ_SvgDocumentSink::TakeElement(std::unique_ptr<CQZ_SvgElementRecord> element) {
    std::unique_ptr<svgtk::CQZ_SvgObj> object = TakeSvgWriterElement(std::move(element));
    if (object) object->Write(writer_);
}

void InstallSvgElementFactory() {
    // Static, so the address handed over stays valid after this function returns.
    static CQZ_SvgWriterElementFactory factory;
    InstallModelService(&MODEL_SERVICES::svgElementFactory,
                        static_cast<CQZ_SvgElementFactory*>(&factory));
}
