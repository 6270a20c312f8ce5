/*
 * Table-driven check of ApplyRememberRules, which turns a trigger (sign-in or a click on either
 * remember box) and the ticked state of the boxes into new box states and a SavedCredential, and
 * of CredentialToShow, which turns a saved credential back into ticked boxes and texts. A
 * SavedCredential is written as identifier flag, password flag, identifier, password.
 */
#include "RememberRules.h"

#include <gtest/gtest.h>

namespace {

// `name` becomes the test name through the lambda in the instantiation, so it must be a valid
// identifier with no spaces.
struct RememberCase {
    const char* name;
    RememberTrigger trigger;
    RememberBoxes before;
    RememberBoxes after;
    SavedCredential saved;
};

// Texts typed: identifier " kim " and password " pw1 " (trimmed when kept).
const RememberCase kCases[] = {
    {"SignInNothingTicked", RememberTrigger::SignIn, {false, false}, {false, false}, {0, 0, "", ""}},
    {"SignInIdOnly", RememberTrigger::SignIn, {true, false}, {true, false}, {1, 0, "kim", ""}},
    {"SignInBoth", RememberTrigger::SignIn, {true, true}, {true, true}, {1, 1, "kim", "pw1"}},
    // The identifier box wins at sign-in: without it nothing is kept, the password box is unticked.
    {"SignInPasswordWithoutId", RememberTrigger::SignIn, {false, true}, {false, false}, {0, 0, "", ""}},
    {"TickId", RememberTrigger::IdBoxClicked, {true, false}, {true, false}, {1, 0, "kim", ""}},
    {"UntickIdForgetsBoth", RememberTrigger::IdBoxClicked, {false, true}, {false, false}, {0, 0, "", ""}},
    {"TickPasswordTicksId", RememberTrigger::PwBoxClicked, {false, true}, {true, true}, {1, 1, "kim", "pw1"}},
    {"UntickPasswordKeepsId", RememberTrigger::PwBoxClicked, {true, false}, {true, false}, {1, 0, "kim", ""}},
    {"UntickPasswordAlone", RememberTrigger::PwBoxClicked, {false, false}, {false, false}, {0, 0, "", ""}},
};

class RememberRulesTest : public ::testing::TestWithParam<RememberCase> {};

TEST_P(RememberRulesTest, BoxesAndSavedValues) {
    const RememberCase& c = GetParam();
    // Every case uses the same padded texts; boxes and saved values are each compared whole.
    const RememberResult result = ApplyRememberRules(c.trigger, c.before, " kim ", " pw1 ");
    EXPECT_EQ(result.boxes, c.after);
    EXPECT_EQ(result.saved, c.saved);
}

// Names each instance after the case's name field instead of its index.
INSTANTIATE_TEST_SUITE_P(Table, RememberRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CredentialToShow, ShowsOnlyFlaggedNonEmptyTexts) {
    // The two flags are read independently: a password can be shown without the identifier.
    EXPECT_EQ(CredentialToShow({1, 1, "kim", "pw1"}), (ShownCredential{{true, true}, "kim", "pw1"}));
    EXPECT_EQ(CredentialToShow({1, 0, "kim", "pw1"}), (ShownCredential{{true, false}, "kim", ""}));
    EXPECT_EQ(CredentialToShow({0, 1, "kim", "pw1"}), (ShownCredential{{false, true}, "", "pw1"}));
    // A flag over an empty text ticks nothing.
    EXPECT_EQ(CredentialToShow({1, 1, "", ""}), (ShownCredential{{false, false}, "", ""}));
    // An all-default saved credential shows the default: nothing ticked and no texts.
    EXPECT_EQ(CredentialToShow({}), ShownCredential{});
}

} // namespace
