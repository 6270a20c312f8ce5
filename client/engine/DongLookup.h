#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DBSession;

// One neighbourhood of the service's Dong table: the row of the neighbourhood finder and the neighbourhood
// part of an order side. Coordinates are 1/360000 degree as stored; 0 = unknown.
// Plain value: any thread.
struct DongRecord {
    std::string DongCode = "0";
    std::string DongName;
    std::string SiDo;
    std::string SiGu;
    double lon = 0.0;
    double lat = 0.0;

    // SiDo, then " " + SiGu and " " + DongName for those that are not empty.
    std::string DisplayText() const;
    // The district-level code of a dong code: its first five digits and "00000".
    static std::string DistrictCode(std::string_view dongCode);
};

// The look-ups of neighbourhoods, lots and districts (work catalog), on a session the caller has taken.
// The one place these statements live: route generation, the order store, the address pages and the
// finder all come here.
// Thread use: the thread that holds the session.
class DongLookup {
public:
    // Neighbourhoods whose province, district or name contains the text (LIKE '%text%'), in the order of
    // province, district and name; a row with the same three names as the row before it is left out. An
    // empty text lists every neighbourhood. False (and an empty list) when the statement fails, or when
    // LookupTextRefusal refuses the text (nothing is sent then).
    static bool SearchDongs(DBSession& work, std::string_view text, std::vector<DongRecord>& out);
    static std::string SearchStatement(std::string_view text);

    // Single values of a dong code: "" when there is no row; nullopt when the statement fails.
    static std::optional<std::string> GetDongName(DBSession& work, std::string_view dongCode);
    static std::optional<std::string> GetSiDo(DBSession& work, std::string_view dongCode);
    static std::optional<std::string> GetSiGu(DBSession& work, std::string_view dongCode);
    // The three statements above, in the order GetSiDo, GetSiGu, GetDongName (to send them ahead).
    static std::vector<std::string> NameStatements(std::string_view dongCode);
    // The region code (three letters of invoice numbers) of the dong's district; "" without a row.
    static std::optional<std::string> GetRegionCode(DBSession& work, std::string_view dongCode);
    static std::string RegionCodeStatement(std::string_view districtCode);

    // The coordinates of a lot: mountain flag 1 is SAN '2', anything else '1'; negative lot numbers count
    // as 0. A row sets both coordinates; without a row they stay as they were (and the result is true).
    static bool GetLotCoordinates(DBSession& work, std::string_view dongCode, int32_t mountain,
                                  int32_t lotMain, int32_t lotSub, double& lon, double& lat);
    static std::string LotStatement(std::string_view dongCode, int32_t mountain, int32_t lotMain,
                                    int32_t lotSub);

    enum class Result { Found, NotFound, Failed };
    // The whole record of one dong code.
    static Result LoadDong(DBSession& work, std::string_view dongCode, DongRecord& out);
};
