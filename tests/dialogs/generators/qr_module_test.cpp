// The QR code generator over the encoder's entry: the encoder linked in (as
// every other test has it), the module built beside the program loaded in
// its place, and a module file that cannot be used.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/generators/qr_code_payload.h"
#include "dialogs/generators/qr_module.h"
#include "support/missing_library.h"

namespace {

struct Encoded {
    bool made = false;
    std::string svg;
    QR_ENCODE_ERROR error = QR_ENCODE_OK;
    std::string reason;
};

Encoded Encode(const QR_CODE_SETTINGS& settings) {
    Encoded encoded;
    encoded.made = EncodeQrCodeSvg(settings, encoded.svg, &encoded.error, &encoded.reason);
    return encoded;
}

// Each test chooses its module file; the linked encoder comes back after.
class QrModuleTest : public testing::Test {
protected:
    void TearDown() override { SetQrModuleFile(nullptr); }
};

// The module built beside the program draws every code, and refuses a text
// too long, exactly as the linked encoder does.
TEST_F(QrModuleTest, TheModuleEncodesAsTheLinkedEncoderDoes) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::u16string text;
    };
    const Case cases[] = {
        {"a short address", QR_PAYLOAD_URL, u"example.com/a"},
        {"digits", QR_PAYLOAD_TEXT, u"0123456789012345678901234567890123456789"},
        {"accents and more", QR_PAYLOAD_TEXT, std::u16string(300, u'\u00e9') + u"\u4e2d"},
        {"at the limit", QR_PAYLOAD_TEXT, std::u16string(2953, u'\x1f')},
        {"too long", QR_PAYLOAD_TEXT, std::u16string(3000, u'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QR_CODE_SETTINGS settings;
        settings.kind = c.kind;
        settings.url = CQZ_String(c.text);
        settings.plainText = CQZ_String(c.text);
        SetQrModuleFile(nullptr);
        const Encoded linked = Encode(settings);
        SetQrModuleFile(ZV_QR_MODULE);
        const Encoded loaded = Encode(settings);
        EXPECT_EQ(loaded.made, linked.made);
        EXPECT_EQ(loaded.error, linked.error);
        EXPECT_EQ(loaded.reason, linked.reason);
        EXPECT_EQ(loaded.svg, linked.svg);
        EXPECT_EQ(loaded.made, loaded.error == QR_ENCODE_OK);
        EXPECT_EQ(loaded.reason.empty(), loaded.made) << loaded.reason;
    }

    // The entry itself: a grid of the version's side, finders dark at the
    // corner; a level it does not know fails with its reason.
    SetQrModuleFile(ZV_QR_MODULE);
    const QR_MODULE* qr = GetQrModule(nullptr);
    ASSERT_NE(qr, nullptr);
    const auto code = std::make_unique<ZV_QR_CODE>();
    ASSERT_EQ(qr->encode("HELLO", ZV_QR_ECC_HIGH, code.get()), ZV_QR_OK);
    EXPECT_EQ(code->size, 21);
    EXPECT_EQ(code->modules[0], 1);
    EXPECT_EQ(code->modules[7], 0);  // the light column beside the finder
    EXPECT_STREQ(code->reason, "");
    EXPECT_EQ(qr->encode("HELLO", 7, code.get()), ZV_QR_FAILED);
    EXPECT_EQ(code->size, 0);
    EXPECT_STRNE(code->reason, "");
}

// A module file that cannot be loaded, or lacks the entry, makes no code:
// the generator fails with the loader's reason, said once, and makes codes
// again once the encoder is back.
TEST_F(QrModuleTest, WithoutAUsableModuleNoCodeIsMadeAndTheReasonIsGiven) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"/nonexistent/zevadezode-qr.so", "could not be loaded"},
        {"libm.so.6", "lacks its entry"},  // a library, but not the module
    };
    QR_CODE_SETTINGS settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::MissingLibrary missing(SetQrModuleFile);
        missing.Use(c.file);
        testing::internal::CaptureStderr();
        std::string svg = "old";
        QR_ENCODE_ERROR error = QR_ENCODE_OK;
        std::string reason;
        EXPECT_FALSE(EncodeQrCodeSvg(settings, svg, &error, &reason));
        EXPECT_FALSE(EncodeQrCodeSvg(settings, svg, &error));
        EXPECT_EQ(error, QR_ENCODE_UNAVAILABLE);
        EXPECT_TRUE(svg.empty());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.file), std::string::npos) << reason;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), reason + "\n");

        missing.Restore();
        const Encoded again = Encode(settings);
        EXPECT_TRUE(again.made);
        EXPECT_EQ(again.error, QR_ENCODE_OK);
        EXPECT_NE(again.svg.find("viewBox=\"0 0 29 29\""), std::string::npos);
    }
}

}  // namespace
