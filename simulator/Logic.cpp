#include "simulator/Logic.h"

namespace vantorix::simulator {
namespace {

constexpr std::string_view kPingReply = "<PingRsp/>";
constexpr std::string_view kContacts = "GPIOAlarmSettings";

bool SwitchesOutput(const Element& element)
{
    return element.name == kContacts && element.children.size() == 1 && element.children[0].name == "AlarmOutput";
}

} // namespace

std::vector<std::string> Logic::Serve(std::string_view text)
{
    const Element message = ParseElements(text);
    std::string reply;
    for (const Element& element : message.children) {
        if (element.name == "PingReq") {
            reply += kPingReply;
        } else if (element.name == "GPIOAlarmStatus") {
            reply += InputReport();
        } else if (documents.Has(element.name)) {
            if (!element.IsEmpty())
                documents.Merge(element);
            // Nobody waits for a reply to a switch, and the adapter would take one for the answer to its next request.
            if (!SwitchesOutput(element))
                reply += documents.Text(element.name);
        }
    }
    return reply.empty() ? std::vector<std::string>() : std::vector{reply};
}

bool Logic::Output() const
{
    return documents.Value(kContacts, "AlarmOutput") == "1";
}

std::string Logic::InputReport() const
{
    return "<GPIOAlarmStatus>" + std::to_string(input) + "</GPIOAlarmStatus><CurrentState>" +
           documents.Value(kContacts, "AlarmInput") + "</CurrentState>";
}

bool MayBeFragmented(std::string_view text)
{
    return text != kPingReply && !text.starts_with("<GPIOAlarm");
}

} // namespace vantorix::simulator
