/*
 * Checks which page each menu command number opens and the two menu layouts, one for private
 * customers and one for company members. Commands 0 to 2 and 9 to 11 lead to the same three pages,
 * 12 to 15 each lead to their own page, and the other numbers tried (3, 8, 16, -1, 1000) lead to
 * none.
 */
#include "PageCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(PageCommands, CommandsAndTheirPages) {
    struct Case {
        int command;
        std::optional<PageId> page;
    };
    const Case cases[] = {
        {0, PageId::NewOrder},     {1, PageId::OrderState},
        {2, PageId::Departments},  {9, PageId::NewOrder},
        {10, PageId::OrderState},  {11, PageId::Departments},
        {12, PageId::Settings},    {13, PageId::CompanySettlement},
        {14, PageId::CompanyInfo}, {15, PageId::Points},
        {3, std::nullopt},         {8, std::nullopt},
        {16, std::nullopt},        {-1, std::nullopt},
        {1000, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageForCommand(c.command), c.page) << c.command;
    }
    // The private customers' command 2 becomes the company members' command 11, both of which open
    // the Departments page.
    EXPECT_EQ(NormalisePageCommand(2), 11);
    EXPECT_EQ(kNoMenuText, "메뉴가 없습니다");
}

// Counts the items across all groups of a layout.
int ItemCount(const std::vector<MenuGroup>& layout) {
    int n = 0;
    for (const MenuGroup& group : layout) {
        n += static_cast<int>(group.items.size());
    }
    return n;
}

// Company information and points are reached from the second group of either layout.
TEST(PageCommands, PrivateCustomerSeesFiveItems) {
    const std::vector<MenuGroup> expected = {
        {"주문 정보", {{"새로운 주문", 0}, {"주문 현황", 1}}},
        {"고객 정보", {{"환경 설정", 12}, {"기업 정보", 14}, {"포인트", 15}}},
    };
    // The private layout (false) uses commands 0 and 1 for orders, while the company layout below
    // uses 9, 10 and 11 and adds settlement (13).
    EXPECT_EQ(MenuLayout(false), expected);
    EXPECT_EQ(ItemCount(MenuLayout(false)), 5);
}

TEST(PageCommands, CompanyMemberSeesSevenItems) {
    const std::vector<MenuGroup> expected = {
        {"주문 정보", {{"새로운 주문", 9}, {"주문 현황", 10}, {"기업 정산", 13}}},
        {"환경 설정", {{"부서/위치 관리", 11}, {"환경 설정", 12}, {"기업 정보", 14}, {"포인트", 15}}},
    };
    EXPECT_EQ(MenuLayout(true), expected);
    EXPECT_EQ(ItemCount(MenuLayout(true)), 7);
}

} // namespace
