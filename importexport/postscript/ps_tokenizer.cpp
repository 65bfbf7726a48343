/*
 * Cuts the input lines into PostScript objects. NextToken finds the next line with something on it
 * and ScanToken picks a reader by the first character; procedures and literal names call NextToken
 * again for their parts, so tokens nest by recursion. All of them advance one shared position in
 * lineBuffer, with available counting what is left of the line, and a token that outlasts its line
 * calls ReadLine for more. A null result means either the end of input or a failure, and failCode
 * tells which failure stopped the reading.
 */
#include <cstring>
#include <string>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_number_text.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

// Counts one level of token nesting while a token read runs.
class PsTokenNestingGuard {
public:
    // Tying the count to a scope lowers it again on every return path of the token read.
    explicit PsTokenNestingGuard(POSTSCRIPT_READER& r) : reader(r) { ++reader.nesting; }
    ~PsTokenNestingGuard() { --reader.nesting; }
    // A copy would lower the count a second time when destroyed.
    PsTokenNestingGuard(const PsTokenNestingGuard&) = delete;
    PsTokenNestingGuard& operator=(const PsTokenNestingGuard&) = delete;

private:
    POSTSCRIPT_READER& reader;
};

// A string of the collected characters up to the first zero byte.
template <typename StringClass>
CQZ_PostscriptVM_Object* MakePsReaderString(const std::string& collected) {
    const size_t end = collected.find('\0');
    const size_t length = end == std::string::npos ? collected.size() : end;
    return new StringClass(reinterpret_cast<const uint8_t*>(collected.data()), length);
}

// Whether the objects the reading made have used up the context's budget.
bool PsReaderOverBudget(const POSTSCRIPT_INTERPRETER* context) {
    // Without a context or an account there is no budget to exceed.
    return context && context->account && context->account->exceeded;
}

}  // namespace

// Integers are tried first so that "12" does not become a real. Text that is neither, such as
// "moveto", becomes an executable name.
CQZ_PostscriptVM_Object* ParseNumberToken(std::string_view text) {
    int32_t integer = 0;
    if (ParseInteger(text, integer)) return new CQZ_PostscriptVM_Object_Int(integer);
    double real = 0.0;
    if (ParseReal(text, real)) return new CQZ_PostscriptVM_Object_Real(real);
    return new CQZ_PostscriptVM_Object_Name(std::string(text), 1);
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::NextToken(int32_t flags) {
    // A waiting object is handed out before the failure check, so one set aside before a failure
    // still reaches the caller. Clearing the field passes it on exactly once.
    if (pendingObject) {
        CQZ_PostscriptVM_Object* object = pendingObject;
        pendingObject = nullptr;
        return object;
    }
    if (failCode) return nullptr;
    const int32_t limit = interpreter ? interpreter->limits.tokenNesting : 1000;
    // Bounds the recursion, and with it the stack. The contents need a level too: with a limit of
    // 3, "{{{1}}}" fails at the "1", because the three open procedures already hold all the
    // levels.
    if (nesting >= limit) return Fail(PS_ERROR_LIMIT_CHECK);
    PsTokenNestingGuard guard(*this);
    // These two sections start right at the cursor, so they branch off before white space is
    // skipped.
    if (flags & PS_TOKEN_BINARY_SECTION) return ReadBinarySection();
    if (flags & PS_TOKEN_ASCII85_DATA) return ReadAscii85String();
    while (true) {
        // Blank lines are passed over here, so ScanToken starts on a character that is not white
        // space.
        if (available == 0 && !ReadLine()) return nullptr;
        SkipWhitespace();
        if (available > 0) break;
    }
    return ScanToken(flags);
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ScanToken(int32_t flags) {
    const int32_t start = cursor;
    int32_t n = 0;
    while (available > 0) {
        const char c = Peek();
        // strchr also matches the terminating zero of its set, so a zero character in the input
        // must be excluded or it would be read as a comment.
        if (std::strchr("(<>[]{/%", c) && c != '\0') {
            // A delimiter ends the plain token before it and stays for the next call: "moveto/x"
            // gives "moveto" first, then "/x".
            if (n > 0) break;
            Consume();
            switch (c) {
            case '(': return ReadString();
            case '<':
                if (Peek() == '~') {
                    Consume();
                    return ReadAscii85String();
                }
                if (Peek() == '<') {
                    Consume();
                    return new CQZ_PostscriptVM_Object_Mark("<<");
                }
                if (Peek() == '?') {
                    Consume();
                    return ReadQuestionString();
                }
                return ReadHexString();
            case '>':
                if (Peek() == '>') {
                    Consume();
                    return new CQZ_PostscriptVM_Object_Mark(">>");
                }
                return nullptr;
            case '[': return new CQZ_PostscriptVM_Object_Mark("[");
            case ']': return new CQZ_PostscriptVM_Object_Mark("]");
            case '{': return ReadProcedure();
            case '/': return ReadLiteralName();
            default: return ReadComment();
            }
        }
        if (c == '}') {
            // The "}" of a procedure belongs to the procedure. One that closes
            // none is consumed here, or the next call would meet it again.
            if (n == 0 && procedureDepth == 0) Consume();
            break;
        }
        Consume();
        // The white space that ends a token is consumed but not counted in n, which keeps it out
        // of the text.
        if (IsPostscriptTextSpace(c)) break;
        ++n;
    }
    // The view points into lineBuffer, so the object must copy the text before another line is
    // read.
    const std::string_view text(&lineBuffer[start], static_cast<size_t>(n));
    // After a "/" digits are a name too: "/12" is the name "12", not an integer.
    CQZ_PostscriptVM_Object* object = (flags & PS_TOKEN_PLAIN_AS_NAME)
                                          ? new CQZ_PostscriptVM_Object_Name(std::string(text), 1)
                                          : ParseNumberToken(text);
    SkipWhitespace();
    return object;
}

// One "/" gives a literal name; a second one asks for the value the name has now, looked up while
// reading.
CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadLiteralName() {
    bool immediate = false;
    if (available > 0 && Peek() == '/') {
        Consume();
        immediate = true;
    }
    CQZ_PostscriptVM_Object* token = NextToken(PS_TOKEN_PLAIN_AS_NAME);
    // A "/" at the very end of the file waits for a name that never comes.
    if (!token) return CutShort();
    // The text is copied out first because releasing the token may destroy it.
    const std::string text = token->GetText();
    if (!immediate) {
        ReleaseObject(token);
        return new CQZ_PostscriptVM_Object_Name(text, 0);
    }
    // These two color space names are never replaced by a value and come back as names even after
    // "//".
    if (text != "DeviceRGB" && text != "DeviceCMYK" && interpreter) {
        if (CQZ_PostscriptVM_Object* value = interpreter->dictStack.LookupName(text)) {
            ReleaseObject(token);
            // The dictionary keeps its own reference, so the caller needs one more.
            return RetainObject(value);
        }
    }
    if (token->typeCode == PS_TYPE_NAME) return token;
    ReleaseObject(token);
    return new CQZ_PostscriptVM_Object_Name(text, 1);
}

// Collects elements until the matching "}"; an inner "{" comes back here through NextToken.
CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadProcedure() {
    auto* procedure = new CQZ_PostscriptVM_Object_Proc;
    // While this is above 0, ScanToken leaves a "}" unread for the loop below. Every way out must
    // lower it once, or a later stray "}" would never be consumed.
    ++procedureDepth;
    while (true) {
        if (available == 0 && !ReadLine()) break;
        SkipWhitespace();
        // The next line must be loaded here, not by NextToken, which could run into the closing
        // "}" on it and return that as an element.
        if (available == 0) continue;
        if (Peek() == '}') {
            Consume();
            --procedureDepth;
            procedure->OnProcedureEvent(0);
            return procedure;
        }
        CQZ_PostscriptVM_Object* element = NextToken(0);
        procedure->Append(element);
        if (failCode) break;
        // Checked after each element, so an oversized procedure stops while it grows and not once
        // it is complete.
        if (PsReaderOverBudget(interpreter)) {
            Fail(PS_ERROR_LIMIT_CHECK);
            break;
        }
    }
    --procedureDepth;
    ReleaseObject(procedure);
    return CutShort();
}

// Inner parentheses must balance and are kept: "(a(b)c)" takes the depth 1, 2, 1, 0 and gives
// "a(b)c".
CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadString() {
    std::string collected;
    int32_t depth = 1;
    while (true) {
        if (available == 0 && !ReadLine()) return CutShort();
        while (available > 0) {
            const char c = Peek();
            Consume();
            // An escape: the shown text is what it stands for, and an
            // escaped backslash does not escape the parenthesis after it.
            if (c == '\\' && available > 0) {
                const char e = Peek();
                Consume();
                switch (e) {
                case 'n': collected.push_back('\n'); break;
                case 'r': collected.push_back('\r'); break;
                case 't': collected.push_back('\t'); break;
                case 'b': collected.push_back('\b'); break;
                case 'f': collected.push_back('\f'); break;
                case '\n': break;  // the line goes on
                default:
                    if (e >= '0' && e <= '7') {
                        int value = e - '0';
                        // Takes at most three octal digits, all from the same line: "\101" runs 1,
                        // 8, 65 and gives "A". The mask below cuts "\777", which is 511, to 255.
                        for (int digits = 1; digits < 3 && available > 0 && Peek() >= '0' &&
                                             Peek() <= '7';
                             ++digits) {
                            value = value * 8 + (Peek() - '0');
                            Consume();
                        }
                        collected.push_back(static_cast<char>(value & 0xff));
                    } else {
                        collected.push_back(e);
                    }
                }
                // Skips the depth count, so an escaped parenthesis neither opens nor closes a
                // level.
                continue;
            }
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0)
                return MakePsReaderString<CQZ_PostscriptVM_Object_String>(collected);
            collected.push_back(c);
        }
        // The limit is tested once per line, so the text can pass it by up to one line before the
        // read stops.
        if (!TokenFits(collected.size())) return nullptr;
    }
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadHexString() {
    // The bytes the digit pairs stand for, zeros included: "<48650000>" is
    // four bytes.
    PS_HEX_BYTES hex;
    while (true) {
        if (available == 0 && !ReadLine()) return CutShort();
        while (available > 0) {
            const char c = Peek();
            Consume();
            if (IsPostscriptTextSpace(c)) continue;
            if (c == '>') {
                hex.Finish();
                return new CQZ_PostscriptVM_Object_StringHexData(hex.bytes.data(),
                                                                 hex.bytes.size());
            }
            if (!hex.Add(static_cast<uint8_t>(c))) return nullptr;
        }
        // The limit counts characters, and each stored byte stands for two digits.
        if (!TokenFits(hex.bytes.size() * 2)) return nullptr;
    }
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadAscii85String() {
    std::string collected;
    while (true) {
        if (available == 0 && !ReadLine()) return CutShort();
        const int32_t lineStart = cursor;
        while (available > 0) {
            const char c = Peek();
            // Only a "~" read as data counts. In "<~>" the "~" belongs to the opening, so the ">"
            // does not end the string; the test also keeps the index from falling below the line's
            // start.
            const bool afterTilde = cursor > lineStart && lineBuffer[cursor - 1] == '~';
            Consume();
            if (c == '>' && afterTilde) {
                // The closing "~" has already been collected, and DecodeAscii85Characters stops at
                // it.
                return MakePsReaderString<CQZ_PostscriptVM_Object_StringAscii85>(collected);
            }
            collected.push_back(c);
        }
        if (!TokenFits(collected.size())) return nullptr;
    }
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadQuestionString() {
    // The length test keeps the comparison inside the current line.
    if (available >= 7 && std::memcmp(&lineBuffer[cursor], "xpacket", 7) == 0) {
        return ReadXPacket();
    }
    return ReadString();
}

CQZ_PostscriptVM_Object* POSTSCRIPT_READER::ReadXPacket() {
    std::string collected = "<?";
    DropLine();
    while (true) {
        if (!ReadLine()) return CutShort();
        const std::string_view line(&lineBuffer[cursor], static_cast<size_t>(available));
        collected.append(line);
        DropLine();
        // The line is collected before this test, so the closing line is part of the string. The
        // marker is found only when it stands whole on one line.
        if (line.find("<?xpacket end") != std::string_view::npos) {
            return MakePsReaderString<CQZ_PostscriptVM_Object_String>(collected);
        }
        if (!TokenFits(collected.size())) return nullptr;
    }
}
