// Stands in for the program the shell would open a file with: it only appends
// its command line to C:\Orv\shellopen.log, so a scenario can see what was opened.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  wchar_t* slash = wcsrchr(exe, L'\\');
  if (slash) wcscpy(slash + 1, L"shellopen.log");
  FILE* f = _wfopen(exe, L"ab");
  if (!f) return 1;
  const wchar_t* cmd = GetCommandLineW();
  int n = WideCharToMultiByte(CP_UTF8, 0, cmd, -1, nullptr, 0, nullptr, nullptr);
  char* s = new char[n];
  WideCharToMultiByte(CP_UTF8, 0, cmd, -1, s, n, nullptr, nullptr);
  fprintf(f, "%s\n", s);
  fclose(f);
  delete[] s;
  return 0;
}
