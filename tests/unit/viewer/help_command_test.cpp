/*
 * Checks the report help command. helpId looks for an "orv" id in the first four lines and prefers
 * an orv0 id, then orv1, then orv2, and turns orv0365 into orv0365r. helpAddress places the
 * percent-encoded id into the server's help path, and helpServerAddress falls back to the default
 * for unusable settings. showReportHelp either opens the page through the shell without activating
 * it, or shows an error box and returns false.
 */
#include "core/viewer/help_command.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

std::optional<std::string> idOf(const Lines& lines) { return helpId({lines.begin(), lines.end()}); }

TEST(Help, Id) {
  struct Case {
    const char* name;
    Lines lines;
    std::optional<std::string> expected;
  };
  // An id is seven characters of the text with "\r\n" after each line. "orv01" takes its line
  // break to make seven, and "xorv0" ends the text after "orv0\r\n". Only lowercase "orv" counts.
  const std::vector<Case> cases = {
      {"orv0365 becomes orv0365r", {"RELATORIO", "ajuda orv0365 aqui"}, "orv0365r"},
      {"orv0365 inside a longer id too", {"orv03651"}, "orv0365r"},
      {"capitals are no id", {"ORV0123", "Orv0123"}, std::nullopt},
      {"orv0 before orv1, wherever they stand", {"orv1111", "x orv0222"}, "orv0222"},
      {"orv2 when there is nothing else", {"a", "b", "c", "orv2333"}, "orv2333"},
      {"the fifth line is not read", {"a", "b", "c", "d", "orv0444"}, std::nullopt},
      {"a short id takes the line break", {"orv01"}, "orv01\r\n"},
      {"the id ends the text", {"xorv0"}, "orv0\r\n"},
      {"no lines", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idOf(c.lines), c.expected);
  }
}

TEST(Help, Address) {
  EXPECT_EQ(helpAddress(kDefaultServerAddress, "orv0365r"), "http://servidor.orv.local/bin/ajuda?id=orv0365r.htm");
  // Whatever the report holds stays inside the id parameter.
  EXPECT_EQ(helpAddress("http://h", "orv1\" &"), "http://h/bin/ajuda?id=orv1%22%20%26.htm");
  EXPECT_EQ(helpAddress("http://h", "orv01\r\n"), "http://h/bin/ajuda?id=orv01%0D%0A.htm");
  EXPECT_EQ(urlEncode("a-Z.9_~/?#%\xE7\x7F"), "a-Z.9_~%2F%3F%23%25%E7%7F");
}

TEST(Help, ServerAddressFromTheSettings) {
  const std::string def = kDefaultServerAddress;
  // The value is trimmed and loses a trailing slash, and an upper-case scheme is accepted. An
  // empty value, a bare scheme, a file path, or a host holding a space or quote gives the default.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", def},
      {"http://intra.exemplo:8080", "http://intra.exemplo:8080"},
      {" HTTPS://intra/ ", "HTTPS://intra"},
      {"http://", def},
      {"C:\\Windows\\system32\\calc.exe", def},
      {"http://a b", def},
      {"http://a\"b", def},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(helpServerAddress(value), expected);
  }
}

TEST(Help, CommandOpensThePageWithoutActivation) {
  test::ScriptedUi ui;
  test::RecordingShell shell;
  std::vector<std::string_view> report = {"orv0365 CONTAS A PAGAR"};
  EXPECT_TRUE(showReportHelp(report, "http://h", ui, shell));
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://h/bin/ajuda?id=orv0365r.htm"}));
  EXPECT_EQ(shell.modes, std::vector<platform::ShowMode>{platform::ShowMode::NoActivate});
  EXPECT_TRUE(ui.messages.empty());
}

TEST(Help, CommandWithoutIdShowsTheError) {
  test::ScriptedUi ui;
  test::RecordingShell shell;
  std::vector<std::string_view> report = {"ORV0123"};
  EXPECT_FALSE(showReportHelp(report, "http://h", ui, shell));
  EXPECT_TRUE(shell.opened.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "N\xE3o foi poss\xEDvel encontrar o arquivo de ajuda relacionado a este relat\xF3rio.");
  EXPECT_EQ(ui.messages[0].caption, "orvPC");
  EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(ui.messages[0].owner, platform::MsgOwner::MainWindow);
}

}  // namespace
}  // namespace orv
