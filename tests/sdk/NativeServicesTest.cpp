/*
 * Checks the local native services: which addresses may be opened, how a program is started, where
 * a picture is saved and what the share toast says. The address tests pass the opener a fake
 * launcher that records argument vectors, so no browser starts, while the launcher test runs a
 * real program. The gallery fixture writes under a temporary folder that it empties before and
 * after each test. Several tests hold a log capture, which takes over the single SDK log sink
 * while it lives, so two captures must not overlap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "sdk/SdkLog.h"
#include "sdk/native/FakeProcessLauncher.h"
#include "sdk/native/LocalGalleryService.h"
#include "sdk/native/LocalShareService.h"
#include "sdk/native/LocalUrlOpener.h"
#include "sdk/native/PosixProcessLauncher.h"

namespace {

using sdk::LocalUrlOpener;
using Verdict = LocalUrlOpener::Verdict;

// Collects the SDK log lines (through the one hook app/ sets) for the length of a test.
class NativeLogCapture {
public:
  NativeLogCapture() {
    // The sink keeps a pointer to this object, so a capture must stay where it was built. The text
    // is copied because a string_view does not own its characters.
    sdk::SdkLog::SetSink([this](sdk::SdkLogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  // Runs before `lines` is destroyed, so no later log call can reach a dead vector.
  ~NativeLogCapture() { sdk::SdkLog::SetSink(nullptr); }
  std::vector<std::string> lines;
};

struct SchemeCase {
  const char* name;
  const char* url;
  Verdict verdict;
};

TEST(LocalUrlOpenerTest, OnlyTheAllowedSchemesAreOpened) {
  const SchemeCase cases[] = {
      {"https", "https://example.org/archives/PrivacyAgreement", Verdict::Open},
      {"https in capitals", "HTTPS://example.org/", Verdict::Open},
      {"mailto", "mailto:help@example.org?subject=a%20b", Verdict::Open},
      {"messenger", "mqqapi://card/show_pslcard?uin=1234567890&card_type=group&source=qrcode", Verdict::LogOnly},
      {"plain http", "http://example.org/", Verdict::Refuse},
      {"file", "file:///etc/passwd", Verdict::Refuse},
      {"javascript", "javascript:alert(1)", Verdict::Refuse},
      {"no scheme", "example.org/page", Verdict::Refuse},
      {"empty", "", Verdict::Refuse},
      {"leading dash", "--help", Verdict::Refuse},
      {"space inside", "https://example.org/a b", Verdict::Refuse},
      {"newline inside", "https://example.org/\nfile:///x", Verdict::Refuse},
      {"scheme starting with a digit", "1https://x", Verdict::Refuse},
  };
  for (const SchemeCase& c : cases) EXPECT_EQ(LocalUrlOpener::Classify(c.url), c.verdict) << c.name;
}

TEST(LocalUrlOpenerTest, AnAllowedAddressRunsTheOpenerWithAnArgumentVector) {
  sdk::FakeProcessLauncher launcher;
  LocalUrlOpener opener(&launcher);
  // Shell syntax inside the address stays one argument: nothing reads it as a command line.
  const std::string url = "https://example.org/?q=$(id)&x=`y`;z|w";
  EXPECT_TRUE(opener.OpenUrl(url));
  // Fatal on a wrong count, because the next line indexes the first entry.
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(LocalUrlOpenerTest, RefusedAndMessengerAddressesStartNothing) {
  NativeLogCapture log;
  sdk::FakeProcessLauncher launcher;
  LocalUrlOpener opener(&launcher);
  EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(opener.OpenUrl("mqqapi://card/show_pslcard?uin=1&card_type=group&source=qrcode"));
  EXPECT_TRUE(launcher.launched.empty());
  // One line per refused call, in call order, which is why the messenger address is looked for at
  // index 1.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("mqqapi://card"), std::string::npos) << "the messenger address is logged";
}

TEST(LocalUrlOpenerTest, AFailedLaunchIsReported) {
  NativeLogCapture log;
  sdk::FakeProcessLauncher launcher;
  // The address itself is allowed, so the false below can only come from the launcher's result.
  launcher.succeed = false;
  EXPECT_FALSE(LocalUrlOpener(&launcher).OpenUrl("https://example.org/"));
}

TEST(PosixProcessLauncherTest, StartsAProgramFromPathAndReportsAMissingOne) {
  NativeLogCapture log;
  sdk::PosixProcessLauncher launcher;
  // A bare name makes the launcher search PATH; `true` ignores its arguments.
  EXPECT_TRUE(launcher.Launch({"true", "ignored argument"}));
  EXPECT_FALSE(launcher.Launch({"meowt-no-such-program"}));
  EXPECT_FALSE(launcher.Launch({}));
}

// `userDirs` is the text of the settings, not a path to it.
struct FolderCase {
  const char* name;
  const char* variable;
  const char* userDirs;
  const char* expected;
};

// The variable comes first, then the user-dirs text, then Pictures under home. A relative value is
// skipped: "pics" with no user-dirs text ends at /home/p/Pictures. $HOME is replaced by the home
// argument, so "$HOME/Bilder" would give /home/p/Bilder.
TEST(LocalGalleryServiceTest, PicturesFolderFollowsTheDesktopsSettings) {
  const FolderCase cases[] = {
      {"variable wins", "/data/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/data/pics"},
      {"relative variable ignored", "pics", "", "/home/p/Pictures"},
      {"user-dirs under home", "", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/图片\"\n", "/home/p/图片"},
      {"user-dirs absolute", "", "XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
      {"user-dirs relative ignored", "", "XDG_PICTURES_DIR=\"shots\"\n", "/home/p/Pictures"},
      {"nothing set", "", "", "/home/p/Pictures"},
  };
  for (const FolderCase& c : cases)
    EXPECT_EQ(sdk::LocalGalleryService::PicturesFolderFrom(c.variable, c.userDirs, "/home/p"), c.expected) << c.name;
}

class LocalGallerySaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::path(::testing::TempDir()) / "meowt-gallery";
    // Leftovers from an interrupted run would make the first save take a "-2" name.
    std::filesystem::remove_all(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Saves a 2 × 2 picture as `name`; returns the answer's path ("" when refused).
  std::string Save(sdk::LocalGalleryService& gallery, const std::string& name, bool* success) {
    std::string path;
    int answers = 0;
    // The callback writes to locals by reference, so the answer must arrive before this call
    // returns; the count below checks that too.
    gallery.SaveImageToGallery(engine::Bitmap(2, 2, {10, 20, 30, 255}), "Cat", name, [&](bool ok, const std::string& p) {
      *success = ok;
      path = p;
      ++answers;
    });
    EXPECT_EQ(answers, 1) << "exactly one answer";
    return path;
  }
  std::filesystem::path root;
};

// The album title becomes a folder under the root, and the second save puts "-2" before the
// extension.
TEST_F(LocalGallerySaveTest, TheSameNameTwiceKeepsBothPictures) {
  NativeLogCapture log;
  sdk::LocalGalleryService gallery(root.string());
  bool ok = false;
  EXPECT_EQ(Save(gallery, "Screenshot_20261230_210000.png", &ok), (root / "Cat" / "Screenshot_20261230_210000.png").string());
  EXPECT_TRUE(ok);
  EXPECT_EQ(Save(gallery, "Screenshot_20261230_210000.png", &ok), (root / "Cat" / "Screenshot_20261230_210000-2.png").string());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(std::filesystem::exists(root / "Cat" / "Screenshot_20261230_210000.png"));
}

TEST_F(LocalGallerySaveTest, ANameThatLeavesTheAlbumIsRefused) {
  NativeLogCapture log;
  sdk::LocalGalleryService gallery(root.string());
  for (const char* name : {"../escape.png", "sub/x.png", "", ".."}) {
    // Starts as true so that the check below proves the callback set it to false.
    bool ok = true;
    EXPECT_EQ(Save(gallery, name, &ok), "") << name;
    EXPECT_FALSE(ok) << name;
  }
  // From the Cat folder, "../escape.png" would land here.
  EXPECT_FALSE(std::filesystem::exists(root / "escape.png"));
}

TEST(LocalShareServiceTest, TheToastNamesWhereThePictureIs) {
  NativeLogCapture log;
  sdk::LocalShareService share;
  std::vector<std::string> toasts;
  share.SharePicture("/p/Cat/a.png");  // no toast yet: only logged
  share.SetToast([&](const std::string& text) { toasts.push_back(text); });
  share.SharePicture("/p/Cat/a.png");
  share.SharePicture("");
  // Three shares give two toasts, since the first ran before a toast was set.
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_NE(toasts[0].find("/p/Cat/a.png"), std::string::npos);
  EXPECT_EQ(toasts[1], sdk::LocalShareService::ToastText(""));
  EXPECT_EQ(toasts[1].find('/'), std::string::npos) << "a failed share names no path";
  // Every share is logged, including the one without a toast and the one with an empty path.
  EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
