#pragma once

#include "DbLocation.h"
#include "ServiceDatabase.h"

#include <cstdint>
#include <string>

// A national-size world on top of the demo world, for measuring the list queries and look-ups: about
// 20,000 neighbourhoods, thousands of companies, a hundred thousand customers with their phones (the size
// can ask for a million) and a million orders over two years (the last weeks live, the rest finished).
// Deterministic for a given size and day.
// Plain value: any thread.
class NationalWorld {
public:
    struct Size {
        int neighbourhoods = 20000;
        int companies = 3000;
        int customers = 100000;
        int orders = 1000000;
        int days = 730;    // orders are spread over this many days up to today
        int liveDays = 20; // orders of the last days stay in the live tables
    };

    NationalWorld(Size size, int year, int month, int day);
    static NationalWorld ForToday(Size size);

    // The loader for ServiceDatabase::Create: adds the national rows to each catalog of that engine.
    ServiceDatabase::Loader Loader(DbLocation::Kind engine) const;

    // Creates the demo world plus the national rows at a location (never over an existing database).
    bool Create(const DbLocation& location, std::string& error) const;

    // The company with the most orders (the one the benchmarks query).
    static constexpr int kBusiestCompany = 1001;
    // A search text that matches a few hundred neighbourhoods.
    static constexpr const char* kSearchText = "한솔";
    // One syllable that matches a few thousand neighbourhoods.
    static constexpr const char* kSyllableSearchText = "한";
    // The phones of the k-th customer (CustID 100000 + k): every customer has a mobile number, every
    // second one (even k) a fixed-line number too.
    static std::string MobileOf(int k);
    static std::string FixedLineOf(int k);

private:
    bool LoadQuickWork(bool sqlite, const std::function<bool(const std::string&)>& run) const;
    bool LoadCommon(bool sqlite, const std::function<bool(const std::string&)>& run) const;
    bool LoadOrders(bool history, bool sqlite, const std::function<bool(const std::string&)>& run) const;

    Size m_size;
    int m_today; // days since 1970-01-01
};
