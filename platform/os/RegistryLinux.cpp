#include "platform/os/Registry.h"

#include "platform/os/RegistryText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantorix::os {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr std::size_t kReadBytes = 4096;
constexpr int kMaxLinks = 8;

// Not IN_MODIFY: a file that is being rewritten is read once it is closed, not while it is half empty.
constexpr std::uint32_t kFolderEvents =
    IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (IsOpen())
            close(m_descriptor);
    }

    bool IsOpen() const { return m_descriptor >= 0; }
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Empty when no file is named.
fs::path RegistryFile()
{
    const char* const name = secure_getenv("VANTORIX_REGISTRY");
    std::error_code error;
    return name ? fs::absolute(name, error) : fs::path();
}

// The path and, as far as it is a symbolic link, each path that it leads to. The last one need not exist.
std::vector<fs::path> LinkChain(const fs::path& file)
{
    std::vector<fs::path> chain{file};
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code noLink;
        const fs::path target = fs::read_symlink(chain.back(), noLink);
        if (noLink)
            break;
        chain.push_back(chain.back().parent_path() / target);
    }
    return chain;
}

std::string FullName(RegistryRoot root, const std::string& path)
{
    return (root == RegistryRoot::ClassesRoot ? "HKEY_CLASSES_ROOT\\" : "HKEY_LOCAL_MACHINE\\") + path;
}

RegistryStatus LastFailure()
{
    return errno == EACCES || errno == EPERM || errno == EROFS ? RegistryStatus::AccessDenied : RegistryStatus::Failed;
}

// A missing file is an empty registry.
RegistryStatus Load(const fs::path& file, std::string& content)
{
    const Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!input.IsOpen())
        return errno == ENOENT ? RegistryStatus::Ok : LastFailure();
    while (content.size() <= kMaxFileBytes) {
        char block[kReadBytes];
        const ssize_t count = TEMP_FAILURE_RETRY(read(input.Get(), block, sizeof block));
        if (count <= 0)
            return count == 0 ? RegistryStatus::Ok : LastFailure();
        content.append(block, static_cast<std::size_t>(count));
    }
    return RegistryStatus::Failed;
}

bool WriteAll(const Descriptor& output, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(output.Get(), content.data(), content.size()));
        if (count < 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Replaces the file in one step, so that no reader sees half of it.
RegistryStatus Store(const fs::path& file, std::string_view content)
{
    struct stat old {};
    const bool exists = stat(file.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return RegistryStatus::Failed;
    if (exists && access(file.c_str(), W_OK) != 0)
        return LastFailure();

    const std::string draft = file.string() + ".vantorix-draft";
    unlink(draft.c_str());
    const Descriptor output(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE));
    if (output.IsOpen() && (!exists || fchmod(output.Get(), old.st_mode & ACCESSPERMS) == 0) &&
        WriteAll(output, content) && rename(draft.c_str(), file.c_str()) == 0)
        return RegistryStatus::Ok;

    const RegistryStatus failure = LastFailure();
    unlink(draft.c_str());
    return failure;
}

template <typename Change>
RegistryStatus Edit(Change change)
{
    const fs::path file = LinkChain(RegistryFile()).back();

    // Writers take turns by a lock on the folder, because the file itself is replaced.
    const Descriptor folder(open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen() || TEMP_FAILURE_RETRY(flock(folder.Get(), LOCK_EX)) != 0)
        return LastFailure();

    std::string before;
    if (const RegistryStatus status = Load(file, before); status != RegistryStatus::Ok)
        return status;
    RegistryText text(before);
    change(text);
    const std::string after = text.Content();
    return after == before ? RegistryStatus::Ok : Store(file, after);
}

} // namespace

std::optional<RegistryValues> ReadRegistryKey(RegistryRoot root, const std::string& path)
{
    std::string content;
    if (Load(RegistryFile(), content) != RegistryStatus::Ok)
        return std::nullopt;
    return RegistryText(content).Read(FullName(root, path));
}

RegistryStatus CreateRegistryKey(RegistryRoot root, const std::string& path)
{
    return Edit([&](RegistryText& registry) { registry.CreateKey(FullName(root, path)); });
}

RegistryStatus WriteRegistryText(RegistryRoot root, const std::string& path, const std::string& name,
                                 const std::string& text)
{
    return Edit([&](RegistryText& registry) { registry.SetText(FullName(root, path), name, text); });
}

RegistryStatus WriteRegistryNumber(RegistryRoot root, const std::string& path, const std::string& name,
                                   std::uint32_t number)
{
    return Edit([&](RegistryText& registry) { registry.SetNumber(FullName(root, path), name, number); });
}

RegistryStatus DeleteRegistryKey(RegistryRoot root, const std::string& path)
{
    return Edit([&](RegistryText& registry) { registry.DeleteKey(FullName(root, path)); });
}

// Editors replace a file rather than write to it, and it may not exist yet: so it is its folder that is watched.
struct RegistryWatch::State {
    struct Entry {
        int watch;
        std::string name;
    };

    const fs::path file = RegistryFile();
    const Descriptor stopped{eventfd(0, EFD_CLOEXEC)};
    const Descriptor events{file.empty() ? -1 : inotify_init1(IN_CLOEXEC | IN_NONBLOCK)};
    std::vector<Entry> entries;

    // Watches each folder on the way to the path, from the top down, so that none can appear or move unnoticed.
    void WatchWayTo(const fs::path& path)
    {
        fs::path folder = path.root_path();
        for (const fs::path& name : path.relative_path()) {
            if (const int watch = inotify_add_watch(events.Get(), folder.c_str(), kFolderEvents); watch >= 0)
                entries.push_back({watch, name});
            folder /= name;
        }
    }

    bool IsInUse(int watch) const
    {
        return std::ranges::any_of(entries, [&](const Entry& entry) { return entry.watch == watch; });
    }

    bool Concerns(const inotify_event& event, std::string_view name) const
    {
        return (event.mask & IN_Q_OVERFLOW) || std::ranges::any_of(entries, [&](const Entry& entry) {
                   return entry.watch == event.wd && (name.empty() || name == entry.name);
               });
    }

    // Consumes one batch of events.
    bool TakeChange() const
    {
        char batch[kReadBytes];
        const ssize_t size = read(events.Get(), batch, sizeof batch);
        for (ssize_t offset = 0; offset < size;) {
            inotify_event event;
            std::memcpy(&event, batch + offset, sizeof event);
            offset += sizeof event;
            if (Concerns(event, event.len > 0 ? batch + offset : ""))
                return true;
            offset += event.len;
        }
        return false;
    }
};

RegistryWatch::RegistryWatch(RegistryRoot, const std::string&) : m_state(std::make_unique<State>()) {}

RegistryWatch::~RegistryWatch() = default;

bool RegistryWatch::Arm()
{
    const std::vector<State::Entry> earlier = std::exchange(m_state->entries, {});
    for (const fs::path& path : LinkChain(m_state->file))
        m_state->WatchWayTo(path);
    for (const State::Entry& entry : earlier) {
        if (!m_state->IsInUse(entry.watch))
            inotify_rm_watch(m_state->events.Get(), entry.watch);
    }
    return m_state->stopped.IsOpen() && !m_state->entries.empty();
}

bool RegistryWatch::Wait()
{
    pollfd sources[] = {{m_state->stopped.Get(), POLLIN, 0}, {m_state->events.Get(), POLLIN, 0}};
    do {
        if (TEMP_FAILURE_RETRY(poll(sources, std::size(sources), -1)) < 0 || sources[0].revents != 0 ||
            sources[1].revents != POLLIN)
            return false;
    } while (!m_state->TakeChange());
    return true;
}

void RegistryWatch::Stop()
{
    eventfd_write(m_state->stopped.Get(), 1);
}

} // namespace vantorix::os
