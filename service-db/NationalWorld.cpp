/*
 * Generates a deterministic national-size data set as SQL INSERT text and feeds it, statement by
 * statement, to the run callback of a ServiceDatabase loader. Loader chooses per catalog:
 * QUICKWork gets the synthetic districts, neighbourhoods and provinces plus the live orders, and
 * any other catalog gets companies, customers, phones and the finished orders. Both paths rebuild
 * the same neighbourhood list from a fixed seed, so order rows point at places that QUICKWork
 * stores. Batch gathers rows into multi-row INSERTs. Fixed-seed Lcg generators and m_today (days
 * since 1970) make the output depend only on the size and the day.
 */
#include "NationalWorld.h"

#include "ServiceSchema.h"
#include "SqlQuote.h"
#include "WorldPlaces.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int y, int m, int d) {
    // Counts years from March so the leap day falls last in the year, which makes January and
    // February part of the previous year. Trace for 1970-01-01: y becomes 1969, era 4, yoe 369,
    // doy 306, and the sum is 719468, which the final subtraction turns into day 0.
    y -= m <= 2;
    // Floor division that also works for negative years, so era is the 400-year block holding y.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year: March is month 0 and February month 11, and (153*mp+2)/5
    // gives each month's first day.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Inverse of DaysFromCivil. It shifts the count back to the March-based epoch, then peels off
    // 400-year eras, years and months, so day 0 gives 1970-01-01.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Year within the era, corrected for the leap days of the 4-, 100- and 400-year cycles.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so values 10 and 11 are January and February, and the next line
    // moves those into the following year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// A moment (minutes since 1970) as a quoted SQL time literal.
void AppendTime(std::string& out, int64_t minutes) {
    int y, m, d;
    // Splits the value into a day number and minutes of the day. For example, 1440 + 600 prints
    // '1970-01-02 10:00:00'.
    CivilFromDays(minutes / 1440, y, m, d);
    int rest = static_cast<int>(minutes % 1440);
    char buf[64];
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:00'", y, m, d, rest / 60, rest % 60);
    out += buf;
}

// Small deterministic generator; fixed seeds make every run build the same world.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : m_state(seed) {}
    uint32_t Next() {
        // 64-bit linear congruential step that wraps modulo 2^64 through unsigned arithmetic; only
        // the upper bits are returned.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_state >> 33);
    }
    // n must be positive; the result is 0 to n-1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // Lies in [0, 1) because Next() is below 2^32.
    double Unit() { return Next() / 4294967296.0; }

private:
    uint64_t m_state;
};

// Korean-looking names from syllables; "한솔" is among the first syllable pairs, so searches find some.
const char* const kSyllables[] = {"한", "솔", "가", "람", "새", "빛", "누", "리", "다", "온",
                                  "마", "루", "아", "름", "별", "하", "늘", "푸", "른", "여",
                                  "울", "나", "래", "보", "미", "서", "진", "은"};
// Each syllable index is seed mod 28. The seed is then divided by 28 and 7919*(i+1) is added, so
// later syllables still vary when the seed is small. Seed 0 with two syllables gives indices 0 and
// 23 (7919 mod 28).
std::string Name(uint32_t seed, int syllables) {
    std::string out;
    for (int i = 0; i < syllables; ++i) {
        out += kSyllables[seed % std::size(kSyllables)];
        seed = seed / static_cast<uint32_t>(std::size(kSyllables)) + 7919u * static_cast<uint32_t>(i + 1);
    }
    return out;
}

const char* const kFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤",
                               "장", "임", "한", "오", "서", "신", "권", "황"};
const char* const kGiven[] = {"민준", "서연", "도윤", "하은", "지호", "수아", "예준", "지우", "서준", "하윤",
                              "주원", "지민", "시우", "채원", "은우", "다은", "건우", "소율", "현우", "예린"};

// A synthetic province for the neighbourhoods beyond the built-in list.
struct ExtraProvince {
    const char* code;
    const char* name;
    double lon, lat;
};
// Synthetic districts cycle through these nine provinces in order. code is the two-digit prefix of
// every code built from a province, and lon/lat is the centre around which its districts are
// scattered.
const ExtraProvince kExtraProvinces[] = {
    {"42", "강원특별자치도", 128.2, 37.8}, {"43", "충청북도", 127.6, 36.8},
    {"44", "충청남도", 126.8, 36.5},       {"45", "전북특별자치도", 127.1, 35.8},
    {"46", "전라남도", 126.9, 34.9},       {"47", "경상북도", 128.8, 36.4},
    {"48", "경상남도", 128.3, 35.3},       {"50", "제주특별자치도", 126.5, 33.4},
    {"31", "울산광역시", 129.3, 35.5},
};

// code has 10 digits: 5 for the district, 3 for the neighbourhood and two trailing zeros.
struct Place {
    std::string code, sido, sigu, dong;
    double lon, lat; // degrees
};

// Every neighbourhood of the national world: the built-in ones first, then synthetic districts.
std::vector<Place> Neighbourhoods(int wanted, std::vector<Place>* districts) {
    // Built-in neighbourhoods come first, so callers can skip them by count. If wanted is smaller
    // than that count, all of them are still returned.
    std::vector<Place> out;
    const WorldPlaces& places = WorldPlaces::BuiltIn();
    for (const WorldDistrict& d : places.districts) {
        for (const WorldNeighbourhood& n : d.neighbourhoods) {
            out.push_back({n.code, d.province, d.name, n.name, n.lon, n.lat});
        }
    }
    // The fixed seed means LoadQuickWork and LoadOrders both get the same list in the same order,
    // so order rows refer to places the Dong table holds.
    Lcg rng(77);
    int districtNo = 0;
    while (static_cast<int>(out.size()) < wanted) {
        const ExtraProvince& p =
            kExtraProvinces[static_cast<size_t>(districtNo) % std::size(kExtraProvinces)];
        // k counts full rounds of the nine provinces. For example, districtNo 10 is province "43"
        // in round 1, giving code5 "43115" and district code "4311500000".
        int k = districtNo / static_cast<int>(std::size(kExtraProvinces));
        char code5[96];
        std::snprintf(code5, sizeof code5, "%s%03d", p.code, 110 + 5 * k);
        // Districts of rounds 0, 3, 6 and so on end in "군", the others in "시". Centres lie within
        // ±0.6° longitude and ±0.4° latitude of the province centre.
        Place district{std::string(code5) + "00000",
                       p.name,
                       Name(rng.Next(), 2) + (k % 3 == 0 ? "군" : "시"),
                       "",
                       p.lon + (rng.Unit() - 0.5) * 1.2,
                       p.lat + (rng.Unit() - 0.5) * 0.8};
        // The district list is filled only for callers that pass one.
        if (districts) {
            districts->push_back(district);
        }
        // Each district gets up to 120 neighbourhoods, numbered 101 to 220, and the last district
        // stops early once wanted is reached. Every fourth neighbourhood gets "읍".
        for (int i = 0; i < 120 && static_cast<int>(out.size()) < wanted; ++i) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%03d", 101 + i);
            std::string code = std::string(code5) + digits + "00";
            double lon, lat;
            // SpreadAround gives the i-th neighbourhood a position derived from the district
            // centre.
            SpreadAround(district.lon, district.lat, static_cast<size_t>(i), lon, lat);
            out.push_back(
                {code, p.name, district.sigu, Name(rng.Next(), 2) + (i % 4 == 3 ? "읍" : "동"), lon, lat});
        }
        ++districtNo;
    }
    return out;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += SqlQuote(text);
}
void AppendReal(std::string& out, double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    out += buf;
}

// Multi-row INSERT text, flushed to the database every few thousand rows.
class Batch {
public:
    // Keeps a reference to run, so that function object must outlive the Batch. With autoFlush
    // false, every flush is left to the caller.
    Batch(const std::function<bool(const std::string&)>& run, std::string head, bool autoFlush = true)
        : m_run(run), m_head(std::move(head)), m_autoFlush(autoFlush) {}
    // Returns the statement text for the caller to append one row's values to. The first row after
    // a flush starts a new INSERT that replaces the old text.
    std::string& Row() {
        if (m_rows == 0) {
            m_text = "INSERT INTO " + m_head + " VALUES\n(";
        } else {
            m_text += ",\n(";
        }
        ++m_rows;
        return m_text;
    }
    bool EndRow() {
        m_text += ")";
        // With autoFlush, the 2000th row sends the statement. Returns false only when run fails.
        return !m_autoFlush || m_rows < 2000 || Flush();
    }
    bool Flush() {
        // Nothing pending: no statement is sent and the call succeeds.
        if (m_rows == 0) {
            return true;
        }
        m_text += ";";
        // The count is reset before run, so even after a failure the next Row starts a fresh
        // statement.
        m_rows = 0;
        return m_run(m_text);
    }

private:
    const std::function<bool(const std::string&)>& m_run;
    std::string m_head;
    std::string m_text;
    int m_rows = 0;
    bool m_autoFlush;
};

// Draws k from a density proportional to 1/(k+10) on [0, companies) by inverting its integral.
// Example with 3000 companies and Unit 0.5: total = ln 301 and x = 10·√301 − 10 ≈ 163.5. Half the
// draws therefore fall on the first 164 companies, and kBusiestCompany is the most likely.
int64_t CompanyId(Lcg& rng, int companies) {
    // A few large companies and many small ones (weight 1 / (k + 10)).
    double total = std::log((companies + 10.0) / 10.0);
    double x = std::exp(rng.Unit() * total) * 10.0 - 10.0;
    int k = static_cast<int>(x);
    // Clamps k to the last company in case it reaches companies.
    return NationalWorld::kBusiestCompany + (k < companies ? k : companies - 1);
}
} // namespace

std::string NationalWorld::MobileOf(int k) {
    char phone[32];
    // k fills the seven digits after "0105", so 42 gives "01050000042". Any k above 9999999 makes
    // a longer number.
    std::snprintf(phone, sizeof phone, "0105%07d", k);
    return phone;
}

std::string NationalWorld::FixedLineOf(int k) {
    char phone[32];
    // "02" plus eight digits, so 42 gives "0200000042".
    std::snprintf(phone, sizeof phone, "02%08d", k);
    return phone;
}

NationalWorld::NationalWorld(Size size, int year, int month, int day)
    : m_size(size), m_today(static_cast<int>(DaysFromCivil(year, month, day))) {}

NationalWorld NationalWorld::ForToday(Size size) {
    // The service keeps Korea time (UTC+9).
    const auto korea = std::chrono::system_clock::now() + std::chrono::hours(9);
    // Adding nine hours to UTC before flooring to days gives the calendar day in Korea.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(korea)};
    return NationalWorld(size, static_cast<int>(date.year()),
                         static_cast<int>(static_cast<unsigned>(date.month())),
                         static_cast<int>(static_cast<unsigned>(date.day())));
}

ServiceDatabase::Loader NationalWorld::Loader(DbLocation::Kind engine) const {
    const bool sqlite = engine == DbLocation::Kind::SQLite;
    // Captures this, so the NationalWorld must outlive the returned loader. The error string is
    // not used.
    return [this, sqlite](Catalog catalog, const std::function<bool(const std::string&)>& run, std::string&) {
        return catalog == Catalog::QUICKWork ? LoadQuickWork(sqlite, run) : LoadCommon(sqlite, run);
    };
}

bool NationalWorld::Create(const DbLocation& location, std::string& error) const {
    // Picks the loader from the location's engine kind.
    return ServiceDatabase::Create(location, true, Loader(location.kind), error);
}

bool NationalWorld::LoadQuickWork(bool sqlite, const std::function<bool(const std::string&)>& run) const {
    std::vector<Place> districts;
    // Regenerates the same list LoadOrders uses; only this call also collects the districts.
    std::vector<Place> all = Neighbourhoods(m_size.neighbourhoods, &districts);
    // Built-in ones are counted so the Dong rows below can skip them.
    size_t builtIn = 0; // the demo world has these already
    for (const WorldDistrict& d : WorldPlaces::BuiltIn().districts) {
        builtIn += d.neighbourhoods.size();
    }
    Batch dong(run, "Dong (DongCode, Sido, Sigu, DongName, LON, LAT)");
    Batch sigu(run, "SiGu (DongCode, SiDo, SiGu, RegionCode)");
    for (size_t i = 0; i < districts.size(); ++i) {
        const Place& d = districts[i];
        char region[96];
        // Region code is "X" plus two letters from the index: 0 gives "XAA" and 27 gives "XBB".
        // The letters repeat after 676 districts.
        std::snprintf(region, sizeof region, "%c%c%c", 'X', 'A' + static_cast<int>(i / 26 % 26),
                      'A' + static_cast<int>(i % 26));
        std::string& row = sigu.Row();
        AppendQuoted(row, d.code);
        row += ", ";
        AppendQuoted(row, d.sido);
        row += ", ";
        AppendQuoted(row, d.sigu);
        row += ", ";
        AppendQuoted(row, region);
        if (!sigu.EndRow()) {
            return false;
        }
    }
    // Only synthetic neighbourhoods go into Dong.
    for (size_t i = builtIn; i < all.size(); ++i) {
        const Place& p = all[i];
        std::string& row = dong.Row();
        AppendQuoted(row, p.code);
        row += ", ";
        AppendQuoted(row, p.sido);
        row += ", ";
        AppendQuoted(row, p.sigu);
        row += ", ";
        AppendQuoted(row, p.dong);
        row += ", ";
        AppendReal(row, ToDbUnits(p.lon));
        row += ", ";
        AppendReal(row, ToDbUnits(p.lat));
        if (!dong.EndRow()) {
            return false;
        }
    }
    // Both batches auto-flush; these calls send the remainder.
    if (!dong.Flush() || !sigu.Flush()) {
        return false;
    }
    // One row per extra province, with its two-digit code padded by eight zeros to ten digits. The
    // list is short enough for a single statement.
    std::string provinces = "INSERT INTO SiDo (DongCode, SiDo) VALUES ";
    for (size_t i = 0; i < std::size(kExtraProvinces); ++i) {
        provinces += std::string(i ? ", " : "") + "('" + kExtraProvinces[i].code + "00000000', '" +
                     kExtraProvinces[i].name + "')";
    }
    if (!run(provinces + ";")) {
        return false;
    }
    // Live orders go into the QUICKWork tables.
    return LoadOrders(false, sqlite, run);
}

bool NationalWorld::LoadCommon(bool sqlite, const std::function<bool(const std::string&)>& run) const {
    // Fixed seed for customer names; company and group names come from Name over their ids
    // instead.
    Lcg rng(4242);
    Batch groups(run, "CompanyGroup (CmpGrpID, CmpGrpName)");
    Batch companies(run, "Company (SID, CompName, Description, AgentType, PermitNo, CmpGrpID, IsLaterPay)");
    Batch vat(run, "CompanyVAT (CompSID, IncludeVAT)");
    Batch departments(run, "CMP_Department (DepartmentID, CompanyID, DepartmentName, IsRemoved)");
    Batch sections(run, "CMP_Section (SectionID, DepartmentID, SectionName, IsRemoved)");
    const char* const departmentNames[] = {"경영지원팀", "영업팀", "구매팀", "물류팀"};
    const char* const sectionNames[] = {"본사", "지점"};
    // Company ids are kBusiestCompany + k. Two consecutive companies share group 1000 + k/2, which
    // is created on even k.
    for (int k = 0; k < m_size.companies; ++k) {
        int id = kBusiestCompany + k;
        int group = 1000 + k / 2;
        if (k % 2 == 0) {
            std::string& row = groups.Row();
            row += std::to_string(group) + ", ";
            AppendQuoted(row, Name(static_cast<uint32_t>(group) * 31u, 2) + "그룹");
            if (!groups.EndRow()) {
                return false;
            }
        }
        std::string& row = companies.Row();
        row += std::to_string(id) + ", ";
        AppendQuoted(row, Name(static_cast<uint32_t>(id) * 131u, 3) + (k % 3 == 0   ? "상사"
                                                                       : k % 3 == 1 ? "물산"
                                                                                    : "전자"));
        row += ", '', 0, ";
        char permit[96];
        // Example: k = 5 gives '105-86-00005'.
        std::snprintf(permit, sizeof permit, "'%03d-%02d-%05d'", 100 + k % 900, 81 + k % 7, k);
        row += permit;
        // Group id, then IsLaterPay 1 for every company.
        row += ", " + std::to_string(group) + ", 1";
        if (!companies.EndRow()) {
            return false;
        }
        std::string& v = vat.Row();
        // IncludeVAT alternates 0 and 1 with k.
        v += std::to_string(id) + ", " + std::to_string(k % 2);
        if (!vat.EndRow()) {
            return false;
        }
        for (int d = 0; d < 4; ++d) {
            // Department ids are id*10+d and section ids departmentId*10+s. LoadOrders rebuilds
            // both with the same formulas, so company 1001 has departments 10010–10013 and
            // sections 100100–100131.
            int departmentId = id * 10 + d;
            std::string& dr = departments.Row();
            dr += std::to_string(departmentId) + ", " + std::to_string(id) + ", '" + departmentNames[d] +
                  "', 0";
            if (!departments.EndRow()) {
                return false;
            }
            for (int s = 0; s < 2; ++s) {
                std::string& sr = sections.Row();
                sr += std::to_string(departmentId * 10 + s) + ", " + std::to_string(departmentId) + ", '" +
                      sectionNames[s] + "', 0";
                if (!sections.EndRow()) {
                    return false;
                }
            }
        }
    }
    // Sends the remaining rows of all five tables.
    if (!groups.Flush() || !companies.Flush() || !vat.Flush() || !departments.Flush() || !sections.Flush()) {
        return false;
    }
    Batch customers(run, "Customer (CustID, CustName, CompanySID, RegistDate)");
    Batch mobiles(run, "MobilePhone (CustSID, MobileNo)");
    Batch fixedLines(run, "PublicPhone (CustSID, CmpSID, PhoneNo, LastReferenceTime)");
    for (int k = 0; k < m_size.customers; ++k) {
        int id = 100000 + k;
        std::string& row = customers.Row();
        row += std::to_string(id) + ", ";
        AppendQuoted(row, std::string(kFamily[rng.Below(static_cast<int>(std::size(kFamily)))]) +
                              kGiven[rng.Below(static_cast<int>(std::size(kGiven)))]);
        // Every third customer (k divisible by 3) belongs to a company, cycling through them,
        // which needs at least one company. All other customers get 0.
        row += ", " + std::to_string(k % 3 == 0 ? kBusiestCompany + k / 3 % m_size.companies : 0) + ", ";
        // Registered 101 to 900 days before today, at 10:00 (600 minutes).
        AppendTime(row, (static_cast<int64_t>(m_today) - 900 + k % 800) * 1440 + 600);
        if (!customers.EndRow()) {
            return false;
        }
        std::string& m = mobiles.Row();
        char phone[96];
        // Uses the same number MobileOf returns, so a phone look-up can be mapped back to k.
        std::snprintf(phone, sizeof phone, "'%s'", MobileOf(k).c_str());
        m += std::to_string(id) + ", " + phone;
        if (!mobiles.EndRow()) {
            return false;
        }
        // Even k only. CmpSID is 0, and the last reference is 36 to 400 days back at 09:00.
        if (k % 2 == 0) {
            std::string& f = fixedLines.Row();
            f += std::to_string(id) + ", 0, ";
            AppendQuoted(f, FixedLineOf(k));
            f += ", ";
            AppendTime(f, (static_cast<int64_t>(m_today) - 400 + k % 365) * 1440 + 540);
            if (!fixedLines.EndRow()) {
                return false;
            }
        }
    }
    if (!customers.Flush() || !mobiles.Flush() || !fixedLines.Flush()) {
        return false;
    }
    // Finished orders go into the H tables of this catalog.
    return LoadOrders(true, sqlite, run);
}

// The orders: generated in one pass, each written to the catalog it belongs to (the history in KCommon,
// the last days in QUICKWork), with receipt numbers above the demo world's.
bool NationalWorld::LoadOrders(bool history, bool sqlite,
                               const std::function<bool(const std::string&)>& run) const {
    // Same fixed-seed list that LoadQuickWork stores.
    std::vector<Place> places = Neighbourhoods(m_size.neighbourhoods, nullptr);
    // History tables carry the "H" prefix, and their main rows an extra HistoryID equal to the
    // receipt id.
    const std::string P = history ? "H" : "";
    // autoFlush is off for all six batches, so flushAll alone decides when statements go in and in
    // what order.
    Batch main(
        run,
        P +
            "ReceiptMain (ReceiptID, Invoice, LastPathOrder, IsFromPayBasis, IsReceiptMini, FromCustID, "
            "ToCustID, FromCustName, ToCustName, SettleCustName, FromExtraAddr, ToExtraAddr, "
            "FromMobilePhone, "
            "ToMobilePhone, FromCompanyID, ToCompanyID, FromCompanyName, ToCompanyName, CmpSpecFromDepartId, "
            "CmpSpecFromDepartName, CmpSpecFromSectionId, CmpSpecFromSectionName, CmpSpecToDepartId, "
            "CmpSpecToDepartName, CmpSpecToSectionId, CmpSpecToSectionName, OrderTime, OrderClerkName, "
            "LastModifiedTime, LastModifiedClerkName, CommentRider, MiniReceiptCustID, "
            "ReservationPickupTime, "
            "ReservationPickdownTime, FirstRsptFromTime, IsFromTrustPay" +
            std::string(history ? ", HistoryID" : "") + ")",
        false);
    Batch cash(run,
               P + "ReceiptMainCash (ReceiptID, FromTrustPay, ToTrustPay, FromTrustPayDate, ToTrustPayDate, "
                   "TotalCost, LastModifiedTime)",
               false);
    Batch detail(
        run,
        P + "ReceiptDetail (ReceiptID, PathOrder, FromDongCode, ToDongCode, FromSiDoName, FromSiguName, "
            "FromDongName, ToSiDoName, ToSiguName, ToDongName, FromAgentCode, ToAgentCode, FromAgentType, "
            "ToAgentType, RsptFromTime, RsptToTime, ReceiptTime, RealFromTime, RealToTime, "
            "LastModifiedTime)",
        false);
    Batch detailCash(
        run, P + "ReceiptDetailCash (ReceiptID, PathOrder, BaseCost, PaymentType, LastModifiedTime)", false);
    Batch dispatch(run,
                   P + "ReceiptDispatch (ReceiptID, PathOrder, FromLon, FromLat, ToLon, ToLat, Distance, "
                       "RsptTransCarType, nAcceptRiderNo, LastModifiedTime)",
                   false);
    Batch package(run, P + "Package (ReceiptID, GoodCode, GoodCount, Price, GoodName, LastModifiedTime)",
                  false);
    // Every few thousand orders the rows go in, the main rows last: they carry the first pick-up time and the
    // trust flag themselves, so the triggers that keep them find nothing to do.
    auto flushAll = [&] {
        // && stops at the first failure, so no later batch is sent after a failed statement.
        return cash.Flush() && detail.Flush() && detailCash.Flush() && dispatch.Flush() && package.Flush() &&
               main.Flush();
    };
    // The secondary indexes are made again after the load: sorting once is far cheaper than keeping them.
    const std::vector<std::string> indexes = ServiceSchema::ReceiptIndexes(
        sqlite ? ServiceSchema::Engine::SQLite : ServiceSchema::Engine::PostgreSQL, history);
    for (const std::string& index : indexes) {
        // Each index is dropped by the name taken from its creation text; the same texts recreate
        // the indexes after the load.
        if (!run("DROP INDEX " + ServiceSchema::IndexName(index) + ";")) {
            return false;
        }
    }
    if (sqlite) {
        // A negative cache_size is in KiB, so this gives about a gigabyte of page cache for the
        // load.
        if (!run("PRAGMA cache_size = -1000000;")) {
            return false;
        }
    } else if (!run("ALTER TABLE " + P + "ReceiptDetail DISABLE TRIGGER USER; ALTER TABLE " + P +
                    "ReceiptMainCash DISABLE TRIGGER USER;")) {
        return false;
    }

    Lcg rng(1234567);
    int pending = 0;
    // Minute of today's midnight.
    const int64_t todayStart = static_cast<int64_t>(m_today) * 1440;
    for (int i = 0; i < m_size.orders; ++i) {
        // Orders spread evenly over the days, oldest first, so receipt numbers grow with time.
        const int dayBack =
            m_size.days - 1 - static_cast<int>(static_cast<int64_t>(i) * m_size.days / m_size.orders);
        const int64_t orderTime =
            todayStart - static_cast<int64_t>(dayBack) * 1440 + 7 * 60 + rng.Below(14 * 60);
        const bool live = dayBack < m_size.liveDays;
        // About 60% of orders come from a company, and about 10% go to one.
        const bool company = rng.Below(10) < 6;
        const int64_t fromCompany = company ? CompanyId(rng, m_size.companies) : 0;
        const int64_t toCompany = rng.Below(10) == 0 ? CompanyId(rng, m_size.companies) : 0;
        const Place& a = places[static_cast<size_t>(rng.Below(static_cast<int>(places.size())))];
        const Place& b = places[static_cast<size_t>(rng.Below(static_cast<int>(places.size())))];
        const int cost = 8000 + rng.Below(60) * 500;
        const int fromCust = 100000 + rng.Below(m_size.customers);
        const int toCust = 100000 + rng.Below(m_size.customers);
        const int fromDept = company ? static_cast<int>(fromCompany) * 10 + rng.Below(4) : 0;
        const int fromSect = company ? fromDept * 10 + rng.Below(2) : 0;
        const int toDept = toCompany ? static_cast<int>(toCompany) * 10 + rng.Below(4) : 0;
        const int toSect = toCompany ? toDept * 10 + rng.Below(2) : 0;
        // Both passes walk the same i, so ids 1000 + i split without overlap. Orders of the last
        // liveDays days go to QUICKWork, and all earlier ones go to history.
        if (live == history) {
            continue; // belongs to the other catalog
        }
        const int64_t id = 1000 + i;
        const std::string rid = std::to_string(id);
        // About 70% of orders have one leg; the rest have three.
        const int legs = rng.Below(10) < 7 ? 1 : 3;
        // Trust payment applies only to company senders, about 80% of them.
        const bool trust = company && rng.Below(10) < 8;
        std::string& m = main.Row();
        char invoice[96];
        // i mod 1000000 keeps the invoice number at six digits.
        std::snprintf(invoice, sizeof invoice, "'NAT-NAT-%06d'", i % 1000000);
        // Sender and recipient labels use the last three digits of the customer ids. The phones
        // are "0105" plus seven digits derived from the ids.
        m += rid + ", " + invoice + ", " + std::to_string(legs) + ", 1, 1, " + std::to_string(fromCust) +
             ", " + std::to_string(toCust) + ", '고객" + std::to_string(fromCust % 1000) + "', '수령인" +
             std::to_string(toCust % 1000) + "', '', '상세주소 " + std::to_string(i % 500) + "', '', '0105" +
             std::to_string(1000000 + fromCust % 9000000) + "', '0105" +
             std::to_string(1000000 + toCust % 9000000) + "', " + std::to_string(fromCompany) + ", " +
             std::to_string(toCompany) + ", '', '', " + std::to_string(fromDept) + ", '" +
             (fromDept ? "영업팀" : "") + "', " + std::to_string(fromSect) + ", '" +
             (fromSect ? "본사" : "") + "', " + std::to_string(toDept) + ", '" + (toDept ? "구매팀" : "") +
             "', " + std::to_string(toSect) + ", '" + (toSect ? "지점" : "") + "', ";
        // Offsets from the order time: modified at +30, pick-up reserved at +20, drop-off at +200,
        // first response at +20 minutes.
        AppendTime(m, orderTime);
        m += ", '접수', ";
        AppendTime(m, orderTime + 30);
        m += ", '접수', '', " + std::to_string(fromCust) + ", ";
        AppendTime(m, orderTime + 20);
        m += ", ";
        AppendTime(m, orderTime + 200);
        m += ", ";
        AppendTime(m, orderTime + 20);
        m += trust ? ", 1" : ", 0";
        if (history) {
            m += ", " + rid;
        }
        if (!main.EndRow()) {
            return false;
        }
        std::string& c = cash.Row();
        // For trust orders, FromTrustPay carries the whole cost and its date is the order time.
        // Otherwise they are 0 and NULL.
        c += rid + ", " + (trust ? std::to_string(cost) : "0") + ", 0, ";
        if (trust) {
            AppendTime(c, orderTime);
        } else {
            c += "NULL";
        }
        c += ", NULL, " + std::to_string(cost) + ", ";
        AppendTime(c, orderTime + 30);
        if (!cash.EndRow()) {
            return false;
        }
        for (int k = 1; k <= legs; ++k) {
            const bool first = k == 1, last = k == legs;
            // The first leg starts 20 minutes after the order, and each later leg 90 minutes after
            // the previous one.
            const int64_t start = orderTime + 20 + (k - 1) * 90;
            std::string& d = detail.Row();
            const Place& from = first ? a : b;
            // Trace: one leg goes a→b, while three legs go a→a, b→a, b→b.
            const Place& to = last ? b : a;
            d += rid + ", " + std::to_string(k) + ", ";
            AppendQuoted(d, from.code);
            d += ", ";
            AppendQuoted(d, to.code);
            d += ", ";
            AppendQuoted(d, from.sido);
            d += ", ";
            AppendQuoted(d, from.sigu);
            d += ", ";
            AppendQuoted(d, from.dong);
            d += ", ";
            AppendQuoted(d, to.sido);
            d += ", ";
            AppendQuoted(d, to.sigu);
            d += ", ";
            AppendQuoted(d, to.dong);
            // Agent codes and agent types differ for the first, middle and last leg.
            d += first ? ", 0, 1, 3, 1, " : last ? ", 10, 0, 1, 3, " : ", 1, 10, 1, 1, ";
            AppendTime(d, start);
            d += ", ";
            AppendTime(d, start + 80);
            d += ", ";
            AppendTime(d, orderTime);
            d += ", ";
            AppendTime(d, start + 10);
            d += ", ";
            // Legs of today's live orders have no delivery time yet; all others finish 85 minutes
            // after their start.
            if (live && dayBack == 0) {
                d += "NULL";
            } else {
                AppendTime(d, start + 85);
            }
            d += ", ";
            AppendTime(d, orderTime + 30);
            if (!detail.EndRow()) {
                return false;
            }
            std::string& dc = detailCash.Row();
            // The cost is split by integer division, so 8500 over three legs gives 2833 each.
            // PaymentType is 0 for trust orders and 1 otherwise.
            dc += rid + ", " + std::to_string(k) + ", " + std::to_string(cost / legs) + ", " +
                  (trust ? "0" : "1") + ", ";
            AppendTime(dc, orderTime + 30);
            if (!detailCash.EndRow()) {
                return false;
            }
            std::string& dp = dispatch.Row();
            dp += rid + ", " + std::to_string(k) + ", ";
            AppendReal(dp, ToDbUnits(from.lon));
            dp += ", ";
            AppendReal(dp, ToDbUnits(from.lat));
            dp += ", ";
            AppendReal(dp, ToDbUnits(to.lon));
            dp += ", ";
            AppendReal(dp, ToDbUnits(to.lat));
            // Distance ranges from 3.5 to 42.5, car type is 1, and the rider number is 3000 to
            // 3499.
            dp += ", " + std::to_string(3 + rng.Below(40)) + ".5, 1, " +
                  std::to_string(3000 + rng.Below(500)) + ", ";
            AppendTime(dp, orderTime + 30);
            if (!dispatch.EndRow()) {
                return false;
            }
        }
        std::string& pk = package.Row();
        // GoodCode cycles through 1 to 10.
        pk += rid + ", " + std::to_string(1 + i % 10) + ", 1, 30000, '소형 박스', ";
        AppendTime(pk, orderTime + 30);
        if (!package.EndRow()) {
            return false;
        }
        // Counts written orders, so each flush covers 2000 orders. Detail, detail-cash and
        // dispatch statements can therefore carry up to 6000 rows.
        if (++pending == 2000) {
            pending = 0;
            if (!flushAll()) {
                return false;
            }
        }
    }
    // Sends the orders left after the last full group of 2000.
    if (!flushAll()) {
        return false;
    }
    // Recreates the indexes only after all rows are in.
    for (const std::string& index : indexes) {
        if (!run(index + ";")) {
            return false;
        }
    }
    // For PostgreSQL this re-enables the triggers disabled above; SQLite needs no further step.
    return sqlite || run("ALTER TABLE " + P + "ReceiptDetail ENABLE TRIGGER USER; ALTER TABLE " + P +
                         "ReceiptMainCash ENABLE TRIGGER USER;");
}
