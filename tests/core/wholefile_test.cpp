// Files written whole or not at all: what a write leaves behind when it
// succeeds and when it fails part way.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/core/output/wholefile.h"

namespace {

namespace fs = std::filesystem;
using quorix::FileWriteError;
using quorix::WriteWholeFile;

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file size limit, standing for a disk that fills up, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldAction_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldAction_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*oldAction_)(int);
    rlimit old_{};
};

class WholeFile : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "wholefile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The folder's entries: one, the file written, and no temporary one.
    void ExpectOnly(const fs::path& path) const
    {
        int entries = 0;
        for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(folder_))
            ++entries;
        EXPECT_EQ(entries, 1);
        EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
    }

    fs::path folder_;
};

// A file replaced keeps its permissions; a link to it stays a link.
TEST_F(WholeFile, ReplacesThroughALinkKeepingThePermissions)
{
    const fs::path file = folder_ / "report.pdf", link = folder_ / "link.pdf";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file.filename(), link);
    WriteWholeFile(link.string(), "new");
    EXPECT_EQ(Read(file), "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A write that runs out of room part way (a file size limit stands for a
// full disk) leaves the old file as it was, and nothing beside it.
TEST_F(WholeFile, AFailedWriteKeepsTheOldFile)
{
    const fs::path file = folder_ / "plot.svg";
    std::ofstream(file) << "old";
    try {
        const FileSizeLimit limit(4096);
        WriteWholeFile(file.string(), std::string(10'000, 'x'));
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& e) {
        EXPECT_STREQ(e.what(), "File too large");
    }
    EXPECT_EQ(Read(file), "old");
    ExpectOnly(file);
}

// A file made as it is written: its pieces in order; a piece that cannot
// be written, or a failure of what makes them, part way leaves the old file
// as it was and nothing beside it.
TEST_F(WholeFile, PiecesWrittenInOrderOrNotAtAll)
{
    const fs::path file = folder_ / "study.csv";
    std::ofstream(file) << "old";
    const auto pieces = [](int count, bool failAfter) {
        return [count, failAfter](const quorix::ByteSink& write) {
            for (int i = 0; i < count; ++i)
                write(std::string(3000, static_cast<char>('a' + i)));
            if (failAfter)
                throw std::runtime_error("no more cases");
        };
    };
    try {
        WriteWholeFile(file.string(), pieces(2, true));
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no more cases");
    }
    EXPECT_EQ(Read(file), "old");
    ExpectOnly(file);

    try {
        const FileSizeLimit limit(4096);
        WriteWholeFile(file.string(), pieces(2, false));
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& e) {
        EXPECT_STREQ(e.what(), "File too large");
    }
    EXPECT_EQ(Read(file), "old");
    ExpectOnly(file);

    WriteWholeFile(file.string(), pieces(3, false));
    EXPECT_EQ(Read(file), std::string(3000, 'a') + std::string(3000, 'b') + std::string(3000, 'c'));
    ExpectOnly(file);
}

// A file that may not be written is not replaced by a new one either.
TEST_F(WholeFile, AFileThatMayNotBeWrittenStays)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const fs::path file = folder_ / "report.pdf";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_THROW(WriteWholeFile(file.string(), "new"), FileWriteError);
    EXPECT_EQ(Read(file), "old");
    ExpectOnly(file);
}

// A device is written as it is, never replaced: /dev/full refuses every write.
TEST_F(WholeFile, ADeviceIsWrittenNotReplaced)
{
    const fs::path link = folder_ / "full.pdf";
    fs::create_symlink("/dev/full", link);
    try {
        WriteWholeFile(link.string(), "bytes");
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& e) {
        EXPECT_STREQ(e.what(), "No space left on device");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    ExpectOnly(link);
    WriteWholeFile("/dev/null", "bytes");
}

}  // namespace
