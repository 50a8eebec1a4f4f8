#include "cliprocess.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

Args With(Args args, const Args& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

CliOutcome RunCli(const Args& args, const std::string& input,
                  const std::string& outputPath)
{
    static std::atomic<int> counter{0};
    const std::string base = testing::TempDir() + "quorix-cli-" + std::to_string(getpid()) + "-" +
                             std::to_string(counter++);
    const std::string inPath = base + ".in", outPath = base + ".out", errPath = base + ".err";
    std::ofstream(inPath, std::ios::binary) << input;

    std::vector<std::string> argvText{QUORIX_CLI_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Opened here and shared with the child, so its offset tells how far the
    // child read.
    const int inFd = open(inPath.c_str(), O_RDONLY);
    if (inFd < 0)
        throw std::runtime_error("cannot open " + inPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inFd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                     outputPath.empty() ? outPath.c_str() : outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        close(inFd);
        throw std::runtime_error("cannot start " + argvText[0]);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);

    CliOutcome outcome;
    outcome.inputRead = lseek(inFd, 0, SEEK_CUR);
    close(inFd);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    for (const std::string& path : {inPath, outPath, errPath})
        std::remove(path.c_str());
    return outcome;
}
