// The printed page's date line comes from CTime::Format; "%#d" is the day without a zero.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

TEST(DateLine, DayWithoutLeadingZero)
{
    struct Case { int year, month, day; const char* format; const char* text; };
    const Case cases[] = {
        { 2006, 1, 17, "Printed on %A, %B %#d, %Y", "Printed on Tuesday, January 17, 2006" },
        { 2006, 1, 5, "Printed on %A, %B %#d, %Y", "Printed on Thursday, January 5, 2006" },
        { 2026, 12, 1, "Printed on %A, %B %#d, %Y", "Printed on Tuesday, December 1, 2026" },
        { 2006, 1, 5, "%d.%m.%y", "05.01.06" },         // without the flag the zeros stay
        { 2006, 3, 5, "%#m/%#d/%Y %#H:%M", "3/5/2006 9:07" },
        { 2006, 1, 5, "100%% on %#d", "100% on 5" },
        { 2006, 1, 5, "no codes", "no codes" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, (LPCSTR)CTime(c.year, c.month, c.day, 9, 7, 0).Format(c.format)) << c.format;
}

} // namespace
