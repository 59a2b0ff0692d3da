/*
 * Reads and prints a device's alarm report by way of three field tables, one per group of alarm
 * values. Parse finds the Alarms element and hands it to Read, which walks kGroups; Build walks
 * the same array, so both directions agree on names and nesting. All values share one flat object.
 */
#include "adapter/documents/StreamerAlarms.h"

#include "adapter/documents/DocumentBuilder.h"
#include "adapter/documents/DocumentReader.h"

namespace vantorix {
namespace {

constexpr Field<CStreamerAlarms> kVideoFailureFields[] = {
    {StreamerTag::FailureType, &CStreamerAlarms::m_strFailureType},
    {StreamerTag::SlotId, &CStreamerAlarms::m_nVideoFailureSlotId},
};

constexpr Field<CStreamerAlarms> kTriggerFields[] = {
    {StreamerTag::SlotId, &CStreamerAlarms::m_nTriggerSlotId},
    {StreamerTag::PinNumber, &CStreamerAlarms::m_nTriggerPinNumber},
    {StreamerTag::Duration, &CStreamerAlarms::m_nTriggerDuration},
};

constexpr Field<CStreamerAlarms> kRelayFields[] = {
    {StreamerTag::SlotId, &CStreamerAlarms::m_nRelaySlotId},
    {StreamerTag::PinNumber, &CStreamerAlarms::m_nRelayPinNumber},
    {StreamerTag::Duration, &CStreamerAlarms::m_nRelayDuration},
    {StreamerTag::ControlType, &CStreamerAlarms::m_strControlType},
};

// The groups use the same element names, so each member is looked for inside its own group only.
struct Group {
    StreamerTag name;
    Fields<CStreamerAlarms> fields;
};

constexpr Group kGroups[] = {
    {StreamerTag::VideoFailure, kVideoFailureFields},
    {StreamerTag::Trigger, kTriggerFields},
    {StreamerTag::Relay, kRelayFields},
};

} // namespace

bool CStreamerAlarms::Parse(const char* text)
{
    return ParseDocument(text, StreamerTag::Alarms, *this, &CStreamerAlarms::Read);
}

bool CStreamerAlarms::Read(XMLNode* root)
{
    if (!root)
        return false;
    // A group or element that is absent leaves its members alone, so a report with just a Trigger
    // keeps the earlier Relay values.
    for (const Group& group : kGroups)
        ReadBlock(*root, group.name, *this, group.fields);
    return true;
}

void CStreamerAlarms::Reset()
{
    // A new object brings the defaults from the member initializers: -1 for numbers, empty for
    // texts.
    CStreamerAlarms fresh;
    // Without this the assignment below would set the flag to false.
    fresh.m_bParsed = m_bParsed;
    *this = fresh;
}

bool CStreamerAlarms::Build(char** out) const
{
    DocumentBuilder builder(StreamerTag::Alarms);
    for (const Group& group : kGroups)
        builder.AddBlock(group.name, *this, group.fields);
    return builder.Finish(out);
}

} // namespace vantorix
