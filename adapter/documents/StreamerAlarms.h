#pragma once

#include <cstdint>
#include <string>

class XMLNode;

namespace vantorix {

// The alarm report that a device sends unasked. Reports add up until Reset.
class CStreamerAlarms {
public:
    CStreamerAlarms() = default;
    CStreamerAlarms(const CStreamerAlarms&) = default;
    CStreamerAlarms& operator=(const CStreamerAlarms&) = default;
    virtual ~CStreamerAlarms() = default;

    bool Parse(const char* text);
    bool Read(XMLNode* root);
    // Forgets every reported value; m_bParsed stays.
    void Reset();
    // The "Alarms" document; see BuildText.
    bool Build(char** out) const;

    bool m_bParsed = false;
    std::string m_strFailureType;
    std::int32_t m_nVideoFailureSlotId = -1;
    std::int32_t m_nTriggerDuration = -1;
    std::int32_t m_nTriggerPinNumber = -1;
    std::int32_t m_nTriggerSlotId = -1;
    std::int32_t m_nRelayDuration = -1;
    std::int32_t m_nRelayPinNumber = -1;
    std::int32_t m_nRelaySlotId = -1;
    std::string m_strControlType;
};

} // namespace vantorix
