#pragma once

#include "FavoriteAddr.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class DBSession;
class FavoriteAddrBook;

// A favourite-address list as a CSV file (UTF-8 with a byte-order mark, a header record, then one record a
// line: alias, dong code, lot main, lot sub, mountain flag 0/1, detailed address), and its import.
// Thread use: any one thread at a time; the import takes the sessions it is given for its units of work.
class FavoriteAddrCsv {
public:
    static const std::vector<std::string>& Header();

    static void Write(std::ostream& out, const std::vector<FavoriteAddr>& entries);

    struct Problem {
        size_t line = 0; // where the record starts in the file, from 1
        std::string reason;
    };
    struct Outcome {
        enum class Status {
            Added,        // every good record was added (possibly none)
            BadFile,      // the file is not readable CSV; nothing was added
            LookupFailed, // the neighbourhood or lot table could not be read; nothing was added
            Refused,      // the database refused an entry; nothing was added
        };
        Status status = Status::Added;
        size_t added = 0;
        std::vector<Problem> skipped; // records left out, with the line and the reason
        std::string error;            // what went wrong for every status but Added
    };
    // Called now and then with the records handled so far and their number.
    using Progress = std::function<void(size_t done, size_t total)>;

    // Reads the whole file, checks every record, looks every dong code up on `work` (names and the
    // neighbourhood's coordinates; a lot row with both coordinates set replaces them), and adds the good
    // records to the book in one transaction. A record with a bad field count, number or flag, or an
    // unknown dong code, is skipped and reported by line.
    static Outcome Import(std::istream& in, DBSession& work, FavoriteAddrBook& book,
                          const Progress& progress = {});
    // The checks and look-ups alone: the entries that would be added.
    static Outcome Prepare(std::istream& in, DBSession& work, std::vector<FavoriteAddr>& entries,
                           const Progress& progress = {});
};
