#pragma once

#include "CvOldDateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class DBSession;
struct ReadsAhead;

// Opening hours of a centre for one day type; only the time of day of each value counts. Unset values
// (NULL columns, no row) fail every hours check.
struct AgentRunTime {
    CvOldDateTime agentStartTime;
    CvOldDateTime agentEndTime;
    CvOldDateTime quickStartTime;
    CvOldDateTime quickEndTime;

    AgentRunTime();
    bool IsEmpty() const; // all four unset
};

// One service centre.
struct AgentRecord {
    std::string code; // AgentCode as decimal text
    std::string name;
    int32_t type = 0; // transport mode of the centre: 0 quick, 1 train station, 2 bus terminal
    std::string phone;
    std::string shortCode;
    std::string dongCode;
    std::string address;
    double lon = 0.0; // 1/360000 degree
    double lat = 0.0;
    int32_t useYN = 0;                      // kept; the engine does not filter on it
    std::array<AgentRunTime, 3> runTimes{}; // by day type
    bool coordinatesReread = false;
};

// The service centres in load order with an index by code, and a default entry "0" for windows that offer
// no particular centre. Coordinates and run times that are missing in memory are read again on demand
// through the session the caller supplies.
// Thread use: filled by the loader; afterwards one thread at a time (the user-interface thread), because
// the on-demand re-reads write into the records.
class AgentDirectory {
public:
    AgentDirectory();

    // Reads every centre and its run times for day types 0, 1, 2 on a common-catalog session the caller
    // has taken. False when a statement cannot be run (the directory is then empty).
    bool Load(DBSession& common);
    // The centre list Load reads first; the run times it reads next depend on the list, and Load sends
    // them ahead itself.
    static void AddReads(ReadsAhead& reads);
    // Adds a centre (fixtures, tools). A code already present is replaced.
    void Add(AgentRecord record);
    void Clear();

    const AgentRecord* Find(std::string_view code) const;
    // The centre's transport mode, or 3 (customer) when the code is not a centre ("0" included).
    int32_t TypeOf(std::string_view code) const;
    // (LON, LAT); when either is 0.0 the pair is read once again from the database and kept.
    // `common` is a common-catalog session; nullptr skips the re-read.
    std::pair<double, double> Coordinates(std::string_view code, DBSession* common);
    // The run-time block for a day type; an empty block is read again from the database and kept.
    // Unknown codes give an empty block.
    AgentRunTime RunTime(std::string_view code, int32_t dayType, DBSession* common);

    const std::vector<AgentRecord>& Centres() const { return m_records; }
    // The centres preceded by the default entry " < 기본(전체) 센터> ".
    std::vector<const AgentRecord*> CentresWithDefault() const;
    // The centres of one transport mode in load order (the KTX list: 1, the BUS list: 2).
    std::vector<const AgentRecord*> CentresOfType(int32_t type) const;
    const AgentRecord& DefaultEntry() const { return m_default; }

    static bool ReadRunTime(DBSession& common, int32_t code, int32_t dayType, AgentRunTime& out);

private:
    AgentRecord* FindMutable(std::string_view code);
    void Reindex();

    std::vector<AgentRecord> m_records;
    std::unordered_map<std::string, size_t> m_index;
    AgentRecord m_default;
};
