/*
 * Starts a program with its three standard streams on pipes, then serves all of them from one poll
 * loop until both outputs have ended and the input is closed. Only then is the child waited for
 * and its status split into exit code or signal. A time limit is enforced inside the loop, by
 * killing the child.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildProcessResult runChildProcess(const std::vector<std::string>& arguments, const std::string& input, double timeLimitSeconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeLimitSeconds));
    bool killed = false;
    // Returned unchanged when the pipes or the child cannot be made: exit status -1, signal 0 and
    // no output.
    ChildProcessResult result;
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err))
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child keeps only the duplicates on 0, 1 and 2. If it also held the write end of its own
    // input, it would never see that input end.
    for (int fd : { in[0], in[1], out[0], out[1], err[0], err[1] })
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The first argument is used as a path as it stands; PATH is not searched.
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write ends of the output pipes, reading them would never report
    // the end, and the loop below would not finish.
    for (int fd : { in[0], out[1], err[1] })
        close(fd);
    if (spawned) {
        for (int fd : { in[1], out[0], err[0] })
            close(fd);
        return result;
    }

    // A child that stops reading must not stop us writing.
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    // poll skips entries with a negative descriptor, so a finished stream is marked -1 and keeps
    // its place.
    pollfd fds[3] = { { out[0], POLLIN, 0 }, { err[0], POLLIN, 0 }, { inFd, POLLOUT, 0 } };
    int openStreams = 2;
    while (openStreams > 0 || fds[2].fd >= 0) {
        int timeout = -1;
        if (timeLimitSeconds > 0 && !killed) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                // The loop goes on after the kill, now without a timeout, and collects what the
                // child had already written.
                kill(pid, SIGKILL);
                killed = true;
            } else
                timeout = static_cast<int>(left);
        }
        if (poll(fds, 3, timeout) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openStreams;
            } else
                (i ? result.errors : result.output).append(buffer, static_cast<size_t>(count));
        }
        if (fds[2].fd >= 0 && fds[2].revents) {
            // An event without POLLOUT means that the reading end is gone; -1 then closes the
            // input as a failed write does.
            ssize_t count = fds[2].revents & POLLOUT ? write(fds[2].fd, input.data() + written, input.size() - written) : -1;
            if (count > 0)
                written += static_cast<size_t>(count);
            if (count <= 0 || written == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}
