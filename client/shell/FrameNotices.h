#pragma once

#include <string>

// The pop-up notices the main frame shows in the screen corner: three text lines, a size and how long
// it stays.
// Plain value type: any thread.
struct FrameNotice {
    std::string kind;
    std::string subject;
    std::string message;
    int width = 400;
    int height = 74;
    int durationMs = 2000;
};

namespace FrameNotices {
// Raised when the route computation starts.
FrameNotice RouteComputation();
// Raised after an order was accepted.
FrameNotice OrderAccepted();
// Raised by the quick-server link with texts of its own.
FrameNotice QuickLink(std::string kind, std::string subject, std::string message);
} // namespace FrameNotices
