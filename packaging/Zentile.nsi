; The Zentile installer. scripts/package makes it from the folder that also goes into the zip:
;   makensis -DVERSION=<version> -DSTAGE=<that folder> -DLISTS=<file lists> -DICON=<.ico>
;            -DWIZARD_BITMAP=<welcome and finish picture, .bmp> -DOUTFILE=<setup.exe>
; Per machine, under Program Files unless the user picks another folder (or /D=); /S is silent.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Zentile"
!define PUBLISHER "Brantwell"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentile"
!define SETTINGS_KEY "Software\Brantwell"

; What the folder holds: ZT_INSTALL_FILES, ZT_REMOVE_FILES, ZT_SHORTCUTS, ZT_REMOVE_SHORTCUTS.
!include "${LISTS}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PUBLISHER}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; packaging/make-wizard-bitmap.py makes it
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"

; Each page shows the wizard's own title (ShowTitle): the pages' captions are a lone space, which
; the title would otherwise end with.
!define MUI_WELCOMEPAGE_TITLE "Welcome to ${PRODUCT} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "This installs ${PRODUCT} for all users of this computer: programs around a Sudoku board that load, check and print puzzles.$\r$\n$\r$\n${ZT_PROGRAMS_TEXT}$\r$\n$\r$\nClose any ${PRODUCT} program that runs, then click Next to continue."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "${PRODUCT} is installed"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} ${VERSION} is in $INSTDIR; the Start menu has its programs under ${PRODUCT}.$\r$\n$\r$\nClick Finish to close this wizard."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT} now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartZentile
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
; The title once the files are in or out, before Close or the finish page.
SubCaption 4 ": Completed"
UninstallSubCaption 2 ": Completed"

Function ShowTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

Function un.ShowTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

; From the finish page: the dialog program, in its own folder as its shortcut starts it.
Function StartZentile
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\ZentileDlg.exe"'
FunctionEnd

; A file a running Zentile program holds cannot be replaced or removed, and a half-updated
; folder is worse than none: the user closes the program first (Retry/Cancel), and a silent run
; fails with exit code 3 before it changes anything.
!macro ZT_RUNNING_CHECKS UN
; $1 becomes 1 when a program holds file $2 open.
Function ${UN}InUse
  StrCpy $1 0
  ${If} ${FileExists} $2
    ClearErrors
    FileOpen $3 $2 a
    ${If} ${Errors}
      StrCpy $1 1
    ${Else}
      FileClose $3
    ${EndIf}
  ${EndIf}
FunctionEnd

; Waits until no Zentile program runs from folder $0 (empty: none to check), or quits.
Function ${UN}CloseRunning
  ${If} $0 == ""
    Return
  ${EndIf}
  retry:
  StrCpy $4 0
  StrCpy $2 "$0\ZentileDlg.exe"
  Call ${UN}InUse
  IntOp $4 $4 | $1
  StrCpy $2 "$0\ZentileSDI.exe"
  Call ${UN}InUse
  IntOp $4 $4 | $1
  StrCpy $2 "$0\ZentileWndR.dll"
  Call ${UN}InUse
  IntOp $4 $4 | $1
  StrCpy $2 "$0\zafx.dll"
  Call ${UN}InUse
  IntOp $4 $4 | $1
  ${If} $4 != 0
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "A Zentile program is running from $0. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 3
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro ZT_RUNNING_CHECKS ""
!insertmacro ZT_RUNNING_CHECKS "un."

; The folders the installer makes for $INSTDIR go with it, and no other: the entry keeps the
; outermost of them (CreatedFolder), and every folder from $INSTDIR's parent up to that one is
; removed when it is empty, nearest first. Nothing when $0 is not above folder $1.
!macro ZT_CREATED_FOLDERS UN
Function ${UN}RemoveCreatedParents
  StrLen $2 $0
  ${If} $2 == 0
    Return
  ${EndIf}
  StrCpy $3 $1 $2
  StrCpy $4 $1 1 $2
  ${If} $3 != $0
  ${OrIf} $4 != "\"
    Return
  ${EndIf}
  StrCpy $3 $1
  ${Do}
    ${GetParent} $3 $3
    StrLen $4 $3
    ${If} $4 < $2
      ${Break}
    ${EndIf}
    ClearErrors
    RMDir $3
    ${If} ${Errors}
    ${OrIf} $4 == $2
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro ZT_CREATED_FOLDERS ""
!insertmacro ZT_CREATED_FOLDERS "un."

; $0 becomes the outermost folder on the way to $INSTDIR that is not there yet ("" when
; $INSTDIR is there).
Function MissingFolder
  StrCpy $0 ""
  StrCpy $1 $INSTDIR
  ${Do}
    ${If} $1 == ""
    ${OrIf} ${FileExists} "$1\*.*"
      ${Break}
    ${EndIf}
    StrCpy $0 $1
    ${GetParent} $1 $1
  ${Loop}
FunctionEnd

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
  StrCpy $0 $INSTDIR
  Call un.CloseRunning
FunctionEnd

; $1 becomes 1 when folder $0 holds nothing (or does not exist), else 0.
Function FolderIsEmpty
  StrCpy $1 1
  FindFirst $2 $3 "$0\*.*"
  ${DoWhile} $3 != ""
    ${If} $3 != "."
    ${AndIf} $3 != ".."
      StrCpy $1 0
      ${Break}
    ${EndIf}
    FindNext $2 $3
  ${Loop}
  FindClose $2
FunctionEnd

; A folder that already holds files of its own, and is no earlier Zentile, keeps them: the
; programs go into a Zentile folder inside it, and when that one is taken too, nowhere.
Function ChooseOwnFolder
  StrCpy $0 $INSTDIR
  Call FolderIsEmpty
  ${If} $1 == 0
  ${AndIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
    StrCpy $0 $INSTDIR
    Call FolderIsEmpty
    ${If} $1 == 0
    ${AndIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      MessageBox MB_OK|MB_ICONSTOP "$INSTDIR already holds other files. Choose an empty folder for ${PRODUCT}." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    DetailPrint "The chosen folder holds other files: installing into $INSTDIR"
  ${EndIf}
FunctionEnd

Section "Zentile" SecMain
  SectionIn RO
  Call ChooseOwnFolder
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  Call CloseRunning
  StrCpy $0 $INSTDIR
  Call CloseRunning
  ; An earlier installation goes first, through its own uninstaller (run in place, silently, so
  ; the settings stay): files it had that this one lacks are not left behind, nor is a copy in
  ; another folder when the user installs elsewhere this time.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    ReadRegStr $5 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
    DetailPrint "Removing the installation in $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
    ; Run in place, the old uninstaller could not remove the folders above its own.
    StrCpy $1 $0
    StrCpy $0 $5
    Call RemoveCreatedParents
  ${EndIf}

  Call MissingFolder
  StrCpy $6 $0
  SetOutPath "$INSTDIR"
  !insertmacro ZT_INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  !insertmacro ZT_SHORTCUTS

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ZentileDlg.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ${If} $6 != ""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" "$6"
  ${EndIf}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; Apps & features shows this, in KiB: the files plus the uninstaller just written.
  SectionGetSize ${SecMain} $0
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    FileOpen $1 "$INSTDIR\uninstall.exe" r
    FileSeek $1 0 END $2
    FileClose $1
    IntOp $2 $2 + 1023
    IntOp $2 $2 / 1024
    IntOp $0 $0 + $2
  ${EndIf}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put down, file by file; a folder goes only when it is empty, so
; nothing the user added there is lost.
Section "Uninstall"
  !insertmacro ZT_REMOVE_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  StrCpy $1 $INSTDIR
  Call un.RemoveCreatedParents

  !insertmacro ZT_REMOVE_SHORTCUTS
  RMDir "$SMPROGRAMS\${PRODUCT}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; The settings belong to the user: kept unless the user says otherwise, and always kept by /S.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON1 \
    "Keep your Zentile settings (such as the recent folders) for a later installation?" \
    /SD IDYES IDYES keep
  DeleteRegKey HKCU "${SETTINGS_KEY}\ZentileDlg"
  DeleteRegKey HKCU "${SETTINGS_KEY}\ZentileSDI"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
keep:
SectionEnd
