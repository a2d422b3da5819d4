// The Downloader port on the URL moniker service (urlmon).
#pragma once

#include "platform/clock.h"
#include "platform/downloader.h"

namespace orv::win {

class UrlDownloader : public platform::Downloader {
 public:
  bool downloadToFile(const std::string& url, const std::string& path) override;
};

/// The Clock port on the system's local time.
class WinClock : public platform::Clock {
 public:
  platform::LocalTime now() override;
};

}  // namespace orv::win
