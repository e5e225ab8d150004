/*
 * Starts a program with fork and exec and follows it through waitpid until it ends or is killed.
 * The constructor returns at once in the parent; running() polls without blocking and keeps the
 * exit status, which waitForExit then decodes. commandOutput stands apart: it blocks until a shell
 * line has finished.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace quelm::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& folder,
                           const std::vector<std::string>& environment, const std::string& log) {
  pid_ = fork();
  if (pid_ != 0) return;
  setpgid(0, 0);
  // Opened before the chdir below, so a relative log path is resolved in the test's folder, not in
  // the child's.
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
  }
  if (chdir(folder.c_str()) != 0) _exit(127);
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && running()) {
    kill(-pid_, SIGKILL);  // its own process group: what it started goes too
    waitpid(pid_, &status_, 0);
  }
}

bool ChildProcess::running() {
  // waitpid hands over a child's status only once, so after the first report the stored result
  // answers.
  if (exited_ || pid_ <= 0) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  exited_ = true;
  status_ = r == pid_ ? status : 0;
  return false;
}

void ChildProcess::signal(int sig) const { kill(pid_, sig); }

int ChildProcess::waitForExit(double seconds) {
  if (!eventually(seconds, [&] { return !running(); })) return -1;
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // As shells report it: a child ended by SIGKILL (9) gives 137.
  return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

std::string commandOutput(const std::string& command, int* code) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace quelm::testing
