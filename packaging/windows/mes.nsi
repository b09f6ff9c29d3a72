; The Windows installer of MES, built by packaging/windows/package.sh with Debian's makensis:
;   makensis -DVERSION=1.0.50 -DSTAGE=<folder with mes.exe, data\, licences\> -DOUTFILE=<exe> mes.nsi
; It installs the staged folder (the same files as the zip) for all users, adds a Start-menu
; entry and an uninstaller, and opens .mpes projects and .pes designs with the editor on a
; double-click.
; A 64-bit installer: it runs wherever MES itself can, and writes the 64-bit registry view.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define APP "MES - Mivo Embroidery System"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\MES"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\MES"
InstallDirRegKey HKLM "Software\MES" "InstallDir"
BrandingText "MES ${VERSION}"

!define MUI_ICON "${STAGE}\mes.ico"
!define MUI_UNICON "${STAGE}\mes.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licences\MES.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Thai"

; Registers one file type: its ProgID opens the file with the editor, its icon is the program's.
!macro FileType EXT PROGID DESCRIPTION
    WriteRegStr HKLM "Software\Classes\${EXT}" "" "${PROGID}"
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${DESCRIPTION}"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\mes.exe,0"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\mes.exe" "%1"'
!macroend

!macro RemoveFileType EXT PROGID
    ReadRegStr $0 HKLM "Software\Classes\${EXT}" ""
    StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\${EXT}"
    DeleteRegKey HKLM "Software\Classes\${PROGID}"
!macroend

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "MES needs 64-bit Windows."
        Abort
    ${EndIf}
    SetRegView 64
    ; Installed for all users: the Start-menu entry too.
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "MES"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\MES.lnk" "$INSTDIR\mes.exe" "" "$INSTDIR\mes.exe" 0

    !insertmacro FileType ".mpes" "MES.Project" "MES embroidery project"
    !insertmacro FileType ".pes" "MES.PesDesign" "PES embroidery design"
    ; Tell Explorer that the associations changed (SHCNE_ASSOCCHANGED).
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKLM "Software\MES" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mes.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\MES.lnk"
    !insertmacro RemoveFileType ".mpes" "MES.Project"
    !insertmacro RemoveFileType ".pes" "MES.PesDesign"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\MES"
    ; Only what the installer put there: the user's designs elsewhere are never touched, and the
    ; preferences in AppData stay for a later installation.
    RMDir /r "$INSTDIR\data"
    RMDir /r "$INSTDIR\licences"
    Delete "$INSTDIR\*.exe"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\*.ico"
    Delete "$INSTDIR\*.txt"
    RMDir "$INSTDIR"
SectionEnd
