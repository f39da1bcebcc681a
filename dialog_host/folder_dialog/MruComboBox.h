// A combo box that keeps a most-recently-used list of strings in the application profile.
#pragma once
#include <afxwin.h>

class CMruComboBox : public CComboBox
{
public:
    // bKeepSortStyle FALSE: a window this object creates loses CBS_SORT, so the list stays in
    // order of use.
    explicit CMruComboBox(BOOL bKeepSortStyle = FALSE);
    virtual ~CMruComboBox();

    // Names the profile section and entry prefix and appends the stored entries ("%s%04d" from
    // the prefix) to the list; with bRememberLast the text saved last is selected again.
    // Returns the value read last. Needs the window.
    CString LoadFromProfile(LPCTSTR lpszSection, LPCTSTR lpszPrefix, BOOL bRememberLast, LPCTSTR lpszLastEntry);
    // Writes the list (and, when remembering, the current text) back; bAddCurrentText first adds
    // the current text at the top.
    void SaveToProfile(BOOL bAddCurrentText);
    // Puts the trimmed text at the top, drops an older copy (case ignored) and the items past the
    // maximum, selects it; its index, or CB_ERR when nothing is left after trimming. Before a
    // load has named section and prefix: a plain append.
    int AddEntry(LPCTSTR lpszText);
    void SetMaxEntries(int nMaxEntries);

protected:
    CString m_strProfileSection;  // empty until a load: no saving, AddEntry only appends
    CString m_strEntryPrefix;
    CString m_strLastEntry;       // name of the remembered text; empty: the prefix, else "Last"
    BOOL m_bRememberLast;
    int m_nMaxEntries;
    BOOL m_bKeepSortStyle;

public:
    BOOL m_bSkipMissing;   // at load, list only entries that name an existing file or folder
    int m_nVisibleItems;   // items the dropped-down list is sized to show

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    afx_msg void OnDropDown();
    static LRESULT CALLBACK DropListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR uIdSubclass,
                                         DWORD_PTR dwRefData);

private:
    CString EntryName(int nIndex) const;
    CString LastEntryName() const;
    void TrimTo(int nMaxEntries);

    DECLARE_MESSAGE_MAP()
};
