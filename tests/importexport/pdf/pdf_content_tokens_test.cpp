// The content stream's tokens: every operand, operator, inline image and
// error as PoDoFo's own content tokenizer gives them, for well-formed and
// damaged content alike.
#include <gtest/gtest.h>

#include <podofo/podofo.h>

#include <string>
#include <vector>

#include "importexport/pdf/pdf_content_tokens.h"

namespace {

// One line a token: its kind and text; the last line says how reading ended.
template <typename Tokenizer>
std::vector<std::string> Tokens(Tokenizer& tokenizer) {
    std::vector<std::string> lines;
    PoDoFo::EPdfContentsType type;
    const char* keyword = nullptr;
    PoDoFo::PdfVariant variant;
    try {
        while (tokenizer.ReadNext(type, keyword, variant)) {
            if (type == PoDoFo::ePdfContentsType_Keyword) {
                lines.push_back(std::string("op ") + keyword);
                continue;
            }
            std::string text;
            variant.ToString(text);
            const char* kind = type == PoDoFo::ePdfContentsType_ImageData ? "data " : "";
            lines.push_back(kind + std::string(variant.GetDataTypeString()) + " " + text);
        }
        lines.push_back("end");
    } catch (const PoDoFo::PdfError& error) {
        lines.push_back("error " + std::to_string(int(error.GetError())));
    }
    return lines;
}

std::vector<std::string> Expected(const std::string& content) {
    PoDoFo::PdfContentsTokenizer tokenizer(content.data(), static_cast<long>(content.size()));
    return Tokens(tokenizer);
}

std::vector<std::string> Ours(const std::string& content) {
    PdfContentTokens tokenizer(content.data(), content.size());
    return Tokens(tokenizer);
}

TEST(PdfContentTokens, GiveWhatPoDoFosTokenizerGives) {
    PoDoFo::PdfError::EnableLogging(false);
    PoDoFo::PdfError::EnableDebug(false);
    const std::string cases[] = {
        // Numbers in every form PoDoFo takes, and ones it refuses.
        "0 1 -2 +3 4.5 -.5 +.25 5. 0.000001 123456789012 -0 1-2 1.2.3 3.14159265358979 cm",
        "99999999999999999999 -99999999999999999999 12 0 0 12 72.5 700 Tm",
        "+-1.0 m",
        ". l",
        "-. l",
        "1e5 2E3 w",
        "- + -- l",
        // Names, empty names and escapes.
        "/F1 12 Tf /a#20b /#41 / /Name/Next//x /%comment\nAfter cs",
        "/",
        // Strings with escapes, nesting and line breaks; hex strings.
        "(Hello) Tj (a\\)b\\(c) Tj (nested (paren) here) Tj (\\\\) Tj (line\\\nbreak\\n\\101) Tj",
        "<48656c6c6f> Tj <4 8 6> Tj <> Tj <ABC> Tj",
        "(unterminated string Tj",
        "<abc",
        // Arrays and dictionaries, nested, with strings holding closers.
        "[(A) 120 (B) -50.5 (C)] TJ [(]) (>>) <5d>] TJ [ [1 2] [/a [3]] ] d",
        "/OC << /MCID 3 /Name (x]y) /Sub << /A [1 2 0 R] >> >> BDC EMC",
        "[1 2 % a comment ] inside\n 3] 0 d",
        "[1 2", "<< /A 1", "[ 1 >> ]", "<< /A ] >>", "[ 1 foo ]", "<< 1 2 >>",
        // Operators, booleans, null and stray delimiters.
        "q 1 0 0 1 0 0 cm Q BT ET true false null nullify truest T* ' \" d0",
        ") ] } { >> > BT",
        // References are refused in content.
        "1 0 R", "5 6 R 7", "1 0 Rx", "1 x R", "1 2 %c\n R",
        // Comments anywhere.
        "% only a comment", "10%c\n20 m%c\r30 40 l", "%a\n%b\r\n1 w",
        // Inline images, their data ending at EI before white space only.
        "BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\x02 EI Q",
        "BI /W 1 ID abcEIx EI\nq", "BI ID EEI ", "BI ID\nnever ended", "BI ID EI", "ID", "ID ",
        // White space of every kind, NUL included.
        std::string("1\t2\n3\f4\r5\0006 re", 16),
        "",
        "   \n\r\t ",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        EXPECT_EQ(Ours(content), Expected(content));
    }
}

}  // namespace
