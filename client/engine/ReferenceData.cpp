/*
 * Loads the reference tables in a fixed order of steps and answers lookups made later on the
 * shared lookup sessions. A ReferenceLoad opens private sessions per catalog through
 * LoaderSessions, and on its first step sends ahead every statement its steps will run, listed by
 * AddStepReads; RunStep then reads them in that same order. The on-demand lookups (centre names,
 * centre points, station paths, banks, clerks) go through WorkLookup or CommonLookup, and the
 * centre-name cache is guarded by m_namesLock.
 */
#include "ReferenceData.h"

#include "DongLookup.h"
#include "EngineQuery.h"
#include "EngineTypes.h"
#include "ReadsAhead.h"
#include "SessionFactory.h"
#include "SqlQuote.h"

#include <algorithm>
#include <memory>

// The private sessions of a load, opened on first use per catalog and taken for the load's unit of work;
// released (unit ended, session closed) when the load ends.
class LoaderSessions {
public:
    // The factory is held by reference and must outlive the load.
    explicit LoaderSessions(const SessionFactory& factory) : m_factory(factory) {}
    // Each unit is ended before its session is closed, since the unit was taken on that session.
    ~LoaderSessions() {
        for (Slot& s : m_slots) {
            s.unit.reset();
            s.session.reset();
        }
    }

    // The catalog's session; a catalog that could not be opened is not tried again (its error stays).
    DBSession* Get(Catalog catalog, std::string& error) {
        // Slot 0 holds the work catalog; every other catalog shares slot 1.
        Slot& slot = m_slots[catalog == Catalog::QUICKWork ? 0 : 1];
        // A remembered failure is returned at once, so a bad catalog is opened only once per load.
        if (!slot.failure.empty()) {
            error = slot.failure;
            return nullptr;
        }
        if (!slot.session) {
            std::string why;
            slot.session = m_factory.OpenPrivate(catalog, &why);
            if (!slot.session) {
                slot.failure =
                    std::string("cannot open ") + CatalogName(catalog) + (why.empty() ? "" : ": " + why);
                error = slot.failure;
                return nullptr;
            }
            // If the unit cannot be taken, the session is closed as well and the failure kept, so
            // the slot never holds a session without its unit.
            slot.unit.emplace(*slot.session, false);
            if (!*slot.unit) {
                slot.failure = std::string("cannot take a session on ") + CatalogName(catalog);
                error = slot.failure;
                slot.unit.reset();
                slot.session.reset();
                return nullptr;
            }
        }
        return slot.session.get();
    }

    // A slot that never opened counts as 0 trips.
    int64_t RoundTrips() const {
        int64_t trips = 0;
        for (const Slot& s : m_slots) {
            trips += s.session ? s.session->RoundTrips() : 0;
        }
        return trips;
    }

    // The last diagnostic of the sessions, for a failed statement.
    std::string LastError() const {
        // The work slot is checked first; the first non-empty diagnostic wins.
        for (const Slot& s : m_slots) {
            if (s.session && !s.session->LastError().empty()) {
                return s.session->LastError();
            }
        }
        return {};
    }

private:
    struct Slot {
        std::unique_ptr<DBSession> session;
        std::optional<DbUnitOfWork> unit;
        std::string failure;
    };
    const SessionFactory& m_factory;
    Slot m_slots[2];
};

// These names prefix every load error, as in "centres: cannot read the centres".
const char* ReferenceLoadStepName(ReferenceLoadStep step) {
    switch (step) {
    case ReferenceLoadStep::Configuration:
        return "configuration";
    case ReferenceLoadStep::Centres:
        return "centres";
    case ReferenceLoadStep::Provinces:
        return "provinces";
    case ReferenceLoadStep::CalendarAndTables:
        return "holidays, goods and timetables";
    case ReferenceLoadStep::CostTables:
        return "fare tables";
    case ReferenceLoadStep::CarTypes:
        return "vehicle types";
    }
    return "";
}

// The order of a full load; the list is built once and shared.
const std::vector<ReferenceLoadStep>& ReferenceData::LoadSteps() {
    static const std::vector<ReferenceLoadStep> steps = {
        ReferenceLoadStep::Configuration,     ReferenceLoadStep::Centres,    ReferenceLoadStep::Provinces,
        ReferenceLoadStep::CalendarAndTables, ReferenceLoadStep::CostTables, ReferenceLoadStep::CarTypes,
    };
    return steps;
}

// Runs in a ReferenceLoad of its own, so it opens its own sessions, sends only this step's
// statements ahead and releases everything on return.
bool ReferenceData::LoadStep(ReferenceLoadStep step, std::string* error) {
    if (!m_sessions) {
        if (error) {
            *error = std::string(ReferenceLoadStepName(step)) + ": no database";
        }
        return false;
    }
    return ReferenceLoad(*this, {step}).Step(step, error);
}

bool ReferenceData::RunStep(ReferenceLoadStep step, LoaderSessions& sessions, std::string* error) {
    std::string why;
    // Returns false so that "return X || failed(...)" gives false whenever X fails.
    auto fail = [&](const std::string& what) {
        if (error) {
            *error = std::string(ReferenceLoadStepName(step)) + ": " + what;
        }
        return false;
    };
    // Appends the sessions' last diagnostic in parentheses when there is one.
    auto failed = [&](const char* what) {
        std::string detail = sessions.LastError();
        return fail(std::string(what) + (detail.empty() ? "" : " (" + detail + ")"));
    };
    DBSession* work = nullptr;
    DBSession* common = nullptr;
    switch (step) {
    case ReferenceLoadStep::Configuration:
        if (!(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        return config.Load(*common) || failed("cannot read the configuration values");
    case ReferenceLoadStep::Centres:
        if (!(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        {
            // The centre names are cleared under the lock before the centres are read again, even
            // when that read then fails.
            std::lock_guard guard(m_namesLock);
            m_centreNames.clear();
        }
        return agents.Load(*common) || failed("cannot read the centres");
    case ReferenceLoadStep::Provinces:
        if (!(work = sessions.Get(Catalog::QUICKWork, why))) {
            return fail(why);
        }
        return provinces.Load(*work) || failed("cannot read the provinces");
    case ReferenceLoadStep::CalendarAndTables:
        if (!(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        // Holidays on common, then goods and the three timetables on work: the same order in which
        // AddStepReads lists them to be sent ahead.
        if (!holidays.Load(*common)) {
            return failed("cannot read the holidays");
        }
        if (!(work = sessions.Get(Catalog::QUICKWork, why))) {
            return fail(why);
        }
        if (!goods.Load(*work)) {
            return failed("cannot read the goods");
        }
        if (!quickTimetable.Load(*work, "QTimeTable") || !trainTimetable.Load(*work, "TTimeTable") ||
            !busTimetable.Load(*work, "BTimeTable")) {
            return failed("cannot read the timetables");
        }
        return true;
    case ReferenceLoadStep::CostTables:
        // Either session failing gives one message, taken from whichever Get failed.
        if (!(work = sessions.Get(Catalog::QUICKWork, why)) ||
            !(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        if (!costs.Load(*work, *common)) {
            return failed("cannot read the fare tables");
        }
        // Chains and station paths are cleared only once the new fare tables are in;
        // LoadStationPaths fills them again on demand.
        chains.Clear();
        stationPaths.Clear();
        return true;
    case ReferenceLoadStep::CarTypes:
        if (!(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        return carTypes.Load(*common) || failed("cannot read the vehicle types");
    }
    // Reached only for a value outside the listed steps.
    return fail("unknown step");
}

bool ReferenceData::Load(std::string* error, const std::function<void(ReferenceLoadStep)>& progress,
                         ReferenceLoadStep* failedStep) {
    // Without sessions the failure is reported against the first step.
    if (!m_sessions) {
        if (error) {
            *error = "no database";
        }
        if (failedStep) {
            *failedStep = LoadSteps().front();
        }
        return false;
    }
    // One load serves every step, so each catalog is opened once and all statements are sent ahead
    // before the first result is read.
    ReferenceLoad load(*this);
    for (ReferenceLoadStep step : LoadSteps()) {
        // Stops at the first failing step; progress is reported only for steps that succeeded, and
        // data from earlier steps stays loaded.
        if (!load.Step(step, error)) {
            if (failedStep) {
                *failedStep = step;
            }
            return false;
        }
        if (progress) {
            progress(step);
        }
    }
    return true;
}

// Must list the same statements, per catalog and in the same order, as RunStep runs for the step;
// a change to one needs the same change to the other.
void ReferenceData::AddStepReads(ReferenceLoadStep step, ReadsAhead& reads) {
    switch (step) {
    case ReferenceLoadStep::Configuration:
        EngineConfig::AddReads(reads);
        break;
    case ReferenceLoadStep::Centres:
        AgentDirectory::AddReads(reads);
        break;
    case ReferenceLoadStep::Provinces:
        reads.work.emplace_back(ProvinceList::kSql);
        break;
    case ReferenceLoadStep::CalendarAndTables:
        reads.common.emplace_back(HolidayCalendar::kSql);
        reads.work.emplace_back(GoodCatalog::kSql);
        for (const char* table : {"QTimeTable", "TTimeTable", "BTimeTable"}) {
            reads.work.push_back(TimeTableSet::Statement(table));
        }
        break;
    case ReferenceLoadStep::CostTables:
        CostTables::AddReads(reads);
        break;
    case ReferenceLoadStep::CarTypes:
        reads.common.emplace_back(CarTypeTable::kSql);
        break;
    }
}

ReferenceLoad::ReferenceLoad(ReferenceData& data, std::vector<ReferenceLoadStep> steps)
    : m_data(data), m_steps(std::move(steps)) {}

ReferenceLoad::~ReferenceLoad() = default;

// Sessions are opened on the first call, and the send-ahead runs once for all steps given to the
// constructor, not only for this one.
bool ReferenceLoad::Step(ReferenceLoadStep step, std::string* error) {
    if (!m_data.m_sessions) {
        if (error) {
            *error = std::string(ReferenceLoadStepName(step)) + ": no database";
        }
        return false;
    }
    if (!m_sessions) {
        m_sessions = std::make_unique<LoaderSessions>(m_data.m_sessions->Factory());
    }
    if (!m_sentAhead) {
        m_sentAhead = true;
        SendAhead();
    }
    return m_data.RunStep(step, *m_sessions, error);
}

int64_t ReferenceLoad::RoundTrips() const {
    return m_sessions ? m_sessions->RoundTrips() : 0;
}

void ReferenceLoad::SendAhead() {
    ReadsAhead reads;
    for (ReferenceLoadStep step : m_steps) {
        ReferenceData::AddStepReads(step, reads);
    }
    // Common first, as the load reads it first. A catalog that cannot be opened stops the sending here
    // (so a bad location warns once); the first step that needs it reports why.
    for (Catalog catalog : {Catalog::KCommon, Catalog::QUICKWork}) {
        const std::vector<std::string>& statements =
            catalog == Catalog::QUICKWork ? reads.work : reads.common;
        if (statements.empty()) {
            continue;
        }
        std::string ignored; // the step that needs the session reports it
        DBSession* session = m_sessions->Get(catalog, ignored);
        if (!session) {
            return;
        }
        session->Prefetch(statements);
    }
}

// Collects, under the lock, the distinct dong codes of known centres with no names kept yet; codes
// A and B sharing dong 1100 add 1100 once. The database is then read outside the lock.
void ReferenceData::ReadCentreNames(const std::vector<std::string>& codes) {
    DBSession* work = WorkLookup();
    if (!work) {
        return;
    }
    std::vector<std::string> dongCodes;
    {
        std::lock_guard guard(m_namesLock);
        for (const std::string& code : codes) {
            const AgentRecord* agent = agents.Find(code);
            if (!agent || agent->dongCode.empty() || agent->dongCode == "0" ||
                m_centreNames.count(agent->dongCode) != 0 ||
                std::find(dongCodes.begin(), dongCodes.end(), agent->dongCode) != dongCodes.end()) {
                continue;
            }
            dongCodes.push_back(agent->dongCode);
        }
    }
    if (dongCodes.empty()) {
        return;
    }
    // When no lookup session can be taken, nothing is read and later calls try again.
    LookupSession lookup(*work);
    if (!lookup) {
        return;
    }
    std::vector<std::string> statements;
    // Every name statement of every dong is sent in one batch before any result is read.
    for (const std::string& dongCode : dongCodes) {
        for (std::string& sql : DongLookup::NameStatements(dongCode)) {
            statements.push_back(std::move(sql));
        }
    }
    lookup.Session().Prefetch(statements);
    // A dong gets its entry only when all three names were read.
    for (const std::string& dongCode : dongCodes) {
        auto siDo = DongLookup::GetSiDo(lookup.Session(), dongCode);
        auto siGu = DongLookup::GetSiGu(lookup.Session(), dongCode);
        auto dongName = DongLookup::GetDongName(lookup.Session(), dongCode);
        if (siDo && siGu && dongName) { // a failed read is tried again next time
            std::lock_guard guard(m_namesLock);
            m_centreNames[dongCode] = DongNames{std::move(*siDo), std::move(*siGu), std::move(*dongName)};
        }
    }
}

// Returns a copy, so the caller holds nothing inside the map while other calls change it.
std::optional<ReferenceData::DongNames> ReferenceData::KeptCentreNames(const std::string& dongCode) {
    std::lock_guard guard(m_namesLock);
    auto it = m_centreNames.find(dongCode);
    return it == m_centreNames.end() ? std::nullopt : std::optional<DongNames>(it->second);
}

DBSession* ReferenceData::WorkLookup() const {
    return m_sessions ? &m_sessions->WorkSession() : nullptr;
}

DBSession* ReferenceData::CommonLookup() const {
    return m_sessions ? &m_sessions->CommonSession() : nullptr;
}

// Only the first row's IsQuickOnlyPath counts; no session, no rows or an unreadable value give
// false.
bool ReferenceData::IsQuickSingleOnlyPath(const std::string& senderDong, const std::string& receiverDong) {
    DBSession* work = WorkLookup();
    if (!work) {
        return false;
    }
    LookupSession lookup(*work);
    if (!lookup) {
        return false;
    }
    int32_t only = 0;
    bool first = true;
    EngineQuery::ForEachRow(lookup.Session(),
                            SqlFormat("EXEC IsQuickSingleOnlyPath %s, %s", {senderDong, receiverDong}),
                            [&](DBRecordSet& rs) {
                                if (first) {
                                    EngineQuery::Int(rs, "IsQuickOnlyPath", only);
                                    first = false;
                                }
                            });
    return only != 0;
}

// False only for an unknown code. The point is reset first, and an empty dong code becomes "0",
// which has no names to look up.
bool ReferenceData::BuildCentrePoint(const std::string& code, PathPoint& point) {
    const AgentRecord* agent = agents.Find(code);
    if (!agent) {
        return false;
    }
    point = PathPoint();
    point.code = agent->code;
    point.name = agent->name;
    point.type = agent->type;
    point.useYN = agent->useYN;
    point.dongCode = agent->dongCode.empty() ? "0" : agent->dongCode;
    auto [lon, lat] = agents.Coordinates(code, CommonLookup());
    point.lon = lon;
    point.lat = lat;
    if (point.dongCode == "0") {
        return true;
    }
    // On a miss the names are read once; if that read fails, the point keeps empty names.
    std::optional<DongNames> names = KeptCentreNames(point.dongCode);
    if (!names) {
        ReadCentreNames({code});
        names = KeptCentreNames(point.dongCode);
    }
    if (names) {
        point.siDo = names->siDo;
        point.siGu = names->siGu;
        point.dongName = names->dongName;
    }
    return true;
}

// Groups the serving entries by centre in order of first appearance: (A,d1), (B,d2), (A,d3) give A
// with d1 and d3, then B with d2.
std::vector<PathPoint> ReferenceData::ServingCentrePoints(const std::string& dongCode) {
    std::vector<PathPoint> points;
    for (const TransRegionEntry& entry : regions.ServingCentres(dongCode, WorkLookup())) {
        // Found again on every entry, so a push_back that moves the vector leaves no stale
        // pointer.
        PathPoint* held = nullptr;
        for (PathPoint& p : points) {
            if (p.code == entry.agentCode) {
                held = &p;
                break;
            }
        }
        if (!held) {
            PathPoint point;
            point.code = entry.agentCode;
            if (const AgentRecord* agent = agents.Find(entry.agentCode)) {
                point.name = agent->name;
                point.type = agent->type;
                point.useYN = agent->useYN;
                point.dongCode = agent->dongCode.empty() ? "0" : agent->dongCode;
                point.lon = agent->lon;
                point.lat = agent->lat;
            } else {
                point.type = ModeCustomer; // not a centre: it joins no chain
            }
            points.push_back(std::move(point));
            held = &points.back();
        }
        held->dongCodes.push_back(entry.dongCode);
    }
    return points;
}

void ReferenceData::LoadStationPaths(const std::string& fromCode, const std::string& toCode) {
    const int32_t fromType = agents.TypeOf(fromCode);
    // Only a pair of centres of the same kind, both train or both bus, has station paths.
    if (fromType != agents.TypeOf(toCode) || (fromType != ModeTrain && fromType != ModeBus)) {
        return;
    }
    auto build = [this](const std::string& code, PathPoint& point) { return BuildCentrePoint(code, point); };
    const auto there = stationPaths.Paths(fromType, fromCode, toCode, CommonLookup());
    const auto back = stationPaths.Paths(fromType, toCode, fromCode, CommonLookup());
    std::vector<std::string> codes;
    for (const auto* paths : {&there, &back}) {
        for (const auto& chain : *paths) {
            codes.insert(codes.end(), chain.begin(), chain.end());
        }
    }
    // Names of every centre in both directions are read in one batch, so that the BuildCentrePoint
    // calls made during Register find them kept.
    ReadCentreNames(codes);
    for (const auto& chain : there) {
        chains.Register(fromCode, toCode, chain, build);
    }
    for (const auto& chain : back) {
        chains.Register(toCode, fromCode, chain, build);
    }
}

const BankCodeTable& ReferenceData::Banks() {
    // Loaded on first use; a failed load leaves the table unloaded, so the next call tries again.
    if (!banks.IsLoaded()) {
        if (DBSession* common = CommonLookup()) {
            LookupSession lookup(*common);
            if (lookup) {
                banks.Load(lookup.Session());
            }
        }
    }
    return banks;
}

std::optional<int32_t> ReferenceData::ClerkNumber(int32_t clerkId) {
    DBSession* common = CommonLookup();
    if (!common) {
        return std::nullopt;
    }
    LookupSession lookup(*common);
    // Nothing when there is no common session or no lookup session could be taken.
    return lookup ? ClerkLookup::ClerkNumber(lookup.Session(), clerkId) : std::nullopt;
}

std::optional<std::string> ReferenceData::ClerkName(int32_t clerkId) {
    DBSession* common = CommonLookup();
    if (!common) {
        return std::nullopt;
    }
    LookupSession lookup(*common);
    return lookup ? ClerkLookup::ClerkName(lookup.Session(), clerkId) : std::nullopt;
}
