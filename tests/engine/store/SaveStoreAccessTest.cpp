// A save that is intact but cannot be used here (read-only, another user's, a log that is not
// a file) is never moved aside; one that can be read is played on from, in memory. A disk
// that fills up is reported when a write fails and saving resumes once there is room again.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SaveStore.h"
#include "engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;

struct Seen {
  SaveStore::OpenStatus status = SaveStore::OpenStatus::Opened;
  std::string message;
  int money = -1;
};

// Opens the save in a child process as a user other than the files' owner: as root (which
// may read and write anything) the child becomes "nobody"; anyone else simply opens it, the
// files' modes doing the rest. The child reports through a pipe.
Seen OpenAsAnotherUser(const fs::path& path) {
  int report[2];
  if (::pipe(report) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    SaveStore::OpenResult opened = SaveStore::Open(path);
    const std::string line = std::to_string(static_cast<int>(opened.status)) + " " +
                             std::to_string(opened.store.GetInt("currentMoney", -1)) + " " + opened.message;
    opened.store.SetInt("currentMoney", 7);  // played on, in memory only
    (void)opened.store.Close();
    (void)!::write(report[1], line.data(), line.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  Seen seen;
  if (text.empty()) return seen;
  const std::size_t first = text.find(' ');
  const std::size_t second = text.find(' ', first + 1);
  seen.status = static_cast<SaveStore::OpenStatus>(std::stoi(text.substr(0, first)));
  seen.money = std::stoi(text.substr(first + 1, second - first - 1));
  seen.message = text.substr(second + 1);
  return seen;
}

std::vector<fs::path> Listing(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveStoreAccess, a_save_this_user_may_not_write_or_not_read_is_left_alone_and_said_so) {
  struct Case {
    const char* what;
    mode_t file;
    mode_t folder;
    int money;  // what the game goes on from
    const char* why;
  };
  const std::vector<Case> cases{
      {"a read-only file", 0444, 0755, 148, "is read-only (Permission denied)"},
      {"a read-only folder", 0666, 0555, 148, "is read-only (its folder: Permission denied)"},
      {"a file only its owner may read", 0600, 0755, -1, "cannot be read (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder top;
    const fs::path folder = top / "saves";
    fs::create_directory(folder);
    const fs::path path = folder / "save.db";
    SaveStore::Open(path).store.SetInt("currentMoney", 148);
    fs::remove(SaveStore::BackupPath(path));
    const std::string bytes = ReadBytes(path);
    ::chmod(top.Path().c_str(), 0755);
    ::chmod(path.c_str(), c.file);
    ::chmod(folder.c_str(), c.folder);

    const Seen seen = OpenAsAnotherUser(path);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(seen.status, SaveStore::OpenStatus::MemoryOnly) << seen.message;
    EXPECT_NE(seen.message.find(c.why), std::string::npos) << seen.message;
    EXPECT_NE(seen.message.find("progress cannot be saved"), std::string::npos) << seen.message;
    EXPECT_EQ(seen.money, c.money);
    EXPECT_EQ(Listing(folder), std::vector<fs::path>{"save.db"}) << "nothing moved aside, nothing added";
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

TEST(SaveStoreAccess, a_log_that_is_a_folder_keeps_a_good_save_in_place_and_its_values_in_play) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  SaveStore::Open(path).store.SetInt("currentMoney", 148);
  const std::string bytes = ReadBytes(path);
  fs::create_directory(path.string() + "-wal");
  SaveStore::OpenResult opened = SaveStore::Open(path);
  EXPECT_EQ(opened.status, SaveStore::OpenStatus::MemoryOnly) << opened.message;
  EXPECT_NE(opened.message.find("save.db-wal' that is not a file"), std::string::npos) << opened.message;
  EXPECT_EQ(opened.store.GetInt("currentMoney"), 148);
  (void)opened.store.Close();
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_TRUE(fs::is_directory(path.string() + "-wal"));
}

// A disk filling up, played by a file size limit: writes past it fail as they would on a full
// disk, and this needs no privileges (a small tmpfs would need mount rights CI may not have).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = ::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a killed process
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  void Lift() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    if (previous_ != SIG_ERR) ::signal(SIGXFSZ, previous_);
    previous_ = SIG_ERR;
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_ERR;
};

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

TEST(SaveStoreAccess, a_full_disk_is_reported_when_a_write_fails_and_saving_resumes_when_there_is_room) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  SaveStore::OpenResult opened = SaveStore::Open(path, {.retryEvery = std::chrono::milliseconds(20)});
  SaveStore& store = opened.store;
  store.SetInt("currentMoney", 1);
  store.Flush();
  store.WaitForWrites();
  ASSERT_TRUE(store.TakeNotices().empty());

  std::vector<std::string> notices;
  {
    FileSizeLimit full(256 * 1024);
    for (int i = 0; i < 40; ++i) store.SetString("note." + std::to_string(i), std::string(16 * 1024, 'n'));
    store.SetInt("currentMoney", 2);
    store.Flush();
    store.WaitForWrites();
    ASSERT_FALSE(store.WriterStats().lastError.empty());
    notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(notices[0].find("cannot save progress"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find(path.string()), std::string::npos) << notices[0];
    // The game goes on; a later frame's change fails the same way without another notice.
    store.SetInt("currentMoney", 3);
    store.Flush();
    store.WaitForWrites();
    EXPECT_TRUE(store.TakeNotices().empty());
  }
  // Room again: the writer tries by itself, with nothing new flushed.
  ASSERT_TRUE(WaitFor([&] { return store.WriterStats().lastError.empty(); }));
  notices = store.TakeNotices();
  ASSERT_EQ(notices.size(), 1U);
  EXPECT_NE(notices[0].find("saved again"), std::string::npos) << notices[0];
  EXPECT_EQ(store.Close(), "");
  const SaveStore::OpenResult again = SaveStore::Open(path);
  EXPECT_EQ(again.store.GetInt("currentMoney"), 3);
  EXPECT_EQ(again.store.GetString("note.39").size(), 16U * 1024U);
}

TEST(SaveStoreAccess, the_log_stays_small_however_much_is_written) {
  const TempFolder folder;
  const fs::path path = folder / "save.db";
  SaveStore::OpenResult opened = SaveStore::Open(path);
  std::uintmax_t largest = 0;
  for (int frame = 0; frame < 160; ++frame) {
    opened.store.SetString("note." + std::to_string(frame % 20), std::string(16 * 1024, static_cast<char>('a' + frame % 26)));
    opened.store.Flush();
    opened.store.WaitForWrites();
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path.string() + "-wal", ec);
    if (!ec) largest = std::max(largest, size);
  }
  EXPECT_GT(largest, 0U);
  EXPECT_LT(largest, 2U * 1024U * 1024U) << "2.5 MB of changes, folded into the file as they come";
}

}  // namespace
}  // namespace engine
