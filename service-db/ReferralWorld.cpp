/*
 * Builds the referral test world as a database loader. For each catalog, the loader makes a tree
 * of members under the top customer and a set of orders for every member, and hands them as
 * multi-row INSERT scripts to the run function the database creator supplies. Day turns a day
 * count into date text, Cat joins text pieces, and Inserts batches the rows of one table. Every
 * Inserts must get a final Flush after its last Add, or the rows still pending are never run.
 * Customers and links go only to KCommon, while orders are split by receipt number between the
 * live tables of QUICKWork and the H tables of KCommon.
 */
#include "ReferralWorld.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Converts days since 1970-01-01 through chrono's civil calendar, so 0 gives "1970-01-01" and 1
// gives "1970-01-02"; the 16-byte buffer holds the ten characters of a four-digit year date plus
// the terminator.
std::string Day(int64_t days) {
    const std::chrono::sys_days d{std::chrono::days(days)};
    const std::chrono::year_month_day ymd(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

// Texts joined (built by appending: chains of operator+ on temporaries trip GCC 12's -Wrestrict).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) {
        out.append(p);
    }
    return out;
}

// Rows of one table, run as multi-row INSERTs of at most 1,000 rows.
class Inserts {
public:
    Inserts(const std::function<bool(const std::string&)>& run, std::string head)
        : m_run(run), m_head(std::move(head)) {}
    // The first row of a batch writes the INSERT head and later rows write a separating comma. The
    // 1,000th row triggers Flush, which resets the count so the next Add starts a new statement.
    // The result is false only when a run of the script fails.
    bool Add(const std::string& values) {
        if (m_rows == 0) {
            m_text.append("INSERT INTO ").append(m_head).append(" VALUES\n(");
        } else {
            m_text.append(",\n(");
        }
        m_text.append(values).append(")");
        return ++m_rows < 1000 || Flush();
    }
    // With no pending rows nothing runs and the result is true, so a final Flush after an exact
    // multiple of 1,000 rows is harmless.
    bool Flush() {
        if (m_rows == 0) {
            return true;
        }
        m_rows = 0;
        m_text.append(";");
        const bool ok = m_run(m_text);
        m_text.clear();
        return ok;
    }

private:
    // Held by reference, so the function passed in must outlive this object; in the loader it is
    // the run parameter.
    const std::function<bool(const std::string&)>& m_run;
    std::string m_head;
    std::string m_text;
    int m_rows = 0;
};
} // namespace

// Adds nine hours to UTC before flooring to whole days, so the day turns at midnight in Korea
// (UTC+9) rather than at UTC midnight.
ReferralWorld ReferralWorld::ForToday() {
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(9); // Korea
    return ReferralWorld(std::chrono::floor<std::chrono::days>(now).time_since_epoch().count());
}

// Goes back 27 days, so together with LastDay it spans exactly the 28 days that order times are
// drawn from (receipt % 28 gives 0 to 27).
std::string ReferralWorld::FirstDay() const {
    return Day(m_today - 27);
}

std::string ReferralWorld::LastDay() const {
    return Day(m_today);
}

ServiceDatabase::Loader ReferralWorld::Loader() const {
    // Captures this, so the ReferralWorld must outlive the returned loader.
    return [this](Catalog catalog, const std::function<bool(const std::string&)>& run, std::string&) {
        // Members: the top customer, then each level's members spread over the level above.
        struct Member {
            int32_t id;
            int32_t parent;
        };
        std::vector<Member> members{{kTopCustomer, 0}};
        std::vector<int32_t> above{kTopCustomer};
        int32_t next = kTopCustomer + 1;
        // Member i of a level hangs under entry i mod size of the level above. The first 10 all go
        // under the single top customer, and the 90 of the next level spread 9 under each of those
        // 10. Ids count up from 700001, so the tree covers 700000 to 701000.
        for (int size : kLevelSizes) {
            std::vector<int32_t> level;
            for (int i = 0; i < size; ++i) {
                members.push_back({next, above[static_cast<size_t>(i) % above.size()]});
                level.push_back(next++);
            }
            above = std::move(level);
        }
        // Every customer and link shares one registration time, 400 days before today, well before
        // the order window.
        const std::string regist = Cat({"'", Day(m_today - 400), " 10:00:00'"});
        if (catalog == Catalog::KCommon) {
            Inserts cust(run, "Customer (CustID, CustName, MiniID, AccountPoint, RegistDate)");
            Inserts link(run, "CCM_CustLink (CCustID, PCustID, RegistDate)");
            for (const Member& m : members) {
                const std::string id = std::to_string(m.id);
                // Only the top customer starts with 50000 account points and every other member
                // starts with 0. The first failing Add makes the whole loader return false, and
                // the caller then reports the connection's error.
                if (!cust.Add(Cat({id, ", '회원", id, "', 'ref", id, "', ",
                                   m.id == kTopCustomer ? "50000" : "0", ", ", regist})) ||
                    !link.Add(Cat({id, ", ", std::to_string(m.parent), ", ", regist}))) {
                    return false;
                }
            }
            if (!cust.Flush() || !link.Flush()) {
                return false;
            }
        }
        // Orders: live ones in QUICKWork, every fourth finished in the H tables of KCommon (with its history
        // key given, as the demo world's are). The kinds turn
        // through the four cost categories (mini receipt or paid as sender, settled by a company or not).
        const bool history = catalog == Catalog::KCommon;
        const std::string h = history ? "H" : "";
        Inserts main(run, Cat({h,
                               "ReceiptMain (ReceiptID, Invoice, IsFromPayBasis, IsReceiptMini, FromCustID, "
                               "ToCustID, MiniReceiptCustID, OrderTime, LastModifiedTime, IsCancel",
                               history ? ", HistoryID)" : ")"}));
        Inserts cash(run, Cat({h, "ReceiptMainCash (ReceiptID, FromTrustPay, TotalCost, LastModifiedTime)"}));
        int64_t receipt = 9000000000LL;
        for (const Member& m : members) {
            for (int k = 0; k < m_ordersPerMember; ++k) {
                ++receipt;
                // Receipts start at 9000000001. Those divisible by 4 (for example 9000000004) go
                // to the history tables of KCommon and the rest go to live QUICKWork. The loader
                // runs once per catalog over the same sequence, so each receipt lands in exactly
                // one catalog.
                if ((receipt % 4 == 0) != history) {
                    continue;
                }
                // The kind follows k. With k=0 it is a mini receipt without a company; k=1 is paid
                // by the sender without a company; k=2 is mini settled by a company; k=3 is
                // sender-paid settled by a company. Four orders per member therefore cycle through
                // all four categories.
                const bool mini = k % 2 == 0, trust = k % 4 >= 2;
                const std::string id = std::to_string(receipt), cust = std::to_string(m.id);
                // The day goes back receipt % 28 days and the hour is 10 + k % 10, so with four
                // orders per member the hours are 10 to 13.
                const std::string time =
                    Cat({"'", Day(m_today - (receipt % 28)), " ", std::to_string(10 + k % 10), ":00:00'"});
                // A mini receipt has IsReceiptMini 1, FromCustID 1 and the member as
                // MiniReceiptCustID. Otherwise IsReceiptMini is 0, the member is the sender and
                // MiniReceiptCustID is 0. ToCustID is 2 in every case.
                const std::string payer = mini ? "1, 1, " : Cat({"0, ", cust, ", "});
                if (!main.Add(Cat({id, ", '900-", id, "', 1, ", payer, "2, ", mini ? cust : "0", ", ", time,
                                   ", ", time, ", 0", history ? Cat({", ", id}) : ""})) ||
                    !cash.Add(Cat({id, ", ", trust ? "1" : "0", ", ",
                                   std::to_string(8000 + (receipt % 37) * 500), ", ", time}))) {
                    return false;
                }
            }
        }
        // The main rows are flushed before the cash rows, and the cash flush is skipped when the
        // main one fails.
        return main.Flush() && cash.Flush();
    };
}

bool ReferralWorld::Create(const DbLocation& location, std::string& error) const {
    // Passes demo = true, so the demo world is loaded first and the tree is added in the same run;
    // it fails like any Create when a database is already there.
    return ServiceDatabase::Create(location, true, Loader(), error);
}
