#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The work pages of the main frame's page set.
enum class PageId { OrderState, CompanyInfo, Points, NewOrder, Departments, Settings, CompanySettlement };

// The command numbers the menu, the tray and start-up use to switch pages.
namespace PageCommand {
constexpr int NewOrder = 9;
constexpr int OrderState = 10;
constexpr int Departments = 11;
constexpr int Settings = 12;
constexpr int CompanySettlement = 13;
constexpr int CompanyInfo = 14;
constexpr int Points = 15;
} // namespace PageCommand

// What an unknown command, or one whose page is not there, tells the user.
constexpr std::string_view kNoMenuText = "메뉴가 없습니다";
// The caption the New order command writes into the caption bar.
constexpr std::string_view kNewOrderCaption = "새로운 주문";
// The caption while the department and section chooser runs before the New order page.
constexpr std::string_view kDepartSectionCaption = "기업 부서/위치 선택";

// 0, 1 and 2 stand for 9, 10 and 11; 9 to 15 are themselves; anything else is no command.
// Pure functions: any thread.
std::optional<int> NormalisePageCommand(int command);
std::optional<PageId> PageForCommand(int command);

// The task-panel menu: the private customer's layout or the company member's.
struct MenuItem {
    std::string caption;
    int command = 0;
    bool operator==(const MenuItem&) const = default;
};
struct MenuGroup {
    std::string caption;
    std::vector<MenuItem> items;
    bool operator==(const MenuGroup&) const = default;
};
const std::vector<MenuGroup>& MenuLayout(bool companyMember);
// The caption of the menu item that shows the page of `command` ("" when the menu has none).
std::string PageCaption(int command, bool companyMember);
