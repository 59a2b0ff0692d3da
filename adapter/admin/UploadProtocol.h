#pragma once

#include "adapter/admin/FirmwareFile.h"
#include "adapter/admin/UploadStatus.h"
#include "adapter/documents/UploadFirmwareParameters.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantorix {

// Our side of one TCP upload, without the connection. The device leads: each of its messages is answered by its code
// alone, in whatever order they come, with at most one message.
class UploadProtocol {
public:
    // True when the whole message has gone out.
    using SendFunction = std::function<bool(std::string_view)>;

    UploadProtocol(const CUploadFirmwareParameters& parameters, SendFunction send, StatusFunction report);

    // Handles one message of the device. Once the upload has ended it does nothing.
    void ProcessData(std::string_view chunk);

    // Ends the upload with its final status, unless it has had one.
    void End(const UploadStatus& status);
    bool HasEnded() const noexcept { return m_hasEnded; }

private:
    void Dispatch(std::string_view text);
    void OnGreeting(std::string_view text);
    void OnAuthentication(std::string_view text);
    void OnHardwareRevision(std::string_view text);
    void OnTargetRevision(std::string_view text);
    void OnBlockSize(std::string_view text);
    void OnBlockTaken(std::string_view text);
    void OnProgrammed(std::string_view text);
    void OnReboot(std::string_view text);

    // These end the upload when they fail.
    bool OpenFile();
    bool Send(std::string_view message, const UploadStatus& failure = kUnableToUpload);
    bool SendNextBlock();
    void SendProgramMessage();
    void ReportProgress();

    const CUploadFirmwareParameters m_parameters;
    const SendFunction m_send;
    const StatusFunction m_report;

    std::string m_szTargetRevision; // As much of it as is echoed.
    std::size_t m_nBlockSize = 0;
    std::optional<FirmwareFile> m_pFile;
    std::optional<std::size_t> m_announcedSize;
    bool m_bEndOfFile = false;
    bool m_hasEnded = false;
};

} // namespace vantorix
