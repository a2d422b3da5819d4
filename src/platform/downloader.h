// Downloading an address into a local file through the system's URL service,
// which shares the browser's cookies and cache (the web system's session
// cookie is what lets the request through).
#pragma once

#include <string>

namespace orv::platform {

class Downloader {
 public:
  virtual ~Downloader() = default;
  /// True when the service reports success. Success says nothing about what
  /// arrived: an HTTP error page is stored and reported like any file.
  virtual bool downloadToFile(const std::string& url, const std::string& path) = 0;
};

}  // namespace orv::platform
