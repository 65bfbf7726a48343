#pragma once
// The commands a tablet sends over its connection to the tablet server: a
// pairing request ("auth") and a cut job ("cutjob", a whole cut session as an
// XML document).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQZ_MivoCutter;
struct CQZ_XmlElement;

enum : std::int32_t {
    LOCAL_NETWORK_COMMAND_NONE = 0,
    LOCAL_NETWORK_COMMAND_CUT_JOB = 1,
    LOCAL_NETWORK_COMMAND_AUTH = 2,
};

class CQZ_MivoLocalNetworkCommand {
public:
    explicit CQZ_MivoLocalNetworkCommand(std::int32_t type) : type(type) {}
    virtual ~CQZ_MivoLocalNetworkCommand() = default;
    virtual bool Parse(const std::uint8_t* payload, std::int32_t length);

    std::int32_t type;
};

// Pairing: four code digits, then the digest of code and pass code.
//
// The digest is the SHA-256, as 64 lower-case hexadecimal digits, of the
// UTF-8 text made of the code's decimal digits, then the decimal digits of
// the code's companion number (code * 7 + 13) mod 10000 (so 1234 gives 8651),
// then the pass code. The tablet computes the same.
class CQZ_MivoLocalNetworkCommand_Auth : public CQZ_MivoLocalNetworkCommand {
public:
    CQZ_MivoLocalNetworkCommand_Auth() : CQZ_MivoLocalNetworkCommand(LOCAL_NETWORK_COMMAND_AUTH) {}
    // False when shorter than 10 bytes.
    bool Parse(const std::uint8_t* payload, std::int32_t length) override;
    // Fills code and digest for the pass code; a code of 0 draws one from
    // 1000 to 9999. False when the digest cannot be made.
    bool ComputeDigest(const char16_t* password, std::uint32_t code);
    // True when the received digest is the one of the received code and the
    // pass code. A code that is not four decimal digits never verifies.
    bool Verify(const char16_t* password) const;
    // The received code as a number; 0 when it is not four decimal digits.
    std::uint32_t CodeNumber() const;

    std::string codeText;
    std::string digestText;
    std::uint64_t verifyRequest = 0;
};

// The companion number that joins the code in the digest text.
std::uint32_t PairingCompanionNumber(std::uint32_t code);
// The digest text for a code and pass code; empty when it cannot be made.
std::string PairingDigest(std::uint32_t code, const char16_t* password);

// Finds the cutter of a company name among the cutters the program offers;
// null when none. The default looks in the cutter list of every model.
using CutterByCompany = std::function<CQZ_MivoCutter*(const std::u16string& company)>;
CQZ_MivoCutter* FindOfferedCutterByCompany(const std::u16string& company);

class CQZ_MivoLocalNetworkCommand_CutJob : public CQZ_MivoLocalNetworkCommand {
public:
    CQZ_MivoLocalNetworkCommand_CutJob()
        : CQZ_MivoLocalNetworkCommand(LOCAL_NETWORK_COMMAND_CUT_JOB) {}
    // False when the payload is not an XML document with a root element.
    bool Parse(const std::uint8_t* payload, std::int32_t length) override;

    CQZ_MivoCutter* cutter = nullptr;  // not owned; null until a known company is named
    // The model name the job asked for (empty when none); the receiver selects it.
    std::u16string modelName;
    std::vector<std::string> dataBlocks;
    // How "cutter" elements find their cutter; empty uses the offered cutters.
    CutterByCompany findCutter;

private:
    void ReadSession(const CQZ_XmlElement& session);
    bool ReadCutter(const CQZ_XmlElement& element);
    void ReadData(const CQZ_XmlElement& element);
};
