/*
 * Table-driven tests of the registration rules: how mobile numbers are normalised and judged, and
 * which problem a form check reports first. Each case carries its own expectation, and a failure
 * prints the typed text or the case name.
 */
#include "AccountText.h"
#include "CustomerRegistration.h"

#include <gtest/gtest.h>

namespace {

TEST(MobileNumber, NormalisedAndChecked) {
    struct Case {
        const char* typed;
        const char* normalised;
        bool valid;
    };
    // Normalising drops hyphens and surrounding spaces but keeps letters. The valid cases have 10
    // or 11 digits with prefix 010, 011 or 070, while the Seoul 02 number fails despite its ten
    // digits.
    const Case cases[] = {
        {"010-1234-5678", "01012345678", true},
        {" 011-234-5678 ", "0112345678", true},
        {"070-1234-5678", "07012345678", true},
        {"02-1234-5678", "0212345678", false}, // a Seoul landline
        {"010-123-456", "010123456", false},   // nine digits
        {"010-1234-56789", "010123456789", false},
        {"010-12ab-5678", "01012ab5678", false}, // letters are no phone number
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormaliseMobileNumber(c.typed), c.normalised) << c.typed;
        // Validity is judged on the normalised text, as the form check does.
        EXPECT_EQ(IsValidMobileNumber(NormaliseMobileNumber(c.typed)), c.valid) << c.typed;
    }
}

TEST(RegistrationForm, ChecksInOrder) {
    const RegistrationForm good{"김하늘", "010-2222-3333", "sky", "secret", "secret"};
    struct Case {
        const char* what;
        RegistrationForm form;
        const char* message; // "" when the form passes
    };
    // The name-and-mobile check comes first and shares one message for both. "no name" has empty
    // identifier and passwords as well, yet reports the name message; the identifier, the password
    // and then the match follow.
    const Case cases[] = {
        {"good", good, ""},
        {"no name", {" ", "01022223333", "", "", ""}, "고객 성함과 휴대번호를 입력하여 주십시오."},
        {"no mobile", {"김하늘", "", "sky", "secret", "secret"}, "고객 성함과 휴대번호를 입력하여 주십시오."},
        {"landline",
         {"김하늘", "02-123-4567", "sky", "secret", "secret"},
         "고객 성함과 휴대번호를 입력하여 주십시오."},
        {"no identifier", {"김하늘", "01022223333", "  ", "", ""}, "고객 아이디를 입력하여 주십시오."},
        {"no password", {"김하늘", "01022223333", "sky", " ", "x"}, "비밀번호를 입력하여 주십시오"},
        {"different",
         {"김하늘", "01022223333", "sky", "secret", "Secret"},
         "비밀번호가 다르게 입력되었습니다. 확인해 주십시오."},
        // Compared after trimming, exactly otherwise.
        {"trimmed", {"김하늘", "01022223333", "sky", " secret", "secret  "}, ""},
    };
    for (const Case& c : cases) {
        const UserNotice notice =
            CustomerRegistration::FirstFormProblem(CustomerRegistration::Normalised(c.form));
        EXPECT_EQ(notice.mainInstruction, c.message) << c.what;
        // The level is checked only for cases that expect a message.
        if (*c.message) {
            EXPECT_EQ(notice.level, UserNotice::Level::Info) << c.what;
        }
    }
}

} // namespace
