#include "adapter/admin/Admin.h"

#include "adapter/admin/MulticastUpload.h"
#include "adapter/admin/TcpUpload.h"
#include "platform/com/Bstr.h"

namespace vantorix {
namespace {

std::string DocumentOf(const UploadStatus& status)
{
    std::string document = "<streamDeviceStatus>";
    if (status.percentage)
        document += "<uploadPercentage>" + std::to_string(*status.percentage) + "</uploadPercentage>";
    if (status.isDescription && !status.text.empty())
        document.append("<description>").append(status.text).append("</description>");
    else
        document += status.text;
    return document + "</streamDeviceStatus>";
}

HRESULT RefuseSecondUpload(const Call& call)
{
    call.Log(L_ERROR, "E_FAIL: An upload is already running");
    return E_FAIL;
}

} // namespace

void CAdmin::FinalRelease()
{
    m_hExitEvent.Set();
    Contained(kClassName, "FinalRelease", [this] { m_threads.JoinAll(); });
}

HRESULT CAdmin::UploadFirmware(BSTR UploadFirmwareParameters)
{
    return Guarded("UploadFirmware", [&](const Call& call) {
        const std::string document = com::ToText(UploadFirmwareParameters);
        if (document.empty())
            return call.Fail(Message::InvalidParameters);

        // Nothing here waits for an upload thread, so a sink may call in as well, and so may a thread that the sink
        // is waiting for.
        const std::lock_guard lock(m_startMutex);
        if (m_isUploading)
            return RefuseSecondUpload(call);

        if (m_oUploadParameters.ParseMulticastUpload(document.c_str()))
            Start(&CAdmin::MulticastFirmwareUploadThreadProc);
        else if (m_oUploadParameters.ParseUpload(document.c_str()))
            Start(&CAdmin::FirmwareUploadThreadProc);
        else
            return call.Fail(Message::ParseFailed);
        return S_OK;
    });
}

void CAdmin::Start(ThreadProc procedure)
{
    m_isUploading = true;
    try {
        m_threads.Start([this, procedure, parameters = m_oUploadParameters, quietUntil = m_quietUntil] {
            // Once its upload has ended, a thread has nothing more to tell: the next upload may be running.
            bool hasEnded = false;
            const StatusFunction report = [this, &hasEnded](const UploadStatus& status) {
                if (!hasEnded) {
                    hasEnded = status.isFinal;
                    Report(status);
                }
            };
            if (!m_hExitEvent.Wait(quietUntil))
                (this->*procedure)(parameters, report);
        });
    } catch (...) {
        m_isUploading = false;
        throw;
    }
}

void CAdmin::FirmwareUploadThreadProc(const CUploadFirmwareParameters& parameters,
                                      const StatusFunction& report) noexcept
try {
    UploadOverTcp(parameters, report, m_hExitEvent);
} catch (...) {
    const bool isComError = LogCurrentException(kClassName, "FirmwareUploadThreadProc") == Message::ComException;
    report(UploadStatus::Exception(isComError ? "Unable to perform Upload operation."
                                              : "Failed: Unable to perform Upload operation."));
}

void CAdmin::MulticastFirmwareUploadThreadProc(const CUploadFirmwareParameters& parameters,
                                               const StatusFunction& report) noexcept
try {
    UploadByMulticast(parameters, report, m_hExitEvent, m_quietUntil);
} catch (...) {
    LogCurrentException(kClassName, "MulticastFirmwareUploadThreadProc");
    report(UploadStatus::Exception(kUnableToUpload.text));
}

void CAdmin::Report(const UploadStatus& status) noexcept
{
    // Before the sinks run: a host may answer the final status with its next upload at once.
    if (status.isFinal)
        m_isUploading = false;
    Contained(kClassName, "Fire_OnStatusChange", [&] { Fire_OnStatusChange(DocumentOf(status)); });
}

} // namespace vantorix
