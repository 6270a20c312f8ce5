/*
 * Builds and runs the SQL look-ups on the Dong, JIBUN and SiGu tables that DongLookup exposes, and
 * reads their rows into DongRecord values or single strings. Every look-up goes through
 * EngineQuery::ForEachRow on a session the caller already holds, and each has a matching statement
 * builder that returns the exact SQL it runs, so the same text can be sent ahead. Single-value
 * look-ups share FirstText, which keeps only the first row and tells a failed statement (nullopt)
 * apart from an empty result ("").
 */
#include "DongLookup.h"

#include "EngineQuery.h"
#include "LookupText.h"
#include "SqlQuote.h"

namespace {
// The three %s placeholders all receive the same quoted pattern. The ORDER BY places rows with
// equal province, district and name next to each other, which the duplicate check in SearchDongs
// relies on.
constexpr const char* kSearchSql =
    "SELECT DongCode, Sido, Sigu, DongName, LON, LAT FROM Dong  where (Sido LIKE %s OR Sigu LIKE %s OR "
    "DongName LIKE %s) AND DongName IS NOT NULL AND LEN(RTRIM(LTRIM(DongName))) != 0 Order by Sido, Sigu, "
    "DongName";
constexpr const char* kDongSql =
    "SELECT DongCode, Sido, Sigu, DongName, LON, LAT FROM Dong where DongCode = %s";
// SAN receives an already quoted '1' or '2' fragment from LotStatement, and the two lot numbers
// are formatted as integers.
constexpr const char* kLotSql =
    "SELECT LON, LAT FROM JIBUN where  B_CODE = %s AND SAN = %s AND JIBUN_M = %d AND JIBUN_S = %d ";
constexpr const char* kRegionSql = " SELECT RegionCode FROM SiGu WHERE DongCode = %s ";

std::string SiDoSql(std::string_view dongCode) {
    return SqlFormat("SELECT Sido FROM Dong where DongCode = %s", {dongCode});
}
std::string SiGuSql(std::string_view dongCode) {
    return SqlFormat("SELECT Sigu FROM Dong where DongCode = %s", {dongCode});
}
std::string DongNameSql(std::string_view dongCode) {
    return SqlFormat("SELECT DongName FROM Dong where DongCode = %s", {dongCode});
}

// Only the first row's column is read; later rows are walked but ignored. A statement that runs
// but returns no rows still gives an engaged optional holding "".
std::optional<std::string> FirstText(DBSession& work, const std::string& sql, const char* column) {
    std::string value;
    bool first = true;
    bool ok = EngineQuery::ForEachRow(work, sql, [&](DBRecordSet& rs) {
        if (first) {
            EngineQuery::Text(rs, column, value);
            first = false;
        }
    });
    return ok ? std::optional<std::string>(value) : std::nullopt;
}

void ReadDong(DBRecordSet& rs, DongRecord& r) {
    EngineQuery::Text(rs, "DongCode", r.DongCode);
    EngineQuery::Text(rs, "SiDo", r.SiDo);
    EngineQuery::Text(rs, "SiGu", r.SiGu);
    EngineQuery::Text(rs, "DongName", r.DongName);
    EngineQuery::Number(rs, "LON", r.lon);
    EngineQuery::Number(rs, "LAT", r.lat);
}
} // namespace

std::string DongRecord::DisplayText() const {
    std::string text = SiDo;
    if (!SiGu.empty()) {
        text += " " + SiGu;
    }
    if (!DongName.empty()) {
        text += " " + DongName;
    }
    return text;
}

// Always keeps at most the first five characters and appends five zeros, so "12345678" becomes
// "1234500000". A code shorter than five characters is kept whole, so "12" becomes "1200000".
std::string DongRecord::DistrictCode(std::string_view dongCode) {
    return std::string(dongCode.substr(0, 5)) + "00000";
}

// The text is wrapped in % on both sides and quoted once, then passed as a fragment so SqlFormat
// does not quote it again. "abc" becomes the literal '%abc%', and an empty text becomes '%%',
// which matches every non-null name.
std::string DongLookup::SearchStatement(std::string_view text) {
    std::string pattern = "%";
    pattern += text;
    pattern += "%";
    const std::string quoted = SqlQuote(pattern);
    return SqlFormat(kSearchSql,
                     {SqlArg::Fragment(quoted), SqlArg::Fragment(quoted), SqlArg::Fragment(quoted)});
}

bool DongLookup::SearchDongs(DBSession& work, std::string_view text, std::vector<DongRecord>& out) {
    out.clear();
    // A refused text returns before any statement is built or sent, leaving out empty.
    if (LookupTextRefusal(text) != nullptr) {
        return false;
    }
    std::vector<DongRecord> found;
    bool ok = EngineQuery::ForEachRow(work, SearchStatement(text), [&](DBRecordSet& rs) {
        DongRecord r;
        ReadDong(rs, r);
        // A row is dropped only when it repeats the row just kept. This is enough because the
        // statement's ordering puts equal names next to each other.
        if (!found.empty() && found.back().DongName == r.DongName && found.back().SiGu == r.SiGu &&
            found.back().SiDo == r.SiDo) {
            return;
        }
        found.push_back(std::move(r));
    });
    // Rows are collected in a local vector and moved into out only on success, so a failed
    // statement leaves out empty after the clear above.
    if (ok) {
        out = std::move(found);
    }
    return ok;
}

std::optional<std::string> DongLookup::GetDongName(DBSession& work, std::string_view dongCode) {
    return FirstText(work, DongNameSql(dongCode), "DongName");
}

std::optional<std::string> DongLookup::GetSiDo(DBSession& work, std::string_view dongCode) {
    return FirstText(work, SiDoSql(dongCode), "Sido");
}

std::optional<std::string> DongLookup::GetSiGu(DBSession& work, std::string_view dongCode) {
    return FirstText(work, SiGuSql(dongCode), "Sigu");
}

std::vector<std::string> DongLookup::NameStatements(std::string_view dongCode) {
    return {SiDoSql(dongCode), SiGuSql(dongCode), DongNameSql(dongCode)};
}

std::string DongLookup::RegionCodeStatement(std::string_view districtCode) {
    return SqlFormat(kRegionSql, {districtCode});
}

std::optional<std::string> DongLookup::GetRegionCode(DBSession& work, std::string_view dongCode) {
    return FirstText(work, RegionCodeStatement(DongRecord::DistrictCode(dongCode)), "RegionCode");
}

std::string DongLookup::LotStatement(std::string_view dongCode, int32_t mountain, int32_t lotMain,
                                     int32_t lotSub) {
    // Any mountain flag other than 1, including 0 and negative values, selects '1'. Negative lot
    // numbers are clamped to 0 before formatting.
    return SqlFormat(kLotSql, {dongCode, SqlArg::Fragment(mountain == 1 ? "'2'" : "'1'"),
                               lotMain < 0 ? 0 : lotMain, lotSub < 0 ? 0 : lotSub});
}

bool DongLookup::GetLotCoordinates(DBSession& work, std::string_view dongCode, int32_t mountain,
                                   int32_t lotMain, int32_t lotSub, double& lon, double& lat) {
    // Only the first row sets lon and lat. With no row both keep the caller's values, and the call
    // still returns true.
    bool first = true;
    return EngineQuery::ForEachRow(work, LotStatement(dongCode, mountain, lotMain, lotSub),
                                   [&](DBRecordSet& rs) {
                                       if (first) {
                                           EngineQuery::Number(rs, "LON", lon);
                                           EngineQuery::Number(rs, "LAT", lat);
                                           first = false;
                                       }
                                   });
}

// The record is filled locally and copied into out only on Found, so out is untouched on NotFound
// and Failed.
DongLookup::Result DongLookup::LoadDong(DBSession& work, std::string_view dongCode, DongRecord& out) {
    bool found = false;
    DongRecord record;
    bool ok = EngineQuery::ForEachRow(work, SqlFormat(kDongSql, {dongCode}), [&](DBRecordSet& rs) {
        if (!found) {
            ReadDong(rs, record);
            found = true;
        }
    });
    // Failure is checked before found, so a statement that fails after some rows still reports
    // Failed.
    if (!ok) {
        return Result::Failed;
    }
    if (!found) {
        return Result::NotFound;
    }
    out = std::move(record);
    return Result::Found;
}
