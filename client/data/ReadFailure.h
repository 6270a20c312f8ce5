#pragma once

#include <string>
#include <string_view>

// Why a list could not be read, as the pages show it after "조회 실패".
namespace ReadFailure {

constexpr std::string_view kNoSession = "데이터베이스에 연결하지 못했습니다.";
constexpr std::string_view kRefused = "목록을 읽지 못했습니다.";

// "조회 실패: <reason>", the line a page shows in place of its result.
inline std::string PageText(std::string_view reason) {
    std::string text = "조회 실패: ";
    text += reason;
    return text;
}

} // namespace ReadFailure
