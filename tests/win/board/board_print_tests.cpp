// PrintBitmap to the cups-pdf queue "PDF" (scripts/setup-printer makes it): one page whose
// rendering shows the board, large and centred. Without the queue the test fails.
#include "board_fixture.h"
#include "pdf_support.h"
#include <functional>
#include <winspool.h>

namespace ztb {
namespace {

using ztp::Gray;
using ztp::kQueue;
using ztp::PrinterExists;
using ztp::UnixOutputFolder;
using ztp::WindowsPath;

// Prints the board through the print dialog (OK pressed) to the PDF queue and gives the page
// as grey values; ASSERTs inside, so callers check HasFatalFailure. The queue and its folder
// may serve other programs too: only a file whose name `ours` accepts is the page (cups-pdf
// names the file after the document: "Sudoku", or "Sudoku - " and the puzzle's title).
void PrintPage(CZentileWnd& board, Gray& g, int dpi = 40,
               const std::function<bool(const std::string&)>& ours = [](const std::string&) { return true; })
{
    ASSERT_TRUE(PrinterExists(kQueue)) << "no printer \"" << kQueue << "\": run scripts/setup-printer first";
    ASSERT_TRUE(::SetDefaultPrinterA(kQueue));
    const ztp::PdfList before = ztp::PdfFiles();

    zt::ModalScript script(25, 30000);
    script
        .Then([&] {
            HWND h = zt::FindProcessWindow("#32770", "Print");
            if (!h)
                return false;
            zt::PressButton(h, IDOK);
            return true;
        })
        .Start();
    EXPECT_EQ(1, board.PrintBitmap());
    EXPECT_TRUE(script.Finished());

    // cups-pdf writes the file some moments after the job (and names it after the document, so
    // a new job may replace an old file); wait for it and for its last byte.
    std::string pdf = ztp::WaitForNewPdf(before, ours);
    ASSERT_FALSE(pdf.empty()) << "no new PDF in " << UnixOutputFolder();
    EXPECT_EQ(1, ztp::PageCount(pdf));
    // The page as a picture.
    const bool rendered = ztp::RenderPage(pdf, dpi, &g);
    ::DeleteFileA(WindowsPath(pdf).c_str());
    ASSERT_TRUE(rendered);
}

TEST_F(BoardTest, PrintingGivesOnePdfPageShowingTheBoard)
{
    std::string text = "Grid 01\n";
    for (int r = 0; r < 9; ++r)
        text += std::string(kUnique + r * 9, 9) + "\n";
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
    Gray g;
    PrintPage(m_board, g, 40, [](const std::string& file) { return file.find("Grid_01") != std::string::npos; });
    if (HasFatalFailure())
        return;

    // The ink's bounding box: the board, most of the page's width, centred left to right.
    int left = g.w, right = -1, top = g.h, bottom = -1, dark = 0;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.At(x, y) < 128)
            {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(dark, 0) << "the page is blank";
    int width = right - left + 1;
    EXPECT_GT(width, g.w * 60 / 100) << "the board is large";
    EXPECT_LT(std::abs((left + right) / 2 - g.w / 2), g.w / 20) << "the board is centred";
    // The grid: a long dark vertical line at the left edge of the ink (the frame).
    int frame = 0;
    for (int y = top; y <= bottom; ++y)
        frame += g.At(left, y) < 128 || g.At(left + 1, y) < 128;
    EXPECT_GT(frame, (bottom - top) * 6 / 10) << "the board's frame is on the page";
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

// The page of a collection after a failed load is the page of its first puzzle alone: no
// counter, no strip; the verdict stays.
TEST_F(BoardTest, ThePrintedPageLeavesOutTheCounterAndTheFailureStrip)
{
    // A title of this run's own names the files (cups-pdf names them after the document).
    std::string title = "zt" + std::to_string(::GetCurrentProcessId()) + "x" + std::to_string(::GetTickCount());
    std::string clash = kUnique;
    clash[2] = '5';
    std::string first = title + "\n";
    for (int r = 0; r < 9; ++r)
        first += clash.substr(r * 9, 9) + "\n";
    ASSERT_TRUE(m_board.LoadFromString(first.c_str(), (unsigned long)first.size()));
    Gray alone;
    auto named = [&](const std::string& file) { return file.find(title) != std::string::npos; };
    PrintPage(m_board, alone, 60, named);
    if (HasFatalFailure())
        return;
    std::string text = first + "\n" + title + "b\n";
    for (int r = 0; r < 9; ++r)
        text += std::string(kTwoSolutions + r * 9, 9) + "\n";
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
    ASSERT_NE(std::string::npos, BoardText().find("of 2")) << BoardText();
    ASSERT_FALSE(m_board.LoadFromString("no puzzle", 9));
    Gray page;
    PrintPage(m_board, page, 60, named);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(alone.w, page.w);
    ASSERT_EQ(alone.h, page.h);
    int differ = 0;
    RECT where = { page.w, page.h, -1, -1 };
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x)
            if (std::abs((int)page.At(x, y) - (int)alone.At(x, y)) > 0)
            {
                ++differ;
                where.left = std::min<LONG>(where.left, x);
                where.right = std::max<LONG>(where.right, x + 1);
                where.top = std::min<LONG>(where.top, y);
                where.bottom = std::max<LONG>(where.bottom, y + 1);
            }
    EXPECT_EQ(0, differ) << "the same page as the puzzle loaded alone; differs in " << where.left << "," << where.top
                         << " - " << where.right << "," << where.bottom << " of " << page.w << "x" << page.h;
    // The verdict is under the grid: ink below the grid's frame.
    RECT box = ztp::InkBox(page, 0, 0, page.w, page.h, 128);
    int frameBottom = -1;
    for (int y = box.top; y < box.bottom; ++y)
    {
        int dark = 0;
        for (int x = box.left; x < box.right; ++x)
            dark += page.At(x, y) < 128;
        if (dark > (box.right - box.left) * 9 / 10)
            frameBottom = y;
    }
    ASSERT_GT(frameBottom, box.top);
    EXPECT_GT(box.bottom, frameBottom + 3) << "the verdict stands under the grid";
}

// No puzzle: the page holds an empty grid and no hint. Every ink pixel inside the grid lies on
// one of its lines: a row or column of ink across the grid.
TEST_F(BoardTest, WithNoPuzzleThePageIsAnEmptyGrid)
{
    Gray g;
    // A document without a title: "Sudoku", which cups-pdf may give a suffix of its own.
    PrintPage(m_board, g, 60, [](const std::string& file) {
        return file.compare(0, 6, "Sudoku") == 0 && file.find("_-_") == std::string::npos;
    });
    if (HasFatalFailure())
        return;
    RECT box = ztp::InkBox(g, 0, 0, g.w, g.h, 200);
    int w = box.right - box.left, h = box.bottom - box.top;
    ASSERT_GT(w, g.w / 2) << "a grid is on the page";
    EXPECT_LT(std::abs(w - h), 3) << "square";
    std::vector<int> rows(g.h), cols(g.w);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (g.At(x, y) < 200)
                ++rows[y], ++cols[x];
    int stray = 0, lines = 0;
    for (int x = box.left; x < box.right; ++x)
        lines += cols[x] > h * 9 / 10;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (g.At(x, y) < 200 && rows[y] < w * 9 / 10 && cols[x] < h * 9 / 10)
                ++stray;
    EXPECT_GE(lines, 10) << "ten vertical lines at least";
    EXPECT_EQ(0, stray) << "ink off the lines: text on the page";
}

} // namespace
} // namespace ztb
