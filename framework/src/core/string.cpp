// CString: one heap block holding lengths and the characters; the empty string shares one
// static block so that default construction never allocates.
#include "afxwin.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>
#include <utility>

namespace {
// Implements CString's storage, editing, searching and formatting, and CTime's conversion to and
// from local calendar parts. m_pchData points either at characters in a heap block that also holds
// their lengths, or at the shared empty block. Copies and appends go through AssignCopy and
// ConcatInPlace, while edits such as Insert and FormatV build a new string first and then move it
// in, so the old text can still serve as a source. After writing through GetBuffer, call
// ReleaseBuffer to bring the stored length up to date.
struct EmptyBlock
{
    int nDataLength = 0;
    int nAllocLength = 0;
    char ch = 0;
};
// Shared by every empty string, so it must never be freed or written to. Code that frees a block
// or stores a length or terminator first tests for its address, or has already ruled out an empty
// string.
EmptyBlock g_empty;
char* EmptyData() { return &g_empty.ch; }
int SafeLen(LPCSTR p) { return p ? (int)strlen(p) : 0; }
}

void CString::Init() { m_pchData = EmptyData(); }

CString::CString() { Init(); }
CString::CString(const CString& s)
{
    // AssignCopy and AllocBuffer work on an existing string, so m_pchData has to be valid before
    // they are called.
    Init();
    AssignCopy(s.GetLength(), s.m_pchData);
}
CString::CString(CString&& s) noexcept
{
    m_pchData = s.m_pchData;
    // The source gives up its block and becomes an empty string; otherwise both destructors would
    // free the same memory.
    s.Init();
}
CString::CString(LPCSTR lpsz)
{
    Init();
    // A string resource identifier in place of a text, as the library allows.
    if (lpsz != NULL && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD((UINT_PTR)lpsz));
    else
        AssignCopy(SafeLen(lpsz), lpsz);
}
CString::CString(LPCSTR lpch, int nLength)
{
    Init();
    if (lpch && nLength > 0)
        AssignCopy(nLength, lpch);
}
CString::CString(char ch, int nRepeat)
{
    Init();
    if (nRepeat > 0)
    {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}
CString::~CString() { Release(); }

// Replaces m_pchData without freeing the old block, so it may be called only on a string that
// holds the shared empty block. The length is set at once, but the characters before the
// terminator are left for the caller to fill.
void CString::AllocBuffer(int nLen)
{
    if (nLen <= 0)
    {
        Init();
        return;
    }
    CStringData* p = (CStringData*)malloc(sizeof(CStringData) + nLen + 1);
    if (!p)
        AfxThrowMemoryException();
    p->nDataLength = nLen;
    p->nAllocLength = nLen;
    p->data()[nLen] = 0;
    m_pchData = p->data();
}

void CString::Release()
{
    if (m_pchData != EmptyData())
        free(Data());
    Init();
}

void CString::Empty() { Release(); }

void CString::AssignCopy(int nSrcLen, LPCSTR src)
{
    if (nSrcLen <= 0)
    {
        Release();
        return;
    }
    // The present block is reused only if it is large enough and src lies outside it. A source
    // inside it, as when a string is assigned its own tail, takes the other branch.
    if (m_pchData != EmptyData() && Data()->nAllocLength >= nSrcLen && (src < m_pchData || src > m_pchData + Data()->nAllocLength))
    {
        memcpy(m_pchData, src, nSrcLen);
    }
    else
    {
        // The new block is filled before the swap, so an overlapping source is still intact and a
        // failed allocation leaves the old value. After the swap, tmp's destructor frees the old
        // block.
        CString tmp;
        tmp.AllocBuffer(nSrcLen);
        memcpy(tmp.m_pchData, src, nSrcLen);
        std::swap(m_pchData, tmp.m_pchData);
        return;
    }
    Data()->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = 0;
}

// src needs no terminator; nSrcLen alone decides how much is appended.
void CString::ConcatInPlace(int nSrcLen, LPCSTR src)
{
    if (nSrcLen <= 0)
        return;
    int nOld = GetLength();
    if (m_pchData != EmptyData() && nOld + nSrcLen <= Data()->nAllocLength)
    {
        memmove(m_pchData + nOld, src, nSrcLen);
        Data()->nDataLength = nOld + nSrcLen;
        m_pchData[nOld + nSrcLen] = 0;
        return;
    }
    // Reserves half as much again, so that repeated appends seldom allocate. Adding 4 characters
    // to 10 gives 14 + 7, room for 21.
    int nNewAlloc = nOld + nSrcLen;
    nNewAlloc += nNewAlloc / 2;
    CStringData* p = (CStringData*)malloc(sizeof(CStringData) + nNewAlloc + 1);
    if (!p)
        AfxThrowMemoryException();
    memcpy(p->data(), m_pchData, nOld);
    memcpy(p->data() + nOld, src, nSrcLen);
    p->nDataLength = nOld + nSrcLen;
    p->nAllocLength = nNewAlloc;
    p->data()[nOld + nSrcLen] = 0;
    // The old block is freed only after both copies, because src may point into it.
    Release();
    m_pchData = p->data();
}

// An index outside the text is ignored, which also keeps the terminator and the shared empty block
// from being overwritten.
void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& s)
{
    if (this != &s)
        AssignCopy(s.GetLength(), s.m_pchData);
    return *this;
}
const CString& CString::operator=(CString&& s) noexcept
{
    if (this != &s)
    {
        Release();
        m_pchData = s.m_pchData;
        s.Init();
    }
    return *this;
}
const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(SafeLen(lpsz), lpsz);
    return *this;
}
const CString& CString::operator=(char ch)
{
    AssignCopy(1, &ch);
    return *this;
}
const CString& CString::operator+=(const CString& s)
{
    if (&s == this)
    {
        // The copy keeps the source apart from the block that is being extended.
        CString copy(s);
        ConcatInPlace(copy.GetLength(), copy.m_pchData);
    }
    else
        ConcatInPlace(s.GetLength(), s.m_pchData);
    return *this;
}
const CString& CString::operator+=(LPCSTR lpsz)
{
    ConcatInPlace(SafeLen(lpsz), lpsz);
    return *this;
}
const CString& CString::operator+=(char ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

CString AFXAPI operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString AFXAPI operator+(const CString& a, LPCSTR b)
{
    CString r(a);
    r += b;
    return r;
}
CString AFXAPI operator+(LPCSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString AFXAPI operator+(const CString& a, char ch)
{
    CString r(a);
    r += ch;
    return r;
}

// Here and in the next two comparisons, NULL counts as an empty string.
int CString::Compare(LPCSTR lpsz) const { return strcmp(m_pchData, lpsz ? lpsz : ""); }
int CString::CompareNoCase(LPCSTR lpsz) const { return _stricmp(m_pchData, lpsz ? lpsz : ""); }
int CString::Collate(LPCSTR lpsz) const { return strcoll(m_pchData, lpsz ? lpsz : ""); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }
// Limits the range to the text instead of failing: Mid(2, 10) on "hello" reduces the count to 3
// and gives "llo". A start beyond the end gives an empty string.
CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > GetLength())
        nFirst = GetLength();
    if (nFirst + nCount > GetLength())
        nCount = GetLength() - nFirst;
    return CString(m_pchData + nFirst, nCount);
}
CString CString::Left(int nCount) const { return Mid(0, nCount); }
CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return CString(m_pchData + GetLength() - nCount, nCount);
}
// Gives the leading run of characters found in set: "42px" with the digits as set gives "42".
// SpanExcluding stops at the first character that is in set.
CString CString::SpanIncluding(LPCSTR set) const { return Left((int)strspn(m_pchData, set)); }
CString CString::SpanExcluding(LPCSTR set) const { return Left((int)strcspn(m_pchData, set)); }

void CString::MakeUpper() { _strupr(m_pchData); }
void CString::MakeLower() { _strlwr(m_pchData); }
void CString::MakeReverse() { _strrev(m_pchData); }

void CString::TrimRight()
{
    int n = GetLength();
    // The cast matters: isspace is undefined for the negative values that a signed char gives
    // above 127.
    while (n > 0 && isspace((unsigned char)m_pchData[n - 1]))
        --n;
    if (n != GetLength())
        *this = Left(n);
}
void CString::TrimLeft()
{
    int i = 0;
    while (i < GetLength() && isspace((unsigned char)m_pchData[i]))
        ++i;
    if (i)
        *this = Mid(i);
}
void CString::TrimRight(char ch)
{
    char set[2] = { ch, 0 };
    TrimRight(set);
}
void CString::TrimLeft(char ch)
{
    char set[2] = { ch, 0 };
    TrimLeft(set);
}
void CString::TrimRight(LPCSTR set)
{
    int n = GetLength();
    // strchr also matches the terminator of set, so a zero character in the text is tested
    // separately and ends the trimming.
    while (n > 0 && strchr(set, m_pchData[n - 1]) && m_pchData[n - 1])
        --n;
    if (n != GetLength())
        *this = Left(n);
}
void CString::TrimLeft(LPCSTR set)
{
    int i = 0;
    while (i < GetLength() && strchr(set, m_pchData[i]))
        ++i;
    if (i)
        *this = Mid(i);
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (int i = 0; i < GetLength(); ++i)
        if (m_pchData[i] == chOld)
        {
            m_pchData[i] = chNew;
            ++n;
        }
    return n;
}
// Matches are taken from left to right without overlap, and inserted text is not searched again:
// replacing "aa" with "b" in "aaa" gives "ba" and returns 1. A NULL lpszNew deletes the matches.
// Without a match the string is left untouched.
int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    int nOld = SafeLen(lpszOld);
    if (nOld == 0)
        return 0;
    CString out;
    int n = 0;
    const char* p = m_pchData;
    for (const char* q; (q = strstr(p, lpszOld)) != NULL; p = q + nOld, ++n)
    {
        out += CString(p, (int)(q - p));
        out += lpszNew;
    }
    if (n)
    {
        out += p;
        *this = std::move(out);
    }
    return n;
}
// Closes the gaps in place, with j as the write position, and returns the number removed: "banana"
// without 'a' becomes "bnn" and gives 3. The block keeps its size.
int CString::Remove(char ch)
{
    int j = 0, n = GetLength();
    for (int i = 0; i < n; ++i)
        if (m_pchData[i] != ch)
            m_pchData[j++] = m_pchData[i];
    if (j != n)
    {
        Data()->nDataLength = j;
        m_pchData[j] = 0;
    }
    return n - j;
}
int CString::Insert(int nIndex, char ch)
{
    char s[2] = { ch, 0 };
    return Insert(nIndex, s);
}
// The index is limited to the text, so a large one appends. The result is complete before it is
// assigned, so pstr may point into this string. Returns the new length.
int CString::Insert(int nIndex, LPCSTR pstr)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > GetLength())
        nIndex = GetLength();
    *this = Left(nIndex) + pstr + Mid(nIndex);
    return GetLength();
}
// A count past the end deletes the rest: Delete(4, 10) on "abcdef" leaves "abcd" and returns 4. An
// index outside the text changes nothing.
int CString::Delete(int nIndex, int nCount)
{
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        *this = Left(nIndex) + Mid(nIndex + nCount);
    return GetLength();
}

int CString::Find(char ch) const { return Find(ch, 0); }
int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const char* p = strchr(m_pchData + nStart, ch);
    return p ? (int)(p - m_pchData) : -1;
}
int CString::Find(LPCSTR sub) const { return Find(sub, 0); }
int CString::Find(LPCSTR sub, int nStart) const
{
    // Unlike the search for a character, a start equal to the length is allowed; only an empty sub
    // is found there.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const char* p = strstr(m_pchData + nStart, sub ? sub : "");
    return p ? (int)(p - m_pchData) : -1;
}
int CString::ReverseFind(char ch) const
{
    const char* p = strrchr(m_pchData, ch);
    return p ? (int)(p - m_pchData) : -1;
}
int CString::FindOneOf(LPCSTR set) const
{
    const char* p = strpbrk(m_pchData, set);
    return p ? (int)(p - m_pchData) : -1;
}

void CString::FormatV(LPCSTR fmt, va_list args)
{
    va_list copy;
    // Counting uses up an argument list, so it works on a copy and leaves args for the writing
    // pass.
    va_copy(copy, args);
    int n = _vscprintf(fmt, copy);
    va_end(copy);
    if (n <= 0)
    {
        Empty();
        return;
    }
    // Formatted into a separate string because an argument may be this string's own text, as in
    // s.Format("%s!", (LPCSTR)s).
    CString tmp;
    tmp.AllocBuffer(n);
    // Written by the formatter that counted: the system's, as the count is.
    _vsnprintf(tmp.m_pchData, n + 1, fmt, args);
    *this = std::move(tmp);
}
void AFX_CDECL CString::Format(LPCSTR fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}
void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString fmt;
    fmt.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(fmt, args);
    va_end(args);
}

// An identifier that cannot be loaded empties the string; the earlier text is not kept.
BOOL CString::LoadString(UINT nID)
{
    // String tables hold at most 4097 characters a string.
    char buf[4100];
    int n = ::LoadStringA(AfxGetResourceHandle(), nID, buf, sizeof(buf));
    if (n <= 0)
    {
        Empty();
        return FALSE;
    }
    AssignCopy(n, buf);
    return TRUE;
}

// Makes room for at least nMin characters and keeps the present text. An empty string gets a block
// of its own even for nMin 0, so the caller never receives the shared one. The pointer is valid
// until the string next changes its block.
LPSTR CString::GetBuffer(int nMin)
{
    if (nMin < GetLength())
        nMin = GetLength();
    if (m_pchData == EmptyData() || Data()->nAllocLength < nMin)
    {
        int nOld = GetLength();
        CStringData* p = (CStringData*)malloc(sizeof(CStringData) + (nMin > 0 ? nMin : 0) + 1);
        if (!p)
            AfxThrowMemoryException();
        memcpy(p->data(), m_pchData, nOld + 1);
        p->nDataLength = nOld;
        p->nAllocLength = nMin > 0 ? nMin : 0;
        Release();
        m_pchData = p->data();
    }
    return m_pchData;
}
void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pchData == EmptyData())
        return;
    // A negative length means that the text is to be measured; the search for the terminator stops
    // at the end of the block.
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_pchData, Data()->nAllocLength);
    if (nNewLength > Data()->nAllocLength)
        nNewLength = Data()->nAllocLength;
    Data()->nDataLength = nNewLength;
    m_pchData[nNewLength] = 0;
    // An empty result gives its block back, returning the string to the shared one.
    if (nNewLength == 0)
        Release();
}
LPSTR CString::GetBufferSetLength(int nNewLength)
{
    GetBuffer(nNewLength);
    if (m_pchData != EmptyData())
    {
        Data()->nDataLength = nNewLength;
        m_pchData[nNewLength] = 0;
    }
    return m_pchData;
}
// Moves the text into a block of exactly its length, so pointers obtained earlier become invalid.
void CString::FreeExtra()
{
    if (m_pchData != EmptyData() && Data()->nAllocLength != GetLength())
    {
        CString copy(m_pchData, GetLength());
        *this = std::move(copy);
    }
}

// ---- CTime ---------------------------------------------------------------------------------

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    // mktime carries over fields out of range, so 32 January becomes 1 February, and a negative
    // nDST lets the runtime decide on daylight time.
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    m_time = mktime(&t);
}
CTime PASCAL CTime::GetCurrentTime() { return CTime(::time(NULL)); }
// Copies the parts out of the runtime's shared buffer, which a later call may overwrite. A time
// that cannot be converted gives all zeros, which GetYear reports as 1900 and GetDay as 0.
static struct tm LocalParts(time_t t)
{
    struct tm r = {};
    struct tm* p = localtime(&t);
    if (p)
        r = *p;
    return r;
}
int CTime::GetYear() const { return LocalParts(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalParts(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalParts(m_time).tm_mday; }
int CTime::GetHour() const { return LocalParts(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalParts(m_time).tm_min; }
int CTime::GetSecond() const { return LocalParts(m_time).tm_sec; }
// Days run from 1 for Sunday to 7 for Saturday.
int CTime::GetDayOfWeek() const { return LocalParts(m_time).tm_wday + 1; }
// The runtime's codes, one at a time, with the '#' flag: a number without its leading zeros
// ("%#d" gives 5, not 05); with other codes the flag is dropped. Text that is not a code is
// copied as it stands.
CString CTime::Format(LPCSTR pFormat) const
{
    struct tm t = LocalParts(m_time);
    CString result;
    for (const char* p = pFormat; *p; ++p)
    {
        // A '%' at the very end has no code after it and is copied, which also keeps the loop from
        // stepping past the terminator.
        if (*p != '%' || p[1] == '\0')
        {
            result += *p;
            continue;
        }
        bool bNoZeros = false;
        ++p;
        if (*p == '#' && p[1] != '\0')
        {
            bNoZeros = strchr("dHIjmMSUwWy", p[1]) != NULL;
            ++p;
        }
        if (strchr("aAbBcdHIjmMpSUwWxXyYzZ%", *p) == NULL)
        {
            result += '%';
            result += *p; // not a code: kept as it stands
            continue;
        }
        char code[3] = { '%', *p, '\0' };
        char buf[128];
        size_t n = strftime(buf, sizeof(buf), code, &t);
        size_t skip = 0;
        // The last character always stays: "007" becomes "7", but "00" becomes "0" and not an
        // empty text.
        if (bNoZeros)
            while (skip + 1 < n && buf[skip] == '0')
                ++skip;
        result += CString(buf + skip, (int)(n - skip));
    }
    return result;
}
