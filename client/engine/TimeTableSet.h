#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DBSession;

// One scheduled run between two centres. Times are kept as minutes after midnight (seconds dropped).
struct TimeTableRun {
    int32_t sid = 0;
    std::string fromAgentCode;
    std::string toAgentCode;
    int32_t fromMinutes = 0;
    int32_t toMinutes = 0;
    std::array<bool, 7> operates{}; // 0 Sunday .. 6 Saturday
    bool isFast = false;            // only when the column holds exactly 1
};

// The timetable of one mode (QTimeTable, TTimeTable or BTimeTable): runs grouped by directed centre pair
// in read order, each group in departure order.
// Thread use: filled by the loader; read-only afterwards from any thread.
class TimeTableSet {
public:
    struct Group {
        std::string pairKey;
        std::vector<TimeTableRun> runs;
    };

    // "SELECT * FROM <table> Order by FromAgentCode, ToAgentCode, FromTime" on a work-catalog session.
    bool Load(DBSession& work, std::string_view table);
    static std::string Statement(std::string_view table);
    // Appends a run (fixtures): joins the last group when the pair matches, as the reader does.
    void Add(TimeTableRun run);

    // The runs of a pair key in departure order; empty when the pair has none.
    const std::vector<TimeTableRun>& Runs(const std::string& pairKey) const;
    const std::vector<Group>& Groups() const { return m_groups; }

private:
    std::vector<Group> m_groups;
    std::unordered_map<std::string, size_t> m_index;
};
