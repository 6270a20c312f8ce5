#pragma once

#include <string>

// A message for the user, decided by the account rules and shown by a window as the notice dialog of its
// level. An empty title means the level's default title.
// Plain value type: any thread.
struct UserNotice {
    enum class Level { None, Info, Caution, Warning };
    Level level = Level::None;
    std::string mainInstruction;
    std::string content;
    std::string title;

    bool IsNone() const { return level == Level::None; }
    bool operator==(const UserNotice&) const = default;

    static UserNotice Info(std::string main, std::string content = {}, std::string title = {}) {
        return {Level::Info, std::move(main), std::move(content), std::move(title)};
    }
    static UserNotice Caution(std::string main, std::string content = {}, std::string title = {}) {
        return {Level::Caution, std::move(main), std::move(content), std::move(title)};
    }
};
