#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Windows' registry, or on Linux the text file that VANTORIX_REGISTRY names (see RegistryText.h for its form).
// Paths are separated by backslashes on every system. Names ignore letter case; the empty name is a key's default
// value.
namespace vantorix::os {

enum class RegistryRoot { ClassesRoot, LocalMachine };

enum class RegistryStatus { Ok, AccessDenied, Failed };

// The values of one key at one moment. They are judged by their bytes alone, whatever type they were stored with.
class RegistryValues {
public:
    // Replaces an earlier value of that name.
    void Set(std::string name, std::string bytes);

    // Nothing unless the value is exactly four bytes long.
    std::optional<std::uint32_t> Number(std::string_view name) const;

    // The bytes before the first zero.
    std::optional<std::string> Text(std::string_view name) const;

private:
    struct Value {
        std::string name;
        std::string bytes;
    };

    const Value* Find(std::string_view name) const;

    std::vector<Value> m_values;
};

bool SameRegistryName(std::string_view left, std::string_view right);

// Nothing when the key is missing or unreadable.
std::optional<RegistryValues> ReadRegistryKey(RegistryRoot root, const std::string& path);

// These three create the key and its parents where they are missing.
RegistryStatus CreateRegistryKey(RegistryRoot root, const std::string& path);
RegistryStatus WriteRegistryText(RegistryRoot root, const std::string& path, const std::string& name,
                                 const std::string& text);
RegistryStatus WriteRegistryNumber(RegistryRoot root, const std::string& path, const std::string& name,
                                   std::uint32_t number);

// Deletes the key with all its subkeys. A missing key is no failure.
RegistryStatus DeleteRegistryKey(RegistryRoot root, const std::string& path);

// Reports changes in a key and its subkeys, and on Linux those elsewhere in the file too.
// One thread arms, reads and waits, in that order: a change made while it reads then ends the next wait.
class RegistryWatch {
public:
    RegistryWatch(RegistryRoot root, const std::string& path);
    ~RegistryWatch();

    // Starts to listen for the next change. False when the key cannot be watched.
    bool Arm();

    // True after a change since Arm; false once stopped, or when the wait fails.
    bool Wait();

    // Ends the current wait and every later one. Any thread may call it.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vantorix::os
