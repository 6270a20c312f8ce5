#pragma once

#include "FavoriteAddr.h"

#include <cstdint>
#include <string>
#include <vector>

class DBSession;

// The favourite-address list of one owner (a customer's own or his company's) on the common catalog: the
// list, add, change and remove statements of both lists, and the units of work the windows and the import
// run them in. Nothing here shows a message.
// Thread use: the thread that calls it; each call takes the session for one unit of work (or joins the
// unit the thread already holds on it).
class FavoriteAddrBook {
public:
    FavoriteAddrBook(DBSession& common, FavoriteOwner owner) : m_common(common), m_owner(owner) {}

    const FavoriteOwner& Owner() const { return m_owner; }
    DBSession& Session() { return m_common; }

    // Every entry of the list, in the order of the view; false (and an empty list) when it cannot be read.
    bool Load(std::vector<FavoriteAddr>& out);
    // Adds the entry to the owner's list in a transaction of its own; its UniqueID and OwnerID are not read.
    bool Add(const FavoriteAddr& entry);
    // Rewrites the entry with this UniqueID in a transaction of its own.
    bool Change(const FavoriteAddr& entry);
    bool Remove(int32_t uniqueId);
    // Adds every entry in one transaction: all of them, or none when one is refused.
    bool AddAll(const std::vector<FavoriteAddr>& entries);

    // The statements, filled in; texts go inside the templates' own quotes with their quotes doubled.
    static std::string ListStatement(const FavoriteOwner& owner);
    static std::string AddStatement(const FavoriteOwner& owner, const FavoriteAddr& entry);
    static std::string ChangeStatement(FavoriteList list, const FavoriteAddr& entry);
    static std::string RemoveStatement(FavoriteList list, int32_t uniqueId);

    // The list a sign-in identifier works on: a valid company member's company list, else the personal list
    // of the private customer with that identifier.
    enum class OwnerResult { Found, NotFound, Failed };
    static OwnerResult OwnerOfLogin(DBSession& common, const std::string& loginId, FavoriteOwner& owner);

    // The rows of a list statement, on a session the caller holds.
    static bool ReadList(DBSession& common, const std::string& sql, FavoriteList list,
                         std::vector<FavoriteAddr>& out);

private:
    bool RunInTransaction(const std::vector<std::string>& statements);

    DBSession& m_common;
    FavoriteOwner m_owner;
};
