// GameProcess: the game binary (`haystack run ...`) started as a child process, its output
// read as it comes, and stopped by a signal of the test's choosing. The binary is the one the
// build made (HAYSTACK_EXE in the environment names another); the shipped content is
// HAYSTACK_CONTENT.
//
//   savetest::GameProcess game({"run", "--content", ..., "--script", script});
//   ASSERT_TRUE(game.WaitForOutput("bought", 20.0)) << game.Output();
//   game.Signal(SIGKILL);
//   const int status = game.Wait();
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace savetest {

inline std::filesystem::path GameBinary() {
  const char* exe = std::getenv("HAYSTACK_EXE");
  return exe != nullptr ? std::filesystem::path(exe) : std::filesystem::path(HAYSTACK_EXE);
}

inline std::filesystem::path ShippedContent() {
  const char* root = std::getenv("HAYSTACK_CONTENT");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::path("content");
}

class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      const std::string binary = GameBinary().string();
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    fd_ = out[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      (void)Wait();
    }
    if (fd_ >= 0) ::close(fd_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Reads output until `text` has appeared (true) or the time is up or the game ended.
  bool WaitForOutput(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return output_.find(text) != std::string::npos;
    }
    return true;
  }

  void Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  // Waits for the end and returns the wait status; the rest of the output is read first.
  int Wait() {
    while (ReadSome(-1)) {
    }
    int status = 0;
    if (pid_ > 0 && !waited_) {
      ::waitpid(pid_, &status, 0);
      status_ = status;
      waited_ = true;
    }
    return status_;
  }

  [[nodiscard]] const std::string& Output() const { return output_; }

 private:
  // False once the output is closed or nothing came in time.
  bool ReadSome(int timeoutMs) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool waited_ = false;
  int status_ = 0;
  std::string output_;
};

}  // namespace savetest
