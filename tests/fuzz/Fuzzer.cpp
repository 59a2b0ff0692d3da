/*
 * Connects libFuzzer to Run, which gets each input, and turns a broken promise or a thrown
 * exception into an abort that the fuzzer reports. With --prepare the program writes seeds and a
 * dictionary and exits before any fuzzing. Join and Split let one input carry several messages.
 */
#include "tests/fuzz/Fuzzer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <typeinfo>

namespace vantorix::fuzz {
namespace {

// A message must not contain this text, or Split would cut it in two.
constexpr std::string_view kSeparator = "\n--\n";

void WriteSeeds(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    int number = 0;
    for (const std::string& seed : Seeds())
        std::ofstream(folder / ("seed-" + std::to_string(++number)), std::ios::binary) << seed;
}

void WriteDictionary(const std::filesystem::path& path)
{
    Texts words = Words();
    words.emplace_back(kSeparator);
    std::ofstream file(path);
    file << std::hex << std::setfill('0');
    for (const std::string& word : words) {
        file << '"';
        // The width holds for one output only and is set again for each byte. Without unsigned
        // char, bytes from 0x80 up could turn negative and print too many digits.
        for (const unsigned char byte : word)
            file << "\\x" << std::setw(2) << unsigned{byte};
        file << "\"\n";
    }
}

} // namespace

void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

std::string Join(const Texts& messages)
{
    std::string input;
    for (const std::string& message : messages)
        input.append(message).append(kSeparator);
    return input;
}

Texts Split(std::string_view input)
{
    Texts messages;
    while (!input.empty()) {
        const std::string& message = messages.emplace_back(input.substr(0, input.find(kSeparator)));
        // The last message may lack a separator, so min keeps the cut within the input: "a\n--\nb"
        // loses 5 characters, then 1.
        input.remove_prefix(std::min(message.size() + kSeparator.size(), input.size()));
    }
    return messages;
}

unsigned TakeChoice(std::string_view& input)
{
    if (input.empty())
        return 0;
    const auto choice = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    return choice;
}

} // namespace vantorix::fuzz

// "--prepare FOLDER" only writes FOLDER/corpus and FOLDER/dictionary. Any other arguments are libFuzzer's.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    if (*count != 3 || (*arguments)[1] != std::string_view("--prepare"))
        return 0;
    const std::filesystem::path folder = (*arguments)[2];
    vantorix::fuzz::WriteSeeds(folder / "corpus");
    vantorix::fuzz::WriteDictionary(folder / "dictionary");
    std::exit(EXIT_SUCCESS);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vantorix::fuzz::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}

// Takes the place of the runtime's throw, since the product's exception boundaries would hide a substr out of range.
extern "C" [[gnu::visibility("default")]] void __cxa_throw(void*, std::type_info* type, void (*)(void*))
{
    // Aborting here means that even an exception which a caller would catch ends the run.
    std::fprintf(stderr, "Exception: %s\n", type->name());
    std::abort();
}
