#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantorix {

// Puts together the documents that a device sends in fragments: each a piece of the document, followed by a
// Capability or Param element with the sizes. For one thread at a time.
class FragmentCollector {
public:
    static constexpr std::int32_t kMaxDocumentBytes = 1 << 20;

    enum class Outcome {
        Whole,      // Not a fragment: the text is the document, and a running collection goes on.
        Completed,  // The last fragment of the document.
        Incomplete, // More must follow.
        Refused,    // A fragment whose sizes do not fit; the collection is dropped.
    };

    struct Result {
        bool HasDocument() const { return outcome == Outcome::Whole || outcome == Outcome::Completed; }

        Outcome outcome;
        std::string document; // All that may be logged: a fragment's text can be the bare middle of a password.
    };

    // Takes one received text, up to its first NUL.
    Result CheckStreamerResponse(std::string_view text) noexcept;

    // Drops a running collection. For the end of a session, since the next one will not continue it.
    void Reset() noexcept;

    // The fragments that follow a refused one look like the start of a document. Left there, they would shift every
    // repetition of that reply for good, so they go once its caller has given up. Any thread may call this.
    void OnReplyMissed() noexcept;

private:
    enum class Leftovers { None, Possible, ToBeDropped };

    Result Collect(std::string_view payload);

    std::string m_pcBuffer;       // The payloads so far; empty while no collection runs.
    std::size_t m_nTotalSize = 0; // Of the document in m_pcBuffer.
    std::atomic<Leftovers> m_leftovers = Leftovers::None;
};

} // namespace vantorix
