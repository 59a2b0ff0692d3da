// A host that uploads firmware, and the statuses that it expects.
#pragma once

#include "platform/os/Socket.h"
#include "tests/support/EventRecorder.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace vantorix::test {

using Texts = std::vector<std::string>;

inline std::string Tag(const std::string& name, const std::string& content)
{
    return '<' + name + '>' + content + "</" + name + '>';
}

inline std::string Progress(int percentage)
{
    return Tag("streamDeviceStatus", Tag("uploadPercentage", std::to_string(percentage)));
}

inline std::string Result(int percentage, const std::string& text)
{
    return Tag("streamDeviceStatus", Tag("uploadPercentage", std::to_string(percentage)) + Tag("description", text));
}

inline bool IsFailure(const std::string& status)
{
    return status.starts_with("<streamDeviceStatus><uploadPercentage>-1<");
}

inline const std::string kUnableToUpload = Result(-1, "Failure: Unable to upload");
inline const std::string kCompleted = Result(100, "Firmware upgrade completed");

// The upload port is fixed, and under Wine the cases share one network: each takes a loopback address of its own.
struct OwnAddress {
    OwnAddress()
    {
        const std::size_t hash =
            std::hash<std::string>{}(testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const int shift : {0, 8, 16}) {
            const os::Address part = 1 + (hash >> shift & 0xFF) % 254;
            number = number << 8 | part;
            text += '.' + std::to_string(part);
        }
    }

    os::Address number = 127;
    std::string text = "127";
};

class FirmwareFile {
public:
    ~FirmwareFile() { Remove(); }

    // Bytes of every value, which are returned.
    std::string Write(std::size_t size) const
    {
        std::minstd_rand random(size);
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() >> 8);
        std::ofstream(path, std::ios::binary) << bytes;
        return bytes;
    }

    // Takes no room on the disk.
    void WriteSparse(std::streamoff size) const { std::ofstream(path, std::ios::binary).seekp(size - 1).put('x'); }

    void Remove() const
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    const std::string path = testing::TempDir() + "firmware.bin";
};

class Uploader {
public:
    using Handler = std::function<void(const std::string& status)>;

    explicit Uploader(Handler handler = {})
        : m_recorder(m_admin.Get(), DIID__IAdminEvents, [handler](const FiredEvent& event) {
              if (handler)
                  handler(event.arguments.at(0));
              return S_OK;
          })
    {
    }

    ~Uploader() { Release(); }

    IAdmin& Admin() const { return *m_admin; }
    HRESULT Start(const std::string& document) const { return m_admin->UploadFirmware(Bstr(document).Get()); }
    void Release() { m_admin.Reset(); }

    // Those that Finish has not given yet.
    Texts Statuses() const
    {
        const std::vector<FiredEvent> events = m_recorder.Events(kOnStatusChange);
        Texts statuses;
        for (std::size_t i = m_given; i < events.size(); ++i)
            statuses.push_back(events[i].arguments.at(0));
        return statuses;
    }

    // The statuses up to `last` or a failure. One that comes after them spoils the next upload's.
    Texts Finish(const std::string& last = kCompleted)
    {
        Texts statuses;
        EXPECT_TRUE(Eventually(
            [&] {
                statuses = Statuses();
                return !statuses.empty() && (statuses.back() == last || IsFailure(statuses.back()));
            },
            3 * kPatience));
        m_given += statuses.size();
        return statuses;
    }

    Texts Run(const std::string& document, const std::string& last = kCompleted)
    {
        const HRESULT result = Start(document);
        EXPECT_EQ(result, S_OK);
        return result == S_OK ? Finish(last) : Texts{};
    }

private:
    static constexpr DISPID kOnStatusChange = 1;

    ComPtr<IAdmin> m_admin = Create<IAdmin>(CLSID_Admin);
    EventRecorder m_recorder;
    std::size_t m_given = 0;
};

} // namespace vantorix::test
