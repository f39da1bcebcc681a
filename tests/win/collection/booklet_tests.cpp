// Ctrl+Shift+P prints the collection as a booklet to the cups-pdf queue "PDF" (scripts/
// setup-printer makes it): the pages the choices call for, each puzzle's number and rating as
// text on its page, the grids as vector drawing (no picture on any page), and the choice
// remembered for the next booklet. Without the queue the tests fail.
#include "collection_fixture.h"
#include "pdf_support.h"
#include <cstdlib>
#include <winspool.h>

namespace ztc {
namespace {

const char kSolution[] = "831659742742381569569472831953726184184593276276814953398265417625147398417938625";

// Ten puzzles with one solution each, every one titled (the first with a name no other job
// uses, so its PDF is found by it).
std::vector<Item> TenPuzzles(const std::string& first)
{
    static std::string title0;
    title0 = first;
    std::vector<Item> items;
    const std::vector<Item> base = Items();
    for (int k : { 0, 2, 4, 6, 7 })
        items.push_back(base[k]);
    for (int e = 0; e < 5; ++e)
    {
        std::string s(kSolution);
        for (int c = 0; c <= e * 2; ++c)
            s[(c * 10) % 81] = '.';
        items.push_back(Item{ "", s });
    }
    static const char* titles[10] = { nullptr, "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten" };
    items[0].title = title0.c_str();
    for (int k = 1; k < 10; ++k)
        items[k].title = titles[k];
    return items;
}

// Presses OK in the booklet's options after `choose` set them, then OK in the print dialog.
void PrintBooklet(HWND board, const std::function<void(HWND)>& choose, bool* finished)
{
    zt::ModalScript script(25, 30000);
    script
        .Then([&] {
            HWND h = zt::FindProcessWindow("#32770", "Print Booklet");
            if (!h)
                return false;
            choose(h);
            zt::PressButton(h, IDOK);
            return true;
        })
        .Then([&] {
            HWND h = zt::FindProcessWindow("#32770", "Print");
            if (!h || zt::WindowText(h) != "Print")
                return false;
            zt::PressButton(h, IDOK);
            return true;
        })
        .Start();
    PressKey(board, 'P', true, true);
    *finished = script.Finished();
}

std::vector<std::string> Pages(const std::string& text)
{
    std::vector<std::string> pages;
    size_t at = 0;
    for (size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1)
        pages.push_back(text.substr(at, ff - at));
    if (at < text.size() && text.find_first_not_of(" \r\n", at) != std::string::npos)
        pages.push_back(text.substr(at));
    return pages;
}

// "No. 7" stands on the page as a number of its own (not the start of "No. 70").
bool HasNumber(const std::string& page, int n)
{
    const std::string want = "No. " + std::to_string(n);
    for (size_t at = page.find(want); at != std::string::npos; at = page.find(want, at + 1))
        if (at + want.size() == page.size() || !isdigit((unsigned char)page[at + want.size()]))
            return true;
    return false;
}

class BookletTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        ASSERT_TRUE(ztp::PrinterExists(ztp::kQueue)) << "no printer \"" << ztp::kQueue << "\": run scripts/setup-printer first";
        ASSERT_TRUE(::SetDefaultPrinterA(ztp::kQueue));
        m_job = ztp::UniqueJobName();
        Load(TenPuzzles(m_job));
        AnalyseAll();
    }
    void TearDown() override
    {
        ztp::RemoveOwnPdfs();
        CollectionTest::TearDown();
    }
    // Prints and gives the PDF's Unix path ("" when none came).
    std::string Print(const std::function<void(HWND)>& choose)
    {
        const ztp::PdfList before = ztp::PdfFiles();
        bool finished = false;
        PrintBooklet(m_board.m_hWnd, choose, &finished);
        EXPECT_TRUE(finished) << "the options and the print dialog came and went";
        return ztp::WaitForNewPdf(before, m_job);
    }
    std::string m_job;
};

TEST_F(BookletTest, TenPuzzlesAtFourAPageWithAnswerKeys)
{
    ASSERT_TRUE(OpenWindow() != NULL);
    const std::vector<std::string> er = ColumnTexts(List(), 4);
    ASSERT_EQ(10u, er.size());
    const std::string pdf = Print([](HWND) {}); // the defaults: 4 a page, answer keys 6 a page
    ASSERT_FALSE(pdf.empty()) << "no new PDF in " << ztp::UnixOutputFolder();
    EXPECT_EQ(5, ztp::PageCount(pdf)) << "three pages of puzzles (4, 4, 2) and two of answers (6, 4)";
    const std::vector<std::string> pages = Pages(ztp::Text(pdf));
    ASSERT_EQ(5u, pages.size());
    for (int p = 0; p < 5; ++p)
    {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string& page = pages[p];
        EXPECT_NE(page.find("Sudoku booklet"), std::string::npos) << "the title line";
        EXPECT_NE(page.find("Page " + std::to_string(p + 1) + " of 5"), std::string::npos) << page;
        const bool answers = p >= 3;
        EXPECT_EQ(answers, page.find("answers") != std::string::npos);
        const int first = answers ? (p - 3) * 6 + 1 : p * 4 + 1, last = answers ? std::min(first + 5, 10) : std::min(first + 3, 10);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(n >= first && n <= last, HasNumber(page, n)) << "puzzle " << n << " on this page:\n" << page;
        if (!answers)
        {
            for (int n = first; n <= last; ++n)
                EXPECT_NE(page.find("ER " + er[n - 1]), std::string::npos) << "puzzle " << n << "'s rating:\n" << page;
        }
    }
    // The hidden pair (the fourth puzzle), its whole rating under it; the text's runs of spaces
    // are the layout's.
    std::string first;
    for (char c : pages[0])
        if (!(c == ' ' && !first.empty() && first.back() == ' '))
            first += c;
    EXPECT_NE(first.find("No. 4 Four ER 3.4 EP 1.2 ED 1.2"), std::string::npos) << first;
    // Vector on the page: no picture on any page.
    std::string images;
    ASSERT_TRUE(ztp::RunUnix("pdfimages -list '" + pdf + "'", &images));
    int rows = 0;
    for (size_t at = 0, nl; (nl = images.find('\n', at)) != std::string::npos; at = nl + 1)
        ++rows;
    EXPECT_EQ(2, rows) << "only the listing's two header lines:\n" << images;
    if (const char* keep = std::getenv("ZT_KEEP_BOOKLET"))
        ztp::RunUnix("cp '" + pdf + "' '" + keep + "'", nullptr);
}

TEST_F(BookletTest, TheChoiceIsRememberedForTheNextBooklet)
{
    const std::string pdf = Print([](HWND h) {
        ::CheckRadioButton(h, 1401, 1404, 1404);           // 6 a page
        ::SendDlgItemMessageA(h, 1405, BM_SETCHECK, BST_UNCHECKED, 0); // no answer keys
        ::SendDlgItemMessageA(h, 1408, BM_SETCHECK, BST_CHECKED, 0);   // pencil marks
    });
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(2, ztp::PageCount(pdf)) << "ten at six a page, no keys";
    // The pencil marks are on the page as digits: far more of them than the six puzzles' givens
    // (80 + 72 + 80 + 23 + 30 + 80) and their captions hold.
    const std::vector<std::string> pages = Pages(ztp::Text(pdf));
    ASSERT_FALSE(pages.empty());
    int digits = 0;
    for (char c : pages[0])
        digits += c >= '1' && c <= '9';
    EXPECT_GT(digits, 365 + 60 + 150) << pages[0];
    // The next booklet's options start from that choice.
    bool perSix = false, keys = true, pencil = false;
    zt::ModalScript script(25, 15000);
    script
        .Then([&] {
            HWND h = zt::FindProcessWindow("#32770", "Print Booklet");
            if (!h)
                return false;
            perSix = ::IsDlgButtonChecked(h, 1404) == BST_CHECKED && ::IsDlgButtonChecked(h, 1403) != BST_CHECKED;
            keys = ::IsDlgButtonChecked(h, 1405) == BST_CHECKED;
            pencil = ::IsDlgButtonChecked(h, 1408) == BST_CHECKED;
            zt::PressButton(h, IDCANCEL);
            return true;
        })
        .Start();
    PressKey(m_board.m_hWnd, 'P', true, true);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(perSix);
    EXPECT_FALSE(keys);
    EXPECT_TRUE(pencil);
}

} // namespace
} // namespace ztc
