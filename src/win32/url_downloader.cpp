// Win32 because the logo must be fetched by the system's URL service: it
// sends the browser's cookies, and the web system's session cookie is what
// authorises the request.
#include "win32/url_downloader.h"

#include <windows.h>
#include <objbase.h>
#include <urlmon.h>

#include "win32/win_text.h"

namespace orv::win {

bool UrlDownloader::downloadToFile(const std::string& url, const std::string& path) {
  // urlmon needs COM on the calling thread; the viewer's thread may not have it yet.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const HRESULT hr = URLDownloadToFileW(nullptr, widen(url).c_str(), widen(path).c_str(), 0, nullptr);
  if (SUCCEEDED(com)) CoUninitialize();
  return hr == S_OK;
}

platform::LocalTime WinClock::now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace orv::win
