#pragma once
// Runs a program as a child process without a shell, its stdout and stderr into a file.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

class ChildProcess {
public:
    // env: "NAME" removes a variable, "NAME=value" sets it.
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                 const std::vector<std::string>& env = {});
    ~ChildProcess();  // kills it if still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Signal(int sig) const;
    // The exit code (-1 when it was killed by a signal or could not start).
    int Wait();

    // Runs to the end; the exit code.
    static int Run(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                   const std::vector<std::string>& env = {});
    // The full path of an executable found on PATH, or "".
    static std::string FindOnPath(const std::string& name);

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace apptest
