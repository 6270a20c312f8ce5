/*
 * Builds one progress report from a total, an index and a block of log text.
 */
#include "ExportProgress.h"

#include "TrimBlanks.h"

ExportProgress ExportProgress::Of(int32_t total, std::string_view text, int32_t index) {
    ExportProgress progress;
    // The 64-bit product keeps index × 100 from overflowing int32.
    progress.position =
        total <= 0 ? 100
                   : static_cast<int32_t>(static_cast<int64_t>(index) * 100 / static_cast<int64_t>(total));
    size_t begin = 0;
    // The <= reads the piece after the last break; the empty piece inside each \r\n is dropped.
    while (begin <= text.size()) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line = TrimBlanks(text.substr(begin, end - begin));
        if (!line.empty()) {
            progress.lines.push_back(std::move(line));
        }
        begin = end + 1;
    }
    return progress;
}
