#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <string>

namespace {

// Switches the whole C locale (numbers included) for one test, as a German desktop would.
class GermanLocale
{
public:
    GermanLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name))
            {
                m_active = std::string(std::localeconv()->decimal_point) == ",";
                break;
            }
    }
    ~GermanLocale() { std::setlocale(LC_ALL, "C"); std::setlocale(LC_NUMERIC, "C"); }
    bool Active() const { return m_active; }

private:
    bool m_active = false;
};

TEST(Numbers, FormatsWithPointWhateverTheLocale)
{
    GermanLocale de;
    // scripts/install-deps.sh generates the locale; without it this test would prove nothing.
    ASSERT_TRUE(de.Active()) << "the locale de_DE.UTF-8 is missing: run scripts/install-deps.sh";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 5.0);
    ASSERT_STREQ(printed, "5,0");   // the C library itself now writes a comma
    EXPECT_EQ(FormatDouble(5.0, 1), "5.0");
    EXPECT_EQ(FormatDouble(-1234.5678, 2), "-1234.57");
    EXPECT_EQ(FormatDouble(0.125, 0), "0");
    EXPECT_EQ(FormatDoubleExact(0.1), "0.1");
    double v = 0;
    EXPECT_TRUE(ParseDouble(" 3.25 ", v));
    EXPECT_DOUBLE_EQ(v, 3.25);
    EXPECT_FALSE(ParseDouble("3,25", v));
}

TEST(Numbers, ParsesStrictlyOrByLeadingPart)
{
    GermanLocale de;
    ASSERT_TRUE(de.Active());
    struct Case { const char* text; bool ok; double strict; double leading; };
    const Case cases[] = {
        {"5.0", true, 5.0, 5.0},       {"+2.5", true, 2.5, 2.5}, {"-7", true, -7.0, -7.0},
        {"  12.5kg", false, 0, 12.5},  {"abc", false, 0, 0.0},   {"", false, 0, 0.0},
        {"1e3", true, 1000.0, 1000.0}, {".5", true, 0.5, 0.5},   {"5.", true, 5.0, 5.0},
        // Not numbers a user or a file means: refused, and read as no number at all.
        {"nan", false, 0, 0.0},        {"-NaN", false, 0, 0.0},  {"nan(1)", false, 0, 0.0},
        {"inf", false, 0, 0.0},        {"+Infinity", false, 0, 0.0}, {" -inf kg", false, 0, 0.0},
        {"1e999", false, 0, 0.0},
    };
    for (const Case& c : cases)
    {
        double v = -99;
        EXPECT_EQ(ParseDouble(c.text, v), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(v, c.strict) << c.text;
        }
        EXPECT_DOUBLE_EQ(ParseLeadingDouble(c.text), c.leading) << c.text;
    }
}

}
