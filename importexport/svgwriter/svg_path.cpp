// The path element's markup and the rules of its command list.
#include "importexport/svgwriter/svg_path.h"

#include "importexport/svgwriter/svg_document_writer.h"

namespace svgtk {

namespace {

void WriteCoordinates(SVG_DOCUMENT_WRITER& document, const char* letter,
                      std::initializer_list<double> values) {
    document.WriteText(letter);
    for (double value : values) {
        document.WriteNumber(value);
        document.WriteText(" ");
    }
}

}  // namespace

void CQZ_SvgPathCommandMoveTo::Write(SVG_DOCUMENT_WRITER& document) const {
    WriteCoordinates(document, absolute ? "M " : "m ", {x, y});
}

void CQZ_SvgPathCommandClosePath::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("z");
}

void CQZ_SvgPathCommandLineTo::Write(SVG_DOCUMENT_WRITER& document) const {
    WriteCoordinates(document, absolute ? "L " : "l ", {x, y});
}

void CQZ_SvgPathCommandCubicCurve::Write(SVG_DOCUMENT_WRITER& document) const {
    WriteCoordinates(document, absolute ? "C " : "c ", {x1, y1, x2, y2, x, y});
}

void CQZ_SvgPath::AddCommand(std::unique_ptr<CQZ_SvgPathCommand> command) {
    if (!command) return;
    const int kind = command->GetKind();
    if (!commands.empty()) {
        const CQZ_SvgPathCommand& last = *commands.back();
        if (kind == SVG_COMMAND_MOVE && last.GetKind() == SVG_COMMAND_MOVE) {
            commands.pop_back();
        } else if (kind == SVG_COMMAND_LINE && last.GetKind() == SVG_COMMAND_MOVE) {
            const auto& move = static_cast<const CQZ_SvgPathCommandMoveTo&>(last);
            const auto& line = static_cast<const CQZ_SvgPathCommandLineTo&>(*command);
            if (move.x == line.x && move.y == line.y) return;
        } else if (kind == SVG_COMMAND_CLOSE) {
            if (last.GetKind() == SVG_COMMAND_MOVE) commands.pop_back();
            if (!commands.empty() && commands.back()->GetKind() == SVG_COMMAND_CLOSE) return;
        }
    }
    commands.push_back(std::move(command));
}

void CQZ_SvgPath::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("<path ");
    if (!id.empty()) {
        document.WriteText("id=\"");
        document.WriteEscaped(id);
        document.WriteText("\" ");
    }
    if (clipPath != nullptr) {
        document.WriteText("clip-path=\"url(#");
        document.WriteEscaped(clipPath->id);
        document.WriteText(")\" ");
    }
    if (mask != nullptr) {
        document.WriteText("mask=\"url(#");
        document.WriteEscaped(mask->id);
        document.WriteText(")\" ");
    }
    if (style) style->Write(document);
    document.WriteText("d=\"");
    for (const auto& command : commands) command->Write(document);
    document.WriteText("\"/>\n");
}

}  // namespace svgtk
