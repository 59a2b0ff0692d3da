// What each fuzzer defines, and what they share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantorix::fuzz {

using Texts = std::vector<std::string>;

// The sound inputs from which the search starts, and the words that it would take long to guess.
Texts Seeds();
Texts Words();

// Feeds one input to the product. No input may crash it, hang it, leak memory, raise an exception or fail a Require.
void Run(std::string_view input);

// Ends the program with a report unless the promise holds.
void Require(bool holds, const char* promise);

// One input can carry several messages, with a separator between them.
std::string Join(const Texts& messages);
Texts Split(std::string_view input);

// Takes the first byte away, for the choices that are not the peer's.
unsigned TakeChoice(std::string_view& input);

} // namespace vantorix::fuzz
