/*
 * Turns the text after a "%" into a comment object, and the lines of a binary section into a data
 * object. A second "%" leads to a structured comment, "AI" with a version number and underscore to
 * an Illustrator one, and the rest becomes plain text. The first two share the loop that collects
 * arguments by calling NextToken, so tokens and comments nest in each other. All of it works on
 * the reader's single line buffer, so text needed after the next ReadLine has to be copied out
 * first.
 */
#include <cstring>
#include <string>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_number_text.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_trace.h"
#include "importexport/postscript/ps_values.h"

namespace {

bool IsPsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// substr clamps to the line's length, so a line shorter than the prefix compares unequal instead
// of reading past its end.
bool PsLineStartsWith(std::string_view line, const char* prefix) {
    return line.substr(0, std::strlen(prefix)) == prefix;
}

}  // namespace

void POSTSCRIPT_READER::ReadArgumentsToLineEnd(CQZ_PostscriptVM_Object_CommentStructured* comment) {
    while (true) {
        SkipWhitespace();
        if (available == 0 || failCode) return;
        // Inside a procedure a "}" closes the procedure, not an argument.
        if (Peek() == '}' && procedureDepth > 0) return;
        CQZ_PostscriptVM_Object* argument = NextToken(0);
        // The reference NextToken gave passes to the comment. A null without an end or a failure
        // is a token that gave no object, and the loop goes on with the rest of the line.
        if (argument) {
            comment->arguments.push_back(argument);
        } else if (endOfInput || failCode) {
            return;
        }
        // A line of a million arguments stops at the object budget.
        if (interpreter && interpreter->account && interpreter->account->exceeded) {
            Fail(PS_ERROR_LIMIT_CHECK);
            return;
        }
    }
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadComment() {
    if (available > 0 && Peek() == '%') {
        Consume();
        return ReadStructuredComment();
    }
    // Illustrator's test consumes nothing unless it matches, so the plain comment below still
    // starts at the same cursor.
    if (CQZ_PostscriptVM_Object* illustrator = ReadIllustratorComment()) return illustrator;
    if (failCode) return nullptr;
    // Copied without the closing line feed, because the ReadLine calls below overwrite the buffer.
    std::string text(&lineBuffer[cursor], static_cast<size_t>(available > 0 ? available - 1 : 0));
    DropLine();
    if (PsLineStartsWith(text, "ADOBeginClientInjection:")) {
        PS_TRACE("START ADOBeginClientInjection: %s", text.c_str());
        while (true) {
            if (!ReadLine()) return CutShort();
            // DropLine only zeroes the count, so the view stays valid until the next ReadLine. The
            // end marker is tested with its "%", since these raw lines never went through the
            // token scanner.
            const std::string_view line(&lineBuffer[cursor], static_cast<size_t>(available));
            DropLine();
            if (PsLineStartsWith(line, "%ADOEndClientInjection:")) break;
        }
        PS_TRACE("End ADOEndClientInjection: %s", text.c_str());
    }
    return new CQZ_PostscriptVM_Object_Comment(text);
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadStructuredComment() {
    std::string keyword = "%%";
    while (available > 0 && !IsPostscriptTextSpace(Peek())) {
        keyword.push_back(Peek());
        Consume();
    }
    auto* comment = new CQZ_PostscriptVM_Object_CommentStructured(keyword.c_str());
    SkipWhitespace();
    // The end of a figure the document includes is not the document's end:
    // what follows the figure is still to be drawn.
    if (keyword == "%%EOF" && interpreter && interpreter->embeddedDocuments == 0)
        interpreter->running = 0;
    // The notice stays one string, line feed included, instead of being split into tokens.
    if (keyword == "%%Copyright:") {
        const std::string rest(&lineBuffer[cursor], static_cast<size_t>(available));
        DropLine();
        comment->arguments.push_back(new CQZ_PostscriptVM_Object_String(
            reinterpret_cast<const uint8_t*>(rest.data()), rest.size()));
        return comment;
    }
    ReadArgumentsToLineEnd(comment);
    return comment;
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadIllustratorComment() {
    if (available < 4) return nullptr;
    const char* at = &lineBuffer[cursor];
    // For "AI5_FileFormat 3" the digits end at index 3, where the underscore is required; the
    // keyword becomes "%AI5_FileFormat" and 3 its argument.
    if (at[0] != 'A' || at[1] != 'I' || !IsPsDecimalDigit(at[2])) return nullptr;
    int32_t pos = 2;
    while (pos < available && IsPsDecimalDigit(at[pos])) ++pos;
    if (pos >= available || at[pos] != '_') return nullptr;
    while (pos < available && !IsPostscriptTextSpace(at[pos])) ++pos;
    std::string keyword = "%";
    keyword.append(at, static_cast<size_t>(pos));
    Consume(pos);
    auto* comment = new CQZ_PostscriptVM_Object_CommentStructured(keyword.c_str());
    ReadArgumentsToLineEnd(comment);
    return comment;
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadBinarySection() {
    // The section's data are the lines up to "%%EndBinary". Its announced
    // byte count comes from the file and is not trusted: the data end with
    // the file, and past the token limit the reading fails.
    if (!ReadLine()) return CutShort();
    const std::string headerLine(&lineBuffer[cursor], static_cast<size_t>(available - 1));
    DropLine();
    std::string data;
    while (true) {
        if (!ReadLine()) return CutShort();
        const std::string_view line(&lineBuffer[cursor], static_cast<size_t>(available));
        DropLine();
        // The marker line is consumed but kept out of the data.
        if (PsLineStartsWith(line, "%%EndBinary")) break;
        data.append(line);
        if (!TokenFits(data.size())) return nullptr;
    }
    const size_t end = data.find('\0');
    auto* section =
        new CQZ_PostscriptVM_Object_StringBinaryData(reinterpret_cast<const uint8_t*>(data.data()),
                                                     end == std::string::npos ? data.size() : end);
    section->headerLine = headerLine;
    return section;
}
