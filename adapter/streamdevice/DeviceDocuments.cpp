#include "adapter/streamdevice/DeviceDocuments.h"

namespace vantorix {
namespace {

constexpr ConfigurationDocument kConfigurationDocuments[] = {
    {StreamerTag::LocalDeviceConfiguration, nullptr, &CStreamerConfig::ReadLocalDeviceConfiguration,
     &CStreamerConfig::BuildLocalDeviceConfiguration},
    {StreamerTag::GlobalDeviceConfiguration, nullptr, &CStreamerConfig::ReadGlobalDeviceConfiguration,
     &CStreamerConfig::BuildGlobalDeviceConfiguration},
    {StreamerTag::CameraSettings, &ModelTraits::hasCameraSettings, &CStreamerConfig::ReadCameraSettings,
     &CStreamerConfig::BuildCameraSettings},
    {StreamerTag::GPIOAlarmSettings, &ModelTraits::hasAlarmContacts, &CStreamerConfig::ReadGPIOAlarmSettings,
     &CStreamerConfig::BuildGPIOAlarmSettings},
};

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

DeviceDocuments::DeviceDocuments(const std::string& text) : m_wellFormed(IsBlank(text))
{
    XMLDocument document;
    if (m_wellFormed || !document.bParse(text))
        return;
    m_wellFormed = true;
    for (const DomNode* node = document.FirstChildElement(); node; node = node->NextSiblingElement())
        m_topLevel.emplace_back().SetDomNode(node);
}

std::vector<ConfigurationDocument> ReadConfigurationDocuments(DeviceDocuments& documents, const ModelTraits& model,
                                                              CStreamerConfig& record)
{
    std::vector<ConfigurationDocument> found;
    for (const ConfigurationDocument& document : kConfigurationDocuments) {
        if (document.IsKnownTo(model) && documents.Read(document.root, record, document.read))
            found.push_back(document);
    }
    return found;
}

} // namespace vantorix
