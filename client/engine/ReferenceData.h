#pragma once

#include "AgentDirectory.h"
#include "CentreChainCache.h"
#include "CodeTables.h"
#include "CostTables.h"
#include "EngineConfig.h"
#include "HolidayCalendar.h"
#include "LegDistanceCalculator.h"
#include "StationPathCache.h"
#include "TimeTableSet.h"
#include "TransRegionCache.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class DBSession;
class LoaderSessions;
class SharedSessions;
struct ReadsAhead;

// The steps of the start-up load, in their fixed order. The shell's loader runs them one by one and stops
// at the first failure.
enum class ReferenceLoadStep {
    Configuration,     // the engine configuration values
    Centres,           // the centre directory with run times, the mode labels, the KTX and BUS lists
    Provinces,         // the province list of the address look-ups
    CalendarAndTables, // holidays, goods, then the quick, train and bus timetables
    CostTables,        // every fare table; then the route caches are emptied
    CarTypes,          // the vehicle types
};

const char* ReferenceLoadStepName(ReferenceLoadStep step);

// Owns the engine's reference data: the tables read at start-up and the caches filled on demand. The
// application creates one and hands it to whoever prices, times or routes an order.
//
// The start-up load opens private sessions of its own: one per catalog, kept from the first step that
// reads the catalog to the end of the load (a single step run alone opens its own). On-demand look-ups
// (pair fares, serving centres, station paths, the quick-only test, re-read coordinates and run times,
// neighbourhood names of centres) go through the shared sessions, one short unit of work each.
//
// Thread use: the load runs on one thread (the loader) before anything reads the data; afterwards the
// tables are read from one thread at a time (the user-interface thread). The distance calculator and the
// serving-centre, station-path and pair-fare caches lock themselves.
class ReferenceData {
public:
    // Without sessions: nothing can be loaded and on-demand look-ups find only what is cached (fixtures).
    ReferenceData() = default;
    explicit ReferenceData(SharedSessions& sessions) : m_sessions(&sessions) {}
    ReferenceData(const ReferenceData&) = delete;
    ReferenceData& operator=(const ReferenceData&) = delete;

    static const std::vector<ReferenceLoadStep>& LoadSteps();
    // Runs one step on sessions of its own (see ReferenceLoad to run several). False when a session cannot
    // be opened or a statement cannot be run; `error` then says which.
    bool LoadStep(ReferenceLoadStep step, std::string* error = nullptr);
    // Runs every step in order and stops at the first failure (named in `error` and `failedStep`);
    // `progress` is called after each step that succeeded.
    bool Load(std::string* error = nullptr, const std::function<void(ReferenceLoadStep)>& progress = {},
              ReferenceLoadStep* failedStep = nullptr);

    // The shared sessions of the on-demand look-ups (nullptr when there are none).
    DBSession* WorkLookup() const;
    DBSession* CommonLookup() const;

    // 0 Sunday or holiday, 1 weekday, 2 Saturday.
    int32_t DayTypeOf(const CvOldDateTime& date) const { return holidays.DayTypeOf(date); }

    // True when only the direct quick route is offered between the two neighbourhoods
    // (IsQuickSingleOnlyPath); a failed call counts as no.
    bool IsQuickSingleOnlyPath(const std::string& senderDong, const std::string& receiverDong);
    // The point of a centre: code, name, type, in-use value, dong code and its names, coordinates (read
    // again when zero). False when the code is not a centre. A neighbourhood's names are read once and
    // kept until the centres are loaded again.
    bool BuildCentrePoint(const std::string& code, PathPoint& point);
    // Reads the neighbourhood names of the centres not read yet, sending the statements together so that
    // they cost one wait: done before building the points of a batch of chains.
    void ReadCentreNames(const std::vector<std::string>& codes);
    // The serving centres of a neighbourhood's district, each once, with the dong codes it was listed for.
    std::vector<PathPoint> ServingCentrePoints(const std::string& dongCode);
    // Station-path chains of a centre pair of the same type (train or bus), registered in the chain cache.
    void LoadStationPaths(const std::string& fromCode, const std::string& toCode);

    // Banks, read on first use.
    const BankCodeTable& Banks();
    std::optional<int32_t> ClerkNumber(int32_t clerkId);
    std::optional<std::string> ClerkName(int32_t clerkId);

    // Start-up tables.
    EngineConfig config;
    AgentDirectory agents;
    ProvinceList provinces;
    HolidayCalendar holidays;
    GoodCatalog goods;
    TimeTableSet quickTimetable;
    TimeTableSet trainTimetable;
    TimeTableSet busTimetable;
    CostTables costs;
    CarTypeTable carTypes;

    // On-demand caches.
    BankCodeTable banks;
    TransRegionCache regions;
    StationPathCache stationPaths;
    CentreChainCache chains;
    LegDistanceCalculator distances;

private:
    friend class ReferenceLoad;
    struct DongNames {
        std::string siDo;
        std::string siGu;
        std::string dongName;
    };

    bool RunStep(ReferenceLoadStep step, LoaderSessions& sessions, std::string* error);
    static void AddStepReads(ReferenceLoadStep step, ReadsAhead& reads);
    std::optional<DongNames> KeptCentreNames(const std::string& dongCode);

    SharedSessions* m_sessions = nullptr;
    std::mutex m_namesLock;
    std::unordered_map<std::string, DongNames> m_centreNames; // by dong code
};

// A start-up load in progress. Its private sessions are kept from step to step, and its first step sends
// the fixed statements of every step it is going to run, so that on a distant server each catalog waits
// about once for all of them instead of once per statement. A session that cannot be opened is tried
// once: the first step that needs it reports why.
// Thread use: the thread that created it.
class ReferenceLoad {
public:
    explicit ReferenceLoad(ReferenceData& data,
                           std::vector<ReferenceLoadStep> steps = ReferenceData::LoadSteps());
    ~ReferenceLoad();
    ReferenceLoad(const ReferenceLoad&) = delete;
    ReferenceLoad& operator=(const ReferenceLoad&) = delete;

    // Runs one step (any step, though only those named at construction were sent ahead).
    bool Step(ReferenceLoadStep step, std::string* error = nullptr);
    // The waits for the server of the load's sessions so far.
    int64_t RoundTrips() const;

private:
    void SendAhead();

    ReferenceData& m_data;
    std::vector<ReferenceLoadStep> m_steps;
    std::unique_ptr<LoaderSessions> m_sessions;
    bool m_sentAhead = false;
};
