// The command line as the framework reads it: a file to open, and the print switches /p
// (print the file, then end) and /pt (print it on the named printer).
#include "afxext.h"
#include <stdlib.h>

// FileNew is the command when there are no arguments at all, since ParseParam is then never
// called.
CCommandLineInfo::CCommandLineInfo()
    : m_nShellCommand(FileNew), m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE),
      m_nPrintResult(PrintFailed)
{
}

CCommandLineInfo::~CCommandLineInfo() {}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    // The whole switch is compared, without regard to case. Each switch that names a command
    // overwrites the one before, so the last of them counts.
    if (lstrcmpiA(pszParam, "pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (lstrcmpiA(pszParam, "p") == 0)
        m_nShellCommand = FilePrint;
    else if (lstrcmpiA(pszParam, "Unregister") == 0 || lstrcmpiA(pszParam, "Unregserver") == 0)
        m_nShellCommand = AppUnregister;
    else if (lstrcmpiA(pszParam, "dde") == 0)
    {
        m_nShellCommand = FileDDE;
        m_bShowSplash = FALSE;
    }
    else if (lstrcmpiA(pszParam, "Embedding") == 0)
    {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (lstrcmpiA(pszParam, "Automation") == 0)
    {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
    // Other switches are the program's own business.
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    // Plain arguments are told apart by their order: "/pt a.txt P D O" gives file a.txt, printer
    // P, driver D and port O. The names after the file are taken only if /pt has come before them;
    // otherwise they are dropped.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // Waiting for the last argument lets a switch stand after the file name. With "a.txt" alone
    // FileNew becomes FileOpen, while with "a.txt /p" the command is already FilePrint and stays
    // so.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Starts at 1 because entry 0 is the program itself.
    for (int i = 1; i < __argc; i++)
    {
        const char* pszParam = __argv[i];
        BOOL bFlag = FALSE;
        BOOL bLast = (i + 1 == __argc);
        if (pszParam[0] == '-' || pszParam[0] == '/')
        {
            bFlag = TRUE;
            // One leading character is removed, so ParseParamFlag sees "pt" for both "/pt" and
            // "-pt".
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, bLast);
    }
}
