#include "platform/os/Registry.h"

#include "platform/os/HandleWindows.h"

#include <iterator>

namespace vantorix::os {
namespace {

constexpr DWORD kMaxNameBytes = 32767;
constexpr DWORD kEveryChange =
    REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;

struct KeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using Key = std::unique_ptr<HKEY__, KeyCloser>;

HKEY HandleOf(RegistryRoot root)
{
    return root == RegistryRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
}

RegistryStatus StatusOf(LSTATUS status)
{
    if (status == ERROR_SUCCESS)
        return RegistryStatus::Ok;
    return status == ERROR_ACCESS_DENIED ? RegistryStatus::AccessDenied : RegistryStatus::Failed;
}

Key Open(RegistryRoot root, const std::string& path, REGSAM access)
{
    HKEY key = nullptr;
    return Key(RegOpenKeyExA(HandleOf(root), path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

template <typename Change>
RegistryStatus CreateAndChange(RegistryRoot root, const std::string& path, Change change)
{
    HKEY created = nullptr;
    const LSTATUS status =
        RegCreateKeyExA(HandleOf(root), path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr);
    return StatusOf(status == ERROR_SUCCESS ? change(Key(created).get()) : status);
}

RegistryStatus WriteValue(RegistryRoot root, const std::string& path, const std::string& name, DWORD type,
                          const void* data, std::size_t size)
{
    return CreateAndChange(root, path, [&](HKEY key) {
        return RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
    });
}

std::optional<std::string> ReadValue(HKEY key, const char* name)
{
    std::string bytes;
    DWORD size = 0;
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        bytes.resize(size);
        status = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()), &size);
    }
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace

std::optional<RegistryValues> ReadRegistryKey(RegistryRoot root, const std::string& path)
{
    const Key key = Open(root, path, KEY_READ);
    if (!key)
        return std::nullopt;

    RegistryValues values;
    std::string name(kMaxNameBytes, '\0');
    for (DWORD index = 0;; ++index) {
        DWORD size = kMaxNameBytes;
        if (RegEnumValueA(key.get(), index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return values;
        if (auto bytes = ReadValue(key.get(), name.c_str()))
            values.Set(name.substr(0, size), std::move(*bytes));
    }
}

RegistryStatus CreateRegistryKey(RegistryRoot root, const std::string& path)
{
    return CreateAndChange(root, path, [](HKEY) { return ERROR_SUCCESS; });
}

RegistryStatus WriteRegistryText(RegistryRoot root, const std::string& path, const std::string& name,
                                 const std::string& text)
{
    return WriteValue(root, path, name, REG_SZ, text.c_str(), text.size() + 1);
}

RegistryStatus WriteRegistryNumber(RegistryRoot root, const std::string& path, const std::string& name,
                                   std::uint32_t number)
{
    return WriteValue(root, path, name, REG_DWORD, &number, sizeof number);
}

RegistryStatus DeleteRegistryKey(RegistryRoot root, const std::string& path)
{
    // Windows would take an empty path for the whole root.
    if (path.empty())
        return RegistryStatus::Failed;
    const LSTATUS status = RegDeleteTreeA(HandleOf(root), path.c_str());
    return status == ERROR_FILE_NOT_FOUND ? RegistryStatus::Ok : StatusOf(status);
}

struct RegistryWatch::State {
    Handle stopped = CreateManualResetEvent();
    Handle changed = CreateManualResetEvent();
    Key key;
};

RegistryWatch::RegistryWatch(RegistryRoot root, const std::string& path) : m_state(std::make_unique<State>())
{
    m_state->key = Open(root, path, KEY_NOTIFY);
}

RegistryWatch::~RegistryWatch() = default;

bool RegistryWatch::Arm()
{
    return m_state->key && m_state->stopped && ResetEvent(m_state->changed.get()) &&
           RegNotifyChangeKeyValue(m_state->key.get(), TRUE, kEveryChange, m_state->changed.get(), TRUE) ==
               ERROR_SUCCESS;
}

bool RegistryWatch::Wait()
{
    const HANDLE events[] = {m_state->stopped.get(), m_state->changed.get()};
    return WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

void RegistryWatch::Stop()
{
    SetEvent(m_state->stopped.get());
}

} // namespace vantorix::os
