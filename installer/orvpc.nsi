; The Orv PC setup program (NSIS 3, built on Linux by scripts/package):
;   makensis -DVERSION=1.0.0.0 -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe> [-DWITH_GZIP] orvpc.nsi
; STAGE holds orvpc.exe, LEIAME.txt, images/boleto/temp.jpg and, with WITH_GZIP, gzip.exe.
; Silent use: orvpc-<version>-setup.exe /S /D=C:\Orv    Uninstall: Desinstalar.exe /S [/LIMPAR]
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No time stamps of the build machine in the installer.
SetDateSave off

!ifndef VERSION | STAGE | OUTFILE
  !error "usage: makensis -DVERSION=... -DSTAGE=... -DOUTFILE=... orvpc.nsi"
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define APP "Orv PC"
!define PUBLISHER "Orv"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvPC"
!define UNINSTALLER "Desinstalar.exe"
!define MENU "$SMPROGRAMS\${APP}"

Name "${APP}"
OutFile "${OUTFILE}"
; The program keeps ravizo.ini, the logo cache and the label working files
; beside itself, so it lives outside Program Files: a folder made in the root
; of the system drive can be written by every signed-in user. Its transfer
; folder is then C:\orvtra, where the registration makes its working folders.
InstallDir "C:\Orv"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
; The registration writes HKEY_CLASSES_ROOT, which needs an administrator.
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductName" "${APP}"
VIAddVersionKey /LANG=1046 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${APP}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

; The keys that "orvpc.exe reg" writes: five file types and the folder command.
!macro RegisteredKeys _MACRO
  !insertmacro ${_MACRO} ".orvweb"
  !insertmacro ${_MACRO} "ravIzo"
  !insertmacro ${_MACRO} ".orvconf"
  !insertmacro ${_MACRO} "orvConf"
  !insertmacro ${_MACRO} ".vuzuzaz"
  !insertmacro ${_MACRO} "vuzUzaz"
  !insertmacro ${_MACRO} ".orvkml"
  !insertmacro ${_MACRO} "orvkml"
  !insertmacro ${_MACRO} ".orvnfe"
  !insertmacro ${_MACRO} "orvNfe"
  !insertmacro ${_MACRO} "Folder\shell\Orv"
!macroend
!macro DeleteClassKey KEY
  DeleteRegKey HKCR "${KEY}"
!macroend

Function .onInit
  SetShellVarContext all
FunctionEnd

Section "${APP}" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}/orvpc.exe"
!ifdef WITH_GZIP
  File "${STAGE}/gzip.exe"
!endif
  File "${STAGE}/LEIAME.txt"
  SetOutPath "$INSTDIR\images\boleto"
  File "${STAGE}/images/boleto/temp.jpg"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The program registers its own file types, exactly as "orvpc.exe reg" by hand.
  DetailPrint "Registrando os tipos de arquivo ..."
  ExecWait '"$INSTDIR\orvpc.exe" reg "$INSTDIR"'
  ; Its exit code tells nothing: the registry itself says whether it worked.
  ReadRegStr $0 HKCR "ravIzo\Shell\Open\Command" ""
  ${If} $0 != '"$INSTDIR\orvpc.exe" "%L"'
    MessageBox MB_OK|MB_ICONSTOP "Não foi possível registrar os tipos de arquivo do ${APP}.$\r$\nExecute como administrador: $\"$INSTDIR\orvpc.exe$\" reg $\"$INSTDIR$\"" /SD IDOK
    SetErrorLevel 2
  ${EndIf}

  CreateDirectory "${MENU}"
  CreateShortCut "${MENU}\Leia-me.lnk" "$INSTDIR\LEIAME.txt"
  CreateShortCut "${MENU}\Desinstalar ${APP}.lnk" "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvpc.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; ---- uninstaller --------------------------------------------------------------

Section "un.${APP}" UnSecProgram
  SectionIn RO
  !insertmacro RegisteredKeys DeleteClassKey
  Delete "${MENU}\Leia-me.lnk"
  Delete "${MENU}\Desinstalar ${APP}.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\orvpc.exe"
  Delete "$INSTDIR\gzip.exe"
  Delete "$INSTDIR\LEIAME.txt"
  ; Label working files, left over from the last label run.
  Delete "$INSTDIR\barcode.gzip"
  Delete "$INSTDIR\barcode"
  Delete "$INSTDIR\images\boleto\temp.jpg"
SectionEnd

Section /o "un.Configurações (ravizo.ini) e logotipos guardados" UnSecData
  Delete "$INSTDIR\ravizo.ini"
  RMDir /r "$INSTDIR\images\boleto"
SectionEnd

Function un.onInit
  SetShellVarContext all
  ; /LIMPAR also removes the settings and the logo cache in silent mode.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/LIMPAR" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecData}
  ${EndIf}
FunctionEnd

Section "-un.Folders"
  ; The uninstaller goes last: while it is there, the removal is not over.
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only folders left empty go: kept settings keep their folder.
  RMDir "$INSTDIR\images\boleto"
  RMDir "$INSTDIR\images"
  RMDir "$INSTDIR"
SectionEnd
