#include "CvOldDateTime.h"
#include "CvOleCurrency.h"
#include "CvOleVariant.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The value types must read and write the same texts whatever locale the process runs in.
class CvValueLocale : public testing::Test {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }

    static void ExpectLocaleFree() {
        CvDecimal decimal;
        ASSERT_TRUE(CvDecimal::FromText("-1234.5", decimal));
        EXPECT_EQ(decimal.ToText(), "-1234.5");
        EXPECT_EQ(decimal.ToDouble(), -1234.5);
        EXPECT_FALSE(CvDecimal::FromText("1234,5", decimal));

        CvOleCurrency amount;
        ASSERT_TRUE(amount.ParseCurrency("1,234.5"));
        EXPECT_EQ(amount.GetValue(), 12345000);
        EXPECT_EQ(amount.Format(), "1234.5");
        EXPECT_FALSE(amount.ParseCurrency("1.234,5"));

        CvOldDateTime date;
        ASSERT_TRUE(date.ParseDateTime("2023-01-05 13:45:30.6"));
        EXPECT_EQ(date.Format(), "2023-01-05 13:45:31");
        EXPECT_EQ(date.FormatLocale(), "2023-01-05 13:45:31");
        EXPECT_EQ(date.Format("%a %A %b %B %p %c"), "Thu Thursday Jan January PM Thu Jan  5 13:45:31 2023");
        EXPECT_EQ(CvOldDateTimeSpan(2, 3, 4, 5).Format("%D %H:%M:%S"), "2 03:04:05");
    }
};

TEST_F(CvValueLocale, SameTextsUnderAnyLocale) {
    ExpectLocaleFree();
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectLocaleFree();
    int tried = 0;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ko_KR.UTF-8", "ko_KR.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) == nullptr)
            continue;
        SCOPED_TRACE(name);
        ++tried;
        ExpectLocaleFree();
    }
    if (tried == 0)
        std::printf("note: no comma-decimal C locale installed; checked the C++ global locale only\n");
}

} // namespace
