#pragma once

#include "QuickProtocol.h"

#include <cstddef>
#include <string>
#include <string_view>

// Cuts a byte stream into lines. A line longer than the limit is dropped whole: its bytes are skipped up
// to the next "\n" and it is reported once, so one bad sender cannot grow the buffer without end.
// One instance per connection; the thread that reads the connection.
class QuickLineBuffer {
public:
    explicit QuickLineBuffer(std::size_t maxLine = QuickProtocol::kMaxLineBytes) : m_maxLine(maxLine) {}

    // Calls line(std::string_view) for each complete line (without "\n") and overlong(std::size_t bytes
    // seen) for each line dropped for its length, in stream order.
    template <class LineFn, class OverlongFn>
    void Feed(std::string_view bytes, LineFn&& line, OverlongFn&& overlong) {
        while (!bytes.empty()) {
            const std::size_t newline = bytes.find('\n');
            const std::string_view part = bytes.substr(0, newline);
            if (m_skipping) {
                m_skipped += part.size();
            } else if (m_pending.size() + part.size() > m_maxLine) {
                m_skipping = true;
                m_skipped = m_pending.size() + part.size();
                m_pending.clear();
            } else {
                m_pending.append(part);
            }
            if (newline == std::string_view::npos) {
                return;
            }
            bytes.remove_prefix(newline + 1);
            if (m_skipping) {
                overlong(m_skipped);
                m_skipping = false;
                m_skipped = 0;
            } else {
                line(std::string_view(m_pending));
                m_pending.clear();
            }
        }
    }

    // Bytes held of an unfinished line.
    std::size_t Pending() const { return m_pending.size(); }

private:
    std::size_t m_maxLine;
    std::string m_pending;
    bool m_skipping = false;
    std::size_t m_skipped = 0;
};
