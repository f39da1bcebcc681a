// CString as the programs use it: a table of operations and the text each leaves.
#include "fw_testing.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

// Checks CString in two table-driven tests, one for the text an operation leaves and one for the
// numbers that searches, comparisons and counts return. In the first, a row carries a function
// that builds its string from scratch, and the loop compares the result's text, length and
// emptiness with one expected literal. In the second, a row carries a number already worked out.
// Rows share nothing that changes, so a new case needs only a new row.
TEST(CStringTable, EachOperationLeavesTheExpectedText)
{
    const struct
    {
        const char* name;
        // Called inside the loop, under the trace with the row's name, and not while the table is
        // being built.
        std::function<CString()> make;
        // Positions and counts out of range are cut to fit: Mid(2, 10) of "abc" gives "c",
        // Insert(99, 'd') appends, and Delete(1, 50) leaves "a". Replacing "-" with "--" in
        // "a-b-c" gives "a--b--c", as inserted text is not searched again. "format long" makes
        // 3000 characters and keeps those from 2990 on, which are ten.
        const char* expected;
    } cases[] = {
        { "empty", [] { return CString(); }, "" },
        { "from text", [] { return CString("Zentile"); }, "Zentile" },
        { "from a NULL pointer", [] { return CString((LPCSTR)NULL); }, "" },
        { "first n characters", [] { return CString("Sudoku", 3); }, "Sud" },
        { "repeated character", [] { return CString('x', 4); }, "xxxx" },
        { "concatenation", [] { return CString("Zen") + "tile" + '!'; }, "Zentile!" },
        { "text first", [] { return "Loaded " + CString("file"); }, "Loaded file" },
        { "append", [] { CString s("a"); s += "bc"; s += CString("d"); s += 'e'; return s; }, "abcde" },
        { "self-append", [] { CString s("ab"); s += s; return s; }, "abab" },
        { "Mid", [] { return CString("C:\\puzzles\\one.sdk").Mid(3, 7); }, "puzzles" },
        { "Mid past the end", [] { return CString("abc").Mid(2, 10); }, "c" },
        { "Mid from beyond", [] { return CString("abc").Mid(5); }, "" },
        { "Left too long", [] { return CString("abc").Left(10); }, "abc" },
        { "Right", [] { return CString("one.sdk").Right(3); }, "sdk" },
        { "Right negative", [] { return CString("abc").Right(-1); }, "" },
        { "upper", [] { CString s("Pencil marks"); s.MakeUpper(); return s; }, "PENCIL MARKS" },
        { "lower", [] { CString s("ABC def"); s.MakeLower(); return s; }, "abc def" },
        { "reverse", [] { CString s("abc"); s.MakeReverse(); return s; }, "cba" },
        { "trim both", [] { CString s(" \t grid \r\n"); s.TrimLeft(); s.TrimRight(); return s; }, "grid" },
        { "trim chars", [] { CString s("..5.3.."); s.TrimLeft('.'); s.TrimRight("."); return s; }, "5.3" },
        { "replace text", [] { CString s("a-b-c"); s.Replace("-", "--"); return s; }, "a--b--c" },
        { "replace with nothing", [] { CString s("a-b-c"); s.Replace("-", ""); return s; }, "abc" },
        { "replace char", [] { CString s("a.b.c"); s.Replace('.', '0'); return s; }, "a0b0c" },
        { "remove", [] { CString s("1,2,3"); s.Remove(','); return s; }, "123" },
        { "insert", [] { CString s("ac"); s.Insert(1, "b"); s.Insert(99, 'd'); return s; }, "abcd" },
        { "delete", [] { CString s("abcdef"); s.Delete(1, 2); return s; }, "adef" },
        { "delete past the end", [] { CString s("abc"); s.Delete(1, 50); return s; }, "a" },
        { "span including", [] { return CString("123abc").SpanIncluding("0123456789"); }, "123" },
        { "span excluding", [] { return CString("key=value").SpanExcluding("="); }, "key" },
        { "format", [] { CString s; s.Format("%s '%s' %d", "Loaded", "x.sdk", 42); return s; }, "Loaded 'x.sdk' 42" },
        { "format long", [] { CString s; s.Format("%s", std::string(3000, 'z').c_str()); return s.Mid(2990); },
          "zzzzzzzzzz" },
        { "assign char", [] { CString s("abc"); s = 'q'; return s; }, "q" },
        { "copy is independent", [] { CString a("abc"); CString b(a); b.SetAt(0, 'x'); return a + b; }, "abcxbc" },
        { "buffer", [] { CString s; char* p = s.GetBuffer(10); strcpy(p, "hello"); s.ReleaseBuffer(); return s; }, "hello" },
        { "buffer with length", [] { CString s("hello"); s.GetBuffer(0); s.ReleaseBuffer(2); return s; }, "he" },
        { "empty after Empty", [] { CString s("abc"); s.Empty(); return s; }, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString s = c.make();
        EXPECT_STREQ(c.expected, (LPCSTR)s);
        // The stored length is checked apart from the text. In "buffer with length",
        // ReleaseBuffer(2) has to cut "hello" to "he" and also set the length to 2.
        EXPECT_EQ((int)strlen(c.expected), s.GetLength());
        // IsEmpty gives a BOOL, where any value but 0 means true, so it is turned into a bool
        // before comparing.
        EXPECT_EQ(s.GetLength() == 0, s.IsEmpty() != FALSE);
    }
}

TEST(CStringTable, SearchesAndComparisonsGiveTheExpectedNumbers)
{
    // Counting from 0, the colon is at 1, the backslashes at 2 and 10, "one" starts at 11 and the
    // dot is at 14. So FindOneOf(".:") gives 1: the earliest place in the text counts, not the
    // order of the set.
    const CString path("C:\\puzzles\\one.sdk");
    const struct
    {
        const char* name;
        // Worked out while the table is filled, before the loop starts. Only the sign of an
        // unequal Compare matters, so "compare less" stores the outcome of < 0, which is 1 when
        // true.
        int actual;
        int expected;
    } cases[] = {
        { "find char", path.Find('\\'), 2 },
        { "find char from", path.Find('\\', 3), 10 },
        { "find missing", path.Find('#'), -1 },
        { "find text", path.Find("one"), 11 },
        { "find text from past it", path.Find("one", 12), -1 },
        { "reverse find", path.ReverseFind('\\'), 10 },
        { "find one of", path.FindOneOf(".:"), 1 },
        { "compare equal", CString("abc").Compare("abc"), 0 },
        { "compare less", CString("abc").Compare("abd") < 0, 1 },
        { "compare no case", CString("ABC").CompareNoCase("abc"), 0 },
        { "compare empty", CString().Compare(""), 0 },
        { "replace count", [] { CString s("aXbXc"); return s.Replace("X", "Y"); }(), 2 },
        { "remove count", [] { CString s("aaa"); return s.Remove('a'); }(), 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
}
