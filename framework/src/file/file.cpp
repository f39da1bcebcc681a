// CFile over a Win32 file handle and the buffered CArchive; failures as CFileException.
#include "afxext.h"
#include <limits.h>
#include <string.h>
#include <utility>

// Wraps a Win32 file handle and layers a buffered binary stream on top of it. Failed reads,
// writes, seeks and closes are thrown as pointers to heap-allocated CFileException objects, while
// Open reports failure through its result. CArchive uses one buffer in two ways: when storing,
// Write fills it and Flush hands it to the file; when loading, FillBuffer tops it up and Read
// drains it. The stream operators build on these and write no type marks, so values must be read
// back in the order and types they were written. Close an archive before its file, because the
// last flush still needs the file.
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

// ---- CFileException ----------------------------------------------------------------------------

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

CFileException::~CFileException() {}

// Folds many system codes into the few causes callers test for; the original code stays available
// in m_lOsError. Codes without a case become generic.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError)
    {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return generic;
    }
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // Thrown by pointer, so whoever catches it must call Delete on it or rethrow it.
    throw new CFileException(cause, lOsError, lpszFileName);
}

// ---- CFile ---------------------------------------------------------------------------------

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}
// A handle passed in stays the caller's: the destructor leaves it open, though an explicit Close
// or Abort does close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE)
{
    // Open fills this local object, and a fresh one is then thrown from its fields, since the
    // thrown exception has to outlive the constructor.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reusing an open object closes its earlier file first, without reporting a close error.
    if (m_hFile != INVALID_HANDLE_VALUE)
        Abort();
    m_strFileName = lpszFileName;
    DWORD dwAccess = 0;
    // The low two bits hold the access mode as a number, not as separate flags, so they are masked
    // and compared as a whole. The sharing mode in 0x70 is treated the same way.
    switch (nOpenFlags & 3)
    {
    case modeRead: dwAccess = GENERIC_READ; break;
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    default: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD dwShare = 0;
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    // Without one of the sharing flags above, the file is opened for exclusive use.
    default: dwShare = 0; break;
    }
    DWORD dwCreate = OPEN_EXISTING;
    // modeCreate alone empties an existing file; with modeNoTruncate an existing file is opened
    // with its contents kept, and a missing one is created.
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES sa = { sizeof(sa), NULL, (nOpenFlags & modeNoInherit) ? FALSE : TRUE };
    HANDLE h = ::CreateFileA(lpszFileName, dwAccess, dwShare, &sa, dwCreate, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
    {
        if (pError != NULL)
        {
            // Read the error code before anything else, because a later system call may overwrite
            // it.
            pError->m_lOsError = (LONG)::GetLastError();
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::Close()
{
    BOOL bError = FALSE;
    if (m_hFile != INVALID_HANDLE_VALUE)
        bError = !::CloseHandle(m_hFile);
    // The members are reset before the throw, so the destructor won't close the same handle a
    // second time after a failed Close.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    if (bError)
        AfxThrowFileException(CFileException::generic, (LONG)::GetLastError(), m_strFileName);
}

// Closes like Close but never throws, which is why the destructor and Open use it.
void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD dwRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL))
        AfxThrowFileException(CFileException::OsErrorToException((LONG)::GetLastError()), (LONG)::GetLastError(),
                              m_strFileName);
    // May be less than nCount near the end of the file, and is 0 at the end; neither is an error
    // here.
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD dwWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &dwWritten, NULL))
        AfxThrowFileException(CFileException::OsErrorToException((LONG)::GetLastError()), (LONG)::GetLastError(),
                              m_strFileName);
    // A write that succeeds but stores fewer bytes is reported as a full disk. There is no system
    // error to pass on, hence the -1.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    DWORD dwNew = ::SetFilePointer(m_hFile, lOff, NULL, nFrom);
    // 0xFFFFFFFF can also be a valid position, so the last error decides whether the seek failed.
    if (dwNew == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR)
        AfxThrowFileException(CFileException::badSeek, (LONG)::GetLastError(), m_strFileName);
    return (LONG)dwNew;
}

DWORD CFile::GetPosition() const { return ::SetFilePointer(m_hFile, 0, NULL, FILE_CURRENT); }

DWORD CFile::GetLength() const
{
    DWORD dwHigh = 0;
    return ::GetFileSize(m_hFile, &dwHigh);
}

void CFile::SetLength(DWORD dwNewLen)
{
    // SetEndOfFile cuts or extends at the current position, so the pointer is moved first and
    // stays at the new end afterwards.
    Seek((LONG)dwNewLen, begin);
    if (!::SetEndOfFile(m_hFile))
        AfxThrowFileException(CFileException::generic, (LONG)::GetLastError(), m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile))
        AfxThrowFileException(CFileException::generic, (LONG)::GetLastError(), m_strFileName);
}

CString CFile::GetFileName() const
{
    int n = m_strFileName.ReverseFind('\\');
    // With no backslash the whole name is returned: "C:\a\b.txt" gives "b.txt", and "b.txt" stays
    // as it is.
    return n >= 0 ? m_strFileName.Mid(n + 1) : m_strFileName;
}

// ---- CArchive ------------------------------------------------------------------------------

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_pFile(pFile), m_nMode(nMode), m_nBufSize(nBufSize > 64 ? (UINT)nBufSize : 64),
      m_bUserBuf(lpBuf != NULL)
{
    // At least 64 bytes are assumed even when lpBuf is given, so a caller's own buffer must be
    // that large.
    m_lpBufStart = m_bUserBuf ? (BYTE*)lpBuf : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // Loading starts empty; storing starts with the whole buffer free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete))
    {
        // An exception leaving a destructor could end the program, so a failed last flush is
        // swallowed here. Callers who need to know about it must call Close themselves.
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

void CArchive::Flush()
{
    if (IsStoring() && m_pFile != NULL && m_lpBufCur > m_lpBufStart)
    {
        m_pFile->Write(m_lpBufStart, (UINT)(m_lpBufCur - m_lpBufStart));
        // Reset after the write, so if Write throws, the bytes are still in the buffer.
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

// Drops the file without flushing; bytes still buffered for storing are lost, and the destructor
// then skips Close.
void CArchive::Abort() { m_pFile = NULL; }

void CArchive::FillBuffer(UINT nNeeded)
{
    // Keep what is unread, then read as much as fits.
    UINT nLeft = (UINT)(m_lpBufMax - m_lpBufCur);
    // The ranges may overlap, which memmove allows and memcpy doesn't.
    if (nLeft > 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, nLeft);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nLeft;
    while ((UINT)(m_lpBufMax - m_lpBufCur) < nNeeded && m_pFile != NULL)
    {
        // Each read asks for all the free space, not just nNeeded. If the buffer is full the count
        // is 0, Read returns 0 and the loop ends.
        UINT nRead = m_pFile->Read(m_lpBufMax, m_nBufSize - (UINT)(m_lpBufMax - m_lpBufStart));
        if (nRead == 0)
            break;
        m_lpBufMax += nRead;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading() || nMax == 0)
        return 0;
    BYTE* pOut = (BYTE*)lpBuf;
    UINT nDone = 0;
    while (nDone < nMax)
    {
        // Bytes already buffered are used first. A request larger than the buffer is served in
        // several rounds, and a short result means the file ended.
        if (m_lpBufCur == m_lpBufMax)
        {
            FillBuffer(1);
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        UINT n = (UINT)(m_lpBufMax - m_lpBufCur);
        if (n > nMax - nDone)
            n = nMax - nDone;
        memcpy(pOut + nDone, m_lpBufCur, n);
        m_lpBufCur += n;
        nDone += n;
    }
    return nDone;
}

DWORD CArchive::RemainingBytes() const
{
    const DWORD nBuffered = (DWORD)(m_lpBufMax - m_lpBufCur);
    DWORD nInFile = 0;
    if (m_pFile != NULL)
    {
        const DWORD nLength = m_pFile->GetLength(), nPosition = m_pFile->GetPosition();
        if (nLength == INVALID_FILE_SIZE || nPosition == INVALID_SET_FILE_POINTER)
            return 0x7FFFFFFF; // no length to go by (not a disk file): what a string can hold
        // The file position is already past the buffered bytes, so the two parts don't overlap:
        // 100 unread in the buffer and 1000 after the position give 1100. The sum is capped at
        // 0x7FFFFFFF without overflowing.
        nInFile = nLength > nPosition ? nLength - nPosition : 0;
    }
    const DWORD nMax = 0x7FFFFFFF - nBuffered;
    return nBuffered + (nInFile < nMax ? nInFile : nMax);
}

void CArchive::ReadExact(void* p, UINT n)
{
    // Turns a short read into an exception, so the extraction operators never hand back a partly
    // filled value.
    if (Read(p, n) != n)
        AfxThrowFileException(CFileException::endOfFile, -1, m_pFile ? m_pFile->GetFilePath() : CString());
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring())
        return;
    const BYTE* pIn = (const BYTE*)lpBuf;
    while (nMax > 0)
    {
        UINT nFree = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nFree == 0)
        {
            // Flush empties the buffer, so its full size is free again. Data larger than the
            // buffer goes out in buffer-sized pieces.
            Flush();
            nFree = m_nBufSize;
        }
        UINT n = nMax < nFree ? nMax : nFree;
        memcpy(m_lpBufCur, pIn, n);
        m_lpBufCur += n;
        pIn += n;
        nMax -= n;
    }
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    char ch = 0;
    BOOL bAny = FALSE;
    while (Read(&ch, 1) == 1)
    {
        bAny = TRUE;
        if (ch == '\n')
            break;
        if (ch != '\r')
            rString += ch;
    }
    // TRUE for an empty line, whose line feed was read, and FALSE when nothing was left. A last
    // line without a line feed still counts; carriage returns are dropped wherever they stand.
    return bAny;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz != NULL)
        Write(lpsz, (UINT)lstrlenA(lpsz));
}

CArchive& CArchive::operator<<(BYTE by)
{
    Write(&by, 1);
    return *this;
}
CArchive& CArchive::operator<<(WORD w)
{
    Write(&w, 2);
    return *this;
}
CArchive& CArchive::operator<<(LONG l)
{
    Write(&l, 4);
    return *this;
}
CArchive& CArchive::operator<<(DWORD dw)
{
    Write(&dw, 4);
    return *this;
}

// A string: its length in a byte, or 0xFF and a word, or 0xFF 0xFFFF and a double word; then
// the characters.
CArchive& CArchive::operator<<(const CString& str)
{
    // A length of 254 takes the single byte FE. 255 no longer fits, as FF is the escape, and is
    // stored as FF FF 00; 300 is stored as FF 2C 01, low byte first.
    DWORD n = (DWORD)str.GetLength();
    if (n < 0xFF)
        *this << (BYTE)n;
    else if (n < 0xFFFF)
    {
        *this << (BYTE)0xFF;
        *this << (WORD)n;
    }
    else
    {
        *this << (BYTE)0xFF;
        *this << (WORD)0xFFFF;
        *this << n;
    }
    Write((LPCTSTR)str, n);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    ReadExact(&by, 1);
    return *this;
}
CArchive& CArchive::operator>>(WORD& w)
{
    ReadExact(&w, 2);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l)
{
    ReadExact(&l, 4);
    return *this;
}
CArchive& CArchive::operator>>(DWORD& dw)
{
    ReadExact(&dw, 4);
    return *this;
}
CArchive& CArchive::operator>>(int& i)
{
    LONG l = 0;
    *this >> l;
    i = (int)l;
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    BYTE b = 0;
    *this >> b;
    DWORD n = b;
    // Mirrors the three length forms of the insertion operator, so the two must be changed
    // together.
    if (b == 0xFF)
    {
        WORD w = 0;
        *this >> w;
        n = w;
        if (w == 0xFFFF)
            *this >> n;
    }
    // A length is only as good as the bytes behind it: one past what is left of the file is a
    // damaged or cut-off archive, found before anything is allocated for it.
    // (What is left is never more than a string can hold.)
    if (n > RemainingBytes())
        AfxThrowFileException(CFileException::endOfFile, -1, m_pFile ? m_pFile->GetFilePath() : CString());
    // Read into a string of its own, so a failure leaves the caller's as it was.
    CString strRead;
    LPSTR p = strRead.GetBufferSetLength((int)n);
    ReadExact(p, n);
    strRead.ReleaseBuffer((int)n);
    str = std::move(strRead);
    return *this;
}
