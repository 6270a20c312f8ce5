/*
 * Turns the referral list into what the points grids show. BuildPointSummary counts members,
 * deliveries and points per level into six fixed rows. ReferralTree copies the list, links each
 * member to his parent through PCustID, and sums each member's descendants into m_below once, at
 * construction. Rows and AllRows then only filter the copy and attach those sums, and Footer adds
 * up whatever rows it is given.
 */
#include "PointSummary.h"

#include <algorithm>
#include <unordered_set>

std::vector<PointSummaryRow> BuildPointSummary(const std::vector<ReferralLink>& links,
                                               const std::string& customerName) {
    std::vector<PointSummaryRow> rows(6);
    rows[0].label = customerName;
    for (int level = 1; level <= 4; ++level) {
        rows[static_cast<size_t>(level)].label = std::to_string(level) + "단계";
    }
    rows[5].label = "*합계";
    for (const ReferralLink& l : links) {
        // Links with a level outside 0 to 4 are ignored, so they count nowhere, not even in the
        // total.
        if (l.Level < 0 || l.Level > 4) {
            continue;
        }
        PointSummaryRow& r = rows[static_cast<size_t>(l.Level)];
        ++r.members;
        r.deliveries += l.deliveryCount;
        r.points += l.points;
    }
    // Negative sums are clamped per row before the total is taken, so level 1 at -5 points and
    // level 2 at 10 show 0 and 10, with a total of 10.
    for (size_t i = 0; i < 5; ++i) {
        PointSummaryRow& r = rows[i];
        r.deliveries = std::max<int64_t>(r.deliveries, 0);
        r.points = std::max<int64_t>(r.points, 0);
        rows[5].members += r.members;
        rows[5].deliveries += r.deliveries;
        rows[5].points += r.points;
    }
    return rows;
}

ReferralTree::ReferralTree(const std::vector<ReferralLink>& links) : m_links(links) {
    // Own deliveries and points per member, and children per parent (the customer's own row, his own
    // parent, is no child).
    std::unordered_map<int32_t, Below> own;
    std::unordered_map<int32_t, std::vector<int32_t>> children;
    for (const ReferralLink& l : m_links) {
        // Only the first row of each member sets his own figures and his place under a parent.
        auto [it, fresh] = own.try_emplace(l.CCustID);
        if (!fresh) {
            continue; // a member listed twice counts once
        }
        it->second = {l.deliveryCount, l.points};
        if (l.PCustID != l.CCustID) {
            children[l.PCustID].push_back(l.CCustID);
        }
    }
    // Post-order walk without recursion; a member met again on the current path (a loop in bad data)
    // adds nothing.
    enum class Mark { None, Open, Done };
    std::unordered_map<int32_t, Mark> mark;
    for (const auto& [root, unused] : own) {
        (void)unused;
        if (mark[root] != Mark::None) {
            continue;
        }
        // Each stack entry is a member and the index of his next child to visit; a child is pushed
        // only while unmarked, so each member is summed once.
        std::vector<std::pair<int32_t, size_t>> stack{{root, 0}};
        mark[root] = Mark::Open;
        while (!stack.empty()) {
            auto& [id, next] = stack.back();
            const auto kids = children.find(id);
            if (kids != children.end() && next < kids->second.size()) {
                const int32_t child = kids->second[next++];
                if (mark[child] == Mark::None) {
                    mark[child] = Mark::Open;
                    stack.emplace_back(child, 0);
                }
                continue;
            }
            // Reached once every child has been visited: the member's sum adds each finished
            // child's own figures to that child's own sum below. For A above B above C, with B
            // owning 2 points and C 3, C gets 0, B 3 and A 5.
            Below sum;
            if (kids != children.end()) {
                for (int32_t child : kids->second) {
                    if (mark[child] != Mark::Done) {
                        continue; // on the current path: a loop
                    }
                    const Below& b = m_below[child];
                    const Below& o = own[child];
                    sum.deliveries += o.deliveries + b.deliveries;
                    sum.points += o.points + b.points;
                }
            }
            m_below[id] = sum;
            mark[id] = Mark::Done;
            stack.pop_back();
        }
    }
}

std::vector<LevelGridRow> ReferralTree::Rows(int32_t parentCustId, int32_t level) const {
    return Select([&](const ReferralLink& l) {
        // The self-linked row, the customer's own, never appears even when its level and parent
        // match.
        return l.Level == level && l.PCustID == parentCustId && l.PCustID != l.CCustID;
    });
}

std::vector<LevelGridRow> ReferralTree::AllRows() const {
    return Select([](const ReferralLink&) { return true; });
}

std::vector<LevelGridRow> ReferralTree::Select(const std::function<bool(const ReferralLink&)>& take) const {
    std::vector<LevelGridRow> rows;
    std::unordered_set<int32_t> seen;
    for (const ReferralLink& l : m_links) {
        // The first row of each member in list order wins; later duplicates are skipped.
        if (!take(l) || !seen.insert(l.CCustID).second) {
            continue;
        }
        LevelGridRow r;
        r.level = l.Level;
        r.parentCustId = l.PCustID;
        r.custId = l.CCustID;
        r.name = l.CCustName;
        r.miniId = l.CMiniID;
        r.ownDeliveries = l.deliveryCount;
        r.ownPoints = l.points;
        // The walk gives every listed member an entry in m_below, so the lower sums come from it;
        // totalPoints then adds own and lower points.
        if (auto it = m_below.find(l.CCustID); it != m_below.end()) {
            r.lowerDeliveries = it->second.deliveries;
            r.lowerPoints = it->second.points;
        }
        r.totalPoints = r.ownPoints + r.lowerPoints;
        r.registDate = l.CRegistDate.Format("%Y-%m-%d");
        rows.push_back(std::move(r));
    }
    return rows;
}

LevelGridRow ReferralTree::Footer(const std::vector<LevelGridRow>& rows) {
    // level, parentCustId and custId stay 0 and registDate stays empty; an empty rows vector gives
    // an all-zero footer.
    LevelGridRow f;
    f.name = "-합계";
    for (const LevelGridRow& r : rows) {
        f.ownDeliveries += r.ownDeliveries;
        f.ownPoints += r.ownPoints;
        f.lowerDeliveries += r.lowerDeliveries;
        f.lowerPoints += r.lowerPoints;
        f.totalPoints += r.totalPoints;
    }
    return f;
}
