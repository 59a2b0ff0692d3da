/*
 * Runs the device over real sockets: the listener hands each socket to Admit, which gives it a
 * number and a thread. That thread's Serve loop passes user data to State::Take, which settles in
 * one step what is stored, recorded and answered; the hook, the cutting into fragments and the
 * sending follow outside that step. The public methods read, change or wait on the same State
 * through a Monitor. A wait is woken by a Change, so one is needed even where the awaited value
 * lies in a Connection.
 */
#include "simulator/Device.h"

#include "adapter/streamdevice/login/Login.h"
#include "simulator/Connection.h"
#include "simulator/Listener.h"
#include "simulator/Logic.h"
#include "simulator/Login.h"
#include "simulator/Monitor.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <thread>

namespace vantorix::simulator {
namespace {

struct Client {
    std::shared_ptr<Connection> connection;
    bool loggedIn = false;
};

struct State {
    explicit State(const Settings& initial) : settings(initial), logic(initial.model) {}

    // Counts the open connections that also pass `test`. A closed one stays in the map until its
    // own thread erases it; without the IsOpen check, its unanswered requests would hold up
    // WaitUntilHandled.
    int CountClients(bool (Connection::*test)() const) const
    {
        return static_cast<int>(std::count_if(clients.begin(), clients.end(), [&](const auto& entry) {
            const Connection& connection = *entry.second.connection;
            return connection.IsOpen() && (connection.*test)();
        }));
    }

    // Carries the message out, as far as the device's condition and the client's login allow, and records it.
    Answer Take(Message& message);

    Settings settings;
    Logic logic;
    Hook hook;
    Stall stall = Stall::None;
    std::map<int, Client> clients; // By the number of the connection.
    int connections = 0;
    int logins = 0;
    std::vector<Message> messages;
};

Answer State::Take(Message& message)
{
    // The number is still in the map, because Serve erases its client only after the last message.
    bool& loggedIn = clients.at(message.connection).loggedIn;
    Answer answer;
    // A stalled login is not even looked at: the connection keeps its old standing, and the
    // message is recorded with that.
    if (stall == Stall::Everything) {
        answer.status.reset();
    } else if (message.text.starts_with("<Password>")) {
        // Each password message decides afresh, so a wrong one logs out a connection that was
        // logged in. The next line adds 1 for a right one and 0 for a wrong one.
        loggedIn = DecryptLogin(message.text) == LoginPartOf(settings.password);
        logins += loggedIn;
    } else if (loggedIn) {
        answer.replies = logic.Serve(message.text);
    }
    // Cleared only after the logic has run, so a write takes effect although its acknowledgement
    // is held back.
    if (stall == Stall::Replies)
        answer.replies.clear();

    // Set before the copy goes into the record; the hook gets the same message later.
    message.loggedIn = loggedIn;
    if (settings.keepsMessages)
        messages.push_back(message);
    return answer;
}

bool Contains(const Message& message, std::string_view part)
{
    // An empty part is found at position 0 and so matches every message.
    return message.body.find(part) != std::string::npos;
}

std::string Dotted(os::Address address)
{
    std::string text;
    for (const int shift : {24, 16, 8, 0})
        text += std::to_string(address >> shift & 0xFF) + (shift ? "." : "");
    return text;
}

} // namespace

struct Device::Parts {
    explicit Parts(const Settings& settings)
        : state(State(settings)),
          listener({settings.address, settings.port}, [this](auto socket) { Admit(std::move(socket)); })
    {
    }

    void Admit(std::unique_ptr<os::Socket> socket);
    void Serve(Connection& connection, int number);
    void OnUserData(Connection& connection, int number, const rtsc::Message& request);
    std::vector<std::string> BodiesOf(const std::vector<std::string>& texts) const;

    // True when `send` succeeded on a connection.
    bool ToLoggedIn(const std::function<bool(Connection&)>& send);

    struct Worker {
        std::weak_ptr<Connection> connection; // Expires as the thread ends.
        std::jthread thread;
    };

    // The order matters: members are destroyed from the last to the first, so the threads in
    // `workers` are joined while the state they use still exists.
    Monitor<State> state;
    Listener listener;
    std::list<Worker> workers; // Belongs to the listener's thread.
};

void Device::Parts::Admit(std::unique_ptr<os::Socket> socket)
{
    // An expired connection means that the thread has left Serve, so the join in its destructor is
    // short. A worker that ends later stays in the list until the next client arrives.
    workers.remove_if([](const Worker& worker) { return worker.connection.expired(); });

    const auto connection = std::make_shared<Connection>(std::move(socket));
    // The client must be in the map before its thread starts, since Take looks it up there. The
    // first connection gets the number 1.
    const int number = state.Change([&](State& device) {
        device.clients[++device.connections].connection = connection;
        return device.connections;
    });
    workers.push_back({connection, std::jthread([this, connection, number] { Serve(*connection, number); })});
}

void Device::Parts::Serve(Connection& connection, int number)
{
    // An exception that left the thread's function would end the whole process. Caught here, it
    // costs only this connection.
    try {
        while (const auto received = connection.Receive()) {
            // Receive has already noted the response in the connection, outside the state, where
            // no waiter would notice it. Requests refused below for their method or size never
            // reach Take, so they are not recorded.
            if (!received->IsRequest())
                state.Change([](State&) {}); // Wakes WaitUntilHandled.
            else if (received->method != rtsc::kSetParameter)
                connection.Respond(*received, rtsc::StatusCode::NotImplemented);
            else if (received->bodyTooLarge)
                connection.Respond(*received, rtsc::StatusCode::EntityTooLarge);
            else
                OnUserData(connection, number, *received);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "The simulator gives up connection %d: %s\n", number, failure.what());
    }
    // Closed first, so that a sender still holding a copy of the pointer finds the connection
    // ended; the erasing then wakes the waits that count connections.
    connection.Close();
    state.Change([&](State& device) { device.clients.erase(number); });
}

void Device::Parts::OnUserData(Connection& connection, int number, const rtsc::Message& request)
{
    Message message{request.body, request.body, number, false, os::Clock::now()};
    if (message.text.ends_with('\0'))
        message.text.pop_back();

    // The hook is copied out together with the answer and called after Change has returned,
    // because it may call the device and so enter the state again.
    auto [answer, hook] = state.Change([&](State& device) { return std::pair(device.Take(message), device.hook); });
    if (hook)
        hook(message, answer);

    const std::vector<std::string> replies = BodiesOf(answer.replies);
    if (answer.repliesFirst)
        connection.SendBodies(replies);
    if (answer.status)
        connection.Respond(request, static_cast<rtsc::StatusCode>(*answer.status));
    if (!answer.repliesFirst)
        connection.SendBodies(replies);
    if (answer.hangsUp)
        connection.Close();
}

std::vector<std::string> Device::Parts::BodiesOf(const std::vector<std::string>& texts) const
{
    // Read after the hook has run, so a hook that sets the size affects the reply at hand.
    const std::size_t fragmentSize = state.Read([](const State& device) { return device.settings.fragmentSize; });
    std::vector<std::string> bodies;
    for (const std::string& text : texts) {
        // At a size of 1900, a text of 1900 bytes goes out whole and one of 1901 is cut if its
        // kind allows it. Each piece becomes a body with its own NUL.
        const bool isCut = text.size() > fragmentSize && MayBeFragmented(text);
        for (const std::string& piece : isCut ? Fragments(text, fragmentSize) : std::vector{text})
            bodies.push_back(piece + '\0');
    }
    return bodies;
}

bool Device::Parts::ToLoggedIn(const std::function<bool(Connection&)>& send)
{
    // A copy, because a send can block.
    const std::map<int, Client> clients = state.Read([](const State& device) { return device.clients; });
    bool sent = false;
    // The && skips clients that are not logged in, while |= goes on after a success, so one
    // failure neither stops the rest nor hides it.
    for (const auto& [number, client] : clients)
        sent |= client.loggedIn && send(*client.connection);
    return sent;
}

Device::Device(Settings settings) : m_parts(std::make_unique<Parts>(settings))
{
    // Opening waits until Parts is complete, because Admit uses `workers`, which is built after
    // the listener.
    ComeBack();
}

Device::~Device()
{
    // Closing the connections ends the Serve loops. Without that, the joins in clear() would last
    // as long as an adapter stays connected.
    GoAway();
    // A hook that is still running may call the device.
    m_parts->workers.clear();
}

std::uint16_t Device::Port() const
{
    return m_parts->listener.Port();
}

std::string Device::Address() const
{
    const os::Address address = m_parts->state.Read([](const State& device) { return device.settings.address; });
    // The port comes from the listener, since the one in the settings may be 0.
    return Dotted(address) + ":" + std::to_string(Port());
}

std::string Device::ConnectionDocument() const
{
    return ConnectionDocument(m_parts->state.Read([](const State& device) { return device.settings.password; }));
}

std::string Device::ConnectionDocument(std::string_view password) const
{
    return "<streamDeviceConnectionParameters><address>" + Address() + "</address><username>admin</username>" +
           "<password>" + std::string(password) + "</password></streamDeviceConnectionParameters>";
}

std::string Device::Document(std::string_view name) const
{
    return m_parts->state.Read([&](const State& device) { return device.logic.documents.Text(name); });
}

std::string Device::Value(std::string_view document, std::string_view element) const
{
    return m_parts->state.Read([&](const State& device) { return device.logic.documents.Value(document, element); });
}

void Device::SetValue(std::string_view document, std::string_view element, std::string_view value)
{
    m_parts->state.Change([&](State& device) { device.logic.documents.SetValue(document, element, value); });
}

void Device::SetDocument(std::string_view name, std::string text)
{
    m_parts->state.Change([&](State& device) { device.logic.documents.SetText(name, std::move(text)); });
}

void Device::SetPassword(std::string password)
{
    m_parts->state.Change([&](State& device) { device.settings.password = std::move(password); });
}

void Device::SetFragmentSize(std::size_t bytes)
{
    m_parts->state.Change([&](State& device) { device.settings.fragmentSize = bytes; });
}

bool Device::Output() const
{
    return m_parts->state.Read([](const State& device) { return device.logic.Output(); });
}

bool Device::WaitForOutput(bool on, Deadline deadline) const
{
    return m_parts->state.WaitUntil(deadline, [&](const State& device) { return device.logic.Output() == on; });
}

void Device::SetInput(bool active)
{
    // The argument is evaluated first, so Change is over before Send reads the state and writes to
    // the sockets.
    Send(m_parts->state.Change([&](State& device) {
        device.logic.input = active;
        return device.logic.InputReport();
    }));
}

bool Device::Send(std::string_view text)
{
    return SendBody(std::string(text) + '\0');
}

bool Device::SendBody(std::string_view bytes)
{
    const std::string body(bytes);
    return m_parts->ToLoggedIn([&](Connection& connection) { return connection.SendBodies({&body, 1}); });
}

bool Device::SendRaw(std::string_view bytes)
{
    return m_parts->ToLoggedIn([&](Connection& connection) { return connection.SendRaw(bytes); });
}

bool Device::WaitUntilHandled(Deadline deadline) const
{
    // Without an open connection the count is 0 at once, so true alone does not prove that anyone
    // got the text.
    return m_parts->state.WaitUntil(
        deadline, [](const State& device) { return device.CountClients(&Connection::AwaitsResponse) == 0; });
}

bool Device::Deliver(std::string_view text, Deadline deadline)
{
    // The request is numbered before Send returns, so the wait cannot mistake it for one already
    // answered. With nobody logged in, this returns false without waiting.
    return Send(text) && WaitUntilHandled(deadline);
}

std::vector<Message> Device::Messages(std::string_view part) const
{
    std::vector<Message> messages = m_parts->state.Read([](const State& device) { return device.messages; });
    std::erase_if(messages, [&](const Message& message) { return !Contains(message, part); });
    return messages;
}

void Device::ClearMessages()
{
    m_parts->state.Change([](State& device) { device.messages.clear(); });
}

std::optional<Message> Device::WaitForMessage(std::string_view part, std::size_t ordinal, Deadline deadline) const
{
    return m_parts->state.WaitUntil(deadline, [&](const State& device) -> std::optional<Message> {
        // Counts matches only: for ordinal 2 and the bodies "A", "B", "A", the part "A" yields the
        // third message. Ordinal 0 matches nothing, and ClearMessages starts the count again.
        std::size_t found = 0;
        for (const Message& message : device.messages) {
            if (Contains(message, part) && ++found == ordinal)
                return message;
        }
        return std::nullopt;
    });
}

int Device::Logins() const
{
    return m_parts->state.Read([](const State& device) { return device.logins; });
}

int Device::OpenConnections() const
{
    return m_parts->state.Read([](const State& device) { return device.CountClients(&Connection::IsOpen); });
}

bool Device::WaitForLogins(int atLeast, Deadline deadline) const
{
    return m_parts->state.WaitUntil(deadline, [&](const State& device) { return device.logins >= atLeast; });
}

bool Device::WaitForOpenConnections(int exactly, Deadline deadline) const
{
    return m_parts->state.WaitUntil(
        deadline, [&](const State& device) { return device.CountClients(&Connection::IsOpen) == exactly; });
}

void Device::SetHook(Hook hook)
{
    m_parts->state.Change([&](State& device) { device.hook = std::move(hook); });
}

void Device::SetStall(Stall stall)
{
    m_parts->state.Change([&](State& device) { device.stall = stall; });
}

void Device::DropConnections()
{
    m_parts->state.Change([](State& device) {
        for (const auto& [number, client] : device.clients)
            client.connection->Close();
    });
}

void Device::GoAway()
{
    // In the other order, a client admitted between the two steps would stay connected.
    m_parts->listener.Close();
    DropConnections();
}

void Device::ComeBack()
{
    m_parts->listener.Open();
}

} // namespace vantorix::simulator
