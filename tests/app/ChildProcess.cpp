/*
 * Starts a program with fork and execve and collects its exit code. The constructor prepares
 * arguments and environment, then forks; pid_ stays positive until Wait reaps the child, after
 * which Signal and the destructor do nothing. execve searches no PATH, so a bare program name has
 * to go through FindOnPath first.
 */
#include "tests/app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace apptest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                           const std::vector<std::string>& env) {
    std::vector<std::string> envStore;
    // Without '=', find gives npos and substr keeps everything, so "HOME" and "HOME=/tmp" both
    // yield "HOME".
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool changed = false;
        for (const auto& change : env) changed = changed || nameOf(change) == nameOf(entry);
        if (!changed) envStore.push_back(entry);
    }
    for (const auto& change : env)
        if (change.find('=') != std::string::npos) envStore.push_back(change);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // envp points into envStore's strings, so envStore must not change from here on.
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            // Both streams share one file offset, so neither overwrites the other's output.
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execve(args[0], args.data(), envp.data());
        // _exit skips the atexit handlers and unflushed stdio buffers copied from the parent.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

void ChildProcess::Signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
}

int ChildProcess::Wait() {
    if (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The system may reuse a reaped pid, so it is forgotten here; later calls return the
        // stored status_.
        pid_ = -1;
    }
    return status_;
}

int ChildProcess::Run(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                      const std::vector<std::string>& env) {
    ChildProcess p(argv, outFile, env);
    return p.Wait();
}

std::string ChildProcess::FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

}  // namespace apptest
