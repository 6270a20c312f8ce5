#include "DemoWorld.h"

#include "SqlQuote.h"
#include "WorldPlaces.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {
// ------------------------------------------------------------------ calendar (days since 1970-01-01)

int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string DateText(int64_t days) {
    int y, m, d;
    CivilFromDays(days, y, m, d);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// A moment as minutes since 1970-01-01 00:00 (Korea local time).
std::string TimeText(int64_t minutes) {
    int64_t days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    int64_t rest = minutes - days * 1440;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:00", DateText(days).c_str(), static_cast<int>(rest / 60),
                  static_cast<int>(rest % 60));
    return buf;
}

int DayOfMonth(int64_t minutes) {
    int y, m, d;
    CivilFromDays(minutes / 1440, y, m, d);
    return d;
}

// ------------------------------------------------------------------ SQL text

std::string Q(std::string_view text) {
    return SqlQuote(text);
}
std::string N(int64_t v) {
    return std::to_string(v);
}
std::string F(double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}
std::string T(int64_t minutes) {
    return Q(TimeText(minutes));
}
std::string Clock(int hour, int minute) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "'%02d:%02d:00'", hour, minute);
    return buf;
}

// Multi-row INSERTs of one table.
class Rows {
public:
    Rows(std::string table, std::string columns) : m_table(std::move(table)), m_columns(std::move(columns)) {}
    void Add(const std::vector<std::string>& values) {
        std::string row = "(";
        for (size_t i = 0; i < values.size(); ++i) {
            row += (i ? ", " : "") + values[i];
        }
        m_rows.push_back(row + ")");
    }
    void AppendTo(std::string& out) const {
        for (size_t start = 0; start < m_rows.size(); start += 200) {
            out += "INSERT INTO " + m_table + " (" + m_columns + ") VALUES\n";
            for (size_t i = start; i < std::min(m_rows.size(), start + 200); ++i) {
                out += (i == start ? "  " : ",\n  ") + m_rows[i];
            }
            out += ";\n";
        }
    }

private:
    std::string m_table;
    std::string m_columns;
    std::vector<std::string> m_rows;
};

// A small deterministic generator, so the demo world is the same on every machine.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : m_state(seed) {}
    uint32_t Next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_state >> 33);
    }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

private:
    uint64_t m_state;
};

// ------------------------------------------------------------------ the world's fixed facts

struct Centre {
    int code;
    const char* name;
    int type; // 0 quick, 1 train, 2 bus
    const char* phone;
    const char* shortCode;
    const char* district; // 5 digits
    const char* dong;
    const char* address;
    double lon, lat; // degrees
};

const Centre kCentres[] = {
    {1, "서울역 KTX센터", 1, "02-6000-1001", "SEL", "11140", "중림동",
     "서울특별시 중구 한강대로 405 서울역 2층", 126.9707, 37.5547},
    {2, "대전역 KTX센터", 1, "042-600-1002", "DJN", "30110", "정동", "대전광역시 동구 중앙로 215 대전역 1층",
     127.4346, 36.3323},
    {3, "광주송정역 KTX센터", 1, "062-600-1003", "GJS", "29200", "송정동",
     "광주광역시 광산구 상무대로 201 광주송정역", 126.7930, 35.1379},
    {4, "용산역 KTX센터", 1, "02-6000-1004", "YSN", "11170", "한강로동",
     "서울특별시 용산구 한강대로23길 55 용산역", 126.9648, 37.5298},
    {5, "수원역 KTX센터", 1, "031-600-1005", "SUW", "41115", "매산동",
     "경기도 수원시 팔달구 덕영대로 924 수원역", 127.0001, 37.2657},
    {6, "서대전역 KTX센터", 1, "042-600-1006", "SDJ", "30140", "오류동", "대전광역시 중구 오류로 23 서대전역",
     127.4087, 36.3226},
    {7, "동대구역 KTX센터", 1, "053-600-1007", "DGU", "27140", "신암동",
     "대구광역시 동구 동대구로 550 동대구역", 128.6285, 35.8797},
    {8, "구포역 KTX센터", 1, "051-600-1008", "GUP", "26320", "구포동", "부산광역시 북구 구포만세길 82 구포역",
     128.9928, 35.2103},
    {9, "대구역 KTX센터", 1, "053-600-1009", "TGU", "27230", "칠성동", "대구광역시 북구 태평로 161 대구역",
     128.5958, 35.8757},
    {10, "부산역 KTX센터", 1, "051-600-1010", "PUS", "26170", "초량동",
     "부산광역시 동구 중앙대로 206 부산역 2층", 129.0414, 35.1151},
    {12, "서울고속버스터미널센터", 2, "02-6000-1012", "SXB", "11650", "반포동",
     "서울특별시 서초구 신반포로 194 경부선 1층", 127.0048, 37.5045},
    {13, "동서울터미널센터", 2, "02-6000-1013", "DSB", "11215", "구의동",
     "서울특별시 광진구 강변역로 50 동서울종합터미널", 127.0945, 37.5340},
    {14, "대전복합터미널센터", 2, "042-600-1014", "DJB", "30110", "용전동",
     "대전광역시 동구 동서대로 1689 대전복합터미널", 127.4374, 36.3505},
    {15, "동대구터미널센터", 2, "053-600-1015", "DGB", "27140", "신천동",
     "대구광역시 동구 동부로 149 동대구복합환승센터", 128.6283, 35.8776},
    {16, "부산종합터미널센터", 2, "051-600-1016", "PSB", "26410", "노포동",
     "부산광역시 금정구 중앙대로 2238 부산종합버스터미널", 129.0917, 35.2842},
    {17, "광주종합터미널센터", 2, "062-600-1017", "GJB", "29140", "광천동",
     "광주광역시 서구 무진대로 904 광주종합버스터미널", 126.8794, 35.1602},
    {18, "인천종합터미널센터", 2, "032-600-1018", "ICB", "28177", "관교동",
     "인천광역시 미추홀구 연남로 35 인천종합터미널", 126.7002, 37.4420},
    {19, "수원터미널센터", 2, "031-600-1019", "SWB", "41113", "권선동",
     "경기도 수원시 권선구 경수대로 270 수원종합버스터미널", 127.0134, 37.2556},
    {20, "성남터미널센터", 2, "031-600-1020", "SNB", "41135", "야탑동",
     "경기도 성남시 분당구 성남대로 925 성남종합버스터미널", 127.1288, 37.4199},
    {21, "인천 퀵센터", 0, "032-600-1021", "ICQ", "28200", "구월동", "인천광역시 남동구 예술로 138 2층",
     126.7052, 37.4486},
    {22, "수원 퀵센터", 0, "031-600-1022", "SWQ", "41115", "인계동", "경기도 수원시 팔달구 효원로 299 1층",
     127.0300, 37.2660},
    {23, "성남 퀵센터", 0, "031-600-1023", "SNQ", "41135", "서현동", "경기도 성남시 분당구 황새울로 320 1층",
     127.1237, 37.3850},
    {24, "대전 퀵센터", 0, "042-600-1024", "DJQ", "30170", "둔산동", "대전광역시 서구 대덕대로 176 1층",
     127.3849, 36.3510},
    {25, "대구 퀵센터", 0, "053-600-1025", "DGQ", "27110", "동인동", "대구광역시 중구 국채보상로 680 1층",
     128.6050, 35.8700},
    {26, "서울 강남 퀵센터", 0, "02-6000-1026", "GNQ", "11680", "역삼동",
     "서울특별시 강남구 테헤란로 201 1층", 127.0366, 37.5006},
    {27, "서울 중앙 퀵센터", 0, "02-6000-1027", "SCQ", "11140", "을지로동", "서울특별시 중구 을지로 100 1층",
     126.9910, 37.5660},
    {28, "서울 강서 퀵센터", 0, "02-6000-1028", "SKQ", "11500", "화곡동", "서울특별시 강서구 강서로 266 1층",
     126.8496, 37.5410},
    {30, "광주 퀵센터", 0, "062-600-1030", "GJQ", "29140", "치평동", "광주광역시 서구 상무중앙로 110 1층",
     126.8510, 35.1520},
    {36, "부산 퀵센터", 0, "051-600-1036", "PSQ", "26230", "부전동", "부산광역시 부산진구 중앙대로 730 1층",
     129.0590, 35.1580},
};

const Centre* FindCentre(int code) {
    for (const Centre& c : kCentres) {
        if (c.code == code) {
            return &c;
        }
    }
    return nullptr;
}

// Serving centres by district-code prefix (train centre first, then bus terminal, then quick centre).
struct Serving {
    const char* prefix;
    std::vector<int> centres;
};
const Serving kServing[] = {
    {"11", {1, 12, 27}}, {"26", {10, 16, 36}}, {"27", {7, 15, 25}},   {"28", {1, 18, 21}},
    {"29", {3, 17, 30}}, {"30", {2, 14, 24}},  {"4111", {5, 19, 22}}, {"4113", {1, 20, 23}},
};

const std::vector<int>* ServingOf(const std::string& dong) {
    for (const Serving& s : kServing) {
        if (dong.rfind(s.prefix, 0) == 0) {
            return &s.centres;
        }
    }
    return nullptr;
}

// Train runs between neighbouring stations: minutes and fare per consignment.
struct Segment {
    int from, to, minutes, fare;
};
const Segment kTrainSegments[] = {
    {1, 2, 60, 14000}, {2, 7, 50, 11000}, {7, 10, 45, 9000}, {1, 3, 110, 21000}, {4, 6, 65, 13000},
    {6, 3, 75, 12000}, {5, 2, 55, 12000}, {2, 9, 50, 10500}, {7, 8, 40, 8500},
};
const Segment kBusSegments[] = {
    {12, 16, 260, 15000}, {12, 15, 210, 13000}, {12, 17, 200, 13000}, {12, 14, 120, 10000},
    {13, 15, 210, 13000}, {13, 16, 260, 15000}, {18, 16, 290, 16000}, {18, 14, 150, 11000},
    {19, 16, 260, 15000}, {20, 16, 260, 15000}, {14, 16, 200, 12000}, {14, 17, 110, 9000},
    {15, 16, 80, 7000},   {16, 17, 200, 12000}, {15, 17, 140, 10000}, {19, 14, 100, 9000},
    {12, 20, 40, 5000},
};
// Station paths (Loc1..Loc4) for pairs of train centres.
const std::vector<std::vector<int>> kTrainPaths = {
    {1, 2},       {1, 2, 7}, {2, 7, 10}, {7, 10}, {5, 2, 7, 10}, {4, 6, 3},
    {1, 2, 7, 8}, {2, 7},    {1, 2, 9},  {5, 2},  {5, 2, 7},     {2, 7, 8},
};
// The engine's built-in chains.
const std::vector<std::vector<int>> kBuiltInChains = {
    {1, 2, 7, 10},
    {1, 3},
    {27, 1, 2, 7, 10, 36},
    {27, 1, 3, 30},
};

const Segment* FindSegment(const Segment* begin, const Segment* end, int a, int b) {
    for (const Segment* s = begin; s != end; ++s) {
        if ((s->from == a && s->to == b) || (s->from == b && s->to == a)) {
            return s;
        }
    }
    return nullptr;
}

struct Holiday {
    const char* date;
    const char* name;
};
const Holiday kHolidays[] = {
    {"2025-01-01", "신정"},
    {"2025-01-28", "설날 연휴"},
    {"2025-01-29", "설날"},
    {"2025-01-30", "설날 연휴"},
    {"2025-03-01", "삼일절"},
    {"2025-03-03", "대체공휴일(삼일절)"},
    {"2025-05-05", "어린이날·부처님오신날"},
    {"2025-05-06", "대체공휴일"},
    {"2025-06-03", "대통령 선거일"},
    {"2025-06-06", "현충일"},
    {"2025-08-15", "광복절"},
    {"2025-10-03", "개천절"},
    {"2025-10-05", "추석 연휴"},
    {"2025-10-06", "추석"},
    {"2025-10-07", "추석 연휴"},
    {"2025-10-08", "대체공휴일(추석)"},
    {"2025-10-09", "한글날"},
    {"2025-12-25", "성탄절"},
    {"2026-01-01", "신정"},
    {"2026-02-16", "설날 연휴"},
    {"2026-02-17", "설날"},
    {"2026-02-18", "설날 연휴"},
    {"2026-03-01", "삼일절"},
    {"2026-03-02", "대체공휴일(삼일절)"},
    {"2026-05-05", "어린이날"},
    {"2026-05-24", "부처님오신날"},
    {"2026-05-25", "대체공휴일(부처님오신날)"},
    {"2026-06-03", "전국동시지방선거"},
    {"2026-06-06", "현충일"},
    {"2026-08-15", "광복절"},
    {"2026-08-17", "대체공휴일(광복절)"},
    {"2026-09-24", "추석 연휴"},
    {"2026-09-25", "추석"},
    {"2026-09-26", "추석 연휴"},
    {"2026-10-03", "개천절"},
    {"2026-10-05", "대체공휴일(개천절)"},
    {"2026-10-09", "한글날"},
    {"2026-12-25", "성탄절"},
    {"2027-01-01", "신정"},
    {"2027-02-06", "설날 연휴"},
    {"2027-02-07", "설날"},
    {"2027-02-08", "설날 연휴"},
    {"2027-02-09", "대체공휴일(설날)"},
    {"2027-03-01", "삼일절"},
    {"2027-05-05", "어린이날"},
    {"2027-05-13", "부처님오신날"},
    {"2027-06-06", "현충일"},
    {"2027-08-15", "광복절"},
    {"2027-08-16", "대체공휴일(광복절)"},
    {"2027-09-14", "추석 연휴"},
    {"2027-09-15", "추석"},
    {"2027-09-16", "추석 연휴"},
    {"2027-10-03", "개천절"},
    {"2027-10-04", "대체공휴일(개천절)"},
    {"2027-10-09", "한글날"},
    {"2027-10-11", "대체공휴일(한글날)"},
    {"2027-12-25", "성탄절"},
    {"2027-12-27", "대체공휴일(성탄절)"},
};

// People of the demo population. Customers 1001.. are private, 2001.. belong to companies.
// The demo passwords' bcrypt hashes (cost 10), made once: hashing them on every creation would cost a
// second per database.
struct DemoHash {
    const char* password;
    const char* hash;
};
const DemoHash kDemoHashes[] = {
    {"parcelo1234", "$2a$10$Jmu9d/wldfv9w9cC/1gcYO0FtOF46wqFebASpg7kCxWorwKsuEdD6"},
    {"seoyeon1234", "$2a$10$2R9Un1cZPDITzfiR4jRdl.O45eVCpYAk5n5E0cTtbTNqPsQ/MLwDq"},
    {"jiho1234", "$2a$10$EJKZU2JbAQygQgPW5QsM4uHoto3rPCuiVB5v8QLkttIfnJt/LrHAO"},
    {"sua1234", "$2a$10$Tlf3HGxLzWBJy4hkZ8DwQ.qrk4iZVmfvdmZstoGIN75IEZK5Ta24W"},
    {"doyun1234", "$2a$10$dF0QAaance0s5J7Pn3k7quMukwryGHFtVvgcZsKgUgZebQi6O44/i"},
    {"haeun1234", "$2a$10$dWdMgs07axaYQA8.sez4/ewO4IhDuZiQmccGgPDrW5269NDjMlgMe"},
    {"yejun1234", "$2a$10$zRGlNwMZgPkhE8K4.hR.ieEuOFteTtmttcQUXuc7tpGSNKkszGC/C"},
    {"jiwoo1234", "$2a$10$YDmTJQT5f9Nehco91jmKQ.tAZ8seAzGhv.gtXpgrLUaYBEHS52rGq"},
    {"yujin1234", "$2a$10$lA/tBNk.l.uvF6qkG4iJquadmoUy/kevK4jrcZT7dNqiUPs32mmTe"},
    {"hanbit1234", "$2a$10$7nduQyUz1ywJoeMU/6JwYOu5kgGUQqnmPaTQ1IU4g/pxfwmIFBwq."},
    {"mirae1234", "$2a$10$V/0Ec2WAEv4QcbOyYTdJQeN1TTM8iri7SqFIc4L6JsEbSd5Z6JXv2"},
    {"cheongsol1234", "$2a$10$tG8oNMIXoYTM.79VZwwBNeFrZMbkzSOszFpqpPIZNDi0Wo4n33UXO"},
};

std::string DemoPasswordHash(const std::string& password) {
    for (const DemoHash& h : kDemoHashes) {
        if (password == h.password) {
            return h.hash;
        }
    }
    throw std::logic_error("demo password without a hash: " + password);
}

struct Person {
    int id;
    const char* name;
    const char* mobile;
    const char* fixedLine; // "" when none
    const char* district;  // 5 digits
    const char* dong;
    const char* extraAddr;
    int jibunM, jibunS;
    int company; // 0 private
    int department, section;
    const char* miniID; // private sign-in, "" when none
    int parent;         // referrer, 0 none
    int points;
    int level; // quick discount level
};

const Person kPeople[] = {
    {1001, "김민준", "01020251001", "", "11680", "역삼동", "역삼아파트 101동 1203호", 736, 12, 0, 0, 0,
     DemoWorld::kPrivateLoginID, 0, 32500, 1},
    {1002, "이서연", "01020251002", "0233221002", "11440", "서교동", "서교빌라 302호", 395, 7, 0, 0, 0,
     "seoyeon", 1001, 8200, 0},
    {1003, "박지호", "01020251003", "", "26350", "우동", "해운대아파트 105동 801호", 1408, 0, 0, 0, 0, "jiho",
     1001, 4100, 0},
    {1004, "최수아", "01020251004", "", "30170", "둔산동", "둔산오피스텔 1107호", 1420, 3, 0, 0, 0, "sua",
     1002, 1500, 0},
    {1005, "정도윤", "01020251005", "", "27260", "범어동", "범어타워 902호", 187, 0, 0, 0, 0, "doyun", 1004,
     0, 0},
    {1006, "강하은", "01020251006", "", "29170", "용봉동", "용봉주택 2층", 1265, 4, 0, 0, 0, "haeun", 1005, 0,
     0},
    {1007, "조예준", "01020251007", "", "28185", "송도동", "송도아파트 302동 1502호", 24, 0, 0, 0, 0, "yejun",
     1001, 2300, 0},
    {1008, "윤지우", "01020251008", "", "41117", "영통동", "영통빌라 201호", 1003, 2, 0, 0, 0, "jiwoo", 1003,
     0, 0},
    {1009, "장서준", "01020251009", "", "41135", "정자동", "정자오피스텔 803호", 178, 1, 0, 0, 0, "", 0, 0,
     0},
    {1010, "임하윤", "01020251010", "0274101010", "11110", "혜화동", "혜화빌딩 4층", 84, 3, 0, 0, 0, "", 0, 0,
     0},
    {1011, "한유진", "01020251011", "", "11710", "잠실동", "잠실아파트 12동 304호", 27, 0, 0, 0, 0, "yujin",
     0, 0, 0},
    {1012, "오지훈", "01020251012", "0518061012", "26230", "부전동", "부전상가 2층 12호", 168, 20, 0, 0, 0,
     "", 0, 0, 0},
    {1013, "서예린", "01020251013", "", "27110", "동인동", "동인빌딩 5층", 45, 2, 0, 0, 0, "", 0, 0, 0},
    {1014, "신동현", "01020251014", "", "29200", "수완동", "수완아파트 108동 502호", 1370, 0, 0, 0, 0, "", 0,
     0, 0},
    {1015, "권나연", "01020251015", "", "30200", "봉명동", "봉명빌라 101호", 544, 6, 0, 0, 0, "", 0, 0, 0},
    {1016, "황준서", "01020251016", "", "11170", "이태원동", "이태원주택 1층", 119, 9, 0, 0, 0, "", 0, 0, 0},
    {2001, "이정훈", "01030252001", "0234561000", "11680", "삼성동", "한빛타워 12층", 159, 0, 1, 11, 111, "",
     0, 0, 2},
    {2002, "박수진", "01030252002", "", "11680", "삼성동", "한빛타워 11층", 159, 0, 1, 12, 121, "", 0, 0, 2},
    {2003, "최영호", "01030252003", "0514602000", "26110", "중앙동", "한빛물산 부산사옥 3층", 4, 2, 2, 21,
     212, "", 0, 0, 1},
    {2004, "정미경", "01030252004", "0426003000", "30200", "관평동", "한빛정보통신 연구동 5층", 700, 0, 3, 31,
     311, "", 0, 0, 1},
    {2005, "서지훈", "01030252005", "0317004000", "41135", "판교동", "미래유통 본사 7층", 620, 0, 4, 41, 411,
     "", 0, 0, 0},
    {2006, "문소희", "01030252006", "0255005000", "11650", "서초동", "청솔빌딩 8층", 1303, 22, 5, 51, 511, "",
     0, 0, 0},
};

const Person& PersonById(int id) {
    for (const Person& p : kPeople) {
        if (p.id == id) {
            return p;
        }
    }
    throw std::logic_error("demo person " + std::to_string(id));
}

struct CompanyFact {
    int id;
    const char* name;
    int group;
    const char* permitNo;
    int includeVat;
    int laterPay;
    const char* description;
};
const CompanyFact kCompanies[] = {
    {1, "한빛전자", 1, "120-81-45671", 1, 1, "전자부품 제조, 서울 본사"},
    {2, "한빛물산", 1, "602-81-23452", 0, 1, "수출입 무역, 부산"},
    {3, "한빛정보통신", 1, "314-81-67893", 1, 1, "통신장비 연구개발, 대전"},
    {4, "미래유통", 2, "129-86-11224", 0, 1, "생활용품 유통"},
    {5, "청솔회계법인", 3, "214-87-33445", 1, 0, "회계·세무 자문"},
};

struct Unit {
    int id;
    int parent; // company of a department, department of a section
    const char* name;
    int removed;
};
const Unit kDepartments[] = {
    {11, 1, "경영지원팀", 0}, {12, 1, "영업1팀", 0},    {13, 1, "연구소", 0},   {14, 1, "기획팀", 1},
    {21, 2, "수출입팀", 0},   {22, 2, "물류팀", 0},     {31, 3, "개발팀", 0},   {32, 3, "품질관리팀", 0},
    {41, 4, "구매팀", 0},     {42, 4, "매장운영팀", 0}, {51, 5, "감사본부", 0},
};
const Unit kSections[] = {
    {111, 11, "총무파트", 0},      {112, 11, "인사파트", 0}, {121, 12, "서울영업", 0},
    {122, 12, "경기영업", 0},      {123, 12, "물류창고", 1}, {131, 13, "설계실", 0},
    {132, 13, "시험실", 0},        {141, 14, "전략파트", 0}, {211, 21, "본사", 0},
    {212, 21, "부산항 사무소", 0}, {221, 22, "창고", 0},     {222, 22, "배송", 0},
    {311, 31, "서버파트", 0},      {312, 31, "앱파트", 0},   {321, 32, "시험실", 0},
    {411, 41, "본사", 0},          {421, 42, "강남점", 0},   {422, 42, "분당점", 0},
    {511, 51, "1팀", 0},
};
const char* UnitName(const Unit* begin, const Unit* end, int id) {
    for (const Unit* u = begin; u != end; ++u) {
        if (u->id == id) {
            return u->name;
        }
    }
    return "";
}

// ------------------------------------------------------------------ routes of the demo orders

struct Point {
    int code = 0; // centre, 0 for a customer address
    int type = 3;
    std::string name; // centre name
    std::string dong; // dong code
    std::string sido, sigu, dongName;
    double lon = 0, lat = 0; // degrees
};

double DistanceKm(const Point& a, const Point& b) {
    double meanLat = (a.lat + b.lat) / 2 * 3.14159265358979 / 180.0;
    double dx = (b.lon - a.lon) * std::cos(meanLat) * 111.32;
    double dy = (b.lat - a.lat) * 110.57;
    return std::sqrt(dx * dx + dy * dy);
}

// The distance-band quick fare of the demo tables (group "0", in-city below 20 km).
int QuickFare(double d) {
    struct Band {
        double s, e, k;
        int in, out;
    };
    static const Band bands[] = {
        {0, 5, 5, 5000, 6000}, {5, 20, 1, 700, 800}, {20, 60, 2, 1200, 1400}, {60, 400, 5, 2500, 3000}};
    int fare = 0;
    for (const Band& b : bands) {
        int c = d < 20.0 ? b.in : b.out;
        if (b.s > d) {
            continue;
        }
        if (b.e <= d) {
            fare += static_cast<int>((b.e - b.s) / b.k) * c;
        } else {
            fare += static_cast<int>(std::ceil((d - b.s) / b.k)) * c;
        }
    }
    return std::max(500, (fare + 250) / 500 * 500);
}

Point CentrePoint(const WorldPlaces& places, int code) {
    const Centre* c = FindCentre(code);
    Point p;
    p.code = code;
    p.type = c->type;
    p.name = c->name;
    const WorldDistrict* d = places.District(c->district);
    const WorldNeighbourhood* n = places.Find(c->district, c->dong);
    if (!d || !n) {
        throw std::logic_error(std::string("demo centre outside the place list: ") + c->name);
    }
    p.dong = n->code;
    p.sido = d->province;
    p.sigu = d->name;
    p.dongName = n->name;
    p.lon = c->lon;
    p.lat = c->lat;
    return p;
}

Point PersonPoint(const WorldPlaces& places, const Person& person) {
    const WorldDistrict* d = places.District(person.district);
    const WorldNeighbourhood* n = places.Find(person.district, person.dong);
    if (!d || !n) {
        throw std::logic_error(std::string("demo address outside the place list: ") + person.name);
    }
    Point p;
    p.dong = n->code;
    p.sido = d->province;
    p.sigu = d->name;
    p.dongName = n->name;
    p.lon = n->lon;
    p.lat = n->lat;
    return p;
}

bool QuickOnly(const std::string& a, const std::string& b) {
    auto capital = [](const std::string& c) {
        return c.rfind("11", 0) == 0 || c.rfind("28", 0) == 0 || c.rfind("41", 0) == 0;
    };
    return a.substr(0, 2) == b.substr(0, 2) || (capital(a) && capital(b));
}

// The centre chain between two ends by train (or bus), empty when there is none.
std::vector<int> Chain(const std::string& fromDong, const std::string& toDong, int type) {
    const std::vector<int>* s = ServingOf(fromDong);
    const std::vector<int>* r = ServingOf(toDong);
    if (!s || !r) {
        return {};
    }
    int a = 0, b = 0;
    for (int c : *s) {
        if (FindCentre(c)->type == type) {
            a = c;
            break;
        }
    }
    for (int c : *r) {
        if (FindCentre(c)->type == type) {
            b = c;
            break;
        }
    }
    if (!a || !b || a == b) {
        return {};
    }
    if (type == 2) {
        return FindSegment(std::begin(kBusSegments), std::end(kBusSegments), a, b) ? std::vector<int>{a, b}
                                                                                   : std::vector<int>{};
    }
    for (const auto* list : {&kBuiltInChains, &kTrainPaths}) {
        for (const std::vector<int>& chain : *list) {
            if (chain.front() == a && chain.back() == b) {
                return chain;
            }
            if (chain.front() == b && chain.back() == a) {
                return std::vector<int>(chain.rbegin(), chain.rend());
            }
        }
    }
    return {};
}

struct OrderPlan {
    int sender, receiver;
    int dayOffset; // days before today
    int hour, minute;
    int pay;  // 0 sender's company, 1 receiver's company, 2 cash prepaid, 3 cash on delivery, 4 online
    int mode; // 1 prefer train, 2 prefer bus
    int carType;
    int good;
    const char* note;
};

const char* const kNotes[] = {
    "",
    "부재시 경비실에 맡겨주세요",
    "도착 전 전화 부탁드립니다",
    "파손주의",
    "1층 안내데스크",
    "오후 수령 희망",
};

} // namespace

// ====================================================================== DemoWorld

DemoWorld::DemoWorld(int year, int month, int day)
    : m_today(static_cast<int>(DaysFromCivil(year, month, day))) {}

DemoWorld DemoWorld::ForToday() {
    // The service keeps Korea time (UTC+9).
    const auto korea = std::chrono::system_clock::now() + std::chrono::hours(9);
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(korea)};
    return DemoWorld(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())));
}

std::string DemoWorld::Script(Catalog catalog) const {
    const WorldPlaces& places = WorldPlaces::BuiltIn();
    std::string out;
    const std::string now = T(static_cast<int64_t>(m_today) * 1440 + 6 * 60);

    if (catalog == Catalog::QUICKWork) {
        // Places.
        Rows sido("SiDo", "DongCode, SiDo");
        Rows sigu("SiGu", "DongCode, SiDo, SiGu, RegionCode");
        Rows dong("Dong", "DongCode, Sido, Sigu, DongName, LON, LAT");
        Rows region("QTransRegion", "AgentCode, DongCode");
        for (const WorldProvince& p : places.provinces) {
            sido.Add({Q(p.code), Q(p.name)});
            dong.Add({Q(p.code), Q(p.name), "NULL", "NULL", F(ToDbUnits(p.lon)), F(ToDbUnits(p.lat))});
        }
        for (const WorldDistrict& d : places.districts) {
            sigu.Add({Q(d.code), Q(d.province), Q(d.name), Q(d.regionCode)});
            dong.Add({Q(d.code), Q(d.province), Q(d.name), "''", F(ToDbUnits(d.lon)), F(ToDbUnits(d.lat))});
            for (const WorldNeighbourhood& n : d.neighbourhoods) {
                dong.Add({Q(n.code), Q(d.province), Q(d.name), Q(n.name), F(ToDbUnits(n.lon)),
                          F(ToDbUnits(n.lat))});
            }
            if (const std::vector<int>* serving = ServingOf(d.code)) {
                for (int c : *serving) {
                    region.Add({N(c), Q(d.code)});
                }
            }
        }
        sido.AppendTo(out);
        sigu.AppendTo(out);
        dong.AppendTo(out);
        region.AppendTo(out);

        // Lots of the demo addresses, a few metres off the neighbourhood's point.
        Rows jibun("JIBUN", "B_CODE, SAN, JIBUN_M, JIBUN_S, LON, LAT");
        std::map<std::string, bool> seenLot;
        for (const Person& p : kPeople) {
            Point pt = PersonPoint(places, p);
            std::string key = pt.dong + "-" + std::to_string(p.jibunM) + "-" + std::to_string(p.jibunS);
            if (seenLot[key]) {
                continue;
            }
            seenLot[key] = true;
            for (int k = 0; k < 3; ++k) {
                double lon = pt.lon + 0.0007 * (k + 1), lat = pt.lat - 0.0005 * k;
                jibun.Add(
                    {Q(pt.dong), "'1'", N(p.jibunM), N(p.jibunS + k), F(ToDbUnits(lon)), F(ToDbUnits(lat))});
            }
            jibun.Add({Q(pt.dong), "'2'", N(p.jibunM % 50 + 1), "0", F(ToDbUnits(pt.lon - 0.01)),
                       F(ToDbUnits(pt.lat + 0.008))});
        }
        jibun.AppendTo(out);

        out += "INSERT INTO QuickSingleOnlyPath (FromDongPrefix, ToDongPrefix) VALUES ('11', '28'), ('11', "
               "'41'), "
               "('28', '41');\n";

        // Timetables.
        Rows train("TTimeTable", "FromAgentCode, ToAgentCode, FromTime, ToTime, Monday, Tuesday, Wednesday, "
                                 "Thursday, Friday, Saturday, Sunday, IsFast");
        for (const Segment& s : kTrainSegments) {
            for (int dir = 0; dir < 2; ++dir) {
                int a = dir ? s.to : s.from, b = dir ? s.from : s.to;
                int k = 0;
                for (int m = 5 * 60 + 30 + dir * 10; m <= 22 * 60; m += 60, ++k) {
                    int arrive = m + s.minutes;
                    bool weekendOnly = k % 6 == 5;
                    train.Add({N(a), N(b), Clock(m / 60, m % 60), Clock(arrive / 60 % 24, arrive % 60),
                               weekendOnly ? "0" : "1", weekendOnly ? "0" : "1", weekendOnly ? "0" : "1",
                               weekendOnly ? "0" : "1", "1", "1", "1", k % 3 == 0 ? "1" : "0"});
                }
            }
        }
        train.AppendTo(out);
        Rows bus("BTimeTable", "FromAgentCode, ToAgentCode, FromTime, ToTime, Monday, Tuesday, Wednesday, "
                               "Thursday, Friday, Saturday, Sunday, IsFast");
        for (const Segment& s : kBusSegments) {
            for (int dir = 0; dir < 2; ++dir) {
                int a = dir ? s.to : s.from, b = dir ? s.from : s.to;
                for (int m = 6 * 60 + dir * 20; m <= 21 * 60; m += 90) {
                    int arrive = m + s.minutes;
                    bus.Add({N(a), N(b), Clock(m / 60, m % 60), Clock(arrive / 60 % 24, arrive % 60), "1",
                             "1", "1", "1", "1", "1", "1", "0"});
                }
            }
        }
        bus.AppendTo(out);
        Rows shuttle("QTimeTable",
                     "FromAgentCode, ToAgentCode, FromTime, ToTime, Monday, Tuesday, Wednesday, "
                     "Thursday, Friday, Saturday, Sunday, IsFast");
        const int shuttles[][3] = {{26, 27, 35}, {27, 28, 40}, {26, 28, 50},
                                   {21, 27, 60}, {22, 23, 45}, {23, 26, 40}};
        for (const auto& s : shuttles) {
            for (int dir = 0; dir < 2; ++dir) {
                int a = dir ? s[1] : s[0], b = dir ? s[0] : s[1];
                for (int m = 8 * 60 + dir * 30; m <= 21 * 60; m += 60) {
                    int arrive = m + s[2];
                    bool weekday = m < 19 * 60;
                    shuttle.Add({N(a), N(b), Clock(m / 60, m % 60), Clock(arrive / 60 % 24, arrive % 60), "1",
                                 "1", "1", "1", "1", weekday ? "0" : "1", "0", "0"});
                }
            }
        }
        shuttle.AppendTo(out);

        // Fares.
        Rows tcost("TBaseCost", "FromAgentCode, ToAgentCode, Cost");
        for (const Segment& s : kTrainSegments) {
            tcost.Add({N(s.from), N(s.to), N(s.fare)});
            tcost.Add({N(s.to), N(s.from), N(s.fare)});
        }
        tcost.AppendTo(out);
        Rows bcost("BBaseCost", "FromAgentCode, ToAgentCode, Cost");
        for (const Segment& s : kBusSegments) {
            bcost.Add({N(s.from), N(s.to), N(s.fare)});
            bcost.Add({N(s.to), N(s.from), N(s.fare)});
        }
        bcost.AppendTo(out);
        out +=
            R"SQL(INSERT INTO QBaseCost (DongCode, StartDist, EndDist, CostDist, InCityCost, OutCityCost) VALUES
  ('0', 0, 5, 5, 5000, 6000), ('0', 5, 20, 1, 700, 800), ('0', 20, 60, 2, 1200, 1400), ('0', 60, 400, 5, 2500, 3000),
  ('11', 0, 5, 5, 6000, 7000), ('11', 5, 20, 1, 800, 900), ('11', 20, 60, 2, 1300, 1500), ('11', 60, 400, 5, 2500, 3000),
  ('26', 0, 5, 5, 5500, 6500), ('26', 5, 20, 1, 700, 800), ('26', 20, 60, 2, 1200, 1400), ('26', 60, 400, 5, 2500, 3000);
INSERT INTO QGoodExtraCost (MinTopLine, MaxTopLine, MinSumLine, MaxSumLine, MinWeight, MaxWeight, ExtraRate, ExtraCost) VALUES
  (0, 50, 0, 100, 0, 5, 0, 0), (50, 80, 100, 160, 5, 15, 0, 2000), (80, 120, 160, 220, 15, 30, 10, 5000), (120, 0, 220, 0, 30, 0, 20, 10000);
INSERT INTO TGoodExtraCost (MinTopLine, MaxTopLine, MinSumLine, MaxSumLine, MinWeight, MaxWeight, ExtraRate, ExtraCost) VALUES
  (0, 60, 0, 120, 0, 10, 0, 0), (60, 100, 120, 200, 10, 20, 0, 3000), (100, 0, 200, 0, 20, 0, 10, 8000);
INSERT INTO BGoodExtraCost (MinTopLine, MaxTopLine, MinSumLine, MaxSumLine, MinWeight, MaxWeight, ExtraRate, ExtraCost) VALUES
  (0, 60, 0, 120, 0, 10, 0, 0), (60, 100, 120, 200, 10, 20, 0, 2000), (100, 0, 200, 0, 20, 0, 10, 6000);
INSERT INTO QGoodPriceExtraCost (MinPrice, MaxPrice, ExtraRate, ExtraCost) VALUES
  (0, 300000, 0, 0), (300000, 1000000, 0, 2000), (1000000, 0, 1, 5000);
INSERT INTO TGoodPriceExtraCost (MinPrice, MaxPrice, ExtraRate, ExtraCost) VALUES
  (0, 500000, 0, 0), (500000, 0, 1, 3000);
INSERT INTO BGoodPriceExtraCost (MinPrice, MaxPrice, ExtraRate, ExtraCost) VALUES
  (0, 500000, 0, 0), (500000, 0, 1, 3000);
INSERT INTO QNightExtraCost (DongCode, MinTime, MaxTime, DayType, ExtraRate, ExtraCost) VALUES
  ('0', '20:00:00', '23:59:59', 1, 20, 0), ('0', '00:00:00', '07:00:00', 1, 30, 0),
  ('0', '18:00:00', '23:59:59', 2, 20, 0), ('0', '00:00:00', '08:00:00', 2, 30, 0),
  ('0', '18:00:00', '23:59:59', 0, 30, 0), ('0', '00:00:00', '08:00:00', 0, 30, 0),
  ('11', '21:00:00', '23:59:59', 1, 20, 1000), ('11', '00:00:00', '07:00:00', 1, 30, 1000);
INSERT INTO TNightExtraCost (MinTime, MaxTime, DayType, ExtraRate, ExtraCost) VALUES
  ('21:00:00', '23:59:59', 1, 10, 0), ('21:00:00', '23:59:59', 2, 10, 0), ('20:00:00', '23:59:59', 0, 10, 0);
INSERT INTO BNightExtraCost (MinTime, MaxTime, DayType, ExtraRate, ExtraCost) VALUES
  ('21:00:00', '23:59:59', 1, 10, 0), ('21:00:00', '23:59:59', 2, 10, 0), ('20:00:00', '23:59:59', 0, 10, 0);
INSERT INTO TNightExtraPath (FromAgentCode, ToAgentCode) VALUES (1, 2), (2, 1), (7, 10), (10, 7), (1, 3), (3, 1);
INSERT INTO BNightExtraPath (FromAgentCode, ToAgentCode) VALUES (12, 16), (16, 12), (12, 17), (17, 12);
INSERT INTO QEtcExtraCost (CFGCode, Value, Description) VALUES (0, 1000, '기타 할증'), (1, 3000, '급송 할증');
INSERT INTO Good (GoodCode, GoodName, GoodType, ShortCode) VALUES
  (1, '서류', 1, 'DOC'), (2, '소형 박스', 1, 'SBX'), (3, '중형 박스', 1, 'MBX'), (4, '대형 박스', 1, 'LBX'),
  (5, '의류', 1, 'CLT'), (6, '도서', 1, 'BOK'), (7, '전자제품', 2, 'ELC'), (8, '식품', 2, 'FOD'),
  (9, '꽃·화분', 2, 'FLW'), (10, '귀중품', 2, 'VAL');
INSERT INTO CompanyFixedQBaseCost (CompanyID, FromDongCode, ToDongCode, FromAgentCode, ToAgentCode, CarType, QuickCost) VALUES
  (1, '1168000000', '1156000000', 0, 0, 1, 12000), (1, '1168000000', '1156000000', 0, 0, 2, 25000),
  (1, '1168000000', '4113500000', 0, 0, 1, 18000), (1, '1168010500', '1114000000', 0, 0, 1, 11000),
  (4, '4113500000', '1168000000', 0, 0, 1, 17000), (4, '4113500000', '1168000000', 0, 0, 2, 33000);
INSERT INTO CustomerFixedQBaseCost (FromDongCode, ToDongCode, FromAgentCode, ToAgentCode, CarType, QuickCost) VALUES
  ('1114000000', '2811000000', 0, 0, 1, 45000), ('1168000000', '2811000000', 0, 0, 1, 48000),
  ('1168000000', '1150010600', 0, 0, 1, 20000), ('1114000000', '1150010600', 0, 0, 1, 18000);
)SQL";
        Rows level("QLevelDiscountCost", "QLevel, MinCost, MaxCost, DiscountCost");
        for (int l = 0; l <= 10; ++l) {
            level.Add({N(l), "0", "10000", "0"});
            level.Add({N(l), "10000", "30000", N(300 * l)});
            level.Add({N(l), "30000", "100000", N(700 * l)});
            level.Add({N(l), "100000", "100000000", N(1500 * l)});
        }
        level.AppendTo(out);
    } else {
        // Centres and their hours.
        Rows agent("Agent", "AgentCode, Name, Type, PhoneNo, ShortCode, DongCode, Address, LON, LAT, UseYN");
        Rows runtime("AgentRunTime",
                     "AgentCode, DayType, AgentStartTime, AgentEndTime, QuickStartTime, QuickEndTime");
        for (const Centre& c : kCentres) {
            Point p = CentrePoint(places, c.code);
            agent.Add({N(c.code), Q(c.name), N(c.type), Q(c.phone), Q(c.shortCode), Q(p.dong), Q(c.address),
                       F(ToDbUnits(c.lon)), F(ToDbUnits(c.lat)), "1"});
            for (int dayType = 0; dayType < 3; ++dayType) {
                bool weekday = dayType == 1;
                if (c.type == 0) {
                    runtime.Add({N(c.code), N(dayType), Clock(weekday ? 7 : 8, 0), Clock(23, 0),
                                 Clock(weekday ? 7 : 8, 0), Clock(weekday ? 23 : 22, 0)});
                } else {
                    runtime.Add({N(c.code), N(dayType), Clock(5, 0), Clock(23, 30), Clock(weekday ? 7 : 8, 0),
                                 Clock(weekday ? 22 : 21, 30)});
                }
            }
        }
        agent.AppendTo(out);
        runtime.AppendTo(out);
        Rows ktx("KTXPath", "FromAgentCode, ToAgentCode, Loc1, Loc2, Loc3, Loc4");
        for (const std::vector<int>& chain : kTrainPaths) {
            for (int dir = 0; dir < 2; ++dir) {
                std::vector<int> c = dir ? std::vector<int>(chain.rbegin(), chain.rend()) : chain;
                c.resize(4, 0);
                ktx.Add({N(dir ? chain.back() : chain.front()), N(dir ? chain.front() : chain.back()),
                         N(c[0]), N(c[1]), N(c[2]), N(c[3])});
            }
        }
        ktx.AppendTo(out);
        Rows busPath("BusPath", "FromAgentCode, ToAgentCode, Loc1, Loc2");
        for (const Segment& s : kBusSegments) {
            busPath.Add({N(s.from), N(s.to), N(s.from), N(s.to)});
            busPath.Add({N(s.to), N(s.from), N(s.to), N(s.from)});
        }
        busPath.AppendTo(out);
        Rows holiday("Holiday", "Holiday, Description");
        for (const Holiday& h : kHolidays) {
            holiday.Add({Q(h.date), Q(h.name)});
        }
        holiday.AppendTo(out);

        out +=
            R"SQL(INSERT INTO TransCarType (CarTypeID, CarTypeName) VALUES (1, '바이크'), (2, '밴'), (3, '트럭');
INSERT INTO CCM_BankCode (BankCode, BankName) VALUES
  (2, 'KDB산업은행'), (3, 'IBK기업은행'), (4, 'KB국민은행'), (7, '수협은행'), (11, 'NH농협은행'), (20, '우리은행'),
  (23, 'SC제일은행'), (31, '대구은행'), (32, '부산은행'), (34, '광주은행'), (39, '경남은행'), (71, '우체국'),
  (81, '하나은행'), (88, '신한은행'), (89, '케이뱅크'), (90, '카카오뱅크');
INSERT INTO CostConfig (CFGCode, Value, Description) VALUES
  (100, 500, '요금 절사 단위(원)'), (200, 20.0, '시외 요금 적용 거리(km)'), (300, 30, ''), (301, 180, ''),
  (302, 260, ''), (400, 1, ''),
  (210, 0, '퀵 일반물품 할증률(%)'), (211, 0, '퀵 일반물품 할증액'), (212, 10, '퀵 특수물품 할증률(%)'), (213, 3000, '퀵 특수물품 할증액'),
  (230, 0, 'KTX 일반물품 할증률(%)'), (231, 0, 'KTX 일반물품 할증액'), (232, 5, 'KTX 특수물품 할증률(%)'), (233, 2000, 'KTX 특수물품 할증액'),
  (250, 0, '고속버스 일반물품 할증률(%)'), (251, 0, '고속버스 일반물품 할증액'), (252, 5, '고속버스 특수물품 할증률(%)'), (253, 2000, '고속버스 특수물품 할증액');
INSERT INTO TransTimeConfig (CFGCode, Value, Description) VALUES
  (100, 10, '접수 후 배차'), (101, 15, '기사 출발 준비'), (102, 4, '퀵 주행(분/km)'), (103, 5, '물품 인수인계'),
  (104, 15, '센터 처리'), (105, 5, '센터 출고'), (106, 10, '센터 입고'), (107, 10, 'KTX 탑승 수속'),
  (108, 10, '고속버스 탑승 수속'), (109, 5, '센터간 환승'), (110, 10, '시간표 없음');
INSERT INTO AuthConfig (CFGCode, Value, Description) VALUES (100, 180, '인증 유효 시간(분)');
INSERT INTO QuickRunTime (DayType, StartTime, EndTime) VALUES
  (1, '09:30:00', '22:30:00'), (0, '10:00:00', '22:00:00'), (2, '10:00:00', '22:00:00');
INSERT INTO Clerk (SID, ClerkNo, ClerkName_K) VALUES
  (1, 1001, '김상담'), (2, 1002, '이접수'), (3, 1003, '박배차'), (4, 2001, '최정산');
INSERT INTO CCM_CommissionBasisOwn (Code, Value, Description) VALUES
  (1, 1.5, '미니 접수'), (2, 1.0, '일반 접수'), (3, 0.5, '기업 정산 미니 접수'), (4, 0.3, '기업 정산 일반 접수');
INSERT INTO CCM_CommissionBasis (Level, Value) VALUES (1, 2.0), (2, 1.0), (3, 0.5), (4, 0.3);
INSERT INTO CCM_PayState (PayState, PayStateName) VALUES (0, '요청'), (1, '처리중'), (2, '지급완료'), (3, '취소');
INSERT INTO CCM_PayType (PayType, PayTypeName) VALUES (0, '계좌입금'), (1, '싸이월드 도토리');
INSERT INTO CompanyGroup (CmpGrpID, CmpGrpName) VALUES (1, '한빛그룹'), (2, '미래유통'), (3, '청솔회계법인');
INSERT INTO CompanyDiscountItem (CompSID, ProductName, QuickRate, QuickCost, KTXRate, KTXCost, BUSRate, BUSCost) VALUES
  (1, '한빛그룹 계약 할인', 5, 0, 3, 0, 3, 0), (2, '한빛그룹 계약 할인', 5, 0, 3, 0, 3, 0),
  (3, '한빛그룹 계약 할인', 5, 0, 3, 0, 3, 0), (4, '유통 물량 할인', 10, 0, 0, 1000, 0, 1000);
)SQL";
        Rows company("Company",
                     "SID, CompName, Description, RegistDate, AgentType, PermitNo, CmpGrpID, IsLaterPay");
        Rows vat("CompanyVAT", "CompSID, IncludeVAT");
        for (const CompanyFact& c : kCompanies) {
            company.Add({N(c.id), Q(c.name), Q(c.description), T((m_today - 900 + c.id * 37) * 1440LL + 600),
                         "0", Q(c.permitNo), N(c.group), N(c.laterPay)});
            vat.Add({N(c.id), N(c.includeVat)});
        }
        company.AppendTo(out);
        vat.AppendTo(out);
        Rows dept("CMP_Department",
                  "DepartmentID, CompanyID, DepartmentName, IsRemoved, RegistDate, RemovedDate");
        for (const Unit& u : kDepartments) {
            dept.Add({N(u.id), N(u.parent), Q(u.name), N(u.removed), T((m_today - 400) * 1440LL + 600),
                      u.removed ? T((m_today - 100) * 1440LL + 900) : "NULL"});
        }
        dept.AppendTo(out);
        Rows sect("CMP_Section", "SectionID, DepartmentID, SectionName, IsRemoved, RegistDate, RemovedDate");
        for (const Unit& u : kSections) {
            sect.Add({N(u.id), N(u.parent), Q(u.name), N(u.removed), T((m_today - 400) * 1440LL + 600),
                      u.removed ? T((m_today - 90) * 1440LL + 900) : "NULL"});
        }
        sect.AppendTo(out);

        // Customers with their phones, sign-ins and referral links.
        Rows cust("Customer",
                  "CustID, CustName, CompanySID, QuickDiscountLevel, QDiscountRate, KDiscountRate, "
                  "BDiscountRate, MiniID, MiniPWSalt, MiniPWHash, AccountPoint, RegistDate");
        Rows mobile("MobilePhone", "CustSID, MobileNo");
        Rows fixed("PublicPhone", "CustSID, CmpSID, PhoneNo, LastReferenceTime");
        Rows link("CCM_CustLink", "CCustID, PCustID, RegistDate");
        int n = 0;
        for (const Person& p : kPeople) {
            ++n;
            std::string regist = T((m_today - 500 + n * 11) * 1440LL + 540 + n);
            bool signIn = *p.miniID != 0;
            std::string password = p.id == kPrivateCustID ? kPrivatePassword : std::string(p.miniID) + "1234";
            cust.Add({N(p.id), Q(p.name), N(p.company), N(p.level), p.level ? "3" : "0", p.level ? "2" : "0",
                      p.level ? "2" : "0", signIn ? Q(p.miniID) : "NULL", "NULL",
                      signIn ? Q(DemoPasswordHash(password)) : "NULL", N(p.points), regist});
            mobile.Add({N(p.id), Q(p.mobile)});
            if (*p.fixedLine) {
                // A company's main number belongs to the company; a private customer's to him.
                fixed.Add({p.company ? "0" : N(p.id), N(p.company), Q(p.fixedLine),
                           T((m_today - 20 + n) * 1440LL + 600)});
            }
            if (signIn) {
                link.Add({N(p.id), N(p.parent), regist});
            }
        }
        cust.AppendTo(out);
        mobile.AppendTo(out);
        fixed.AppendTo(out);
        link.AppendTo(out);
        out +=
            "INSERT INTO CMP_User (UserID, CompanyID, CustomerID, LoginID, PWSalt, PWHash, AuthID, IsValid, "
            "RegistDate) VALUES\n"
            "  (1, 1, 2001, " +
            Q(kCompanyLoginID) + ", '', " + Q(DemoPasswordHash(kCompanyPassword)) + ", 9, 1, " + now +
            "),\n"
            "  (2, 1, 2002, 'hanbit2', '', " +
            Q(DemoPasswordHash("hanbit1234")) + ", 1, 1, " + now +
            "),\n"
            "  (3, 2, 2003, 'hanbitbusan', '', " +
            Q(DemoPasswordHash("hanbit1234")) + ", 1, 1, " + now +
            "),\n"
            "  (4, 3, 2004, 'hanbitdj', '', " +
            Q(DemoPasswordHash("hanbit1234")) + ", 1, 1, " + now +
            "),\n"
            "  (5, 4, 2005, 'mirae', '', " +
            Q(DemoPasswordHash("mirae1234")) + ", 9, 1, " + now +
            "),\n"
            "  (6, 5, 2006, 'cheongsol', '', " +
            Q(DemoPasswordHash("cheongsol1234")) + ", 9, 1, " + now + ");\n";

        // Favourite addresses.
        Rows cmpFav("CMP_FavoriteAddr", "CompanyID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, "
                                        "SAN, ExtraAddr, LON, LAT, RegistDate");
        Rows mnFav("MN_CustFavoriteAddr", "CustID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, "
                                          "ExtraAddr, LON, LAT, RegistDate");
        struct Fav {
            int owner;
            bool company;
            const char* alias;
            int person;
        };
        const Fav favs[] = {{1, true, "본사", 2001},          {1, true, "부산 한빛물산", 2003},
                            {1, true, "대전 연구동", 2004},   {1, true, "미래유통 본사", 2005},
                            {4, true, "한빛전자 본사", 2001}, {1001, false, "집", 1001},
                            {1001, false, "부모님 댁", 1003}, {1001, false, "동생 회사", 1010},
                            {1002, false, "집", 1002}};
        for (const Fav& f : favs) {
            const Person& p = PersonById(f.person);
            Point pt = PersonPoint(places, p);
            std::vector<std::string> row = {
                N(f.owner),           Q(f.alias),           Q(pt.dong),  Q(pt.sido), Q(pt.sigu),
                Q(pt.dongName),       N(p.jibunM),          N(p.jibunS), "0",        Q(p.extraAddr),
                F(ToDbUnits(pt.lon)), F(ToDbUnits(pt.lat)), now};
            (f.company ? cmpFav : mnFav).Add(row);
        }
        cmpFav.AppendTo(out);
        mnFav.AppendTo(out);
        Rows dest("FavoriteCustomerAddr",
                  "SID, FromCustID, ToCustID, ToCustName, DongCode, DongName, SidoName, SiguName, "
                  "Jibun_M, Jibun_S, IsSAN, ExtraAddr, LON, LAT, RefCount, LastReferencedTime");
        const int dests[][3] = {{1001, 1003, 5}, {1001, 1010, 2}, {1001, 1004, 1}, {1002, 1001, 3}};
        int destId = 0;
        for (const auto& d : dests) {
            const Person& p = PersonById(d[1]);
            Point pt = PersonPoint(places, p);
            dest.Add({N(++destId), N(d[0]), N(d[1]), Q(p.name), Q(pt.dong), Q(pt.dongName), Q(pt.sido),
                      Q(pt.sigu), N(p.jibunM), N(p.jibunS), "0", Q(p.extraAddr), F(ToDbUnits(pt.lon)),
                      F(ToDbUnits(pt.lat)), N(d[2]), T((m_today - destId * 3) * 1440LL + 700)});
        }
        dest.AppendTo(out);
        out += "INSERT INTO CustQHistoryBaseCost (CustID, FromDongCode, ToDongCode, FromAgentCode, "
               "ToAgentCode, CarType, "
               "QBaseCost, LastTime) VALUES\n"
               "  (1001, '1168010700', '1111011000', 0, 0, 1, 15000, " +
               T((m_today - 12) * 1440LL + 660) +
               "),\n"
               "  (1002, '1144010900', '1168010700', 0, 0, 1, 14000, " +
               T((m_today - 30) * 1440LL + 700) + ");\n";
        out += "INSERT INTO CCM_PayRequest (RequestID, RequestCustID, RequestCustName, RequestCustMiniID, "
               "RequestTime, "
               "IsRequestCancel, RequestCancel, IsPayed, PayClerkNo, PayClerkName, PayTime, IsDenied, "
               "DenyTime, DenyDesc, "
               "PayState, PayType, PayPoint, BankCode, BankAccountNo, BankAccountName, PayLinkID1) VALUES\n"
               "  (1, 1001, '김민준', 'minjun', " +
               T((m_today - 40) * 1440LL + 610) + ", 0, NULL, 1, 2001, '최정산', " +
               T((m_today - 37) * 1440LL + 900) +
               ", 0, NULL, '', 2, 0, 12000, 4, '123-45-6789012', '김민준', ''),\n"
               "  (2, 1001, '김민준', 'minjun', " +
               T((m_today - 20) * 1440LL + 1210) + ", 1, " + T((m_today - 19) * 1440LL + 540) +
               ", 0, 0, '', NULL, 0, NULL, '', 3, 1, 500, 0, '', '', 'minjun_cy'),\n"
               "  (3, 1001, '김민준', 'minjun', " +
               T((m_today - 2) * 1440LL + 800) +
               ", 0, NULL, 0, 0, '', NULL, 0, NULL, '', 0, 0, 10000, 88, '110-234-567890', '김민준', ''),\n"
               "  (4, 1002, '이서연', 'seoyeon', " +
               T((m_today - 15) * 1440LL + 650) + ", 0, NULL, 0, 0, '', NULL, 1, " +
               T((m_today - 14) * 1440LL + 600) +
               ", '예금주 불일치', 0, 0, 15000, 20, '1002-345-678901', '이서연', '');\n";
    }

    // Orders: the live ones in QUICKWork, the finished (older) ones in the H tables of KCommon.
    const bool history = catalog == Catalog::KCommon;
    const std::string P = history ? "H" : "";
    Rows mainRows(
        P + "ReceiptMain",
        "ReceiptID, Invoice, LastPathOrder, IsFromPayBasis, IsReceiptMini, FromCustID, ToCustID, "
        "FromCustName, "
        "ToCustName, SettleCustName, FromExtraAddr, FromJibun_M, FromJibun_S, FromSAN, ToExtraAddr, "
        "ToJibun_M, "
        "ToJibun_S, ToSAN, FromPublicPhone, FromMobilePhone, ToPublicPhone, ToMobilePhone, SettlePhone, "
        "FromCompanyID, ToCompanyID, FromCompanyName, ToCompanyName, CmpSpecFromDepartId, "
        "CmpSpecFromDepartName, "
        "CmpSpecFromSectionId, CmpSpecFromSectionName, CmpSpecToDepartId, CmpSpecToDepartName, "
        "CmpSpecToSectionId, CmpSpecToSectionName, OrderTime, OrderClerkID, OrderClerkNo, OrderClerkName, "
        "LastModifiedTime, LastModifiedClerkID, LastModifiedClerkNo, LastModifiedClerkName, CommentRider, "
        "CommentAgent, IncludeBoxGrpID, MiniReceiptCustID, ReservationPickupTime, ReservationPickdownTime, "
        "IsCancel" +
            std::string(history ? ", HistoryID" : ""));
    Rows cashRows(
        P + "ReceiptMainCash",
        "ReceiptID, FromTrustPay, ToTrustPay, FromTrustPayDate, ToTrustPayDate, FromOnlinePay, ToOnlinePay, "
        "FromOnlinePayName, ToOnlinePayName, FromOnlinePayDate, ToOnlinePayDate, FastExtraCost, TotalCost, "
        "NonAcceptCost, LastModifiedTime");
    Rows detailRows(
        P + "ReceiptDetail",
        "ReceiptID, PathOrder, FromDongCode, ToDongCode, FromSiDoName, FromSiguName, FromDongName, "
        "ToSiDoName, "
        "ToSiguName, ToDongName, FromAgentCode, ToAgentCode, FromAgentName, ToAgentName, FromAgentType, "
        "ToAgentType, RsptFromTime, RsptToTime, ReceiptTime, RealFromTime, RealToTime, HandoverTime, "
        "ReceiptClerkID, HandoverClerkID, LastModifiedTime");
    Rows detailCashRows(
        P + "ReceiptDetailCash",
        "ReceiptID, PathOrder, FromCash, FromCard, ToCash, ToCard, BaseCost, ExtraCost, DiscountCost, "
        "IsGoodExtra, IsNightExtra, IsFastExtra, IsCmpGoodDiscount, IsPathDiscount, IsQuickLevelDiscount, "
        "PaymentType, LastModifiedTime");
    Rows dispatchRows(
        P + "ReceiptDispatch",
        "ReceiptID, PathOrder, FromLon, FromLat, ToLon, ToLat, Distance, IsAutoDispatch, RsptTransCarType, "
        "nAcceptRiderNo, AcceptTime, LastModifiedTime");
    Rows packageRows(
        P + "Package",
        "ReceiptID, GoodCode, GoodCount, Price, Weight, Width, Height, Depth, IsValuable, IsRuin, IsDecay, "
        "GoodName, CmpGoodCodeA, CmpGoodNameA, CmpGoodSizeA, CmpGoodCodeB, CmpGoodNameB, CmpGoodSizeB, "
        "LastModifiedTime");
    Rows sequenceRows("InvoiceSequence", "FromCode, ToCode, SeqDate, SeqNo");
    std::map<std::string, int> sequences;

    // The plan: finished orders over the last four months, live ones over the last week.
    std::vector<OrderPlan> plans;
    Lcg rng(20250101);
    const int senders[] = {1001, 1001, 1002, 2001, 2002, 2001, 1003,
                           2003, 1010, 2005, 1001, 2004, 1007, 2006};
    const int receivers[] = {1003, 1010, 1001, 2003, 1011, 2004, 1001,
                             2001, 1016, 2001, 1004, 2002, 1002, 1009};
    const size_t count = 100;
    for (size_t i = 0; i < count; ++i) {
        OrderPlan plan{};
        size_t k = (i * 7 + i / 14) % std::size(senders);
        plan.sender = senders[k];
        plan.receiver = receivers[(k + i / 3) % std::size(receivers)];
        if (plan.receiver == plan.sender) {
            plan.receiver = plan.sender == 1001 ? 1010 : 1001;
        }
        plan.dayOffset = i < 70 ? 8 + static_cast<int>((i * 113) % 112) : static_cast<int>((i - 70) % 7);
        plan.hour = 8 + rng.Range(0, 9);
        plan.minute = rng.Range(0, 11) * 5;
        const Person& s = PersonById(plan.sender);
        const Person& r = PersonById(plan.receiver);
        if (s.company && i % 5 != 4) {
            plan.pay = 0;
        } else if (r.company && i % 3 == 0) {
            plan.pay = 1;
        } else {
            plan.pay = 2 + static_cast<int>(i % 3);
        }
        plan.mode = i % 4 == 3 ? 2 : 1;
        plan.carType = i % 9 == 4 ? 2 : (i % 17 == 8 ? 3 : 1);
        plan.good = 1 + static_cast<int>(i % 10);
        plan.note = kNotes[i % std::size(kNotes)];
        plans.push_back(plan);
    }
    // Live orders of today happen in the early morning, before anyone opens the demo.
    for (OrderPlan& plan : plans) {
        if (plan.dayOffset == 0) {
            plan.hour = 6 + plan.hour % 2;
        }
    }

    const int64_t nowMinutes = static_cast<int64_t>(m_today) * 1440 + 8 * 60;
    int64_t receiptId = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
        const OrderPlan& plan = plans[i];
        ++receiptId; // same numbering in both catalogs: the finished orders come first
        bool finished = plan.dayOffset >= 8;
        if (finished != history) {
            continue;
        }
        const Person& s = PersonById(plan.sender);
        const Person& r = PersonById(plan.receiver);
        Point from = PersonPoint(places, s);
        Point to = PersonPoint(places, r);
        std::vector<Point> points{from};
        if (!QuickOnly(from.dong, to.dong)) {
            std::vector<int> chain = Chain(from.dong, to.dong, plan.mode);
            if (chain.empty()) {
                chain = Chain(from.dong, to.dong, plan.mode == 1 ? 2 : 1);
            }
            for (int c : chain) {
                points.push_back(CentrePoint(places, c));
            }
        }
        points.push_back(to);
        const int legs = static_cast<int>(points.size()) - 1;
        const int64_t orderTime =
            (static_cast<int64_t>(m_today) - plan.dayOffset) * 1440 + plan.hour * 60 + plan.minute;
        int64_t t = orderTime + 20;
        int total = 0;
        struct Leg {
            int64_t start, end;
            int base, extra;
            double km;
        };
        std::vector<Leg> legRows;
        for (int k = 0; k < legs; ++k) {
            const Point& a = points[static_cast<size_t>(k)];
            const Point& b = points[static_cast<size_t>(k) + 1];
            Leg leg{};
            leg.km = std::round(DistanceKm(a, b) * 1000.0) / 1000.0;
            int duration = 0;
            if (a.code == 0 || b.code == 0) {
                leg.base = QuickFare(leg.km) * (plan.carType == 1 ? 1 : plan.carType == 2 ? 2 : 3);
                duration = static_cast<int>(4 * leg.km) + 15;
            } else if (a.type == 1 && b.type == 1) {
                const Segment* seg =
                    FindSegment(std::begin(kTrainSegments), std::end(kTrainSegments), a.code, b.code);
                leg.base = seg ? seg->fare : 0;
                duration = (seg ? seg->minutes : 60) + 20;
            } else if (a.type == 2 && b.type == 2) {
                const Segment* seg =
                    FindSegment(std::begin(kBusSegments), std::end(kBusSegments), a.code, b.code);
                leg.base = seg ? seg->fare : 0;
                duration = 60 + static_cast<int>(leg.km) + 10;
            } else {
                duration = 20; // transfer between centres
            }
            leg.extra = plan.good >= 7 && leg.base > 0 ? 3000 : 0;
            leg.start = t;
            leg.end = t + duration;
            t = leg.end + 10;
            total += leg.base + leg.extra;
            legRows.push_back(leg);
        }
        const int64_t id = receiptId;
        const std::string rid = N(id);
        const bool cancelled = finished && i % 23 == 11;
        const std::string orderText = T(orderTime);
        const std::string modified = T(finished ? legRows.back().end + 30 : orderTime);

        // Invoice: region codes of both districts, the day of the first pick-up, the day's sequence.
        const WorldDistrict* fromDistrict = places.District(from.dong.substr(0, 5));
        const WorldDistrict* toDistrict = places.District(to.dong.substr(0, 5));
        std::string seqKey = fromDistrict->regionCode + "|" + toDistrict->regionCode + "|" +
                             DateText(legRows.front().start / 1440);
        int seq = ++sequences[seqKey];
        char invoice[96];
        std::snprintf(invoice, sizeof invoice, "%s-%s-%02d%04d", fromDistrict->regionCode.c_str(),
                      toDistrict->regionCode.c_str(), DayOfMonth(legRows.front().start), seq);

        const bool fromTrust = plan.pay == 0 && s.company;
        const bool toTrust = plan.pay == 1 && r.company;
        const int payment = plan.pay == 2 ? 1 : plan.pay == 3 ? 2 : 0;
        std::string clerk = std::string(s.name) + (s.company ? "기)" : "고)");
        int orderer = s.company || s.id < 1002 || *s.miniID ? s.id : 1001;
        std::vector<std::string> mainRow = {
            rid,
            Q(invoice),
            N(legs),
            plan.pay == 3 || plan.pay == 1 ? "0" : "1",
            "1",
            N(s.id),
            N(r.id),
            Q(s.name),
            Q(r.name),
            Q(plan.pay == 3 || plan.pay == 1 ? r.name : s.name),
            Q(s.extraAddr),
            N(s.jibunM),
            N(s.jibunS),
            "0",
            Q(r.extraAddr),
            N(r.jibunM),
            N(r.jibunS),
            "0",
            Q(s.company ? "" : s.fixedLine),
            Q(s.mobile),
            Q(r.company ? "" : r.fixedLine),
            Q(r.mobile),
            Q(plan.pay == 3 || plan.pay == 1 ? r.mobile : s.mobile),
            N(s.company),
            N(r.company),
            Q(s.company ? kCompanies[s.company - 1].name : ""),
            Q(r.company ? kCompanies[r.company - 1].name : ""),
            N(s.department),
            Q(UnitName(std::begin(kDepartments), std::end(kDepartments), s.department)),
            N(s.section),
            Q(UnitName(std::begin(kSections), std::end(kSections), s.section)),
            N(r.department),
            Q(UnitName(std::begin(kDepartments), std::end(kDepartments), r.department)),
            N(r.section),
            Q(UnitName(std::begin(kSections), std::end(kSections), r.section)),
            orderText,
            "0",
            "0",
            Q(clerk),
            modified,
            "0",
            "0",
            Q(clerk),
            Q(plan.note),
            "''",
            "0",
            N(orderer),
            T(legRows.front().start),
            T(legRows.back().end),
            cancelled ? "1" : "0"};
        if (history) {
            mainRow.push_back(N(id));
        }
        mainRows.Add(mainRow);
        std::string payDate = Q(DateText(orderTime / 1440));
        cashRows.Add({rid, fromTrust ? N(total) : "0", toTrust ? N(total) : "0", fromTrust ? payDate : "NULL",
                      toTrust ? payDate : "NULL", plan.pay == 4 ? N(total) : "0", "0",
                      plan.pay == 4 ? Q(s.name) : "''", "''", plan.pay == 4 ? payDate : "NULL", "NULL", "0",
                      N(total), "0", modified});
        for (int k = 0; k < legs; ++k) {
            const Point& a = points[static_cast<size_t>(k)];
            const Point& b = points[static_cast<size_t>(k) + 1];
            const Leg& leg = legRows[static_cast<size_t>(k)];
            // Finished orders were delivered; live ones are done up to the present moment.
            bool started = !cancelled && (finished || leg.start + 15 <= nowMinutes);
            bool done = !cancelled && (finished || leg.end + 25 <= nowMinutes);
            std::string realFrom = started ? T(leg.start + 15) : "NULL";
            std::string realTo = done ? T(leg.end + 20) : "NULL";
            detailRows.Add({rid,           N(k + 1),
                            Q(a.dong),     Q(b.dong),
                            Q(a.sido),     Q(a.sigu),
                            Q(a.dongName), Q(b.sido),
                            Q(b.sigu),     Q(b.dongName),
                            N(a.code),     N(b.code),
                            Q(a.name),     Q(b.name),
                            N(a.type),     N(b.type),
                            T(leg.start),  T(leg.end),
                            orderText,     realFrom,
                            realTo,        done ? T(leg.end + 25) : "NULL",
                            "2",           done ? "3" : "0",
                            modified});
            bool collect = payment == 2 && k == legs - 1;
            detailCashRows.Add({rid, N(k + 1), payment == 1 && k == 0 ? N(total) : "0", "0",
                                collect ? N(total) : "0", "0", N(leg.base), N(leg.extra), "0",
                                leg.extra ? "1" : "0", "0", "0", "0", "0", "0", N(payment), modified});
            bool quick = a.code == 0 || b.code == 0;
            int rider = started && quick ? 3000 + static_cast<int>((id * 7 + k) % 40) : 0;
            dispatchRows.Add({rid, N(k + 1), F(ToDbUnits(a.lon)), F(ToDbUnits(a.lat)), F(ToDbUnits(b.lon)),
                              F(ToDbUnits(b.lat)), F(leg.km), quick ? "1" : "0", N(quick ? plan.carType : 1),
                              N(rider), rider ? T(leg.start + 5) : "NULL", modified});
        }
        static const char* const goodNames[] = {"서류", "소형 박스", "중형 박스", "대형 박스", "의류",
                                                "도서", "전자제품",  "식품",      "꽃·화분",   "귀중품"};
        int g = plan.good;
        packageRows.Add({rid, N(g), N(1 + static_cast<int>(i % 3 == 0)),
                         N(g == 10  ? 1500000
                           : g == 7 ? 450000
                                    : 30000),
                         N(g <= 2 ? 1 : g * 2), N(20 + g * 5), N(15 + g * 3), N(5 + g * 4),
                         g == 10 ? "1" : "0", g == 7 ? "1" : "0", g == 8 || g == 9 ? "1" : "0",
                         Q(goodNames[g - 1]), "0", "''", "0", "0", "''", "0", modified});
    }
    if (!history) {
        for (const auto& [key, seq] : sequences) {
            size_t a = key.find('|'), b = key.rfind('|');
            sequenceRows.Add(
                {Q(key.substr(0, a)), Q(key.substr(a + 1, b - a - 1)), Q(key.substr(b + 1)), N(seq)});
        }
    }
    mainRows.AppendTo(out);
    cashRows.AppendTo(out);
    detailRows.AppendTo(out);
    detailCashRows.AppendTo(out);
    dispatchRows.AppendTo(out);
    packageRows.AppendTo(out);
    sequenceRows.AppendTo(out);
    return out;
}
