/*
 * Builds the candidate routes for a consignment. Generate registers the built-in centre chains
 * once, reading their centre names first. It then returns nothing when an end lacks coordinates or
 * both ends are the same centre. Otherwise it takes the candidate centres of each end, adds the
 * direct route when an end is a customer address, and adds one route per chain joining each sender
 * centre to each receiver centre. Chains unknown to the cache are loaded on demand, and chains are
 * turned to run from sender to receiver.
 */
#include "RouteGenerator.h"

#include "EngineTypes.h"
#include "ReferenceData.h"

#include <algorithm>

// A centre end is its own only candidate; a customer end is served by the serving centres of its
// neighbourhood's district.
std::vector<PathPoint> RouteGenerator::Candidates(const PathPoint& end) {
    if (!end.IsCustomer()) {
        return {end};
    }
    return m_reference.ServingCentrePoints(end.dongCode);
}

void RouteGenerator::Generate(const PathPoint& sender, const PathPoint& receiver,
                              const std::vector<GoodsItem>& goods, std::vector<TransPath>& result) {
    result.clear();
    auto build = [this](const std::string& code, PathPoint& point) {
        return m_reference.BuildCentrePoint(code, point);
    };
    // The names are read in one batch before the built-in chains build their points, so building
    // them costs one wait rather than one per centre.
    if (!m_reference.chains.BuiltInsRegistered()) {
        m_reference.ReadCentreNames(CentreChainCache::BuiltInCodes());
        m_reference.chains.RegisterBuiltIns(build);
    }

    if (!sender.HasCoordinates() || !receiver.HasCoordinates()) {
        return;
    }
    const bool senderCustomer = sender.IsCustomer();
    const bool receiverCustomer = receiver.IsCustomer();
    // Only two centre ends are compared; two customer ends at the same address still get routes.
    if (!senderCustomer && !receiverCustomer &&
        (&sender == &receiver || (sender.code == receiver.code && sender.dongCode == receiver.dongCode))) {
        return;
    }
    std::vector<PathPoint> senderCentres = Candidates(sender);
    std::vector<PathPoint> receiverCentres = Candidates(receiver);
    // When only the direct quick route is offered, emptying both candidate lists leaves just the
    // direct route added below.
    if (senderCustomer && receiverCustomer &&
        m_reference.IsQuickSingleOnlyPath(Trimmed(sender.dongCode), Trimmed(receiver.dongCode))) {
        senderCentres.clear();
        receiverCentres.clear();
    }
    if (senderCustomer || receiverCustomer) {
        TransPath direct;
        direct.AppendPoint(sender);
        direct.AppendPoint(receiver);
        result.push_back(std::move(direct));
    }
    for (const PathPoint& s : senderCentres) {
        for (const PathPoint& r : receiverCentres) {
            if (s.SamePoint(r)) {
                continue;
            }
            CentreChainCache& chains = m_reference.chains;
            // Station paths are loaded only when the cache knows the pair in neither direction.
            if (!chains.Knows(s.code, r.code) && !chains.Knows(r.code, s.code)) {
                m_reference.LoadStationPaths(s.code, r.code);
            }
            std::vector<CentreChainCache::Chain> found = chains.Chains(s.code, r.code);
            // A chain stored only from receiver centre to sender centre is reversed so every route
            // runs sender first.
            if (found.empty()) {
                found = chains.Chains(r.code, s.code);
                for (CentreChainCache::Chain& chain : found) {
                    std::reverse(chain.begin(), chain.end());
                }
            }
            for (const CentreChainCache::Chain& chain : found) {
                if (!std::all_of(chain.begin(), chain.end(),
                                 [](const PathPoint& centre) { return centre.HasCoordinates(); })) {
                    continue;
                }
                TransPath route;
                if (senderCustomer) {
                    route.AppendPoint(sender);
                }
                for (const PathPoint& centre : chain) {
                    route.AppendPoint(centre);
                }
                if (receiverCustomer) {
                    route.AppendPoint(receiver);
                }
                // A route of one point has no leg, e.g. two centre ends joined by a single-centre
                // chain.
                if (route.PointCount() >= 2) {
                    result.push_back(std::move(route));
                }
            }
        }
    }
    for (TransPath& route : result) {
        route.goods = goods;
    }
}
