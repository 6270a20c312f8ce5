/*
 * Writes a favourite-address list as CSV and turns such a file back into entries ready to be
 * added. Prepare works in two passes. The first pass reads and checks every record, collects bad
 * ones as skipped problems by line, and fails the whole file on a control character or a reader
 * error. The second pass, under one LookupSession, looks up each remaining record's dong code and
 * lot, caching each distinct code and lot so it is queried once. Import runs Prepare and, only
 * when it succeeded with at least one entry, adds all of them through FavoriteAddrBook::AddAll.
 */
#include "FavoriteAddrCsv.h"

#include "CsvReader.h"
#include "CsvWriter.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "FavoriteAddrBook.h"
#include "TrimBlanks.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

// Field count of one record, matching Header(): alias, dong code, lot main, lot sub, mountain
// flag, detailed address.
constexpr size_t kFields = 6;

// Accepts only an integer that fills the whole trimmed field and lies from 0 to kMaxLot. For
// example " 12 " is read as 12, while "12a" fails because the parse stops before the end, and "-3"
// fails the range check.
bool ParseLot(const std::string& field, int32_t& out) {
    const std::string text = TrimBlanks(field);
    if (text.empty()) {
        out = 0; // an empty lot number is no lot number
        return true;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0 && out <= FavoriteAddr::kMaxLot;
}

// Characters of UTF-8 text (the reader has checked it is UTF-8).
size_t CharCount(std::string_view text) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so each UTF-8 sequence counts
    // once: a three-byte Hangul syllable counts as 1.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Matches C0 control bytes and DEL; bytes of multibyte characters are 0x80 or above and never
// match.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// A bad text as a message repeats it: at most its first 20 characters.
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 20;
    size_t chars = 0;
    size_t end = 0;
    while (end < text.size()) {
        // Lead bytes are counted as they are reached, and the loop stops on the 21st, so end falls
        // just after the 20th character and no character is cut. A 25-character text keeps 20 and
        // gets "..."; a text of exactly 20 characters runs to its end with no dots.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && chars++ == kShown) {
            break;
        }
        ++end;
    }
    std::string shown = "'" + std::string(text.substr(0, end)) + "'";
    if (end < text.size()) {
        shown += "...";
    }
    return shown;
}

// Why a record's texts are refused, or "" when they are not.
std::string TooLong(const FavoriteAddr& e) {
    // The members refer to e's texts without copying them; the first text over its limit, in this
    // order, gives the reason.
    const struct {
        const char* what;
        const std::string& text;
        int limit;
    } texts[] = {{"the alias", e.Alias, FavoriteAddr::kMaxAlias},
                 {"the dong code", e.DCode, FavoriteAddr::kMaxDongCode},
                 {"the detailed address", e.ExtraAddr, FavoriteAddr::kMaxExtraAddr}};
    for (const auto& t : texts) {
        // Limits count characters, not bytes.
        if (CharCount(t.text) > static_cast<size_t>(t.limit)) {
            return std::string(t.what) + " is longer than " + std::to_string(t.limit) + " characters";
        }
    }
    return {};
}

// A first record counts as the header only when it has six fields and its trimmed second field
// matches the header's; any other first record is read as data.
bool IsHeader(const std::vector<std::string>& fields) {
    return fields.size() == kFields && TrimBlanks(fields[1]) == FavoriteAddrCsv::Header()[1];
}

} // namespace

const std::vector<std::string>& FavoriteAddrCsv::Header() {
    static const std::vector<std::string> header = {"alias",   "dong_code", "lot_main",
                                                    "lot_sub", "san",       "extra_addr"};
    return header;
}

void FavoriteAddrCsv::Write(std::ostream& out, const std::vector<FavoriteAddr>& entries) {
    CsvWriter writer(out, true);
    writer.Write(Header());
    for (const FavoriteAddr& e : entries) {
        // Numbers are written as decimal text, so a lot of 0 comes out as "0", which ParseLot
        // reads back as 0, as it would an empty field.
        writer.Write({e.Alias, e.DCode, std::to_string(e.JibunM), std::to_string(e.JibunS),
                      std::to_string(e.SAN), e.ExtraAddr});
    }
}

FavoriteAddrCsv::Outcome FavoriteAddrCsv::Prepare(std::istream& in, DBSession& work,
                                                  std::vector<FavoriteAddr>& entries,
                                                  const Progress& progress) {
    Outcome outcome;
    // Cleared at once so every early return leaves entries empty.
    entries.clear();

    // The whole file is checked before anything is looked up or written.
    struct Line {
        size_t line;
        FavoriteAddr entry;
    };
    std::vector<Line> lines;
    CsvReader reader(in);
    std::vector<std::string> fields;
    // Only the very first record may be a header: first is dropped after it whether or not it was
    // one.
    bool first = true;
    while (reader.Next(fields)) {
        // Where the record starts; every problem for this record is reported under this number.
        const size_t line = reader.RecordLine();
        if (first && IsHeader(fields)) {
            first = false;
            continue;
        }
        first = false;
        // A wrong field count skips only this record. The checks run in order, and the first one
        // that fails gives the reason.
        if (fields.size() != kFields) {
            outcome.skipped.push_back({line, "expected 6 fields, found " + std::to_string(fields.size())});
            continue;
        }
        // A control character (a NUL, a line break inside quotes) is a fault of the file, not of a record.
        if (std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return HasControl(f); })) {
            outcome.status = Outcome::Status::BadFile;
            outcome.error = "line " + std::to_string(line) + ": a field holds a control character";
            return outcome;
        }
        FavoriteAddr e;
        e.Alias = TrimBlanks(fields[0]);
        e.DCode = TrimBlanks(fields[1]);
        e.ExtraAddr = TrimBlanks(fields[5]);
        // The texts are trimmed before their lengths are checked, so surrounding blanks do not
        // count against a limit.
        if (std::string why = TooLong(e); !why.empty()) {
            outcome.skipped.push_back({line, std::move(why)});
            continue;
        }
        if (!ParseLot(fields[2], e.JibunM) || !ParseLot(fields[3], e.JibunS)) {
            outcome.skipped.push_back({line, "a lot number is not a whole number from 0 to " +
                                                 std::to_string(FavoriteAddr::kMaxLot)});
            continue;
        }
        const std::string san = TrimBlanks(fields[4]);
        // An empty flag reads as 0; "1" is the only value that sets the mountain flag.
        if (san != "0" && san != "1" && !san.empty()) {
            outcome.skipped.push_back({line, "the mountain flag is not 0 or 1: " + Shown(san)});
            continue;
        }
        e.SAN = san == "1" ? 1 : 0;
        // A code of "0" counts as no code.
        if (e.DCode.empty() || e.DCode == "0") {
            outcome.skipped.push_back({line, "no dong code"});
            continue;
        }
        lines.push_back({line, std::move(e)});
    }
    // A reader error refuses the whole file, whatever the records before it passed, and entries
    // stays empty.
    if (!reader.Error().empty()) {
        outcome.status = Outcome::Status::BadFile;
        outcome.error = reader.Error();
        return outcome;
    }

    // Every look-up shares this one LookupSession on work. It is taken only after the file passed,
    // so a bad file never reaches the database.
    LookupSession lookup(work);
    if (!lookup) {
        outcome.status = Outcome::Status::LookupFailed;
        outcome.error = "the neighbourhood table cannot be reached";
        return outcome;
    }
    // Files repeat their neighbourhoods and lots: each is asked for once.
    std::map<std::string, std::optional<DongRecord>, std::less<>> dongs;
    // The lot key is code, mountain flag, main and sub. Coordinates are cached even when they come
    // back as zero.
    std::map<std::tuple<std::string, int32_t, int32_t, int32_t>, std::pair<double, double>> lots;
    std::vector<FavoriteAddr> found;
    found.reserve(lines.size());
    size_t done = 0;
    for (Line& l : lines) {
        // Reports before handling records 0, 256, 512 and so on, then once more with done equal to
        // total after the loop; with no records only that final (0, 0) call is made.
        if (progress && done % 256 == 0) {
            progress(done, lines.size());
        }
        ++done;
        FavoriteAddr& e = l.entry;
        auto dong = dongs.find(e.DCode);
        if (dong == dongs.end()) {
            DongRecord record;
            // A failed read stops the preparation with LookupFailed; nothing has been written,
            // because writing happens only in Import after Prepare returns.
            switch (DongLookup::LoadDong(work, e.DCode, record)) {
            case DongLookup::Result::Failed:
                outcome.status = Outcome::Status::LookupFailed;
                outcome.error =
                    "the neighbourhood table could not be read (line " + std::to_string(l.line) + ")";
                return outcome;
            case DongLookup::Result::NotFound:
                dong = dongs.emplace(e.DCode, std::nullopt).first;
                break;
            case DongLookup::Result::Found:
                dong = dongs.emplace(e.DCode, std::move(record)).first;
                break;
            }
        }
        if (!dong->second) {
            outcome.skipped.push_back({l.line, "unknown dong code " + Shown(e.DCode)});
            continue;
        }
        const DongRecord& d = *dong->second;
        // The entry first takes the neighbourhood's names and centre coordinates; a located lot
        // may replace the coordinates below.
        e.SDName = d.SiDo;
        e.SGName = d.SiGu;
        e.DName = d.DongName;
        e.LON = d.lon;
        e.LAT = d.lat;
        const auto key = std::make_tuple(e.DCode, e.SAN, e.JibunM, e.JibunS);
        auto lot = lots.find(key);
        if (lot == lots.end()) {
            double lon = 0.0, lat = 0.0;
            if (!DongLookup::GetLotCoordinates(work, e.DCode, e.SAN, e.JibunM, e.JibunS, lon, lat)) {
                outcome.status = Outcome::Status::LookupFailed;
                outcome.error = "the lot table could not be read (line " + std::to_string(l.line) + ")";
                return outcome;
            }
            lot = lots.emplace(key, std::make_pair(lon, lat)).first;
        }
        // Both lot coordinates must be non-zero to be used; otherwise the entry keeps the
        // neighbourhood's place.
        if (lot->second.first != 0.0 && lot->second.second != 0.0) {
            e.LON = lot->second.first;
            e.LAT = lot->second.second;
        }
        found.push_back(std::move(e));
    }
    if (progress) {
        progress(lines.size(), lines.size());
    }
    // Each pass adds its problems in file order, so the list holds two runs; sorting by line
    // merges them into one list in file order.
    std::stable_sort(outcome.skipped.begin(), outcome.skipped.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    entries = std::move(found);
    return outcome;
}

FavoriteAddrCsv::Outcome FavoriteAddrCsv::Import(std::istream& in, DBSession& work, FavoriteAddrBook& book,
                                                 const Progress& progress) {
    std::vector<FavoriteAddr> entries;
    Outcome outcome = Prepare(in, work, entries, progress);
    // An empty result is still Added with added left at 0; any failed status is returned just as
    // Prepare set it.
    if (outcome.status != Outcome::Status::Added || entries.empty()) {
        return outcome;
    }
    // One transaction for all entries: if the book refuses one, none is added, added stays 0, and
    // skipped still lists what Prepare left out.
    if (!book.AddAll(entries)) {
        outcome.status = Outcome::Status::Refused;
        outcome.error = "the database refused an entry; nothing was added";
        return outcome;
    }
    // Counted only after the whole batch was committed.
    outcome.added = entries.size();
    return outcome;
}
