// The path element's markup and the rules of its command list.
#include "importexport/svgwriter/svg_path.h"

#include "importexport/svgwriter/svg_document_writer.h"

namespace svgtk {

namespace {

// Turns path commands into the text of a path's d attribute and keeps the command list free of
// redundant steps while it is built. AddCommand decides from the kind of the new command and of
// the last ones whether to replace, drop or append; Write then sends the commands out in order.
// Every number is followed by a blank, so commands can be joined without separators: a move to 1,
// 2, a line to 3, 4 and a close give "M 1 2 L 3 4 z".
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

// The kind decides the casts, so each kind must belong to exactly one class. Points are compared
// exactly, without tolerance.
bool CQZ_SvgPath::RepeatsItsMove() const {
    if (commands.size() < 2 || commands.back()->GetKind() != SVG_COMMAND_LINE) return false;
    const CQZ_SvgPathCommand& before = *commands[commands.size() - 2];
    if (before.GetKind() != SVG_COMMAND_MOVE) return false;
    const auto& move = static_cast<const CQZ_SvgPathCommandMoveTo&>(before);
    const auto& line = static_cast<const CQZ_SvgPathCommandLineTo&>(*commands.back());
    return move.x == line.x && move.y == line.y;
}

void CQZ_SvgPath::AddCommand(std::unique_ptr<CQZ_SvgPathCommand> command) {
    if (!command) return;
    const int kind = command->GetKind();
    // A line that repeats its move stands for a subpath of one point, which
    // round and square caps draw as a dot: it goes only once the subpath
    // goes on.
    if ((kind == SVG_COMMAND_LINE || kind == SVG_COMMAND_CUBIC) && RepeatsItsMove())
        commands.pop_back();
    if (!commands.empty()) {
        const CQZ_SvgPathCommand& last = *commands.back();
        if (kind == SVG_COMMAND_MOVE && last.GetKind() == SVG_COMMAND_MOVE) {
            commands.pop_back();
        } else if (kind == SVG_COMMAND_CLOSE) {
            if (last.GetKind() == SVG_COMMAND_MOVE) commands.pop_back();
            // The list is read afresh because last may refer to the move just freed. After z and a
            // move, a second close drops the move, finds the z and adds nothing.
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
    // The style brings its own trailing blank before d.
    if (style) style->Write(document);
    document.WriteText("d=\"");
    for (const auto& command : commands) command->Write(document);
    document.WriteText("\"/>\n");
}

}  // namespace svgtk
