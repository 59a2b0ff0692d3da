#include "adapter/admin/UploadProtocol.h"

#include "adapter/documents/Text.h"
#include "adapter/module/Place.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vantorix {
namespace {

constexpr Place kStep{"CAdmin", "ProcessData"};

constexpr std::size_t kFieldLength = 4;
constexpr std::size_t kSizeDigits = 8;
constexpr std::size_t kMaxBlockBytes = 16 * 1024 * 1024;

constexpr std::string_view kProtocolVersion = "0001";
constexpr std::string_view kProtocolRevisions[] = {"0000", "0100", "0200", "0201"};

constexpr std::pair<std::string_view, std::string_view> kProgrammingFailures[] = {
    {"0100", "DSP_FW_FAILURE"},     {"0200", "DSP_FW_ERR_CAMERABLOCK"}, {"0300", "DSP_FW_ERR_NETCORE"},
    {"0400", "DSP_FW_ERR_BOOTMON"}, {"0500", "DSP_FW_ERR_DSP"},         {"0600", "DSP_FW_ERR_CHECKSUM"},
};

constexpr auto kProtocolError = UploadStatus::Failure("Failure: Unable to upload, Protocol Error");
constexpr auto kAuthenticationError = UploadStatus::Failure("Failure: Unable to upload, Authentication Error");
constexpr auto kPasswordRefused = UploadStatus::Failure("Authentication Failed.");
constexpr auto kFileNotFound = UploadStatus::Failure("File Not Found.");
constexpr auto kNotProgrammed = UploadStatus::Failure("Upgrade Failure: Firmware file may be corrupted");
constexpr auto kRebootRefused = UploadStatus::Failure("Failure in request of reboot status");
constexpr UploadStatus kFileSent{.text = "Firmware-Upload-completed"};
constexpr UploadStatus kUpgraded{UploadStatus::kComplete, "Firmware upgrade completed", true};

// Shorter, or empty, where the text ends early.
std::string_view FieldAt(std::string_view text, std::size_t offset, std::size_t length = kFieldLength)
{
    return text.substr(std::min(offset, text.size()), length);
}

bool IsGoodAt(std::string_view text, std::size_t offset)
{
    return FieldAt(text, offset) == "0000";
}

std::string ZeroPadded(std::size_t number, std::size_t width)
{
    const std::string digits = std::to_string(number);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// A number in range, which blanks may pad.
std::optional<std::size_t> ParseBlockSize(std::string_view field)
{
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    field = field.substr(0, field.find_last_not_of(' ') + 1);
    const char* const end = field.data() + field.size();
    std::size_t size = 0;
    if (std::from_chars(field.data(), end, size).ptr != end || size == 0 || size > kMaxBlockBytes)
        return std::nullopt;
    return size;
}

void LogProgrammingFailure(std::string_view text)
{
    for (const auto& [code, name] : kProgrammingFailures) {
        if (Contains(text, code))
            return kStep.Log(L_ERROR, name);
    }
}

} // namespace

UploadProtocol::UploadProtocol(const CUploadFirmwareParameters& parameters, SendFunction send, StatusFunction report)
    : m_parameters(parameters), m_send(std::move(send)), m_report(std::move(report))
{
}

void UploadProtocol::ProcessData(std::string_view chunk)
try {
    if (!m_hasEnded)
        Dispatch(chunk.substr(0, chunk.find('\0')));
} catch (...) {
    kStep.Log(L_ERROR, "General Exception");
    End(kUnableToUpload);
}

void UploadProtocol::End(const UploadStatus& status)
{
    // First, so that a host may delete or replace the file as soon as it hears the result.
    m_pFile.reset();
    if (!std::exchange(m_hasEnded, true))
        m_report(status);
}

void UploadProtocol::Dispatch(std::string_view text)
{
    // A code counts wherever it stands in the text, and the first row that is found wins.
    static constexpr std::pair<std::string_view, void (UploadProtocol::*)(std::string_view)> kSteps[] = {
        {"CC", &UploadProtocol::OnGreeting},
        {"AA", &UploadProtocol::OnAuthentication},
        {"BB", nullptr},
        {"HH", &UploadProtocol::OnHardwareRevision},
        {"VV", &UploadProtocol::OnTargetRevision},
        {"SS", &UploadProtocol::OnBlockSize},
        {"TT", &UploadProtocol::OnBlockTaken},
        {"PP", &UploadProtocol::OnProgrammed},
        {"RR", &UploadProtocol::OnReboot},
    };
    for (const auto& [code, step] : kSteps) {
        if (Contains(text, code))
            return step ? (this->*step)(text) : void();
    }
}

void UploadProtocol::OnGreeting(std::string_view text)
{
    if (FieldAt(text, 6) != kProtocolVersion)
        return End(kProtocolError);
    if (std::count(std::begin(kProtocolRevisions), std::end(kProtocolRevisions), FieldAt(text, 10)) == 0)
        return kStep.Log(L_ERROR, "Protocol mismatch");
    // The log cannot recognise a password in this form, so no message of either side is ever logged.
    const std::string password = m_parameters.GetPassword();
    Send("AA" + ZeroPadded(password.size(), kFieldLength) + password, kAuthenticationError);
}

void UploadProtocol::OnAuthentication(std::string_view text)
{
    if (!IsGoodAt(text, 2))
        return End(kPasswordRefused);
    Send(m_parameters.GetForceUpgrade() ? "HH01" : "HH00");
}

void UploadProtocol::OnHardwareRevision(std::string_view text)
{
    if (!IsGoodAt(text, 6))
        return End(kUnableToUpload);
    Send("VV");
}

void UploadProtocol::OnTargetRevision(std::string_view text)
{
    if (!IsGoodAt(text, 6))
        return End(kUnableToUpload);
    m_szTargetRevision = FieldAt(text, 10);
    if (!OpenFile())
        return;
    m_announcedSize = m_pFile->Size();
    // The message is a text, which the first missing character of a short revision ends.
    const bool isWhole = m_szTargetRevision.size() == kFieldLength;
    Send("SS" + m_szTargetRevision + (isWhole ? ZeroPadded(*m_announcedSize, kSizeDigits) : ""));
}

void UploadProtocol::OnBlockSize(std::string_view text)
{
    if (!IsGoodAt(text, 14))
        return End(kUnableToUpload);
    const auto size = ParseBlockSize(FieldAt(text, 6, kSizeDigits));
    if (!size)
        return End(kProtocolError);
    m_nBlockSize = *size;
    if (OpenFile())
        SendNextBlock();
}

void UploadProtocol::OnBlockTaken(std::string_view text)
{
    if (!IsGoodAt(text, 14))
        return End(kUnableToUpload);
    if (m_nBlockSize == 0)
        return End(kProtocolError);
    if (m_bEndOfFile)
        SendProgramMessage();
    else if (SendNextBlock())
        ReportProgress();
}

void UploadProtocol::OnProgrammed(std::string_view text)
{
    if (!IsGoodAt(text, 6)) {
        LogProgrammingFailure(text);
        End(kNotProgrammed);
    } else if (m_parameters.GetReboot()) {
        Send("RR", kAuthenticationError);
    } else {
        End(kUpgraded);
    }
}

void UploadProtocol::OnReboot(std::string_view text)
{
    End(IsGoodAt(text, 2) ? kUpgraded : kRebootRefused);
}

// The file that is measured stays open, so that it is also the one that is sent.
bool UploadProtocol::OpenFile()
{
    if (m_pFile)
        return true;
    const FirmwareFile& file = m_pFile.emplace(m_parameters.GetPath());
    if (!file.IsOpen())
        End(kFileNotFound);
    else if (!file.IsUsable() || file.Size() != m_announcedSize.value_or(file.Size()))
        End(kUnableToUpload);
    return !m_hasEnded;
}

bool UploadProtocol::Send(std::string_view message, const UploadStatus& failure)
{
    const bool sent = m_send(message);
    if (!sent)
        End(failure);
    return sent;
}

bool UploadProtocol::SendNextBlock()
{
    std::string message = "TT" + m_szTargetRevision;
    message.append(kFieldLength - m_szTargetRevision.size(), '\0');
    message += ZeroPadded(m_nBlockSize, kSizeDigits);
    message.append(m_nBlockSize, '\0');

    // Only a block that is not full ends the file: one that fills its last block is followed by a block of zeros.
    m_bEndOfFile = m_pFile->BytesLeft() < m_nBlockSize;
    if (!m_pFile->Read(std::span(message).last(m_nBlockSize))) {
        End(kUnableToUpload);
        return false;
    }
    return Send(message);
}

void UploadProtocol::SendProgramMessage()
{
    m_pFile.reset();
    const bool sent = m_send("PP" + m_szTargetRevision);
    m_report(UploadStatus::Progress(UploadStatus::kComplete));
    if (sent)
        m_report(kFileSent);
    else
        End(kUnableToUpload);
}

// Never for an empty file, whose first block is its last.
void UploadProtocol::ReportProgress()
try {
    const double share = static_cast<double>(m_pFile->BytesRead()) / static_cast<double>(m_pFile->Size());
    m_report(UploadStatus::Progress(static_cast<int>(share * UploadStatus::kComplete)));
} catch (...) {
    kStep.Log(L_ERROR, "unable to fire the Status to the client.");
    End(kUnableToUpload);
}

} // namespace vantorix
