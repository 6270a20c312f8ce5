#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

// A one-line progress bar on stderr for long commands ("label [#####     ]  512/1024"), redrawn at most
// every tenth of a percent. Drawn only when stderr is a terminal, so scripts and logs see nothing of it.
// Thread use: any thread (Update may come from a worker).
class CliProgress {
public:
    CliProgress(std::string label, int64_t total);
    // For tests: draw to `out`, as a terminal when `terminal`.
    CliProgress(std::string label, int64_t total, std::FILE* out, bool terminal);
    ~CliProgress();

    void Update(int64_t done);
    // Draws the full bar and ends its line (also done by the destructor).
    void Finish();

private:
    void Draw(int64_t done);

    std::mutex m_mutex;
    std::string m_label;
    int64_t m_total;
    std::FILE* m_out;
    bool m_shown;
    int64_t m_lastStep = -1;
    bool m_finished = false;
};
