// The QR code generator's payload texts and its SVG drawing.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "dialogs/generators/qr_code_payload.h"
#include "platform/text/utf.h"

namespace {

// Checks the text built for each payload kind against an exact string, then the SVG drawn from
// such a text. The settings hold UTF-16 while the expected strings are UTF-8, so two small helpers
// convert between them and the cases can be plain literals. The card tests either go through the
// settings, which pick a card by kind, or call the contact's own format methods. The encoding
// tests hand the same settings to EncodeQrCodeSvg and check its return value, the SVG string and
// the error code together.
std::string Payload(const QR_CODE_SETTINGS& settings) {
    CQZ_String out;
    settings.BuildPayload(out);
    return platform::Utf16ToUtf8(out.view());
}

CQZ_String S(const char16_t* text) {
    return CQZ_String(text);
}

TEST(QrCodePayload, EachKindGivesItsText) {
    struct CASE {
        const char* name;
        void (*fill)(QR_CODE_SETTINGS&);
        std::string expected;
    };
    const CASE cases[] = {
        {"default: empty URL", [](QR_CODE_SETTINGS&) {}, "http://"},
        {"URL without scheme", [](QR_CODE_SETTINGS& s) { s.url = S(u"Shop/x"); }, "http://Shop/x"},
        {"URL: only four letters compared", [](QR_CODE_SETTINGS& s) { s.url = S(u"hTTp:x"); },
         "hTTp:x"},
        {"URL with scheme", [](QR_CODE_SETTINGS& s) { s.url = S(u"HTTPS://abc"); }, "HTTPS://abc"},
        {"URL shorter than the scheme", [](QR_CODE_SETTINGS& s) { s.url = S(u"htt"); },
         "http://htt"},
        {"BIZCARD of a first name",
         [](QR_CODE_SETTINGS& s) {
             // Empty fields keep their tags and the address keeps its separators, so only N has a
             // value in the expected text.
             s.kind = QR_PAYLOAD_BIZCARD;
             s.bizCard.firstName = S(u"Ann");
         },
         "BIZCARD:N:Ann;X:;T:;C:;A:,, ;B:;E:;;"},
        {"empty MECARD", [](QR_CODE_SETTINGS& s) { s.kind = QR_PAYLOAD_MECARD; },
         "MECARD:N: ;TEL:;ADR:,,,,;EMAIL:;URL:;;"},
        {"geo",
         [](QR_CODE_SETTINGS& s) {
             s.kind = QR_PAYLOAD_GEO;
             s.location.first = S(u"52.5");
             s.location.second = S(u"13.4");
         },
         "geo:52.5,13.4"},
        {"SMS",
         [](QR_CODE_SETTINGS& s) {
             s.kind = QR_PAYLOAD_SMS;
             s.sms.first = S(u"123");
             s.sms.second = S(u"hi");
         },
         "sms:123:hi"},
        {"e-mail carries the address",
         [](QR_CODE_SETTINGS& s) {
             // Only the first of the pair reaches the payload; hello appears nowhere in the
             // expected text.
             s.kind = QR_PAYLOAD_EMAIL;
             s.email.first = S(u"a@b.example");
             s.email.second = S(u"hello");
         },
         "mailto:a@b.example"},
        {"telephone",
         [](QR_CODE_SETTINGS& s) {
             s.kind = QR_PAYLOAD_TELEPHONE;
             s.telephone = S(u"+49 30 1");
         },
         "tel:+49 30 1"},
        {"plain text is UTF-8",
         [](QR_CODE_SETTINGS& s) {
             // U+00FC becomes the bytes C3 BC and U+00DF becomes C3 9F. The expected literal is
             // split before the last e, because a hex escape swallows every hex digit that follows
             // it.
             s.kind = QR_PAYLOAD_TEXT;
             s.plainText = S(u"Gr\u00fc\u00dfe");
         },
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {"kind out of range", [](QR_CODE_SETTINGS& s) { s.kind = 9; }, ""},
        {"negative kind", [](QR_CODE_SETTINGS& s) { s.kind = -1; }, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so a kind or text set by one case cannot reach the next.
        QR_CODE_SETTINGS settings;
        c.fill(settings);
        EXPECT_EQ(Payload(settings), c.expected);
    }
}

TEST(QrCodePayload, CardFieldsAreEscapedSoEveryFieldStaysWhole) {
    QR_CODE_SETTINGS settings;
    // Each kind reads a card of its own, so the same contact goes into all three before the kind
    // is switched.
    for (QR_CONTACT_INFO* card : {&settings.bizCard, &settings.meCard, &settings.vCard}) {
        card->firstName = S(u"Ann");
        // The semicolon separates fields; unescaped, it would end the name after Smith.
        card->lastName = S(u"Smith; Jr");
        card->street = S(u"1, Main St");
        card->city = S(u"A:B");
        card->company = S(u"Back\\slash");
    }
    settings.kind = QR_PAYLOAD_MECARD;
    EXPECT_EQ(Payload(settings),
              "MECARD:N:Ann Smith\\; Jr;TEL:;ADR:1\\, Main St,A\\:B,,,;EMAIL:;URL:;;");
    // The literal doubles each backslash: the four before slash are two in the payload, the
    // company's single backslash escaped once.
    settings.kind = QR_PAYLOAD_BIZCARD;
    EXPECT_EQ(Payload(settings),
              "BIZCARD:N:Ann;X:Smith\\; Jr;T:;C:Back\\\\slash;A:1\\, Main St,A\\:B, ;B:;E:;;");
    settings.kind = QR_PAYLOAD_VCARD;
    const std::string card = Payload(settings);
    // The line feeds are part of the search, so a value that spilled into a neighbouring line
    // would not match.
    EXPECT_NE(card.find("\nN:Smith\\; Jr;Ann;;\n"), std::string::npos) << card;
    EXPECT_NE(card.find("\nORG:Back\\\\slash\n"), std::string::npos) << card;
    // The vCard leaves the colon of A:B alone, while the two other formats escape it.
    EXPECT_NE(card.find("\nADR;TYPE=WORK,PREF:;;1\\, Main St;A:B;;;\n"), std::string::npos) << card;
    // Here a backslash and the letter n stand for a line break inside the value; only the last
    // character of the literal is a real line feed.
    EXPECT_NE(card.find("\nLABEL;TYPE=WORK,PREF:1\\, Main St\\nA:B\\, \\n\n"), std::string::npos)
        << card;
}

TEST(QrCodePayload, VCardHasItsLinesInOrderAndEndsWithoutLineFeed) {
    QR_CONTACT_INFO contact;
    contact.firstName = S(u"Ann");
    contact.lastName = S(u"Lee");
    contact.cellPhone = S(u"555");
    contact.website = S(u"x.example");
    contact.postalCode = S(u"12345");
    contact.country = S(u"DE");
    CQZ_String out;
    contact.FormatVCard(out);
    EXPECT_EQ(platform::Utf16ToUtf8(out.view()),
              "BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;\nFN:Ann Lee\nORG:\nTITLE:\n"
              "TEL;TYPE=WORK,VOICE:\nTEL;TYPE=HOME,VOICE:555\n"
              "ADR;TYPE=WORK,PREF:;;;;;12345;DE\nLABEL;TYPE=WORK,PREF:\\n\\, 12345\\nDE\n"
              "EMAIL:\nURL:x.example\nREV:2008-04-24T19:52:43Z\nEND:VCARD");
}

TEST(QrCodePayload, LongFieldsGrowTheCardLineInsteadOfOverrunningIt) {
    QR_CONTACT_INFO contact;
    // Two fields of 2000 characters make a single line of over 4000.
    const std::u16string longField(2000, u'x');
    contact.street = CQZ_String(longField);
    contact.city = CQZ_String(longField);
    CQZ_String out;
    contact.FormatMeCard(out);
    const std::string text = platform::Utf16ToUtf8(out.view());
    EXPECT_NE(text.find("ADR:" + std::string(2000, 'x') + "," + std::string(2000, 'x') + ",,,;"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), ";;");
}

// The SVG: a view box of the module count plus a border of 4 on each side,
// a white rectangle, then one black path of unit squares.
TEST(QrCodeEncoding, TheSvgHoldsTheBackgroundThenOnePathOfModules) {
    QR_CODE_SETTINGS settings;
    std::string svg;
    // Starts as a failure, so the check for QR_ENCODE_OK shows that the call wrote it.
    QR_ENCODE_ERROR error = QR_ENCODE_TOO_LONG;
    ASSERT_TRUE(EncodeQrCodeSvg(settings, svg, &error));
    EXPECT_EQ(error, QR_ENCODE_OK);
    // "http://" fits version 1: 21 modules, 29 with the border.
    EXPECT_NE(svg.find("viewBox=\"0 0 29 29\""), std::string::npos) << svg;
    // Later SVG elements paint over earlier ones, so a rectangle after the path would hide the
    // modules.
    const std::size_t rect = svg.find("<rect");
    const std::size_t path = svg.find("<path");
    ASSERT_NE(rect, std::string::npos);
    ASSERT_NE(path, std::string::npos);
    EXPECT_LT(rect, path);
    EXPECT_EQ(svg.find("<path", path + 1), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#FFFFFF\"", rect), std::string::npos);
    // The top-left finder's corner module is dark, and no module lies in the border.
    EXPECT_NE(svg.find("M4,4h1v1h-1z"), std::string::npos);
    const std::regex module("M(\\d+),(\\d+)h1v1h-1z");
    int count = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), module);
         it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
        // 21 modules after a border of 4 take the coordinates 4 to 24.
        EXPECT_TRUE(x >= 4 && x < 25 && y >= 4 && y < 25) << x << "," << y;
        ++count;
    }
    // Three finders alone hold 3 x 33 dark modules.
    EXPECT_GT(count, 99);
}

TEST(QrCodeEncoding, TooLongDataIsRefusedWithItsReason) {
    QR_CODE_SETTINGS settings;
    settings.kind = QR_PAYLOAD_TEXT;
    settings.plainText = CQZ_String(std::u16string(3000, u'\u00e9'));  // 6000 bytes
    // Old text shows that a refusal empties the string instead of leaving an earlier drawing in
    // it.
    std::string svg = "old";
    QR_ENCODE_ERROR error = QR_ENCODE_OK;
    EXPECT_FALSE(EncodeQrCodeSvg(settings, svg, &error));
    EXPECT_EQ(error, QR_ENCODE_TOO_LONG);
    EXPECT_TRUE(svg.empty());
    settings.plainText = CQZ_String(std::u16string(3000, u'a'));
    EXPECT_FALSE(EncodeQrCodeSvg(settings, svg, &error));
    // At the level's limit of bytes it still fits.
    settings.plainText = CQZ_String(std::u16string(2953, u'\x1f'));
    // U+001F is one byte in UTF-8 but in neither the numeric nor the alphanumeric set, so no
    // denser mode can take it.
    EXPECT_TRUE(EncodeQrCodeSvg(settings, svg, &error));
    // Version 40 has 177 modules a side, and the border makes it 185.
    EXPECT_NE(svg.find("viewBox=\"0 0 185 185\""), std::string::npos);
}

}  // namespace
