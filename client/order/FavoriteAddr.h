#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One favourite address, in the order of its stored fields. `OwnerID` is the customer (personal list) or
// the company (company list) the entry belongs to. Coordinates are 1/360000 degree as stored.
// Plain value: any thread.
struct FavoriteAddr {
    int32_t UniqueID = 0;
    int32_t OwnerID = 0;
    std::string Alias;
    std::string DCode = "0";
    std::string SDName;
    std::string SGName;
    std::string DName;
    int32_t JibunM = 0;
    int32_t JibunS = 0;
    int32_t SAN = 0;
    std::string ExtraAddr;
    double LON = 0.0;
    double LAT = 0.0;

    // What the add and change windows accept, and an import too (characters of UTF-8 text).
    static constexpr int kMaxAlias = 50;
    static constexpr int kMaxExtraAddr = 100;
    static constexpr int kMaxLot = 99999;
    static constexpr int kMaxDongCode = 10;

    bool HasDong() const { return !DCode.empty() && DCode != "0"; }
    // The neighbourhood's names, the lot ("산 " first for a mountain lot, "-sub" when there is one) and the
    // detailed address, each left out when empty: "서울특별시 중구 명동 산 12-3 명동빌딩 2층".
    std::string AddressText() const;
    // The neighbourhood's names alone, as the neighbourhood text beside "주소검색" shows them.
    std::string DongText() const;

    bool operator==(const FavoriteAddr&) const = default;
};

// Which list a user works on: a company member the company's, everyone else his own.
enum class FavoriteList { Personal, Company };

// The list and its owner for the signed-in user.
// Plain value: any thread.
struct FavoriteOwner {
    FavoriteList list = FavoriteList::Personal;
    int32_t ownerId = 0;

    // `custId` is the decimal text of the customer number ("0" for none).
    static FavoriteOwner For(bool companyMember, int32_t companyId, std::string_view custId);

    bool operator==(const FavoriteOwner&) const = default;
};
