#include "simulator/FirmwarePort.h"
#include "tests/admin/Uploader.h"
#include "tests/support/LogFixture.h"

namespace vantorix::test {
namespace {

using UploadLog = LogFixture;

TEST_F(UploadLog, NamesTheDevicesFailureAndNeverThePassword)
{
    Set("QORAdapterLog", 1);
    Set("QORAdapterLogLevel", L_STACKTRACE);

    // Nothing else in a log has this character, so the smallest piece of the password shows.
    const std::string password = "^^^^^^^^";
    const OwnAddress address;
    const FirmwareFile file;
    file.Write(100);
    simulator::FirmwarePort device({address.number, password});
    device.SetHook([](simulator::FirmwarePort::Reply& reply) {
        if (reply.text.starts_with("PP"))
            reply.text = "PP02410600";
    });

    Uploader host;
    const std::string elements = Tag("address", address.text) + Tag("path", file.path) + Tag("password", password);
    EXPECT_EQ(host.Start("<uploadFirmwareParameters><password>" + password), E_FAIL);
    host.Run(Tag("uploadFirmwareParameters", elements));
    host.Run(Tag("uploadFirmwareParameters", Tag("password", password + '^')));
    host.Release();

    const std::string log = ContentOf(m_oldLog) + ContentOf(m_log);
    EXPECT_NE(log.find("DSP_FW_ERR_CHECKSUM"), std::string::npos) << log;
    EXPECT_EQ(log.find('^'), std::string::npos) << log;
}

} // namespace
} // namespace vantorix::test
