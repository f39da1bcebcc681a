// Core types of the class library: objects with run-time classes, strings, time.
#pragma once
#include "afxver_.h"
#include <time.h>

// Provides a base object with run-time type information, exceptions built on it, an owning ANSI
// string and a time value. A DECLARE_ macro puts the accessors into a class body; the matching
// IMPLEMENT_ macro, used in one source file, defines them together with a static CRuntimeClass
// record and a static object that receives this record during static initialisation. A record
// leads to its base class through a function pointer, so type tests can follow the inheritance
// chain. CString and CTime stand outside this hierarchy and are copied as plain values.
class CObject;
class CArchive;

// ---- run-time class information -------------------------------------------------------------

struct AFX_API CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    // NULL for a class set up with IMPLEMENT_DYNAMIC: it has a name and a base but no way to be
    // created from its record.
    CObject* (PASCAL* m_pfnCreateObject)();
    // A function instead of a pointer to the base record, so a record can be initialised without
    // fetching the base's record first.
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)();

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);

    // Classes that can be found by name link themselves here during static initialisation.
    CRuntimeClass* m_pNextClass;
};

// Exists for the side effect of its constructor: the IMPLEMENT_ macros define one file-scope
// object of this type per class, which passes the class's record on while static objects are
// built.
struct AFX_API AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access level at public, so members that follow it in a class body are public until
// the next access specifier.
#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass* PASCAL GetThisClass(); \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

// The record is a function-local static, so GetThisClass can be called from another source file's
// static initialisers before this file's have run. The initialiser list follows the member order
// of CRuntimeClass, with m_pNextClass last and NULL; a member added there must be added here too.
// The class name is pasted into identifiers, so it must be a plain name without a namespace or
// outer class.
#define _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    static CRuntimeClass* PASCAL _afx_base_##class_name() { return RUNTIME_CLASS(base_class_name); } \
    CRuntimeClass* PASCAL class_name::GetThisClass() \
    { \
        static CRuntimeClass rc = { #class_name, (int)sizeof(class_name), wSchema, pfnNew, \
                                    &_afx_base_##class_name, NULL }; \
        return &rc; \
    } \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); } \
    static AFX_CLASSINIT _afx_init_##class_name(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

// Needs a constructor callable without arguments. As CreateObject is a member of the class, that
// constructor may be protected.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

class AFX_API CObject
{
public:
    static CRuntimeClass* PASCAL GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void AssertValid() const;

protected:
    CObject();

private:
    // Deleting the copy operations here also removes the implicit ones of derived classes, so
    // these objects are handed around by pointer or reference.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Gives NULL both for a NULL pointer and for an object of another class. The object expression is
// evaluated up to three times, so it must not have side effects such as creating an object.
#define DYNAMIC_DOWNCAST(class_name, object) \
    ((object) != NULL && (object)->IsKindOf(RUNTIME_CLASS(class_name)) ? (class_name*)(object) : (class_name*)NULL)
// A bare cast with no test at run time; the caller must already know the object's class.
#define STATIC_DOWNCAST(class_name, object) ((class_name*)(object))

// ---- exceptions the library itself raises ----------------------------------------------------

// Thrown by pointer (throw new ...) and ended with Delete(); one made on the stack is built with
// bAutoDelete FALSE, so that Delete leaves it alone.
class AFX_API CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    virtual ~CException();
    void Delete();
    // The text that tells the user what went wrong; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);
    // Shows that text (or the given prompt, or a general one) in a message box.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

class AFX_API CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    using CException::CException;
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);
};

class AFX_API CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CException::CException;
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);
};

// Unlike the two classes above it inherits no constructors, so bAutoDelete cannot be passed when
// one is built; m_bAutoDelete is public and can be set afterwards.
class AFX_API CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
};

class AFX_API CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
};

[[noreturn]] AFX_API void AFXAPI AfxThrowResourceException();
[[noreturn]] AFX_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] AFX_API void AFXAPI AfxThrowUserException();
[[noreturn]] AFX_API void AFXAPI AfxThrowNotSupportedException();

// ---- CString: ANSI, one owned buffer -------------------------------------------------------

class AFX_API CString
{
public:
    CString();
    CString(const CString& stringSrc);
    CString(CString&& stringSrc) noexcept;
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(char ch, int nRepeat = 1);
    ~CString();

    // Reads the stored length instead of looking for the terminator, so text written through the
    // pointer from GetBuffer does not count until the length is brought up to date.
    int GetLength() const { return Data()->nDataLength; }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty();

    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    void SetAt(int nIndex, char ch);
    // Hands out the string's own buffer without copying it. The pointer must not be kept beyond a
    // change to the string or its destruction.
    operator LPCSTR() const { return m_pchData; }

    const CString& operator=(const CString& stringSrc);
    const CString& operator=(CString&& stringSrc) noexcept;
    const CString& operator=(LPCSTR lpsz);
    const CString& operator=(char ch);
    const CString& operator+=(const CString& string);
    const CString& operator+=(LPCSTR lpsz);
    const CString& operator+=(char ch);

    friend AFX_API CString AFXAPI operator+(const CString& string1, const CString& string2);
    friend AFX_API CString AFXAPI operator+(const CString& string, LPCSTR lpsz);
    friend AFX_API CString AFXAPI operator+(LPCSTR lpsz, const CString& string);
    friend AFX_API CString AFXAPI operator+(const CString& string, char ch);

    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;

    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    void TrimRight();
    void TrimLeft();
    void TrimRight(char chTarget);
    void TrimRight(LPCSTR lpszTargets);
    void TrimLeft(char chTarget);
    void TrimLeft(LPCSTR lpszTargets);

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char chRemove);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    int Find(char ch) const;
    int Find(char ch, int nStart) const;
    int Find(LPCSTR lpszSub) const;
    int Find(LPCSTR lpszSub, int nStart) const;
    // CQFileDialog::GetChosenFolder cuts a path with this: in "C:\a\b.txt" the last backslash is
    // at index 4, and Left(4) gives "C:\a"; in "C:\b.txt" it is at 2, which leaves "C:".
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    void AFX_CDECL Format(LPCSTR lpszFormat, ...);
    void AFX_CDECL Format(UINT nFormatID, ...);
    void FormatV(LPCSTR lpszFormat, va_list argList);

    BOOL LoadString(UINT nID);

    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();

private:
    // Sits directly in front of the characters in the same block. It holds no reference count, so
    // two strings cannot share a block.
    struct CStringData
    {
        int nDataLength;
        int nAllocLength;
        char* data() { return reinterpret_cast<char*>(this + 1); }
    };
    // Steps back one header from the text: with 4-byte ints the header takes 8 bytes, so text at
    // 0x1008 has its header at 0x1000.
    CStringData* Data() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
    void AllocBuffer(int nLen);
    void Release();
    void AssignCopy(int nSrcLen, LPCSTR lpszSrcData);
    void ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData);
    void Init();

    // Points at the first character, not at the start of the block. It must not be NULL, even for
    // an empty string, because GetLength reads the header in front of it without a test.
    LPSTR m_pchData;
};

inline bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
// The overloads for LPCSTR are needed because CString converts both ways: without them, comparing
// with a literal would be ambiguous between building a temporary CString and comparing two
// pointers.
inline bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }

// ---- CTime: seconds since 1970, local time for display ------------------------------------

class AFX_API CTime
{
public:
    CTime() : m_time(0) {}
    CTime(time_t time) : m_time(time) {}
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    static CTime PASCAL GetCurrentTime();

    time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;

    CString Format(LPCSTR pFormat) const;

    // Since a time_t converts to CTime implicitly, a raw number may stand on the right: t == 0
    // holds for a default-constructed t.
    bool operator==(CTime t) const { return m_time == t.m_time; }
    bool operator!=(CTime t) const { return m_time != t.m_time; }

private:
    time_t m_time;
};

#include "zafx/file.h"
