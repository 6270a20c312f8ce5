#pragma once

#include "CvOldDateTime.h"

#include <array>
#include <cstdint>

class DBSession;
struct ReadsAhead;

// The engine's configuration values: built-in defaults, overwritten at start-up from the configuration
// tables. A value whose row is missing becomes 0 (a run time becomes unset), not the default.
// Thread use: filled by the loader; read-only afterwards from any thread.
class EngineConfig {
public:
    EngineConfig();

    // Reads every value on a common-catalog session the caller has taken, starting from the defaults.
    // False when a statement cannot be run.
    bool Load(DBSession& common);
    // The statements Load runs, in its order.
    static void AddReads(ReadsAhead& reads);

    int32_t RoundingUnit() const { return m_costRoundUnit; }        // CostConfig 100, won
    int32_t OutOfCityDistanceKm() const { return m_costOutCityKm; } // CostConfig 200
    int32_t CostValue300() const { return m_cost300; }
    int32_t CostValue301() const { return m_cost301; }
    int32_t CostValue302() const { return m_cost302; }
    int32_t CostValue400() const { return m_cost400; }
    // TransTimeConfig 100..110 in minutes (W100..W110); 0 for other codes.
    int32_t TransTime(int code) const;
    // Quick service hours by day type (0 Sunday or holiday, 1 weekday, 2 Saturday).
    const CvOldDateTime& QuickStart(int32_t dayType) const;
    const CvOldDateTime& QuickEnd(int32_t dayType) const;
    int32_t FixedValue30() const { return m_fixed30; }
    int32_t AuthValue100() const { return m_auth100; }

    // For fixtures and tools that set values without a database.
    void SetRoundingUnit(int32_t unit) { m_costRoundUnit = unit; }
    void SetOutOfCityDistanceKm(int32_t km) { m_costOutCityKm = km; }
    void SetTransTime(int code, int32_t minutes);
    void SetQuickHours(int32_t dayType, const CvOldDateTime& start, const CvOldDateTime& end);

private:
    int32_t m_costRoundUnit = 500;
    int32_t m_costOutCityKm = 20;
    int32_t m_cost300 = 30;
    int32_t m_cost301 = 180;
    int32_t m_cost302 = 260;
    int32_t m_cost400 = 1;
    std::array<int32_t, 11> m_transTime{};
    std::array<CvOldDateTime, 3> m_quickStart;
    std::array<CvOldDateTime, 3> m_quickEnd;
    int32_t m_fixed30 = 30;
    int32_t m_auth100 = 180;
};
