#include "platform/rtsc/Resolve.h"

#include "platform/com/ModuleCount.h"
#include "platform/rtsc/NetworkUse.h"

namespace vantorix::rtsc {
namespace {

// Shared with the thread that asks the resolver, which goes on after the caller has given up.
struct Lookup {
    os::Event finished;
    std::optional<os::Address> address;
};

// While the resolver runs, a host that asks whether it may unload us is told no instead of being kept waiting.
struct ModuleLock {
    ModuleLock() noexcept { com::LockModule(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() { com::UnlockModule(); }
};

std::shared_ptr<const Lookup> StartLookup(const std::string& name)
{
    auto lookup = std::make_shared<Lookup>();
    com::RunOnModuleThread([lookup, name, lock = std::make_shared<ModuleLock>()]() mutable {
        const NetworkUse network;
        lookup->address = os::LookUpHost(name);
        lock.reset();
        lookup->finished.Set();
    });
    return lookup;
}

} // namespace

Status Resolve(const std::string& host, const Patience& patience, os::Address& address)
{
    std::optional<os::Address> found = os::ParseAddress(host);
    if (!found) {
        const auto lookup = StartLookup(host);
        if (!os::WaitAny({&patience.Interrupted(), &lookup->finished}, patience.Deadline()))
            return Status::TimedOut;
        if (patience.Interrupted().IsSet())
            return Status::Interrupted;
        found = lookup->address;
    }
    if (!found)
        return Status::UnknownHost;
    address = *found;
    return Status::Ok;
}

} // namespace vantorix::rtsc
