/*
 * Checks that showing and closing a desktop notification runs an external program with the right
 * arguments, and that the program's printed answer becomes an id or nothing. A small shell script
 * in a temporary folder takes the program's place: the presenter starts it, the script saves its
 * arguments to a file, and the test reads them back with Args(). The comparison therefore relies
 * on the script having finished by the time Show or Close returns.
 */
#include "platform/notifications/DesktopNotificationPresenter.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace platform {
namespace {

// A stand-in for gdbus: records its arguments (NUL-separated) and answers as told.
class FakeGdbus {
 public:
  FakeGdbus(const testing_support::TempDir& dir, const std::string& answer, int status)
      : program_(dir / "gdbus"), args_(dir / "args") {
    std::ofstream script(program_);
    // The answer and the path of the arguments file stand between single quotes in the script, so
    // neither may contain a single quote. The shell's printf repeats its format, so each argument
    // gets its own closing NUL.
    script << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << args_.string() << "'\nprintf '%s\\n' '" << answer << "'\nexit "
           << status << "\n";
    script.close();
    chmod(program_.c_str(), 0755);
  }
  std::string Program() const { return program_.string(); }
  std::vector<std::string> Args() const {
    std::ifstream in(args_, std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> args;
    size_t start = 0;
    // A NUL ends an argument rather than separating two, so empty arguments are kept and nothing
    // follows the last one: a, NUL, NUL gives "a" and "".
    for (size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1) args.push_back(all.substr(start, end - start));
    return args;
  }

 private:
  std::filesystem::path program_;
  std::filesystem::path args_;
};

const std::vector<std::string> kCallPrefix = {
    "call", "--session", "--timeout", "5", "--dest", "org.freedesktop.Notifications", "--object-path",
    "/org/freedesktop/Notifications", "--method"};

TEST(DesktopNotificationPresenterTest, NotifyIsCalledWithAnArgumentVectorAndItsIdIsKept) {
  testing_support::TempDir dir;
  FakeGdbus gdbus(dir, "(uint32 42,)", 0);
  DesktopNotificationPresenter presenter(gdbus.Program());
  // If a shell expanded the title, the $(touch ...) in it would create the file pwned. The quotes
  // and the newline exercise the escaping.
  const LocalNotification n{"Skyswing $(touch " + (dir / "pwned").string() + ") \"q\"", "It's time;\nreally", 0, "icon_small",
                            "icon_large"};
  EXPECT_EQ(presenter.Show(n, {"reminders", "Reminders", "d"}), 42u);

  std::vector<std::string> expected = kCallPrefix;
  expected.insert(expected.end(), {"org.freedesktop.Notifications.Notify", "--", "\"Reminders\"", "uint32 0",
                                   "\"icon_small\"", DesktopNotificationPresenter::GVariantString(n.title),
                                   "\"It's time;\\nreally\"", "@as []", "@a{sv} {}", "int32 -1"});
  EXPECT_EQ(gdbus.Args(), expected);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));  // no shell ever saw the title
}

TEST(DesktopNotificationPresenterTest, CloseNamesTheNotification) {
  testing_support::TempDir dir;
  FakeGdbus gdbus(dir, "()", 0);
  DesktopNotificationPresenter(gdbus.Program()).Close(42);
  std::vector<std::string> expected = kCallPrefix;
  expected.insert(expected.end(), {"org.freedesktop.Notifications.CloseNotification", "--", "uint32 42"});
  EXPECT_EQ(gdbus.Args(), expected);
}

TEST(DesktopNotificationPresenterTest, NoAnsweringServiceMeansNothingShown) {
  testing_support::TempDir dir;
  const LocalNotification n{"t", "b", 0, "", ""};
  FakeGdbus noBus(dir, "Error connecting: Cannot autolaunch D-Bus", 1);
  EXPECT_FALSE(DesktopNotificationPresenter(noBus.Program()).Show(n, {}));
  testing_support::TempDir other;
  // Exit status 0 alone is not enough: the output must also contain an id.
  FakeGdbus garbled(other, "(no id here)", 0);
  EXPECT_FALSE(DesktopNotificationPresenter(garbled.Program()).Show(n, {}));
  EXPECT_FALSE(DesktopNotificationPresenter((dir / "missing-gdbus").string()).Show(n, {}));
}

TEST(DesktopNotificationPresenterTest, GVariantStringsAreQuotedAndEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"line\nbreak\ttab", "\"line\\nbreak\\ttab\""},
      {std::string("bell\x07"), "\"bell\\u0007\""},
      {"\xC3\xBC", "\"\xC3\xBC\""},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(DesktopNotificationPresenter::GVariantString(text), quoted);
}

}  // namespace
}  // namespace platform
