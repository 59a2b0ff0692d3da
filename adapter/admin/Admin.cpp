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
    Contained(kClassName, "FinalRelease", [this] { JoinUploadThread(); });
}

HRESULT CAdmin::UploadFirmware(BSTR UploadFirmwareParameters)
{
    return Guarded("UploadFirmware", [&](const Call& call) {
        const std::string document = com::ToText(UploadFirmwareParameters);
        if (document.empty())
            return call.Fail(Message::InvalidParameters);

        // A sink can wait neither for its own thread nor for the lock, whose holder may be waiting for that thread.
        if (m_uploadThreadId == std::this_thread::get_id())
            return RefuseSecondUpload(call);
        const std::lock_guard lock(m_startMutex);
        if (m_isUploading)
            return RefuseSecondUpload(call);
        JoinUploadThread();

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
        m_hUploadThread = std::thread([this, procedure] {
            m_uploadThreadId = std::this_thread::get_id();
            (this->*procedure)();
            m_uploadThreadId = std::thread::id();
        });
    } catch (...) {
        m_isUploading = false;
        throw;
    }
}

void CAdmin::JoinUploadThread()
{
    if (m_hUploadThread.joinable())
        m_hUploadThread.join();
}

void CAdmin::FirmwareUploadThreadProc() noexcept
try {
    UploadOverTcp(m_oUploadParameters, std::bind_front(&CAdmin::Report, this), m_hExitEvent);
} catch (...) {
    const bool isComError = LogCurrentException(kClassName, "FirmwareUploadThreadProc") == Message::ComException;
    Report(UploadStatus::Exception(isComError ? "Unable to perform Upload operation."
                                              : "Failed: Unable to perform Upload operation."));
}

void CAdmin::MulticastFirmwareUploadThreadProc() noexcept
try {
    UploadByMulticast(m_oUploadParameters, std::bind_front(&CAdmin::Report, this), m_hExitEvent);
} catch (...) {
    LogCurrentException(kClassName, "MulticastFirmwareUploadThreadProc");
    Report(UploadStatus::Exception(kUnableToUpload.text));
}

void CAdmin::Report(const UploadStatus& status) noexcept
{
    // Before the sinks run: a host may answer the final status with its next upload at once.
    if (status.isFinal)
        m_isUploading = false;
    Contained(kClassName, "Fire_OnStatusChange", [&] { Fire_OnStatusChange(DocumentOf(status)); });
}

} // namespace vantorix
