// Parts of the document/view library on their own: the command line's reading, the recent
// files' menu names, the archive a document reads and writes through, the document string.
#include "sdi_fixture.h"

using namespace sditest;

namespace {

// Calls the library's classes directly, without starting the program, and compares the results
// with literal values. The command line cases go through Parse, which strips the switch character
// and marks the last argument. The archive tests write a file in one scope and read it in a later
// one, so the writer has flushed and closed before the reader opens, and values must be read in
// the order they were stored. The document test loads and saves real files through CTextDoc, while
// AnswerBox presses the button of the message box that would otherwise block it.
void Parse(CCommandLineInfo& info, const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        // An empty argument is no problem here: p then points at the terminating zero, so it is
        // passed on as a plain parameter.
        const char* p = args[i].c_str();
        // Only one leading character is taken off, so "--gtest_filter=*" reaches ParseParam as the
        // switch "-gtest_filter=*".
        BOOL bFlag = (*p == '-' || *p == '/');
        // For "/p" and "C:\a.sdk" the calls are ("p", TRUE, FALSE) and ("C:\a.sdk", FALSE, TRUE).
        info.ParseParam(bFlag ? p + 1 : p, bFlag, i + 1 == args.size());
    }
}

} // namespace

TEST(SdiCommandLine, ArgumentsBecomeTheShellCommand)
{
    struct Case
    {
        std::vector<std::string> args;
        int command;
        const char *file, *printer, *driver, *port;
    } cases[] = {
        { {}, CCommandLineInfo::FileNew, "", "", "", "" },
        { { "C:\\a.sdk" }, CCommandLineInfo::FileOpen, "C:\\a.sdk", "", "", "" },
        { { "/p", "C:\\a.sdk" }, CCommandLineInfo::FilePrint, "C:\\a.sdk", "", "", "" },
        { { "-P", "C:\\a.sdk" }, CCommandLineInfo::FilePrint, "C:\\a.sdk", "", "", "" },
        { { "/pt", "C:\\a.sdk", "PDF", "winspool", "CUPS:PDF" }, CCommandLineInfo::FilePrintTo, "C:\\a.sdk", "PDF",
          "winspool", "CUPS:PDF" },
        { { "/x", "C:\\a.sdk" }, CCommandLineInfo::FileOpen, "C:\\a.sdk", "", "", "" }, // unknown switches pass
        { { "--gtest_filter=*" }, CCommandLineInfo::FileNew, "", "", "", "" },
        { { "C:\\a.sdk", "C:\\b.sdk" }, CCommandLineInfo::FileOpen, "C:\\a.sdk", "", "", "" }, // the first file
    };
    for (const Case& c : cases)
    {
        // The first case has no arguments, and args[0] of an empty vector is undefined, hence the
        // test.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        // ParseParam gathers its findings in the object, so each case needs a fresh one. With no
        // arguments Parse makes no call at all, and the first case checks what the constructor
        // leaves.
        CCommandLineInfo info;
        Parse(info, c.args);
        EXPECT_EQ(c.command, (int)info.m_nShellCommand);
        EXPECT_STREQ(c.file, info.m_strFileName);
        EXPECT_STREQ(c.printer, info.m_strPrinterName);
        EXPECT_STREQ(c.driver, info.m_strDriverName);
        EXPECT_STREQ(c.port, info.m_strPortName);
    }
}

TEST(SdiRecentFileNames, LongPathsKeepTheirRootAndName)
{
    struct Case
    {
        const char* path;
        const char* curDir;
        const char* shown;
    } cases[] = {
        { "C:\\Puzzles\\a.sdk", "C:\\Other", "C:\\Puzzles\\a.sdk" },
        { "C:\\Puzzles\\a.sdk", "C:\\Puzzles", "a.sdk" }, // in the current folder: the name
        { "C:\\Puzzles\\Sub\\a.sdk", "C:\\Puzzles", "C:\\Puzzles\\Sub\\a.sdk" },
        { "C:\\Very long folder name\\Another long folder\\Third\\puzzle.sdk", "C:\\x",
          "C:\\...\\Third\\puzzle.sdk" },
        { "C:\\Folder\\a name that alone is longer than forty characters.sdk", "C:\\x",
          "a name that alone is longer than forty characters.sdk" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Four entries, and 40 characters for a shown name. The 20 characters of
        // "C:\Puzzles\Sub\a.sdk" fit; the 61 of the path through three folders do not, so its
        // middle becomes "...". A file name of 53 characters is over the limit by itself and is
        // shown whole, without its root.
        CRecentFileList list(0, "Recent File List", "File%d", 4, 40);
        list.Add(c.path);
        CString shown;
        // The current folder goes in without a trailing backslash, together with its length. It
        // must be the file's own folder to be dropped: "C:\Puzzles" shortens "C:\Puzzles\a.sdk"
        // but not a file in its Sub folder.
        ASSERT_TRUE(list.GetDisplayName(shown, 0, c.curDir, lstrlenA(c.curDir)));
        EXPECT_STREQ(c.shown, shown);
    }
    // With room for two, three additions show both rules: a.sdk, b.sdk and A.SDK leave A.SDK and
    // b.sdk, then c.sdk pushes out b.sdk.
    CRecentFileList list(0, "Recent File List", "File%d", 2);
    list.Add("C:\\a.sdk");
    list.Add("C:\\b.sdk");
    list.Add("c:\\A.SDK"); // the same file again moves to the top, whatever its case
    ASSERT_EQ(2, list.GetCount());
    // The spelling added last replaces the earlier one.
    EXPECT_STREQ("c:\\A.SDK", list[0]);
    EXPECT_STREQ("C:\\b.sdk", list[1]);
    list.Add("C:\\c.sdk"); // the oldest falls off
    EXPECT_STREQ("C:\\c.sdk", list[0]);
    EXPECT_STREQ("c:\\A.SDK", list[1]);
    CString none;
    // Index 2 is one past the last entry, which gives FALSE.
    EXPECT_FALSE(list.GetDisplayName(none, 2, "", 0));
}

TEST(SdiArchive, WhatIsStoredReadsBackAndAShortFileIsAnError)
{
    Files files;
    std::string path = files.File("archive.bin", "");
    // Longer than 65535, so its length does not fit a 16-bit count and takes the widest form of
    // the length prefix.
    const std::string kLong(70000, 'x');
    // Empty strings on both sides of "one" show that a zero length takes no characters from its
    // neighbour.
    const char* strings[] = { "", "one", "" };
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store, 64); // a small buffer: writes span many flushes
        // The casts choose the operator and so the bytes stored: 1, 2, 4, 4 and 4, 15 in all. The
        // archive keeps no type marks, so the reader must use the same types in the same order.
        ar << (BYTE)7 << (WORD)0x1234 << (LONG)-5 << (DWORD)0xDEADBEEF << 42;
        for (const char* s : strings)
            ar << CString(s);
        // 254 is the longest length that fits the single prefix byte; 255 is the marker for a
        // wider count, so a string of that length already needs the next form.
        ar << CString(std::string(254, 'a').c_str()) << CString(std::string(255, 'b').c_str())
           << CString(kLong.c_str());
        // WriteString stores bare characters without a length; ReadString finds the ends by the
        // line breaks and drops both "\r\n" and a lone "\n".
        ar.WriteString("first line\r\nsecond\n");
        // Closing flushes what is still buffered, so it must come while the file is open.
        ar.Close();
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load, 64);
        BYTE b = 0;
        WORD w = 0;
        LONG l = 0;
        DWORD dw = 0;
        int i = 0;
        ar >> b >> w >> l >> dw >> i;
        EXPECT_EQ(7, b);
        EXPECT_EQ(0x1234, w);
        EXPECT_EQ(-5, l);
        EXPECT_EQ(0xDEADBEEFu, dw);
        EXPECT_EQ(42, i);
        for (const char* s : strings)
        {
            CString got;
            ar >> got;
            EXPECT_STREQ(s, got);
        }
        CString s254, s255, sLong;
        ar >> s254 >> s255 >> sLong;
        EXPECT_EQ(254, s254.GetLength());
        EXPECT_EQ(255, s255.GetLength());
        EXPECT_EQ(kLong, (LPCTSTR)sLong);
        CString line;
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ("first line", line);
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ("second", line);
        EXPECT_FALSE(ar.ReadString(line)) << "the end of the file";
        // Reading past the end is the archive's error, not garbage.
        bool thrown = false;
        try
        {
            // ReadString can report the end by returning FALSE; the operator has no such result
            // and throws.
            ar >> dw;
        }
        catch (CFileException* e)
        {
            thrown = e->m_cause == CFileException::endOfFile;
            // The exception was thrown by pointer, and whoever catches it must free it.
            e->Delete();
        }
        EXPECT_TRUE(thrown);
    }
    // Given an exception object, Open fills it in and returns FALSE instead of throwing. This one
    // lives on the stack, so it is not deleted.
    CFileException e;
    CFile missing;
    EXPECT_FALSE(missing.Open("C:\\no such folder\\no such file", CFile::modeRead, &e));
    EXPECT_EQ(CFileException::badPath, e.m_cause);
}

// A string's stored length is checked against what the file still holds: one that the rest
// of the file can hold reads back (also past 128 MiB of length, as the writer makes them), a
// longer one is a damaged archive, refused before anything is allocated for it.
TEST(SdiArchive, AStringLengthIsBoundByWhatIsLeftInTheFile)
{
    Files files;
    const struct
    {
        const char* what;
        DWORD length;      // the length the archive claims
        DWORD stored;      // the characters that follow it
        bool ok;
    } cases[] = {
        { "exactly what is left", 300000, 300000, true },
        { "one more than is left", 300001, 300000, false },
        { "4 GiB claimed in a short file", 0xFFFFFFF0u, 10, false },
        { "past 128 MiB, all there", 0x8000010u, 0x8000010u, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string path = files.File("length.bin", "");
        {
            CFile file;
            ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
            CArchive ar(&file, CArchive::store);
            // The length prefix written by hand: 0xFF says a byte is too small, 0xFFFF says a WORD
            // is too small, and the DWORD is the length. After these 7 bytes exactly c.stored
            // characters follow.
            ar << (BYTE)0xFF << (WORD)0xFFFF << c.length;
            std::string chunk(1 << 20, 'z');
            for (DWORD left = c.stored; left > 0;)
            {
                // The last piece may be shorter: 0x8000010 characters are 128 full chunks of 1 MiB
                // and one of 16 bytes. As n never exceeds left, the unsigned count cannot wrap.
                UINT n = left < chunk.size() ? left : (UINT)chunk.size();
                ar.Write(chunk.data(), n);
                left -= n;
            }
            ar.Close();
        }
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        CString got;
        // Stays -1 when nothing is thrown, a value that is no CFileException cause.
        int cause = -1;
        try
        {
            ar >> got;
        }
        catch (CFileException* e)
        {
            cause = e->m_cause;
            e->Delete();
        }
        if (c.ok)
        {
            EXPECT_EQ(-1, cause);
            EXPECT_EQ((int)c.length, got.GetLength());
        }
        else
        {
            EXPECT_EQ(CFileException::endOfFile, cause);
            EXPECT_TRUE(got.IsEmpty()) << "nothing read into the string";
        }
        // The archive closes before the file it reads from, and both before the deletion, as
        // Windows normally refuses to delete a file that is open.
        ar.Close();
        file.Close();
        ::DeleteFileA(path.c_str());
    }
}

TEST(SdiDocString, TheTemplateNamesItsSevenFields)
{
    CSingleDocTemplate templ(IDR_MAINFRAME, RUNTIME_CLASS(CZentileSDIDoc), RUNTIME_CLASS(CMainFrame),
                             RUNTIME_CLASS(CZentileSDIView));
    struct Case
    {
        CDocTemplate::DocStringIndex index;
        const char* text;
    } cases[] = {
        { CDocTemplate::windowTitle, "ZentileSDI" },      { CDocTemplate::docName, "" },
        { CDocTemplate::fileNewName, "Zentil" },          { CDocTemplate::filterName, "" },
        { CDocTemplate::filterExt, "" },                  { CDocTemplate::regFileTypeId, "ZentileSDI.Document" },
        { CDocTemplate::regFileTypeName, "Zentil Document" },
    };
    for (const Case& c : cases)
    {
        CString s;
        // TRUE means that the field exists, not that it has text: docName is empty and still
        // succeeds.
        EXPECT_TRUE(templ.GetDocString(s, c.index)) << c.index;
        EXPECT_STREQ(c.text, s) << c.index;
    }
    CString s;
    EXPECT_FALSE(templ.GetDocString(s, (CDocTemplate::DocStringIndex)7)) << "there is no eighth field";
    // A new document takes the framework's default name, there being none of its own.
    CZentileSDIDoc* pDoc = (CZentileSDIDoc*)templ.CreateNewDocument();
    // The cast gives NULL a pointer type, so that both sides of the comparison match.
    ASSERT_NE((CZentileSDIDoc*)NULL, pDoc);
    templ.SetDefaultTitle(pDoc);
    EXPECT_STREQ("Untitled", pDoc->GetTitle());
    EXPECT_TRUE(pDoc->OnNewDocument());
    EXPECT_FALSE(pDoc->IsModified());
    pDoc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->SetModifiedFlag(FALSE);
    // No frame or view was made to own the document, so the test deletes it, while the template
    // that created it still exists.
    delete pDoc;
}

namespace {

// A document with one line of text, read and written through Serialize.
class CTextDoc : public CDocument
{
public:
    // Held without its line end, which Serialize adds on writing and ReadString drops on reading.
    CString m_strText;
    virtual void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
        {
            ar.WriteString(m_strText);
            ar.WriteString("\r\n");
        }
        else
            ar.ReadString(m_strText);
    }
    // The framework calls this before it loads a file, so old text cannot survive into the next
    // document.
    virtual void DeleteContents() { m_strText.Empty(); }
};

// Answers the next message box with button and gives back its text.
std::string AnswerBox(int button, const std::function<void()>& action)
{
    std::string text;
    zt::ModalScript script;
    script.Then([&] {
        HWND hBox = zt::FindMessageBox();
        if (hBox == NULL)
            return false;
        // Read before the button is pressed, as the press closes the box.
        text = zt::MessageBoxText(hBox);
        zt::PressButton(hBox, button);
        return true;
    });
    script.Start();
    // The action blocks inside the message box until it is answered, so the script has to be
    // running already. If no box appears, the returned text is empty.
    action();
    script.Stop();
    return text;
}

} // namespace

TEST(SdiDocument, OpensThroughSerializeAndAsksBeforeLosingChanges)
{
    Files files;
    std::string path = files.File("note.txt", "kept line\r\n");
    CTextDoc* pDoc = new CTextDoc;
    // Keeps the framework from deleting the document itself; the test does so at its end.
    pDoc->m_bAutoDelete = FALSE;
    ASSERT_TRUE(pDoc->OnOpenDocument(path.c_str()));
    // OnOpenDocument does not record the path. SaveModified needs it for its question and for
    // saving; FALSE keeps it out of the recent files.
    pDoc->SetPathName(path.c_str(), FALSE);
    EXPECT_STREQ("kept line", pDoc->m_strText);
    EXPECT_STREQ("note.txt", pDoc->GetTitle());
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pDoc->SaveModified()) << "unchanged: nothing to ask";

    pDoc->m_strText = "new line";
    // Assigning the text does not mark the document as changed, and without the mark SaveModified
    // would not ask.
    pDoc->SetModifiedFlag();
    BOOL bResult = TRUE;
    std::string question = AnswerBox(IDCANCEL, [&] { bResult = pDoc->SaveModified(); });
    EXPECT_EQ("Save changes to note.txt?", question);
    EXPECT_FALSE(bResult) << "Cancel keeps the document open";
    EXPECT_TRUE(pDoc->IsModified());

    // The document must stay marked as changed after No, or the later Yes would have nothing to
    // ask and nothing to save.
    AnswerBox(IDNO, [&] { bResult = pDoc->SaveModified(); });
    EXPECT_TRUE(bResult);
    CTextDoc check;
    // This document is on the stack, so the framework must not delete it.
    check.m_bAutoDelete = FALSE;
    ASSERT_TRUE(check.OnOpenDocument(path.c_str()));
    EXPECT_STREQ("kept line", check.m_strText) << "No writes nothing";

    AnswerBox(IDYES, [&] { bResult = pDoc->SaveModified(); });
    EXPECT_TRUE(bResult);
    EXPECT_FALSE(pDoc->IsModified());
    ASSERT_TRUE(check.OnOpenDocument(path.c_str()));
    EXPECT_STREQ("new line", check.m_strText) << "Yes saves through Serialize";

    // A file that cannot be read is reported and leaves the document as it was.
    std::string message = AnswerBox(IDOK, [&] { bResult = pDoc->OnOpenDocument("C:\\no such folder\\x.txt"); });
    EXPECT_FALSE(bResult);
    EXPECT_NE(std::string::npos, message.find("C:\\no such folder\\x.txt")) << message;
    EXPECT_STREQ("new line", pDoc->m_strText);
    delete pDoc;
}
