#pragma once

namespace vantorix::os {

// A library loaded at run time, for as long as this object lives.
class SharedLibrary {
public:
    // A bare file name is looked for where the system keeps libraries and beside the program, never in the current
    // folder.
    explicit SharedLibrary(const char* name) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    // Null when the library did not load or lacks the function.
    template <typename Function>
    Function* Find(const char* name) const noexcept
    {
        return m_handle ? reinterpret_cast<Function*>(FindAddress(name)) : nullptr;
    }

private:
    void* FindAddress(const char* name) const noexcept;

    void* m_handle;
};

} // namespace vantorix::os
