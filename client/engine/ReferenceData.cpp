#include "ReferenceData.h"

#include "DongLookup.h"
#include "EngineQuery.h"
#include "EngineTypes.h"
#include "SessionFactory.h"
#include "SqlQuote.h"

#include <memory>

// The private sessions of a load, opened on first use per catalog and taken for the load's unit of work;
// released (unit ended, session closed) when the load ends.
class LoaderSessions {
public:
    explicit LoaderSessions(const SessionFactory& factory) : m_factory(factory) {}
    ~LoaderSessions() {
        for (Slot& s : m_slots) {
            s.unit.reset();
            s.session.reset();
        }
    }

    DBSession* Get(Catalog catalog, std::string& error) {
        Slot& slot = m_slots[catalog == Catalog::QUICKWork ? 0 : 1];
        if (!slot.session) {
            std::string why;
            slot.session = m_factory.OpenPrivate(catalog, &why);
            if (!slot.session) {
                error = std::string("cannot open ") + CatalogName(catalog) + (why.empty() ? "" : ": " + why);
                return nullptr;
            }
            slot.unit.emplace(*slot.session, false);
            if (!*slot.unit) {
                error = std::string("cannot take a session on ") + CatalogName(catalog);
                slot.unit.reset();
                slot.session.reset();
                return nullptr;
            }
        }
        return slot.session.get();
    }

    // The last diagnostic of the sessions, for a failed statement.
    std::string LastError() const {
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
    };
    const SessionFactory& m_factory;
    Slot m_slots[2];
};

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

const std::vector<ReferenceLoadStep>& ReferenceData::LoadSteps() {
    static const std::vector<ReferenceLoadStep> steps = {
        ReferenceLoadStep::Configuration,     ReferenceLoadStep::Centres,    ReferenceLoadStep::Provinces,
        ReferenceLoadStep::CalendarAndTables, ReferenceLoadStep::CostTables, ReferenceLoadStep::CarTypes,
    };
    return steps;
}

bool ReferenceData::LoadStep(ReferenceLoadStep step, std::string* error) {
    if (!m_sessions) {
        if (error) {
            *error = std::string(ReferenceLoadStepName(step)) + ": no database";
        }
        return false;
    }
    LoaderSessions sessions(m_sessions->Factory());
    return RunStep(step, sessions, error);
}

bool ReferenceData::RunStep(ReferenceLoadStep step, LoaderSessions& sessions, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& what) {
        if (error) {
            *error = std::string(ReferenceLoadStepName(step)) + ": " + what;
        }
        return false;
    };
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
        if (!(work = sessions.Get(Catalog::QUICKWork, why)) ||
            !(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        if (!costs.Load(*work, *common)) {
            return failed("cannot read the fare tables");
        }
        chains.Clear();
        stationPaths.Clear();
        return true;
    case ReferenceLoadStep::CarTypes:
        if (!(common = sessions.Get(Catalog::KCommon, why))) {
            return fail(why);
        }
        return carTypes.Load(*common) || failed("cannot read the vehicle types");
    }
    return fail("unknown step");
}

bool ReferenceData::Load(std::string* error, const std::function<void(ReferenceLoadStep)>& progress,
                         ReferenceLoadStep* failedStep) {
    if (!m_sessions) {
        if (error) {
            *error = "no database";
        }
        if (failedStep) {
            *failedStep = LoadSteps().front();
        }
        return false;
    }
    LoaderSessions sessions(m_sessions->Factory());
    for (ReferenceLoadStep step : LoadSteps()) {
        if (!RunStep(step, sessions, error)) {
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

DBSession* ReferenceData::WorkLookup() const {
    return m_sessions ? &m_sessions->WorkSession() : nullptr;
}

DBSession* ReferenceData::CommonLookup() const {
    return m_sessions ? &m_sessions->CommonSession() : nullptr;
}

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
    if (DBSession* work = WorkLookup(); work && point.dongCode != "0") {
        LookupSession lookup(*work);
        if (lookup) {
            point.siDo = DongLookup::GetSiDo(lookup.Session(), point.dongCode).value_or("");
            point.siGu = DongLookup::GetSiGu(lookup.Session(), point.dongCode).value_or("");
            point.dongName = DongLookup::GetDongName(lookup.Session(), point.dongCode).value_or("");
        }
    }
    return true;
}

std::vector<PathPoint> ReferenceData::ServingCentrePoints(const std::string& dongCode) {
    std::vector<PathPoint> points;
    for (const TransRegionEntry& entry : regions.ServingCentres(dongCode, WorkLookup())) {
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
    if (fromType != agents.TypeOf(toCode) || (fromType != ModeTrain && fromType != ModeBus)) {
        return;
    }
    auto build = [this](const std::string& code, PathPoint& point) { return BuildCentrePoint(code, point); };
    for (const auto& chain : stationPaths.Paths(fromType, fromCode, toCode, CommonLookup())) {
        chains.Register(fromCode, toCode, chain, build);
    }
    for (const auto& chain : stationPaths.Paths(fromType, toCode, fromCode, CommonLookup())) {
        chains.Register(toCode, fromCode, chain, build);
    }
}

const BankCodeTable& ReferenceData::Banks() {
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
