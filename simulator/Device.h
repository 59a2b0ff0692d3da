// A device in software: it speaks the control protocol over real sockets, for the tests and the example.
#pragma once

#include "platform/os/Socket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorix::simulator {

using os::Deadline;

// How long the waits below last unless they are told otherwise. Generous: they end as soon as they can.
inline constexpr std::chrono::seconds kPatience{30};

struct Settings {
    std::string model = "BRANTON";
    std::string password = "secret";
    os::Address address = os::kLoopback;
    std::uint16_t port = 0;          // 0 takes any free port.
    std::size_t fragmentSize = 1900; // A longer reply goes out in fragments of this many bytes of payload.
    bool keepsMessages = true;       // The record only grows, so a device that runs for long does without it.
};

// The body of one request of the adapter.
struct Message {
    std::string body;      // Every byte, the closing NUL included.
    std::string text;      // The same without the closing NUL.
    int connection = 0;    // Connections are numbered from 1, in the order of their arrival.
    bool loggedIn = false; // Whether the connection is logged in, this message taken into account.
    os::Clock::time_point time;
};

// What the device does about a message.
struct Answer {
    std::optional<int> status = 200;  // Of the RTSP response; without one, no response is sent.
    std::vector<std::string> replies; // Texts for the adapter. Long ones go out in fragments.
    bool repliesFirst = false;        // The replies overtake the response.
    bool hangsUp = false;             // The connection is closed afterwards.
};

// May change the answer that the device is about to give; a write has been stored by then. It runs on the thread of the
// message's connection, which it may hold up, and may call the device, except for its waits.
using Hook = std::function<void(const Message&, Answer&)>;

enum class Stall {
    None,
    Replies,    // Requests are carried out and get their RTSP response, but no reply.
    Everything, // Requests are only recorded.
};

// One fragment of a document: the payload and the header behind it. The numbers are written as given, true or not.
std::string Fragment(std::string_view payload, std::int64_t packetSize, std::int64_t totalSize, std::int64_t id,
                     std::string_view header = "Param");

// A document as the fragments that carry it.
std::vector<std::string> Fragments(std::string_view document, std::size_t fragmentSize);

// Listens from its construction on, with one thread for that and one for each connection. Any thread may call it.
//
// Every request gets the status 200, but only a connection that has logged in with the right password is served:
// - "<PingReq/>" gets "<PingRsp/>", "<GPIOAlarmStatus/>" the input report, an empty element the document of its name.
// - A configuration is merged into the stored documents, which are sent back as the acknowledgement. An element
//   that is empty or -1 leaves the stored value alone.
// - Switching the alarm output gets no reply, nor does anything else.
// The ping reply and the texts about the alarm contacts are never cut into fragments.
// A message is recorded after it has been carried out and before it is answered.
class Device {
public:
    // Throws std::runtime_error when it cannot listen.
    explicit Device(Settings settings = {});
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    std::uint16_t Port() const;
    std::string Address() const; // "127.0.0.1:40123"

    // What a host passes to OpenStreamDevice: with the right password, or with the given one.
    std::string ConnectionDocument() const;
    std::string ConnectionDocument(std::string_view password) const;

    // ---- What it stores

    // The documents are StreamerCapabilities, LocalDeviceConfiguration, GlobalDeviceConfiguration, CameraSettings,
    // GPIOAlarmSettings and CodecParams; Documents.cpp has their first contents. Elements are found by name at any
    // depth, the first one counting, and values are XML text as on the wire, without the white space around them.
    // An unknown name throws std::out_of_range.
    std::string Document(std::string_view name) const;
    std::string Value(std::string_view document, std::string_view element) const;
    void SetValue(std::string_view document, std::string_view element, std::string_view value);
    void SetDocument(std::string_view name, std::string text); // Served exactly as given.

    void SetPassword(std::string password); // For later logins.
    void SetFragmentSize(std::size_t bytes);

    bool Output() const;
    bool WaitForOutput(bool on, Deadline deadline = kPatience) const;

    // Also reports the input to the adapter, like Send: "<GPIOAlarmStatus>1</GPIOAlarmStatus><CurrentState>1
    // </CurrentState>", the state being the AlarmInput of GPIOAlarmSettings.
    void SetInput(bool active);

    // ---- What it sends unasked, on every connection that is logged in. False when nothing could be sent.

    bool Send(std::string_view text);      // One body: the text and a NUL.
    bool SendBody(std::string_view bytes); // One body of exactly these bytes.
    bool SendRaw(std::string_view bytes);  // Straight onto the socket, without RTSP around them.

    // Until the adapter has responded to every body sent on the open connections, which it does once it has handled
    // the body and fired its events.
    bool WaitUntilHandled(Deadline deadline = kPatience) const;

    // Send, then WaitUntilHandled.
    bool Deliver(std::string_view text, Deadline deadline = kPatience);

    // ---- What it has received

    // The messages that contain `part`, oldest first, from all connections.
    std::vector<Message> Messages(std::string_view part = {}) const;
    void ClearMessages();

    // The `ordinal`th recorded message that contains `part`, as soon as there is one.
    std::optional<Message> WaitForMessage(std::string_view part, std::size_t ordinal = 1,
                                          Deadline deadline = kPatience) const;

    int Logins() const; // Successful ones, since construction.
    int OpenConnections() const;
    bool WaitForLogins(int atLeast, Deadline deadline = kPatience) const;
    bool WaitForOpenConnections(int exactly, Deadline deadline = kPatience) const;

    // ---- How it misbehaves

    void SetHook(Hook hook); // An empty one removes it; a call in progress runs to its end.
    void SetStall(Stall stall);

    // Closes the connections and goes on listening.
    void DropConnections();

    // Closes the connections and refuses new ones until it comes back, on the same port and with all that it stored.
    void GoAway();
    void ComeBack();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace vantorix::simulator
