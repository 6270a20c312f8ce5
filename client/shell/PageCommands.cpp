/*
 * Maps the menu's page commands to pages and captions. NormalisePageCommand folds the old short
 * numbers onto 9 to 15, and PageForCommand and PageCaption both compare only normalised numbers.
 */
#include "PageCommands.h"

std::optional<int> NormalisePageCommand(int command) {
    // The short commands 0 to 2 shift by 9, so 1 becomes 10, OrderState.
    if (command >= 0 && command <= 2) {
        return command + 9;
    }
    if (command >= PageCommand::NewOrder && command <= PageCommand::Points) {
        return command;
    }
    return std::nullopt;
}

std::optional<PageId> PageForCommand(int command) {
    const std::optional<int> normal = NormalisePageCommand(command);
    if (!normal) {
        return std::nullopt;
    }
    switch (*normal) {
    case PageCommand::NewOrder:
        return PageId::NewOrder;
    case PageCommand::OrderState:
        return PageId::OrderState;
    case PageCommand::Departments:
        return PageId::Departments;
    case PageCommand::Settings:
        return PageId::Settings;
    case PageCommand::CompanySettlement:
        return PageId::CompanySettlement;
    case PageCommand::CompanyInfo:
        return PageId::CompanyInfo;
    // Normalisation leaves only 9 to 15, so the one value that reaches default is Points.
    default:
        return PageId::Points;
    }
}

const std::vector<MenuGroup>& MenuLayout(bool companyMember) {
    // The private customer's items carry the old short commands, which stand for the same pages.
    static const std::vector<MenuGroup> privateLayout = {
        {"주문 정보", {{"새로운 주문", 0}, {"주문 현황", 1}}},
        {"고객 정보",
         {{"환경 설정", PageCommand::Settings},
          {"기업 정보", PageCommand::CompanyInfo},
          {"포인트", PageCommand::Points}}},
    };
    static const std::vector<MenuGroup> companyLayout = {
        {"주문 정보",
         {{"새로운 주문", PageCommand::NewOrder},
          {"주문 현황", PageCommand::OrderState},
          {"기업 정산", PageCommand::CompanySettlement}}},
        {"환경 설정",
         {{"부서/위치 관리", PageCommand::Departments},
          {"환경 설정", PageCommand::Settings},
          {"기업 정보", PageCommand::CompanyInfo},
          {"포인트", PageCommand::Points}}},
    };
    // Both layouts are function statics, built once and returned by reference.
    return companyMember ? companyLayout : privateLayout;
}

std::string PageCaption(int command, bool companyMember) {
    const std::optional<int> normal = NormalisePageCommand(command);
    for (const MenuGroup& group : MenuLayout(companyMember)) {
        for (const MenuItem& item : group.items) {
            // Items compare after normalisation, so command 9 finds the private menu's entry
            // stored as 0. An unknown command has no normal value and matches nothing, which gives
            // "".
            if (normal && NormalisePageCommand(item.command) == normal) {
                return item.caption;
            }
        }
    }
    return {};
}
