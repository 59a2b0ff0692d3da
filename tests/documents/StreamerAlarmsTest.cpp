#include "adapter/documents/StreamerAlarms.h"

#include "adapter/documents/BuildText.h"

#include <gtest/gtest.h>

#include <regex>

namespace vantorix {
namespace {

constexpr char kNothingReported[] = R"(<Alarms>
    <VideoFailure>
        <FailureType />
        <SlotId>-1
        </SlotId>
    </VideoFailure>
    <Trigger>
        <SlotId>-1
        </SlotId>
        <PinNumber>-1
        </PinNumber>
        <Duration>-1
        </Duration>
    </Trigger>
    <Relay>
        <SlotId>-1
        </SlotId>
        <PinNumber>-1
        </PinNumber>
        <Duration>-1
        </Duration>
        <ControlType />
    </Relay>
</Alarms>)";

TEST(StreamerAlarms, ElementsOutsideTheGroupsAreNotRead)
{
    CStreamerAlarms alarms;
    EXPECT_TRUE(alarms.Parse("<Alarms><SlotId>9</SlotId><Trigger/><Duration>9</Duration></Alarms>"));
    EXPECT_FALSE(alarms.Read(nullptr));
    EXPECT_EQ(BuildText(alarms, &CStreamerAlarms::Build), kNothingReported);
}

TEST(StreamerAlarms, ReportsAddUpUntilReset)
{
    const std::string video = "<VideoFailure><FailureType>Loss</FailureType><SlotId>1</SlotId></VideoFailure>";
    const std::string trigger = "<Trigger><SlotId>2</SlotId><PinNumber>3</PinNumber><Duration>4</Duration></Trigger>";
    const std::string relay = "<Relay><SlotId>5</SlotId><PinNumber>6</PinNumber><Duration>7</Duration>"
                              "<ControlType>Pulse</ControlType></Relay>";
    CStreamerAlarms alarms;
    EXPECT_TRUE(alarms.Parse(("<Alarms>" + relay + trigger + "</Alarms>").c_str()));
    EXPECT_TRUE(alarms.Parse(("<Reply><Alarms>" + video + "</Alarms></Reply>").c_str()));
    EXPECT_EQ(std::regex_replace(BuildText(alarms, &CStreamerAlarms::Build), std::regex("\n *"), ""),
              "<Alarms>" + video + trigger + relay + "</Alarms>");

    alarms.Reset();
    EXPECT_EQ(BuildText(alarms, &CStreamerAlarms::Build), kNothingReported);
    EXPECT_TRUE(alarms.m_bParsed);
}

} // namespace
} // namespace vantorix
