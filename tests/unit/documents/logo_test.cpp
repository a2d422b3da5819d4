/*
 * Tests the logo code: the names built from a profile's two tags, and readLogoFromCookies' choice
 * between the cached JPEG/bitmap pair, a fresh download, or a reported failure. The address path
 * lowercases the file tag, trims both tags and adds the clock time as HHMMSS in a dummy query. The
 * cache file names keep the tags exactly as held. The fixture wires in-memory files, a scripted
 * downloader, a fixed clock and a recording UI into one LogoContext. Each case resets that shared
 * state, calls readLogoFromCookies, then checks the request, outcome, profile fields, files left
 * and any message.
 */
#include "core/documents/logo.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/image/bitmap.h"
#include "support/fakes.h"
#include "support/test_jpeg.h"

namespace orv {
namespace {

// Fixed time shared by the table rows and FixedClock; its hour, minute and second give the
// dummy=090507 suffix.
constexpr platform::LocalTime kAt090507{2024, 3, 1, 9, 5, 7};

TEST(LogoNames, AddressAndCacheFilesFromTheTags) {
  struct Case {
    const char* fileTag;
    const char* companyTag;
    platform::LocalTime at;
    const char* path;
    const char* jpeg;
  } cases[] = {
      {"X7Z", "Abc", kAt090507, "/images/logo/x7zAbc.jpg?dummy=090507", "C:\\Orv\\images\\boleto\\X7ZAbc.jpg"},
      {"ABC",
       "0099",
       {2024, 1, 1, 23, 59, 0},
       "/images/logo/abc0099.jpg?dummy=235900",
       "C:\\Orv\\images\\boleto\\ABC0099.jpg"},
      // Trimmed in the address only; the file names keep the tags as held.
      {" X7Z\t",
       " Abc ",
       {2024, 1, 1, 0, 0, 0},
       "/images/logo/x7zAbc.jpg?dummy=000000",
       "C:\\Orv\\images\\boleto\\ X7Z\t Abc .jpg"},
      {"", "", kAt090507, "/images/logo/.jpg?dummy=090507", "C:\\Orv\\images\\boleto\\.jpg"},
      {"rio", "", kAt090507, "/images/logo/rio.jpg?dummy=090507", "C:\\Orv\\images\\boleto\\rio.jpg"},
  };
  for (const Case& c : cases) {
    // The path labels a failing row, since the rows carry no name of their own.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(logoAddressPath(c.fileTag, c.companyTag, c.at), c.path);
    LogoFiles f = logoFiles("C:\\Orv\\", c.fileTag, c.companyTag);
    EXPECT_EQ(f.folder, "C:\\Orv\\images\\boleto\\");
    EXPECT_EQ(f.jpeg, c.jpeg);
    // The bitmap name is the JPEG name with its last four characters swapped for .bmp; for
    // example, ...\\X7ZAbc.jpg gives ...\\X7ZAbc.bmp.
    EXPECT_EQ(f.bitmap, std::string(c.jpeg).substr(0, std::string(c.jpeg).size() - 4) + ".bmp");
  }
  // The two calls show the server root and the path joined with one slash, whether or not the root
  // already ends in one.
  EXPECT_EQ(logoAddress("http://127.0.0.1:8080/", "X7Z", "Abc", kAt090507),
            "http://127.0.0.1:8080/images/logo/x7zAbc.jpg?dummy=090507");
  EXPECT_EQ(logoAddress("https://web.example", "X7Z", "Abc", kAt090507),
            "https://web.example/images/logo/x7zAbc.jpg?dummy=090507");
}

// Records each request as "url -> path". With a response set, it stores the response at the target
// path and returns true without looking at the bytes. Checking the body is therefore left to
// readLogoFromCookies.
class FakeDownloader : public platform::Downloader {
 public:
  explicit FakeDownloader(test::MemoryFiles& files) : files_(files) {}
  /// What the server sends; nothing means the service fails (no connection).
  std::optional<std::string> response;
  // Kept in call order; the tests compare entry 0 with the expected address and the temporary
  // path.
  std::vector<std::string> requests;
  bool downloadToFile(const std::string& url, const std::string& path) override {
    requests.push_back(url + " -> " + path);
    if (!response) return false;
    files_.files[path] = *response;  // an error page is stored and reported as success too
    return true;
  }

 private:
  // Borrowed from the fixture, which declares files before the downloader so the store outlives
  // it.
  test::MemoryFiles& files_;
};

// Always returns kAt090507, so every requested address ends in dummy=090507.
class FixedClock : public platform::Clock {
 public:
  platform::LocalTime now() override { return kAt090507; }
};

// Cache names for the fixture's tags X7Z and Abc, the same as the first name row.
const std::string kJpegPath = "C:\\Orv\\images\\boleto\\X7ZAbc.jpg";
const std::string kBitmapPath = "C:\\Orv\\images\\boleto\\X7ZAbc.bmp";

struct LogoFixture : ::testing::Test {
  test::MemoryFiles files;
  FakeDownloader downloader{files};
  FixedClock clock;
  test::ScriptedUi ui;
  LogoContext ctx{files, downloader, clock, ui, "C:\\Orv\\", "http://web.example"};
  ReportProfile profile;
  // The old logo is a 16x8 grey JPEG and the new one is 40x20, so the two pairs differ and each
  // case can tell which one is on disk.
  const std::string oldJpeg = test::makeJpeg(16, 8, {test::JpegKind::Gray});
  const std::string newJpeg = test::makeJpeg(40, 20);

  LogoFixture() {
    profile.fileTag = "X7Z";
    profile.companyTag = "Abc";
    // Both cache folders exist by default; MissingCacheFolderIsCreated clears them.
    files.dirs = {"C:\\Orv\\images", "C:\\Orv\\images\\boleto\\"};
  }
  void cacheOldLogo() {
    files.files[kJpegPath] = oldJpeg;
    // The bitmap is built with the same converter, so later checks can rebuild the expected bytes
    // from oldJpeg.
    files.files[kBitmapPath] = image::jpegToBitmap(oldJpeg, "old");
  }
};

TEST_F(LogoFixture, CacheDecisions) {
  const std::string html = "<html><body><h1>404 Not Found</h1></body></html>";
  enum Cache { None, Both, BitmapOnly };
  enum Expect { NoLogo, OldLogo, NewLogo };
  struct Case {
    const char* what;
    bool force;
    Cache cache;
    std::optional<std::string> response;
    size_t requests;
    LogoOutcome outcome;
    Expect logo;
  } cases[] = {
      {"cached, not forced: no network", false, Both, newJpeg, 0, LogoOutcome::FromCache, OldLogo},
      {"nothing cached: downloaded", false, None, newJpeg, 1, LogoOutcome::Downloaded, NewLogo},
      {"bitmap without its JPEG: fetched again", false, BitmapOnly, newJpeg, 1, LogoOutcome::Downloaded, NewLogo},
      {"forced: downloaded over the cache", true, Both, newJpeg, 1, LogoOutcome::Downloaded, NewLogo},
      {"first download fails", false, None, std::nullopt, 1, LogoOutcome::NotAvailable, NoLogo},
      {"first download is an error page", false, None, html, 1, LogoOutcome::NotAvailable, NoLogo},
      {"first download is cut short", false, None, newJpeg.substr(0, newJpeg.size() / 2), 1, LogoOutcome::NotAvailable,
       NoLogo},
      {"refresh fails: old logo kept", true, Both, std::nullopt, 1, LogoOutcome::RefreshFailed, OldLogo},
      {"refresh gets an error page: old logo kept", true, Both, html, 1, LogoOutcome::RefreshFailed, OldLogo},
      {"refresh with nothing cached fails", true, None, std::nullopt, 1, LogoOutcome::RefreshFailed, NoLogo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.files.clear();
    ui.messages.clear();
    downloader.requests.clear();
    if (c.cache != None) cacheOldLogo();
    // BitmapOnly builds the full pair and then drops the JPEG, so a lone bitmap must not count as
    // cached.
    if (c.cache == BitmapOnly) files.files.erase(kJpegPath);
    downloader.response = c.response;
    // Flipping logoAvailable before each call varies its starting value, so the later check proves
    // readLogoFromCookies sets it.
    profile.logoAvailable = !profile.logoAvailable;

    EXPECT_EQ(readLogoFromCookies(c.force, profile, ctx), c.outcome);

    ASSERT_EQ(downloader.requests.size(), c.requests);
    // The download goes to the JPEG path plus .download, never straight over the cached JPEG.
    if (c.requests)
      EXPECT_EQ(downloader.requests[0],
                "http://web.example/images/logo/x7zAbc.jpg?dummy=090507 -> " + kJpegPath + ".download");
    // logoPath is set to the bitmap path in every case, even when no logo ends up available.
    EXPECT_EQ(profile.logoPath, kBitmapPath);
    EXPECT_EQ(profile.logoAvailable, c.logo != NoLogo);
    switch (c.logo) {
      // With no logo, a complete pair must not remain, though one of the two files may.
      case NoLogo: EXPECT_FALSE(files.fileExists(kBitmapPath) && files.fileExists(kJpegPath)); break;
      case OldLogo:
        EXPECT_EQ(files.files[kJpegPath], oldJpeg);
        EXPECT_EQ(files.files[kBitmapPath], image::jpegToBitmap(oldJpeg, "old"));
        break;
      case NewLogo:
        EXPECT_EQ(files.files[kJpegPath], newJpeg);
        EXPECT_EQ(files.files[kBitmapPath], image::jpegToBitmap(newJpeg, "new"));
        break;
    }
    // The temporary download is gone after success and failure alike.
    EXPECT_FALSE(files.fileExists(kJpegPath + ".download"));
    // Only a failed refresh tells the user; a failed first download stays silent.
    if (c.outcome == LogoOutcome::RefreshFailed) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, "N\xE3o foi poss\xEDvel atualizar o logotipo.");
      EXPECT_EQ(ui.messages[0].caption, "Orv PC");
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

// With neither folder present, the parent images folder is made before the boleto folder, and the
// download then succeeds.
TEST_F(LogoFixture, MissingCacheFolderIsCreated) {
  files.dirs.clear();
  downloader.response = newJpeg;
  EXPECT_EQ(readLogoFromCookies(false, profile, ctx), LogoOutcome::Downloaded);
  EXPECT_EQ(files.log[0], "mkdir C:\\Orv\\images");
  EXPECT_EQ(files.log[1], "mkdir C:\\Orv\\images\\boleto\\");
  EXPECT_TRUE(profile.logoAvailable);
}

// A read-only cached JPEG makes a forced refresh fail even though the download worked. The old
// pair stays, the logo stays available and one message is shown.
TEST_F(LogoFixture, CacheThatCannotBeWrittenKeepsTheOldPair) {
  cacheOldLogo();
  files.readOnly.insert(kJpegPath);
  downloader.response = newJpeg;
  EXPECT_EQ(readLogoFromCookies(true, profile, ctx), LogoOutcome::RefreshFailed);
  EXPECT_EQ(files.files[kJpegPath], oldJpeg);
  EXPECT_EQ(files.files[kBitmapPath], image::jpegToBitmap(oldJpeg, "old"));
  EXPECT_TRUE(profile.logoAvailable);
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace orv
