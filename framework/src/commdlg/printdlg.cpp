// CPrintDialog: the system's print and print-setup dialog, the default printer without a
// dialog, and the printer DC made from the chosen settings.
#include "afxdlgs.h"

// Runs PrintDlg on m_pd and keeps what comes back: a printer DC and the global blocks with the
// DEVMODE and DEVNAMES. DoModal asks the user, GetDefaults asks without a dialog, and
// CreatePrinterDC makes a DC from the blocks already held. All three first delete the DC held, so
// a handle taken from an earlier call is dead after the next one.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    ZeroMemory(&m_pd, sizeof(m_pd));
    m_pd.lStructSize = sizeof(m_pd);
    // PD_RETURNIC is masked out so that the caller's flags cannot ask for an information context
    // in place of a DC. Setup-only mode does not add PD_RETURNDC; CreatePrinterDC can make the DC
    // afterwards.
    m_pd.Flags = (dwFlags & ~PD_RETURNIC) | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
    m_pd.lpfnPrintHook = (LPPRINTHOOKPROC)AfxCommDlgProc;
    m_pd.lpfnSetupHook = (LPSETUPHOOKPROC)AfxCommDlgProc;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != NULL)
        ::DeleteDC(m_pd.hDC);
    FreeOwnedBlocks();
}

void CPrintDialog::FreeOwnedBlocks()
{
    // A block whose handle equals the application's own is shared, and freeing it would leave the
    // application with a dead handle.
    CWinApp* pApp = AfxGetApp();
    HGLOBAL hAppMode = pApp ? pApp->m_hDevMode : NULL;
    HGLOBAL hAppNames = pApp ? pApp->m_hDevNames : NULL;
    if (m_pd.hDevMode != NULL && m_pd.hDevMode != hAppMode)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != NULL && m_pd.hDevNames != hAppNames)
        ::GlobalFree(m_pd.hDevNames);
    // Cleared so that a second run, as in the destructor after GetDefaults, does not free the
    // blocks again.
    m_pd.hDevMode = NULL;
    m_pd.hDevNames = NULL;
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.hDC != NULL)
    {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = NULL;
    }
    m_pd.hwndOwner = PreModalCommon();
    BOOL bOK = ::PrintDlgA(&m_pd);
    PostModalCommon();
    return bOK ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // The system refuses PD_RETURNDEFAULT when either block is already given.
    FreeOwnedBlocks();
    if (m_pd.hDC != NULL)
    {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = NULL;
    }
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bOK = ::PrintDlgA(&m_pd);
    // The flag holds for this one call; left on, a later DoModal would return the defaults without
    // showing a dialog.
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return bOK;
}

namespace {
// DEVNAMES names at their offsets, read under a lock that ends with the scope.
class DevNames
{
public:
    explicit DevNames(HGLOBAL h) : m_lock(h), m_p(m_lock.As<const DEVNAMES>()) {}
    LPCSTR At(WORD offset) const { return m_p ? (LPCSTR)m_p + offset : NULL; }
    LPCSTR Driver() const { return m_p ? At(m_p->wDriverOffset) : NULL; }
    LPCSTR Device() const { return m_p ? At(m_p->wDeviceOffset) : NULL; }
    LPCSTR Output() const { return m_p ? At(m_p->wOutputOffset) : NULL; }

private:
    // Must stay declared before m_p: members are initialised in this order, and m_p is obtained
    // through the lock.
    CGlobalMemLock m_lock;
    const DEVNAMES* m_p;
};
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDC != NULL)
    {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = NULL;
    }
    DevNames names(m_pd.hDevNames);
    if (names.Device() == NULL)
        return NULL;
    CGlobalMemLock mode(m_pd.hDevMode);
    // Both locks have to last through this call, which reads the names and the DEVMODE straight
    // from the blocks.
    m_pd.hDC = ::CreateDCA(names.Driver(), names.Device(), NULL, mode.As<const DEVMODEA>());
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // With this flag the copy count is kept in the DEVMODE, and nCopies serves only when that
    // block cannot be read.
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
    {
        CGlobalMemLock mode(m_pd.hDevMode);
        if (const DEVMODEA* pMode = mode.As<const DEVMODEA>())
            return pMode->dmCopies;
    }
    return m_pd.nCopies;
}

// Locked; the caller unlocks m_pd.hDevMode when done, as with the system's blocks.
LPDEVMODEA CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode ? (LPDEVMODEA)::GlobalLock(m_pd.hDevMode) : NULL;
}

// The temporary DevNames lives to the end of the full expression, so the text is copied into the
// CString before the lock ends.
CString CPrintDialog::GetDriverName() const { return CString(DevNames(m_pd.hDevNames).Driver()); }
CString CPrintDialog::GetDeviceName() const { return CString(DevNames(m_pd.hDevNames).Device()); }
CString CPrintDialog::GetPortName() const { return CString(DevNames(m_pd.hDevNames).Output()); }
