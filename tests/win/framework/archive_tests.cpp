// A string's length in an archive is only as good as the bytes behind it: a length longer than
// what is left of the file is the archive's end-of-file error, found before anything is
// allocated for it, and leaves the string being read as it was; a string as long as the
// archive's own writer makes reads back whole, however long.
#include "fw_testing.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A file of the test's own in the temporary folder, removed at the end.
class TempFile
{
public:
    TempFile()
    {
        char dir[MAX_PATH] = "", name[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, dir);
        ::GetTempFileNameA(dir, "zar", 0, name);
        m_path = name;
    }
    ~TempFile() { ::DeleteFileA(m_path.c_str()); }
    const char* Path() const { return m_path.c_str(); }
    bool Write(const std::string& bytes) const
    {
        CFile file;
        if (!file.Open(Path(), CFile::modeCreate | CFile::modeWrite))
            return false;
        file.Write(bytes.data(), (UINT)bytes.size());
        file.Close();
        return true;
    }

private:
    std::string m_path;
};

std::string Le(DWORD v, int nBytes)
{
    std::string s;
    for (int i = 0; i < nBytes; ++i)
        s += (char)((v >> (8 * i)) & 0xFF);
    return s;
}

// The three forms of a stored length: a byte, 0xFF and a word, 0xFF 0xFFFF and a double word.
std::string ByteLength(BYTE n) { return Le(n, 1); }
std::string WordLength(WORD n) { return "\xFF" + Le(n, 2); }
std::string DwordLength(DWORD n) { return "\xFF\xFF\xFF" + Le(n, 4); }

struct LyingCase
{
    const char* what;
    std::string bytes;
};

// Reads one string from the file; the cause of the CFileException it throws, or -1 for none.
int ReadOneString(const char* path, CString& str)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return -2;
    CArchive ar(&file, CArchive::load);
    try
    {
        ar >> str;
    }
    catch (CFileException* e)
    {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

TEST(ArchiveStrings, ALengthLongerThanWhatIsLeftOfTheFileIsTheEndOfFileAndLeavesTheStringAlone)
{
    const std::string kTen(10, 'q');
    const LyingCase cases[] = {
        { "a byte length past the end", ByteLength(0x10) + "abc" },
        { "a word length past the end", WordLength(0x1000) + kTen },
        { "a double-word length past the end", DwordLength(0x10000) + kTen },
        { "just under 128 MiB on a file of a few bytes", DwordLength(0x7FFFFFF) + kTen },
        { "128 MiB on a file of a few bytes", DwordLength(0x8000000) + kTen },
        { "the largest length there is", DwordLength(0xFFFFFFFF) + kTen },
        { "one byte short", DwordLength(0x10001) + std::string(0x10000, 'r') },
        { "a length cut off in its word", "\xFF\x01" },
        { "a length cut off in its double word", "\xFF\xFF\xFF\x01\x02" },
    };
    for (const LyingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFile file;
        ASSERT_TRUE(file.Write(c.bytes));
        CString str("kept");
        EXPECT_EQ(CFileException::endOfFile, ReadOneString(file.Path(), str));
        EXPECT_TRUE(str == "kept") << "a failed read leaves the string as it was; its length is now "
                                   << str.GetLength();
    }

    // The same lengths are good when the bytes are there; the archive reads on after them.
    TempFile file;
    const std::string kBody(0x10000, 'r');
    ASSERT_TRUE(file.Write(DwordLength(0x10000) + kBody + ByteLength(2) + "ok"));
    CFile f;
    ASSERT_TRUE(f.Open(file.Path(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    CString body, next;
    ar >> body >> next;
    EXPECT_EQ(kBody, (LPCTSTR)body);
    EXPECT_STREQ("ok", next);
}

// The writer's own long form has no limit of its own; what it writes, the reader reads back.
TEST(ArchiveStrings, AStringJustOverOneHundredTwentyEightMebibytesReadsBack)
{
    const int kLength = 0x8000000 + 1;
    TempFile file;
    {
        CString big('z', kLength);
        big.SetAt(0, 'a');
        big.SetAt(kLength - 1, 'y');
        CFile f;
        ASSERT_TRUE(f.Open(file.Path(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store);
        ar << big << CString("after");
        ar.Close();
    }
    CFile f;
    ASSERT_TRUE(f.Open(file.Path(), CFile::modeRead));
    EXPECT_EQ((DWORD)(7 + kLength + 1 + 5), f.GetLength());
    CArchive ar(&f, CArchive::load);
    CString big, after;
    try
    {
        ar >> big >> after;
    }
    catch (CException* e)
    {
        e->Delete();
        FAIL() << "the archive refused what it wrote";
    }
    ASSERT_EQ(kLength, big.GetLength());
    EXPECT_EQ('a', big[0]);
    EXPECT_EQ('z', big[kLength / 2]);
    EXPECT_EQ('y', big[kLength - 1]);
    EXPECT_STREQ("after", after);
}
