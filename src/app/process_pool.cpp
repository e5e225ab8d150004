/*
 * Forks a child for each task and relays its output through a pipe. runInProcesses keeps up to
 * `jobs` children running, polls their pipes, lets forward() pass on what came and calls finish()
 * to collect a child whose output has ended. Only output and exit code come back: what a task
 * changes in memory is lost with its child, though not when it runs in this process.
 */
#include "app/process_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace quelm {

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;      // read end of the child's standard output
  std::string line;  // what came of an unfinished line
};

// Starts the task in a child whose standard output is a pipe; the child ends with its code.
Child start(const std::function<int(int)>& task, int index) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  // Text still buffered at the fork would be copied into the child and written twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[1]);
    const int code = task(index);
    // _exit does not flush stdio, so the task's last output would be lost without this.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {};
  }
  return {pid, fds[0], {}};
}

// Passes on every whole line the child has written; false once its output has ended.
bool forward(Child& child) {
  char buffer[4096];
  const ssize_t n = ::read(child.out, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) {
    // A last line without its newline gets one, so that another child's line cannot run on from
    // it.
    if (!child.line.empty()) std::fputs((child.line + "\n").c_str(), stdout);
    std::fflush(stdout);
    return false;
  }
  child.line.append(buffer, static_cast<std::size_t>(n));
  const std::size_t end = child.line.rfind('\n');
  if (end != std::string::npos) {
    std::fwrite(child.line.data(), 1, end + 1, stdout);
    std::fflush(stdout);
    child.line.erase(0, end + 1);
  }
  return true;
}

int finish(Child& child) {
  ::close(child.out);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int runInProcesses(int count, int jobs, const std::function<int(int)>& task) {
  int worst = 0;
  if (jobs <= 1 || count <= 1) {
    for (int i = 0; i < count; ++i) worst = std::max(worst, task(i));
    return worst;
  }
  std::vector<Child> running;
  int next = 0;
  while (next < count || !running.empty()) {
    while (next < count && static_cast<int>(running.size()) < jobs) {
      Child child = start(task, next);
      if (child.pid < 0) {
        std::fprintf(stderr, "quelm-tool: no process could be started; the rest run here\n");
        worst = std::max(worst, task(next));
      } else {
        running.push_back(std::move(child));
      }
      ++next;
    }
    // With no child running, as when every start failed, poll would wait on nothing without a
    // timeout.
    if (running.empty()) continue;
    std::vector<pollfd> waits;
    for (const Child& c : running) waits.push_back({c.out, POLLIN, 0});
    if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) break;
    // Goes backwards so that erasing a child leaves those still to be looked at in step with their
    // entries in waits. Any event leads to a read, hang-up included, since the read is what finds
    // the end of the output.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (waits[i].revents == 0 || forward(running[i])) continue;
      worst = std::max(worst, finish(running[i]));
      running.erase(running.begin() + static_cast<long>(i));
    }
  }
  for (Child& c : running) worst = std::max(worst, finish(c));
  return worst;
}

}  // namespace quelm
