#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace vantorix {

// What one streamDeviceStatus document tells the host.
struct UploadStatus {
    static constexpr int kFailed = -1;
    static constexpr int kComplete = 100;

    static constexpr UploadStatus Progress(int percentage) { return {.percentage = percentage}; }
    static constexpr UploadStatus Failure(std::string_view text) { return {kFailed, text, true}; }

    // Hosts know the failure after an exception by its text standing outside any description element.
    static constexpr UploadStatus Exception(std::string_view text) { return {kFailed, text, true, false}; }

    std::optional<int> percentage = {};
    std::string_view text = {};
    bool isFinal = false; // Nothing follows it, and the host may start its next upload.
    bool isDescription = true;
};

inline constexpr auto kUnableToUpload = UploadStatus::Failure("Failure: Unable to upload");

using StatusFunction = std::function<void(const UploadStatus&)>;

} // namespace vantorix
