; The Korvane installer, one per build. tools/package runs it as
;   makensis -INPUTCHARSET UTF8 -DARCH=x64|x86 -DSTAGE=<program folder>
;            -DLISTS=<folder of its file lists> -DOUTFILE=<setup.exe>
;            -DESTIMATED_SIZE_KB=<size of the folder>
; and may add -DVERSION=a.b.c.d to give another version than the sources'.
;
; The program folder goes to "Program Files\Korvane" (the 64-bit folder and
; registry view for the x64 build); the library Ferrulet.dll is registered
; with regsvr32. The settings under HKLM\SOFTWARE\Vellumark\Korvane belong to
; the user: an upgrade keeps them, and the uninstaller removes them only when
; asked. A running Korvane is never overwritten.
;
; "Open checksum files with Korvane" (on by default; /NOASSOC leaves it out
; of a silent installation) gives the build a ProgID of its own whose open
; command is Korvane.exe /check "%1", lists it in each checksum extension's
; OpenWithProgids, and makes it the extension's default only where no other
; program is the default (nor the user's own choice under UserChoice). The
; uninstaller removes only what is ours.

Unicode true
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma
SetDateSave on
CRCCheck on

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include nsDialogs.nsh
!include FileFunc.nsh
!include Sections.nsh

!ifndef ARCH | STAGE | LISTS | OUTFILE | ESTIMATED_SIZE_KB
  !error "run by tools/package, which defines ARCH, STAGE, LISTS, OUTFILE and ESTIMATED_SIZE_KB"
!endif

; The version and the maker, from the one header the resources use too.
!define VERSION_HEADER "${__FILEDIR__}/../../app/res/Version.h"
!searchparse /file "${VERSION_HEADER}" "#define KORVANE_COMPANY_NAME $\"" COMPANY_NAME "$\""
!searchparse /file "${VERSION_HEADER}" "#define KORVANE_PRODUCT_NAME $\"" PRODUCT_NAME "$\""
!searchparse /file "${VERSION_HEADER}" "#define KORVANE_COPYRIGHT $\"" COPYRIGHT "$\""
!ifndef VERSION
  !searchparse /file "${VERSION_HEADER}" "#define KORVANE_VERSION_MAJOR " VERSION_MAJOR
  !searchparse /file "${VERSION_HEADER}" "#define KORVANE_VERSION_MINOR " VERSION_MINOR
  !searchparse /file "${VERSION_HEADER}" "#define KORVANE_VERSION_PATCH " VERSION_PATCH
  !searchparse /file "${VERSION_HEADER}" "#define KORVANE_VERSION_BUILD " VERSION_BUILD
  !define VERSION "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.${VERSION_BUILD}"
!endif

; The names shared with the program and the library, as C strings (each
; backslash doubled): read from their one definition and undoubled here.
!define NAMES_HEADER "${__FILEDIR__}/../../win32/ProgramNames.h"
!searchparse /file "${NAMES_HEADER}" "#define KORVANE_SETTINGS_KEY $\"" SETTINGS_KEY_C "$\""
!searchreplace SETTINGS_KEY "${SETTINGS_KEY_C}" "\\" "\"
!searchparse /file "${NAMES_HEADER}" "#define KORVANE_MAILSLOT_PREFIX $\"" MAILSLOT_PREFIX_C "$\""
!searchreplace MAILSLOT_PREFIX "${MAILSLOT_PREFIX_C}" "\\" "\"
!searchparse /file "${NAMES_HEADER}" "#define KORVANE_MAILSLOT_NAME $\"" MAILSLOT_NAME "$\""
!define MAILSLOT "${MAILSLOT_PREFIX}${MAILSLOT_NAME}"
!searchparse /file "${NAMES_HEADER}" "#define KORVANE_LANGUAGE_VALUE $\"" LANGUAGE_VALUE "$\""
!define UNINSTALL_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Korvane"
!define LIBRARY "Ferrulet.dll"

!if "${ARCH}" == "x64"
  !define DISPLAY_NAME "${PRODUCT_NAME}"
  !define SHORTCUT "Korvane"
  !define PROGID "Korvane.ChecksumFile"
  InstallDir "$PROGRAMFILES64\Korvane"
!else if "${ARCH}" == "x86"
  !define DISPLAY_NAME "${PRODUCT_NAME} (x86)"
  !define SHORTCUT "Korvane (x86)"
  ; Both builds may be installed side by side, and most of HKCR is one for
  ; both views: each build has its ProgID, so neither removes the other's.
  !define PROGID "Korvane.x86.ChecksumFile"
  InstallDir "$PROGRAMFILES\Korvane"
!else
  !error "ARCH is x64 or x86"
!endif
!if /FileExists "${STAGE}/${LIBRARY}"
  !define WITH_LIBRARY
!endif

Name "${DISPLAY_NAME}"
Caption "${DISPLAY_NAME} ${VERSION} Setup"
UninstallCaption "${DISPLAY_NAME} Uninstall"
BrandingText "${PRODUCT_NAME} ${VERSION}"
OutFile "${OUTFILE}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY_NAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${DISPLAY_NAME} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "Korvane-${VERSION}-${ARCH}-setup.exe"

!include "${LISTS}/languages.nsh"
!include "${LISTS}/shipped-files.nsh"
!insertmacro KORVANE_IS_SHIPPED_FUNCTION
; The files an installation put in place, one value each (its path under the
; installation folder): what a later installer may remove.
!define FILES_KEY "${UNINSTALL_KEY}\Files"

Var Upgrade          ; 1 when an installation of this build is there already
!ifdef KORVANE_DEFAULT_LANGUAGE
  Var ChosenLanguage ; stored as "cbLang" on a first installation
  Var LanguageList
!endif

!define MUI_ICON "${__FILEDIR__}/../../app/res/Korvane.ico"
!define MUI_UNICON "${__FILEDIR__}/../../app/res/Korvane.ico"
!define MUI_ABORTWARNING

!if /FileExists "${STAGE}/Eula.rtf"
  !insertmacro MUI_PAGE_LICENSE "${STAGE}/Eula.rtf"
!endif
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!ifdef KORVANE_DEFAULT_LANGUAGE
  Page custom LanguagePage LanguagePageLeave
!endif
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!macro SelectView
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
!macroend

; Asks the user to close a running Korvane (its mailslot exists while it
; runs) until it is closed; Cancel, and a silent run, end here with exit
; code 2 before anything is changed.
!macro WaitUntilKorvaneCloses UN
Function ${UN}WaitUntilKorvaneCloses
  retry:
    System::Call 'kernel32::CreateFileW(w "${MAILSLOT}", i 0x40000000, i 3, p 0, i 3, i 0, p 0) p .r0'
    IntCmp $0 -1 closed
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Korvane is running. Please close it, then choose Retry.$\r$\nCancel leaves everything as it is." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  closed:
FunctionEnd
!macroend
!insertmacro WaitUntilKorvaneCloses ""
!insertmacro WaitUntilKorvaneCloses "un."

; regsvr32 of the build's own bitness on the library: /s registers, /u /s
; unregisters.
!macro RunRegsvr32 OPTIONS
  !if "${ARCH}" == "x64"
    ${DisableX64FSRedirection}
  !endif
  ExecWait '"$SYSDIR\regsvr32.exe" ${OPTIONS} "$INSTDIR\${LIBRARY}"' $0
  !if "${ARCH}" == "x64"
    ${EnableX64FSRedirection}
  !endif
  DetailPrint "regsvr32 ${OPTIONS} ${LIBRARY}: $0"
!macroend

Function .onInit
  !if "${ARCH}" == "x64"
    ${IfNot} ${RunningX64}
      MessageBox MB_OK|MB_ICONINFORMATION \
        "This is the 64-bit Korvane, and this Windows is 32-bit.$\r$\nPlease use the x86 installer of Korvane instead." \
        /SD IDOK
      SetErrorLevel 1
      Quit
    ${EndIf}
  !endif
  !insertmacro SelectView
  Call ApplyAssociationSwitch
  StrCpy $Upgrade 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $Upgrade 1
    ; Upgrade in place unless another folder was asked for (/D=).
    ${If} $INSTDIR == "$PROGRAMFILES\Korvane"
    ${OrIf} $INSTDIR == "$PROGRAMFILES64\Korvane"
      StrCpy $INSTDIR $0
    ${EndIf}
  ${EndIf}
  !ifdef KORVANE_DEFAULT_LANGUAGE
    ClearErrors
    ReadRegStr $ChosenLanguage HKLM "${SETTINGS_KEY}" "${LANGUAGE_VALUE}"
    ${If} ${Errors}
    ${OrIf} $ChosenLanguage == ""
      StrCpy $ChosenLanguage "${KORVANE_DEFAULT_LANGUAGE}"
    ${EndIf}
  !endif
FunctionEnd

Function SkipOnUpgrade
  ${If} $Upgrade == 1
    Abort
  ${EndIf}
FunctionEnd

!ifdef KORVANE_DEFAULT_LANGUAGE
Function LanguagePage
  Call SkipOnUpgrade
  !insertmacro MUI_HEADER_TEXT "Language" "Choose the language of Korvane's windows."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Korvane will show its windows in this language (Settings > Configure changes it later):"
  Pop $0
  ${NSD_CreateDropList} 0 28u 60% 80u ""
  Pop $LanguageList
  !insertmacro KORVANE_ADD_LANGUAGES $LanguageList
  ${NSD_CB_SelectString} $LanguageList $ChosenLanguage
  nsDialogs::Show
FunctionEnd

Function LanguagePageLeave
  ${NSD_GetText} $LanguageList $ChosenLanguage
FunctionEnd
!endif

; An upgrade removes the files that the installation before put in place and
; this one does not ship (it recorded them); a file the user added is in no
; list and stays, and so does the folder that holds one.
Function RemoveRetiredFiles
  StrCpy $0 0
  next:
    EnumRegValue $R0 HKLM "${FILES_KEY}" $0
    StrCmp $R0 "" done
    IntOp $0 $0 + 1
    Call IsShipped
    StrCmp $R1 1 next
    Delete /REBOOTOK "$INSTDIR\$R0"
    DetailPrint "retired: $R0"
    ; The folders it leaves empty, up to the installation folder.
    StrCpy $R2 "$INSTDIR\$R0"
    parent:
      ${GetParent} $R2 $R2
      StrCmp $R2 $INSTDIR next
      StrLen $R3 $INSTDIR
      StrLen $R4 $R2
      IntCmp $R4 $R3 next next
      RMDir $R2
      Goto parent
  done:
FunctionEnd

Section "Korvane" SecProgram
  SectionIn RO
  Call WaitUntilKorvaneCloses
  ${If} $Upgrade == 1
    Call RemoveRetiredFiles
  ${EndIf}

  !ifdef WITH_LIBRARY
    ; Explorer may hold the old library loaded: move it aside, it goes at
    ; the next restart at the latest.
    ${If} ${FileExists} "$INSTDIR\${LIBRARY}"
      Delete "$INSTDIR\${LIBRARY}.old"
      Rename "$INSTDIR\${LIBRARY}" "$INSTDIR\${LIBRARY}.old"
      Delete /REBOOTOK "$INSTDIR\${LIBRARY}.old"
    ${EndIf}
  !endif
  !include "${LISTS}/install-files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  DeleteRegKey HKLM "${FILES_KEY}"
  !insertmacro KORVANE_STORE_FILE_LIST "${FILES_KEY}"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\Korvane.exe" "" "$INSTDIR\Korvane.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Korvane.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; A first installation stores what it sets up, so that the Settings dialog
  ; shows the truth; an upgrade keeps the user's values.
  ${If} $Upgrade == 0
    !ifdef KORVANE_DEFAULT_LANGUAGE
      WriteRegStr HKLM "${SETTINGS_KEY}" "${LANGUAGE_VALUE}" "$ChosenLanguage"
    !endif
    !ifdef WITH_LIBRARY
      WriteRegDWORD HKLM "${SETTINGS_KEY}" "ShellExtensionEnabled" 1
    !endif
  ${EndIf}
  !ifdef WITH_LIBRARY
    ReadRegDWORD $1 HKLM "${SETTINGS_KEY}" "ShellExtensionEnabled"
    ${If} $1 <> 0
      !insertmacro RunRegsvr32 "/s"
    ${EndIf}
  !endif
SectionEnd

; The extensions of the five kinds of checksum file: those of the table in
; hash/DigestKind.h (kDigestKindTable), which the program reads its kinds
; from; keep the two alike. Names without an extension, such as SHA256SUMS,
; are known to the program but cannot be associated: Windows associates
; extensions only.
!macro ForEachChecksumExtension MACRO
  !insertmacro ${MACRO} ".md5"
  !insertmacro ${MACRO} ".sha1"
  !insertmacro ${MACRO} ".sha256"
  !insertmacro ${MACRO} ".sha384"
  !insertmacro ${MACRO} ".sha512"
!macroend

!define USER_CHOICE "Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts"

; Lists our ProgID with the extension, and makes it the default when no
; other program is: neither the default that Windows reads (HKCR, the user's
; classes over the machine's) nor the user's own choice names another.
!macro AssociateExtension EXT
  WriteRegNone HKLM "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}"
  ClearErrors
  ReadRegStr $R0 HKCR "${EXT}" ""
  ReadRegStr $R1 HKCU "${USER_CHOICE}\${EXT}\UserChoice" "ProgId"
  ${If} $R0 == ""
  ${OrIf} $R0 == "${PROGID}"
    ${If} $R1 == ""
    ${OrIf} $R1 == "${PROGID}"
      WriteRegStr HKLM "Software\Classes\${EXT}" "" "${PROGID}"
      DetailPrint "${EXT}: opened with Korvane"
    ${Else}
      DetailPrint "${EXT}: the user's choice $R1 kept"
    ${EndIf}
  ${Else}
    DetailPrint "${EXT}: the default $R0 kept"
  ${EndIf}
!macroend

; Removes what is ours only: our OpenWithProgids value, and the default
; while it still names our ProgID.
!macro UnassociateExtension EXT
  DeleteRegValue HKLM "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\${EXT}\OpenWithProgids"
  ReadRegStr $R0 HKLM "Software\Classes\${EXT}" ""
  ${If} $R0 == "${PROGID}"
    DeleteRegValue HKLM "Software\Classes\${EXT}" ""
  ${EndIf}
  DeleteRegKey /ifempty HKLM "Software\Classes\${EXT}"
!macroend

; SHCNE_ASSOCCHANGED: Explorer reads the associations again.
!macro TellShellAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Open checksum files with Korvane" SecAssociate
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Checksum file"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "FriendlyTypeName" "Checksum file (${DISPLAY_NAME})"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\Korvane.exe",0'
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\Korvane.exe" /check "%1"'
  !insertmacro ForEachChecksumExtension AssociateExtension
  !insertmacro TellShellAssociationsChanged
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "The program, its Explorer menu entry, its shortcut and its entry in the list of programs."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAssociate} "Open .md5, .sha1, .sha256, .sha384 and .sha512 files in Korvane's Check checksums window. A program chosen for them before stays their default."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; /NOASSOC on the command line leaves the file association out.
Function ApplyAssociationSwitch
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NOASSOC" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecAssociate}
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro SelectView
FunctionEnd

Section "un.Korvane" SecUninstallProgram
  SectionIn RO
  Call un.WaitUntilKorvaneCloses
  !ifdef WITH_LIBRARY
    ${If} ${FileExists} "$INSTDIR\${LIBRARY}"
      !insertmacro RunRegsvr32 "/u /s"
    ${EndIf}
    Delete /REBOOTOK "$INSTDIR\${LIBRARY}.old"
  !endif
  !include "${LISTS}/uninstall-files.nsh"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
  !insertmacro ForEachChecksumExtension UnassociateExtension
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  !insertmacro TellShellAssociationsChanged
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

Section /o "un.Remove my settings" SecRemoveSettings
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "SOFTWARE\Vellumark"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUninstallProgram} "The program, its shortcut and its entry in the list of programs."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecRemoveSettings} "Korvane's settings: the algorithms chosen, the filters, the language and the agreement. Kept unless checked."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
