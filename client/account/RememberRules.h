#pragma once

#include <cstdint>
#include <string>

// The saved sign-in values of one kind (private customer or company member), as kept in the user's
// profile: two flags and two texts.
// Plain value type: any thread.
struct SavedCredential {
    int32_t isSaveId = 0;
    int32_t isSavePw = 0;
    std::string id;
    std::string pw;
    bool operator==(const SavedCredential&) const = default;
};

// All eight saved values.
struct SavedCredentials {
    SavedCredential customer;
    SavedCredential company;
    bool operator==(const SavedCredentials&) const = default;
};

// The two check boxes of one kind, "아이디 저장" and "비밀번호 저장".
struct RememberBoxes {
    bool saveId = false;
    bool savePw = false;
    bool operator==(const RememberBoxes&) const = default;
};

// What happened: a sign-in of that kind, or a click on one of its boxes (the box already shows its new
// state). The clicked box's rule goes first, so that ticking the password box also ticks the identifier
// box and unticking the identifier box also unticks the password box.
enum class RememberTrigger { SignIn, IdBoxClicked, PwBoxClicked };

struct RememberResult {
    RememberBoxes boxes;   // what the boxes show afterwards
    SavedCredential saved; // what the profile keeps for the kind afterwards
    bool operator==(const RememberResult&) const = default;
};

// The remember rules:
//   identifier box unticked: forget identifier and password, untick the password box;
//   identifier box ticked:   remember the trimmed identifier;
//   password box unticked:   forget the password;
//   password box ticked:     remember identifier and password, tick the identifier box.
// Pure function: any thread.
RememberResult ApplyRememberRules(RememberTrigger trigger, RememberBoxes boxes, const std::string& id,
                                  const std::string& pw);

// What the dialog shows for one kind when it opens: a saved text with its flag set and not empty is put
// into its edit with its box ticked.
struct ShownCredential {
    RememberBoxes boxes;
    std::string id;
    std::string pw;
    bool operator==(const ShownCredential&) const = default;
};
ShownCredential CredentialToShow(const SavedCredential& saved);
