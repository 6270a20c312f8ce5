#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What one progress report of the export does to the window: the bar's new position and the lines that
// go into the log.
// Plain value type: any thread.
struct ExportProgress {
    int32_t position = 0;
    std::vector<std::string> lines;

    // The position is index × 100 / total (whole-number division; 100 when total is 0 or less). The text
    // is cut at its line breaks and each line trimmed of blanks at both ends; lines left empty are dropped.
    static ExportProgress Of(int32_t total, std::string_view text, int32_t index);
};
