// One text through the XML engine, through every record, and through the log's hiding of passwords.

#include "XMLWrappers/XmlEngine/XmlEngine.h"
#include "adapter/documents/BuildText.h"
#include "adapter/documents/Configuration.h"
#include "adapter/documents/DecompressParameters.h"
#include "adapter/documents/DiscoveryParameters.h"
#include "adapter/documents/StreamerAlarms.h"
#include "adapter/documents/StreamerCapabilities.h"
#include "adapter/documents/StreamerConfig.h"
#include "adapter/documents/StreamerParams.h"
#include "adapter/documents/UploadFirmwareParameters.h"
#include "adapter/module/Redaction.h"
#include "tests/fuzz/DeviceTexts.h"

#include <cstring>

namespace vantorix::fuzz {
namespace {

// How the passwords in the seeds end.
constexpr std::string_view kSecret = "-pw";

// The announced size includes the terminating zero, hence the + 1. A print that is too short fails
// the Require; one that is too long overruns the heap buffer, which is exactly as large as
// announced, so that a sanitizer can see it. When printing reports failure, nothing is compared.
template <typename Printable>
void Print(Printable& printable)
{
    std::vector<char> buffer(static_cast<std::size_t>(printable.lLinearSize()));
    if (printable.bToStream(buffer.data()))
        Require(std::strlen(buffer.data()) + 1 == buffer.size(), "a tree prints to its announced size");
}

// The search resumes one character after each hit. The mark cannot overlap itself, so \"a-pw
// b-pw\" counts as 2.
std::size_t SecretsIn(std::string_view text)
{
    std::size_t count = 0;
    for (auto at = text.find(kSecret); at != std::string_view::npos; at = text.find(kSecret, at + 1))
        ++count;
    return count;
}

// Drops the result of the parse function. A caller that depends on success looks at the record's
// m_bParsed instead.
template <typename Record>
Record Parsed(const std::string& text, bool (Record::*parse)(const char*))
{
    Record record;
    (record.*parse)(text.c_str());
    return record;
}

// A host reads a configuration and writes it back, so no value may change on the way.
template <typename Record>
void RoundTrip(const std::string& text, bool (Record::*parse)(const char*), bool (Record::*build)(char**) const)
{
    // The input itself is not compared, as it may hold spacing or elements that a record does not
    // keep. The first build sets the standard, and parsing and building once more must repeat it
    // exactly.
    const Record first = Parsed(text, parse);
    if (!first.m_bParsed)
        return;
    const std::string built = BuildText(first, build);
    const Record second = Parsed(built, parse);
    Require(second.m_bParsed && BuildText(second, build) == built, "a record reads back what it has built");
}

// The log has a scanner of its own, which must find a password wherever the parser does.
void RequireHidden(const std::string& text, std::initializer_list<std::string_view> passwords)
{
    // The largest count, not the sum: several records can read the same element, and a sum would
    // count its one password several times.
    std::size_t secrets = 0;
    for (const std::string_view password : passwords)
        secrets = std::max(secrets, SecretsIn(password));
    // For a text whose only mark is in a password read as \"a-pw\", the sum is 0 + 1 <= 1 if it is
    // hidden and 1 + 1 <= 1, a failure, if it is not. Written as a difference, the unsigned counts
    // could wrap and let a failure pass.
    Require(SecretsIn(HidePasswords(text)) + secrets <= SecretsIn(text), "the log hides what is read as a password");
}

} // namespace

Texts Seeds()
{
    // The password ends with kSecret, as it must for SecretsIn to count it.
    const std::string upload = "<address>192.0.2.7</address><username>u</username><password>a-pw</password>"
                               "<path>a&amp;b.bin</path><reboot>true</reboot><ProductVersion>2</ProductVersion>";
    Texts seeds = DeviceReplies();
    // The text of ControlType is escaped more than once: &amp;amp;lt; is &amp;lt; after one
    // decoding and &lt; after two. Decoding once too often, or building without escaping,
    // therefore shows up in RoundTrip.
    seeds.insert(
        seeds.end(),
        {"<?xml version='1.0' encoding=\"UTF-8\"?><!DOCTYPE a><!-- b --><a b='&lt;' c=d>e<f/><![CDATA[g]]></a><h/>",
         "<DeviceConfiguration><address>192.0.2.7:554</address><password>a-pw</password></DeviceConfiguration>",
         "<LocalDeviceConfiguration><adminPassword a='b'>a-pw</adminPassword></LocalDeviceConfiguration>",
         "<Alarms><Relay><ControlType> a &amp;amp;lt; b&gt;\t&c </ControlType></Relay></Alarms>",
         "<discoveryParameters><timeout>5</timeout><mode>a</mode><deviceType>b</deviceType></discoveryParameters>",
         "<decompressParameters><width>704</width><height>576</height></decompressParameters>",
         "<uploadFirmwareParameters>" + upload + "</uploadFirmwareParameters>",
         "<uploadMulticastFirmwareParameters>" + upload + "</uploadMulticastFirmwareParameters>"});
    return seeds;
}

Texts Words()
{
    return XmlWords({std::string(kSecret), "<password>", "</password>", " standalone=", "NTSC"});
}

void Run(std::string_view input)
{
    // Some of the calls below take a C string and others the whole string. Cutting at the first
    // zero byte gives them all the same text; without one, find returns npos and the text is taken
    // whole.
    const std::string text(input.substr(0, input.find('\0')));

    XMLDocument document;
    const bool wellFormed = document.bParse(text);
    Print(document); // Also what is left of a malformed one.
    if (XMLElement element; element.bParse(text.c_str()))
        Print(element);
    // No record is read from a malformed text, so there are no passwords to look for. What remains
    // is that the hiding copes with the text and adds no mark of its own.
    if (!wellFormed)
        return RequireHidden(text, {});

    // Each record gets the same text, whatever its root element. One that does not parse it leaves
    // RoundTrip at once.
    RoundTrip(text, &CStreamerAlarms::Parse, &CStreamerAlarms::Build);
    RoundTrip(text, &CStreamerCapabilities::Parse, &CStreamerCapabilities::Build);
    RoundTrip(text, &CStreamerParams::ParseCodecParams, &CStreamerParams::BuildCodecParams);
    using Config = CStreamerConfig;
    RoundTrip(text, &Config::ParseGlobalDeviceConfiguration, &Config::BuildGlobalDeviceConfiguration);
    RoundTrip(text, &Config::ParseLocalDeviceConfiguration, &Config::BuildLocalDeviceConfiguration);
    RoundTrip(text, &Config::ParseCameraSettings, &Config::BuildCameraSettings);
    RoundTrip(text, &Config::ParseGPIOAlarmSettings, &Config::BuildGPIOAlarmSettings);
    // These two are only read, not built again, so the parsing itself is all that is tested.
    Parsed(text, &CDecompressParameters::Parse);
    Parsed(text, &CDiscoveryParameters::Parse);

    const Config local = Parsed(text, &Config::ParseLocalDeviceConfiguration);
    // The temporary records live until the call has returned, which keeps the views of their
    // passwords valid.
    RequireHidden(text, {local.m_strDefPasword, local.m_strAdminPassword, local.m_strGuestPassword,
                         local.m_strOldPassword, Parsed(text, &CConfiguration::Parse).GetPassword(),
                         Parsed(text, &CUploadFirmwareParameters::ParseUpload).GetPassword(),
                         Parsed(text, &CUploadFirmwareParameters::ParseMulticastUpload).GetPassword()});
}

} // namespace vantorix::fuzz
