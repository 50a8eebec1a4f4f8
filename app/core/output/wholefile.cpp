#include "app/core/output/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace quorix {

namespace {

[[noreturn]] void ThrowWriteError(int error) { throw FileWriteError(std::strerror(error)); }

// Where a symbolic link points, so that the link stays a link.
std::string ResolvedPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Closes fd, keeping the first failure (0 for none).
int Closed(int fd, int error)
{
    const bool closed = ::close(fd) == 0;
    return error != 0 || closed ? error : errno;
}

// A device or a pipe cannot be renamed over (nor should be).
void WriteDirectly(const std::string& target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowWriteError(errno);
    if (const int error = Closed(fd, WriteAll(fd, bytes) ? 0 : errno))
        ThrowWriteError(error);
}

// A new file in the same folder, so that renaming it is atomic; the umask
// gives its permissions.
int OpenTemporaryBeside(const std::string& path, std::string& temporary)
{
    for (int attempt = 0;; ++attempt) {
        temporary = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt == 100)
            ThrowWriteError(errno);
    }
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string target = ResolvedPath(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        ThrowWriteError(EISDIR);
    // A file that we may not write is not replaced either.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        ThrowWriteError(errno);
    if (exists && !S_ISREG(old.st_mode))
        return WriteDirectly(target, bytes);
    std::string temporary;
    const int fd = OpenTemporaryBeside(target, temporary);
    const bool written = WriteAll(fd, bytes) && (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                         ::fsync(fd) == 0;
    int error = Closed(fd, written ? 0 : errno);
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        ThrowWriteError(error);
    }
}

}  // namespace quorix
