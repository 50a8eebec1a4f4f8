/*
 * Starts quorix-cli as a child process through posix_spawn, waits for it, and returns its exit
 * status, the text of its standard output and error, and how many bytes of its standard input it
 * read. Standard input comes from a temporary file, and both output streams go to temporary files
 * that are read back and removed after the child ends. The other functions are small helpers the
 * CLI tests use to build arguments and batch input and to check failed file commands.
 */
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
    // args is taken by value, so the caller's vector is left as it was and the joined copy is
    // returned.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    // Empty text gives no parts, and a final separator adds no empty part: "a,,b," gives {"a", "",
    // "b"}.
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

std::string BatchRows(int cases)
{
    std::string rows;
    for (int n = 0; n < cases; ++n) {
        // p1 cycles through 10 to 179 every 170 cases and t1 through 300 to 799. For n = 4: p1 14,
        // t1 328, p2 0.090000, efis "0", and flow 2.5 with power empty. For n = 1: p1 11, t1 307,
        // p2 0.060000, efis 0.600000, and flow empty with power 1000.
        const int p1 = 10 + n % 170;
        const int t1 = 300 + (n * 7) % 500;
        const double p2 = 0.05 + 0.01 * (n % 50);
        const std::string efis = n % 5 == 4 ? "0" : std::to_string(0.5 + 0.1 * (n % 5));
        rows += std::to_string(p1) + "," + std::to_string(t1) + "," + std::to_string(p2) + "," + efis +
                (n % 2 ? ",,1000\n" : ",2.5,\n");
    }
    return rows;
}

void ExpectNoFileWritten(const FailedFileCase& c)
{
    SCOPED_TRACE(c.name);
    const CliOutcome run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.empty(), !c.results) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The file under test is the command's last argument, so any file that could be opened there
    // counts as written.
    EXPECT_FALSE(std::ifstream(c.args.back()).good());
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
    // The process id and a counter shared by every call keep the temporary files of concurrent
    // runs and processes apart.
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
    // posix_spawn takes argv[0] as a path and does not search PATH. It returns an error number
    // rather than setting errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        close(inFd);
        throw std::runtime_error("cannot start " + argvText[0]);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);

    CliOutcome outcome;
    // The parent's descriptor shares its offset with the child's standard input, so the position
    // after the child ends is the count of bytes it consumed.
    outcome.inputRead = lseek(inFd, 0, SEEK_CUR);
    close(inFd);
    // A child ended by a signal has no exit status and reports -1.
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    // With outputPath given, outPath was never created, so out reads as empty.
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    for (const std::string& path : {inPath, outPath, errPath})
        std::remove(path.c_str());
    return outcome;
}
