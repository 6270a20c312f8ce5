/*
 * Draws a text progress bar that is redrawn in place with a carriage return. Update scales done to
 * thousandths of the total and redraws only when that step changes. Finish draws the full bar once
 * and ends the line, and the destructor calls it. Every call holds the mutex, and nothing is drawn
 * unless the bar was made for a terminal.
 */
#include "CliProgress.h"

#include <algorithm>
#include <unistd.h>

CliProgress::CliProgress(std::string label, int64_t total)
    : CliProgress(std::move(label), total, stderr, isatty(STDERR_FILENO) != 0) {}

CliProgress::CliProgress(std::string label, int64_t total, std::FILE* out, bool terminal)
    : m_label(std::move(label)), m_total(std::max<int64_t>(total, 0)), m_out(out), m_shown(terminal) {}

CliProgress::~CliProgress() {
    Finish();
}

void CliProgress::Update(int64_t done) {
    std::lock_guard lock(m_mutex);
    if (!m_shown || m_finished) {
        return;
    }
    done = std::clamp<int64_t>(done, 0, m_total);
    // With total 1024, done 512 gives step 500. With total 0 the step is always 0, so only the
    // first Update draws, because m_lastStep starts at -1.
    const int64_t step = m_total ? done * 1000 / m_total : 0;
    if (step != m_lastStep) {
        m_lastStep = step;
        Draw(done);
    }
}

void CliProgress::Finish() {
    std::lock_guard lock(m_mutex);
    if (!m_shown || m_finished) {
        return;
    }
    m_finished = true;
    Draw(m_total);
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

void CliProgress::Draw(int64_t done) {
    constexpr int kWidth = 30;
    // The bar is 30 characters wide, so 512/1024 fills 15; a zero total draws it full.
    const int filled = m_total ? static_cast<int>(done * kWidth / m_total) : kWidth;
    std::fprintf(m_out, "\r%s [%s%s] %lld/%lld", m_label.c_str(),
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), ' ').c_str(), static_cast<long long>(done),
                 static_cast<long long>(m_total));
    std::fflush(m_out);
}
