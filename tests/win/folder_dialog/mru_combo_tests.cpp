// CMruComboBox on a real combo box and the real profile: loading, adding, limiting, saving,
// the remembered text, the drop-down size and the creation style.
#include "zt_testing.h"
#include "folder_fixtures.h"
#include "MruComboBox.h"
#include <gtest/gtest.h>

namespace {

const char kSection[] = "FolderHistory";
const char kPrefix[] = "Folder";

// A hidden top-level window of the library with one combo box; the window reflects the
// combo's notifications back to it, as a dialog does.
class MruComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fd::DeleteHistory();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "mru host", WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        fd::DeleteHistory();
    }

    void Create(CMruComboBox& combo, DWORD style = CBS_DROPDOWNLIST)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, CRect(10, 10, 300, 200), &m_host, 1002));
    }

    static std::vector<std::string> Items(const CComboBox& combo)
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); ++i)
        {
            CString s;
            combo.GetLBText(i, s);
            items.push_back((LPCTSTR)s);
        }
        return items;
    }

    static std::string Text(const CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return (LPCTSTR)s;
    }

    // Entries prefix0000 ... in order, as the registry should hold them.
    static fd::RegSection Entries(const std::vector<std::string>& values, const char* prefix = kPrefix)
    {
        fd::RegSection s;
        for (size_t i = 0; i < values.size(); ++i)
            if (!values[i].empty())
                s[fd::EntryName(prefix, (int)i)] = fd::Sz(values[i]);
        return s;
    }

    CWnd m_host;
};

typedef std::vector<std::string> Strings;

TEST_F(MruComboTest, AddEntryTrimsMovesToTopIgnoresCaseOfCopiesAndSelects)
{
    CMruComboBox combo;
    Create(combo);
    combo.LoadFromProfile(kSection, kPrefix, TRUE, NULL);

    struct Step
    {
        const char* text;
        int result;
        Strings items;
        int selected;
    } steps[] = {
        { "  C:\\Work  ", 0, { "C:\\Work" }, 0 },
        { "c:\\work", 0, { "c:\\work" }, 0 },
        { " \t ", CB_ERR, { "c:\\work" }, 0 },
        { "", CB_ERR, { "c:\\work" }, 0 },
        { "\tD:\\Puzzles\t", 0, { "D:\\Puzzles", "c:\\work" }, 0 },
        { "C:\\WORK ", 0, { "C:\\WORK", "D:\\Puzzles" }, 0 },
        { "D:\\Puzzles\\Old", 0, { "D:\\Puzzles\\Old", "C:\\WORK", "D:\\Puzzles" }, 0 },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "adding \"" << s.text << "\"");
        EXPECT_EQ(s.result, combo.AddEntry(s.text));
        EXPECT_EQ(s.items, Items(combo));
        EXPECT_EQ(s.selected, combo.GetCurSel());
    }
    // Adding writes nothing; only a save does.
    EXPECT_TRUE(fd::ReadHistory().empty());
}

TEST_F(MruComboTest, TheLimitDropsTheOldestItems)
{
    CMruComboBox combo;
    Create(combo);
    combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL);
    combo.SetMaxEntries(3);
    for (const char* s : { "C", "B", "A" })
        combo.AddEntry(s);
    ASSERT_EQ((Strings{ "A", "B", "C" }), Items(combo));

    struct Step
    {
        const char* text;
        Strings items;
    } steps[] = {
        { "D", { "D", "A", "B" } },
        { "B", { "B", "D", "A" } },
        { "a", { "a", "B", "D" } },
        { "E", { "E", "a", "B" } },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(0, combo.AddEntry(s.text));
        EXPECT_EQ(s.items, Items(combo));
    }

    // Lowering the maximum cuts the list at once; raising it brings nothing back.
    combo.SetMaxEntries(1);
    EXPECT_EQ((Strings{ "E" }), Items(combo));
    combo.SetMaxEntries(5);
    EXPECT_EQ((Strings{ "E" }), Items(combo));
}

TEST_F(MruComboTest, LoadingStopsAtTheFirstGapAndSavingLeavesWhatLiesBeyondIt)
{
    fd::WriteHistory(Entries({ "zero", "one", "", "three", "four" }));
    CMruComboBox combo;
    Create(combo);
    EXPECT_EQ("", std::string(combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL)));
    EXPECT_EQ((Strings{ "zero", "one" }), Items(combo));

    combo.SaveToProfile(FALSE);
    EXPECT_EQ(Entries({ "zero", "one", "", "three", "four" }), fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
}

TEST_F(MruComboTest, SavingAShorterListRemovesTheStaleEntries)
{
    fd::WriteHistory(Entries({ "e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9" }));
    CMruComboBox combo;
    Create(combo);
    combo.SetMaxEntries(2);
    // The loop ends at the maximum: the value it stopped at comes back.
    EXPECT_EQ("e1", std::string(combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL)));
    EXPECT_EQ((Strings{ "e0", "e1" }), Items(combo));

    combo.SaveToProfile(FALSE);
    EXPECT_EQ(Entries({ "e0", "e1" }), fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
}

TEST_F(MruComboTest, SkipMissingListsOnlyWhatExistsAndTheNextSaveForgetsTheRest)
{
    fd::ScratchDir dir;
    std::string a = dir.Folder("A"), b = dir.Folder("B"), gone = dir.Path() + "\\Gone";
    std::string file = dir.File(NULL, "p.sdk");

    struct Case
    {
        bool skip;
        Strings listed;
    } cases[] = {
        { true, { a, file, b } },
        { false, { a, gone, file, b } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skip ? "skipping missing entries" : "listing every entry");
        fd::DeleteHistory();
        // The missing one uses up its index but does not end the list.
        fd::WriteHistory(Entries({ a, gone, file, b }));
        CMruComboBox combo;
        Create(combo);
        combo.m_bSkipMissing = c.skip;
        combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL);
        EXPECT_EQ(c.listed, Items(combo));

        combo.SaveToProfile(FALSE);
        EXPECT_EQ(Entries(c.listed), fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
        combo.DestroyWindow();
    }
}

// A name longer than any path is skipped like a missing one; the longest path there can be is
// still listed when it exists.
TEST_F(MruComboTest, SkipMissingIgnoresNamesLongerThanAnyPath)
{
    fd::ScratchDir dir;
    const std::string a = dir.Folder("A");
    const std::string longest = dir.File(NULL, std::string(MAX_PATH - 1 - dir.Path().size() - 1, 'n').c_str());
    ASSERT_EQ((size_t)MAX_PATH - 1, longest.size());
    ASSERT_TRUE(fd::ScratchDir::Exists(longest));
    const std::string tooLong = longest + "x";
    const std::string huge = "C:\\" + std::string(1 << 20, 'x');

    fd::WriteHistory(Entries({ huge, a, tooLong, longest }));
    CMruComboBox combo;
    Create(combo);
    combo.m_bSkipMissing = TRUE;
    combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL);
    EXPECT_EQ((Strings{ a, longest }), Items(combo));

    combo.SaveToProfile(FALSE);
    EXPECT_EQ(Entries({ a, longest }), fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
}

TEST_F(MruComboTest, TheRememberedTextIsSelectedWhenListedAndShownOnlyByAnEditableCombo)
{
    struct Case
    {
        const char* name;
        DWORD style;
        const char* lastEntry;    // argument of the load; NULL: the prefix names the entry
        const char* storedUnder;  // where the test puts the remembered text
        const char* remembered;
        const char* read;         // what the load returns
        int selected;
        const char* text;         // the combo's text afterwards, written back by a save
    } cases[] = {
        { "listed, any case", CBS_DROPDOWNLIST, NULL, "Folder", "C:\\B", "C:\\B", 1, "c:\\b" },
        { "not listed, drop-down list", CBS_DROPDOWNLIST, NULL, "Folder", "C:\\elsewhere", "C:\\elsewhere", CB_ERR, "" },
        { "not listed, drop-down", CBS_DROPDOWN, NULL, "Folder", "C:\\elsewhere", "C:\\elsewhere", CB_ERR,
          "C:\\elsewhere" },
        { "own entry name", CBS_DROPDOWNLIST, "Current", "Current", "c:\\a", "c:\\a", 0, "c:\\a" },
        { "own entry name, the prefix's entry ignored", CBS_DROPDOWNLIST, "Current", "Folder", "c:\\a", "", CB_ERR, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        fd::WriteHistory(Entries({ "c:\\a", "c:\\b" }));
        fd::SetSz(c.storedUnder, c.remembered);
        CMruComboBox combo;
        Create(combo, c.style);
        EXPECT_EQ(c.read, std::string(combo.LoadFromProfile(kSection, kPrefix, TRUE, c.lastEntry)));
        EXPECT_EQ(c.selected, combo.GetCurSel());
        EXPECT_EQ(c.text, Text(combo));

        // The save writes the window text back under the same name, also when it is empty.
        combo.SaveToProfile(FALSE);
        fd::RegSection expected = Entries({ "c:\\a", "c:\\b" });
        expected[c.storedUnder] = fd::Sz(c.remembered);
        expected[c.lastEntry ? c.lastEntry : "Folder"] = fd::Sz(c.text);
        EXPECT_EQ(expected, fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
        combo.DestroyWindow();
    }
}

TEST_F(MruComboTest, AnEmptyPrefixNamesEntriesByNumberRemembersUnderLastAndOnlyAppends)
{
    fd::SetSz("0000", "x");
    fd::SetSz("0001", "y");
    fd::SetSz("Last", "y");
    CMruComboBox combo;
    Create(combo);
    EXPECT_EQ("y", std::string(combo.LoadFromProfile(kSection, "", TRUE, NULL)));
    EXPECT_EQ((Strings{ "x", "y" }), Items(combo));
    EXPECT_EQ(1, combo.GetCurSel());

    // A plain append: untrimmed, duplicates kept, no selection change, no limit.
    combo.SetMaxEntries(2);
    EXPECT_EQ(2, combo.AddEntry("  x "));
    EXPECT_EQ(3, combo.AddEntry("x"));
    EXPECT_EQ((Strings{ "x", "y", "  x ", "x" }), Items(combo));
    EXPECT_EQ(1, combo.GetCurSel());

    // The save writes one more than the maximum.
    combo.SaveToProfile(FALSE);
    fd::RegSection expected = Entries({ "x", "y", "  x " }, "");
    expected["Last"] = fd::Sz("y");
    EXPECT_EQ(expected, fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
}

TEST_F(MruComboTest, ALoadWithoutSectionOrPrefixChangesNothing)
{
    fd::WriteHistory(Entries({ "kept" }));
    struct Case
    {
        const char* name;
        const char* section;
        const char* prefix;
    } cases[] = { { "NULL section", NULL, kPrefix }, { "empty section", "", kPrefix }, { "NULL prefix", kSection, NULL } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMruComboBox combo;
        Create(combo);
        combo.AddString("before");
        EXPECT_EQ("", std::string(combo.LoadFromProfile(c.section, c.prefix, TRUE, NULL)));
        EXPECT_EQ((Strings{ "before" }), Items(combo));
        // Still unnamed: adding appends plainly and saving writes nothing.
        EXPECT_EQ(1, combo.AddEntry("  before  "));
        combo.SetCurSel(0);
        combo.SaveToProfile(TRUE);
        EXPECT_EQ((Strings{ "before", "  before  " }), Items(combo));
        EXPECT_EQ(Entries({ "kept" }), fd::ReadHistory());
        combo.DestroyWindow();
    }
}

TEST_F(MruComboTest, SavingWithTheCurrentTextPutsItOnTopFirst)
{
    fd::WriteHistory(Entries({ "A", "B", "C" }));
    CMruComboBox combo;
    Create(combo, CBS_DROPDOWN);
    combo.LoadFromProfile(kSection, kPrefix, TRUE, NULL);
    combo.SetWindowText("  c  ");
    combo.SaveToProfile(TRUE);
    EXPECT_EQ((Strings{ "c", "A", "B" }), Items(combo));
    fd::RegSection expected = Entries({ "c", "A", "B" });
    expected["Folder"] = fd::Sz("c");  // the window text after the move: the selected item
    EXPECT_EQ(expected, fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
}

// Records the sizes the combo box is given.
class SizeWatch : public CMruComboBox
{
public:
    std::vector<WINDOWPOS> m_sizes;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_WINDOWPOSCHANGING && !(((WINDOWPOS*)lParam)->flags & SWP_NOSIZE))
            m_sizes.push_back(*(WINDOWPOS*)lParam);
        return CMruComboBox::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MruComboTest, DroppingDownSizesTheComboForTheRequestedNumberOfItems)
{
    for (int visible : { 3, 10, 20 })
    {
        SCOPED_TRACE(testing::Message() << visible << " visible items");
        SizeWatch combo;
        Create(combo);
        combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL);
        combo.SetMaxEntries(50);
        for (int i = 0; i < 30; ++i)
            combo.AddEntry(std::to_string(i).c_str());
        combo.m_nVisibleItems = visible;
        CRect closed;
        combo.GetWindowRect(closed);
        int itemHeight = (int)combo.SendMessage(CB_GETITEMHEIGHT, 0, 0);
        ASSERT_GT(itemHeight, 0);

        m_host.ShowWindow(SW_SHOWNA);
        combo.m_sizes.clear();
        combo.ShowDropDown(TRUE);  // sends CBN_DROPDOWN, which the host reflects
        combo.ShowDropDown(FALSE);
        m_host.ShowWindow(SW_HIDE);

        // The first size after the notification is the one the handler asked for: same width,
        // place and z-order, the height of the closed box plus the items and a border.
        ASSERT_FALSE(combo.m_sizes.empty());
        const WINDOWPOS& pos = combo.m_sizes.front();
        EXPECT_EQ(closed.Width(), pos.cx);
        EXPECT_EQ(closed.Height() + visible * itemHeight + 2 * ::GetSystemMetrics(SM_CXBORDER), pos.cy);
        EXPECT_EQ((UINT)(SWP_NOMOVE | SWP_NOZORDER), pos.flags & (SWP_NOMOVE | SWP_NOZORDER));
        combo.DestroyWindow();
    }
}

TEST_F(MruComboTest, ACreatedComboLosesTheSortStyleUnlessAskedToKeepIt)
{
    struct Case
    {
        BOOL keep;
        bool attach;
        bool sorted;
    } cases[] = { { FALSE, false, false }, { TRUE, false, true }, { FALSE, true, true } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << (c.attach ? ", attached" : ", created"));
        CMruComboBox combo(c.keep);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;
        if (c.attach)
        {
            HWND h = ::CreateWindowExA(0, "COMBOBOX", NULL, style, 0, 0, 200, 200, m_host.m_hWnd, (HMENU)1003,
                                       AfxGetInstanceHandle(), NULL);
            ASSERT_TRUE(combo.SubclassWindow(h));
        }
        else
            Create(combo, CBS_DROPDOWNLIST | CBS_SORT);
        EXPECT_EQ(c.sorted, (combo.GetStyle() & CBS_SORT) != 0);
        // Loading appends; only without the style does the list keep the profile's order.
        fd::DeleteHistory();
        fd::WriteHistory(Entries({ "b", "c", "a" }));
        combo.LoadFromProfile(kSection, kPrefix, FALSE, NULL);
        EXPECT_EQ(c.sorted ? (Strings{ "a", "b", "c" }) : (Strings{ "b", "c", "a" }), Items(combo));
        combo.DestroyWindow();
    }
}

} // namespace
