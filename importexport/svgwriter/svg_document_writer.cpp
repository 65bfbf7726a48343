// The SVG document writer: prolog, root start tag, streamed output and close.
#include "importexport/svgwriter/svg_document_writer.h"

#include <cerrno>
#include <cmath>

#include "foundation/files/file_path.h"
#include "foundation/files/safe_file_write.h"
#include "importexport/svgwriter/svg_elements.h"
#include "importexport/svgwriter/svg_text_out.h"

namespace {

// Output is handed to the file in blocks of about this size.
constexpr std::size_t kFlushBytes = 64 * 1024;

const char* UnitText(int unit) {
    switch (unit) {
    case 1: return "in";
    case 2: return "cm";
    case 3: return "mm";
    default: return "px";
    }
}

}  // namespace

SVG_DOCUMENT_WRITER::SVG_DOCUMENT_WRITER() = default;

// A document still open is finished and committed here, but its result is lost; call Close or
// Destroy to learn of a failure.
SVG_DOCUMENT_WRITER::~SVG_DOCUMENT_WRITER() {
    Destroy();
}

bool SVG_DOCUMENT_WRITER::IsOpen() const {
    return file_ != nullptr;
}

// Unlike Close, this drops the buffered text and discards the file instead of committing it.
void SVG_DOCUMENT_WRITER::Abandon() {
    if (file_) file_->Discard();
    file_.reset();
    pending_.clear();
}

void SVG_DOCUMENT_WRITER::Flush() {
    if (!file_ || pending_.empty()) return;
    // After one failed write the later blocks are dropped, which keeps the first error code, while
    // the buffer is still emptied so that it cannot grow.
    if (!failed_ && !file_->Write(pending_.data(), pending_.size())) {
        failed_ = true;
        // EIO stands in when the file gives no code, so error_ is not left at 0 after a failure.
        error_ = file_->Error() != 0 ? file_->Error() : EIO;
    }
    pending_.clear();
}

void SVG_DOCUMENT_WRITER::WriteText(std::string_view utf8) {
    if (!file_) return;
    pending_.append(utf8);
    if (pending_.size() >= kFlushBytes) Flush();
}

void SVG_DOCUMENT_WRITER::WriteWide(std::u16string_view text) {
    if (!file_) return;
    svgtk::AppendUtf8(pending_, text);
    if (pending_.size() >= kFlushBytes) Flush();
}

void SVG_DOCUMENT_WRITER::WriteEscaped(std::u16string_view text) {
    if (!file_) return;
    svgtk::AppendEscaped(pending_, text);
    if (pending_.size() >= kFlushBytes) Flush();
}

void SVG_DOCUMENT_WRITER::WriteNumber(double value) {
    if (!file_) return;
    // Numbers do not test the block size; the next text write or Close hands them on.
    svgtk::AppendSvgNumber(pending_, value);
}

void SVG_DOCUMENT_WRITER::WriteInt(long long value) {
    if (!file_) return;
    svgtk::AppendSvgInt(pending_, value);
}

bool SVG_DOCUMENT_WRITER::Close() {
    if (!file_) return true;
    WriteText("\n</svg>");
    Flush();
    // Read only after Flush, because the last block may be the one that fails. Commit is tried
    // only when every write succeeded.
    bool ok = !failed_;
    if (ok && !file_->Commit()) {
        ok = false;
        error_ = file_->Error() != 0 ? file_->Error() : EIO;
    }
    if (!ok) file_->Discard();
    file_.reset();
    pending_.clear();
    return ok;
}

svgtk::CQZ_SvgGradient* SVG_DOCUMENT_WRITER::AddGradient(
    std::unique_ptr<svgtk::CQZ_SvgGradient> gradient) {
    if (!gradient) return nullptr;
    // The document takes ownership and numbers the gradient; the returned pointer is for further
    // changes and dies when Destroy clears the elements.
    gradient->id = gradientCounter++;
    svgtk::CQZ_SvgGradient* kept = gradient.get();
    elements.push_back(std::move(gradient));
    return kept;
}

bool SVG_DOCUMENT_WRITER::Destroy() {
    elements.clear();
    const bool ok = Close();
    comment.clear();
    firstAttribute.clear();
    secondAttribute.clear();
    return ok;
}

// On success the file stays open inside the root element, so that callers can stream content until
// Close ends it. True means that the file was begun; write errors show up in the result of Close.
bool SVG_DOCUMENT_WRITER::WriteFile(const CQZ_FilePath& path, svgtk::CQZ_SvgHeader& header) {
    // Output still open from an earlier call is given up, not put in place.
    Abandon();
    gradientCounter = 1;
    failed_ = false;
    error_ = 0;
    auto file = std::make_unique<CQZ_SafeFileWrite>();
    if (path.IsEmpty() || !file->Begin(path, true)) {
        // An empty path never reaches Begin, hence the fallback to EINVAL.
        error_ = file->Error() != 0 ? file->Error() : EINVAL;
        return false;
    }
    // Set only after Begin succeeded, as the write methods do nothing while file_ is null.
    file_ = std::move(file);

    WriteText("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
    if (!comment.empty()) {
        WriteText("<!-- ");
        WriteWide(comment);
        WriteText(" -->\n");
    }
    WriteText(
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n");

    // Pixel sizes are written as the viewBox is, unrounded: a width rounded
    // to whole pixels would squeeze the viewBox into it and draw the page
    // smaller or larger than it is.
    const char* unit = UnitText(header.unit);
    // Leaves the attribute's quote open; the next attribute or the test before the viewBox closes
    // it.
    auto value = [&](double v) {
        WriteNumber(v);
        WriteText(unit);
    };

    WriteText(
        "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
    for (const std::u16string* attribute : {&firstAttribute, &secondAttribute}) {
        if (attribute->empty()) continue;
        WriteText(" ");
        WriteWide(*attribute);
    }
    // Above 0 once an attribute is waiting for its closing quote. With x and width only, width
    // closes x and the line before the viewBox closes width; with none, no stray quote is written.
    int n = 0;
    if (header.flags & svgtk::SVG_HEADER_X) {
        WriteText(" x=\"");
        value(header.x);
        n = 1;
    }
    if (header.flags & svgtk::SVG_HEADER_Y) {
        if (n > 0) WriteText("\"");
        WriteText(" y=\"");
        value(header.y);
        ++n;
    }
    // A zero width is left out even when its flag is set, and so is a zero height, whereas x and y
    // are written at 0 too.
    if ((header.flags & svgtk::SVG_HEADER_WIDTH) && header.width != 0.0) {
        if (n > 0) WriteText("\"");
        WriteText(" width=\"");
        value(header.width);
        ++n;
    }
    if ((header.flags & svgtk::SVG_HEADER_HEIGHT) && header.height != 0.0) {
        if (n > 0) WriteText("\"");
        WriteText(" height=\"");
        value(header.height);
        ++n;
    }
    // Converts the size from the header's unit to viewBox units: a width of 2 with a factor of 96
    // gives 192.
    const double w = header.width * header.viewBoxFactor;
    const double h = header.height * header.viewBoxFactor;
    if ((header.flags & svgtk::SVG_HEADER_STORE_VIEWBOX) && w != 0.0 && h != 0.0) {
        header.viewBoxX = 0.0;
        header.viewBoxY = 0.0;
        // The caller's header receives sizes cut to whole numbers, 595.3 becoming 595, while the
        // viewBox text below uses w and h uncut.
        header.viewBoxWidth = std::trunc(w);
        header.viewBoxHeight = std::trunc(h);
    }
    if (n > 0) WriteText("\"");
    WriteText(" viewBox=\"");
    WriteNumber(0.0);
    WriteText(" ");
    WriteNumber(0.0);
    WriteText(" ");
    WriteNumber(w);
    WriteText(" ");
    WriteNumber(h);
    WriteText("\" xml:space=\"preserve\">\n");

    // Elements added before this call come first in the root, ahead of what the caller streams;
    // each writes itself through this writer's methods.
    for (const auto& element : elements) {
        if (element) element->Write(*this);
    }
    return true;
}
