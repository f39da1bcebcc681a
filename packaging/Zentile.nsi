; The Zentile installer. scripts/package makes it from the folder that also goes into the zip:
;   makensis -DVERSION=<version> -DSTAGE=<that folder> -DLISTS=<file lists> -DICON=<.ico> -DOUTFILE=<setup.exe>
; Per machine, under Program Files unless the user picks another folder (or /D=); /S is silent.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include MUI2.nsh
!include LogicLib.nsh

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

!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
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
  ; An earlier installation goes first, through its own uninstaller (run in place, silently, so
  ; the settings stay): files it had that this one lacks are not left behind, nor is a copy in
  ; another folder when the user installs elsewhere this time.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Removing the installation in $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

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
