#include "adapter/documents/Configuration.h"

#include "adapter/documents/DocumentReader.h"
#include "adapter/documents/Text.h"

#include <cstring>

namespace vantorix {
namespace {

// Of the whole text, port included.
constexpr std::size_t kMinAddressLength = 2;
constexpr std::size_t kMaxAddressLength = 30;

// Removes the first run of characters other than ':' from the text and returns it; empty when there is none.
std::string_view TakeRun(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(':'), text.size()));
    const std::string_view run = text.substr(0, text.find(':'));
    text.remove_prefix(run.size());
    return run;
}

} // namespace

void CConfiguration::CopyAddress(char* buffer) const
{
    std::strcpy(buffer, m_strAddress.c_str());
}

void CConfiguration::CopyUsername(char* buffer) const
{
    std::strcpy(buffer, m_strUsername.c_str());
}

void CConfiguration::CopyPassword(char* buffer) const
{
    std::strcpy(buffer, m_strPassword.c_str());
}

bool CConfiguration::Parse(const char* text)
{
    return ParseDocument(text, XmlTag::DeviceConfiguration, *this, &CConfiguration::Read);
}

bool CConfiguration::Read(XMLNode* root)
{
    static constexpr Field<CConfiguration> kFields[] = {
        {XmlTag::address, &CConfiguration::m_strAddress},
        {XmlTag::username, &CConfiguration::m_strUsername},
        {XmlTag::password, &CConfiguration::m_strPassword},
    };

    std::string address;
    const bool hasAddress = root && ReadElement(*root, XmlTag::address, address);
    if (hasAddress && (address.size() < kMinAddressLength || address.size() > kMaxAddressLength))
        return false;
    if (!ReadFieldsOrRefuse(root, *this, kFields))
        return false;
    SplitAddress(std::move(address));
    return true;
}

void CConfiguration::SplitAddress(std::string text)
{
    if (text.find(':') == std::string::npos)
        return;

    std::string_view rest = text;
    if (const std::string_view host = TakeRun(rest); !host.empty())
        m_strAddress = host;
    if (const std::string_view port = TakeRun(rest); !port.empty())
        m_nPort = ToInteger(port);
}

} // namespace vantorix
