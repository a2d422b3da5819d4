// Stands in for P2P.exe, the PDF printing tool the customer installs: it
// appends to C:\Orv\p2p.log (beside itself) its command line, its current
// folder and whether the PDF it was given existed while it ran, as UTF-8
// lines "cmdline=...", "cwd=...", "pdf_existed=0|1". While a file p2p.hold
// exists beside it, it waits, so a scenario can look at the program meanwhile.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring dir(exe);
  dir.resize(dir.rfind(L'\\') + 1);

  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const bool existed = argc > 1 && GetFileAttributesW(argv[1]) != INVALID_FILE_ATTRIBUTES;
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);

  while (GetFileAttributesW((dir + L"p2p.hold").c_str()) != INVALID_FILE_ATTRIBUTES) Sleep(20);

  FILE* f = _wfopen((dir + L"p2p.log").c_str(), L"ab");
  if (!f) return 1;
  fprintf(f, "cmdline=%s\ncwd=%s\npdf_existed=%d\n", utf8(GetCommandLineW()).c_str(), utf8(cwd).c_str(),
          existed ? 1 : 0);
  fclose(f);
  LocalFree(argv);
  return 0;
}
