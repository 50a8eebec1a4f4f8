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

// A sink that writes to fd.
ByteSink WriterTo(int fd)
{
    return [fd](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR)
                ThrowWriteError(errno);
            if (written > 0)
                bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    };
}

// A device or a pipe cannot be renamed over (nor should be).
void WriteDirectly(const std::string& target, const std::function<void(const ByteSink&)>& write)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowWriteError(errno);
    try {
        write(WriterTo(fd));
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        ThrowWriteError(errno);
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
    WriteWholeFile(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

void WriteWholeFile(const std::string& path, const std::function<void(const ByteSink&)>& write)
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
        return WriteDirectly(target, write);
    std::string temporary;
    const int fd = OpenTemporaryBeside(target, temporary);
    try {
        write(WriterTo(fd));
        if ((exists && ::fchmod(fd, old.st_mode & 07777) != 0) || ::fsync(fd) != 0)
            ThrowWriteError(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    int error = ::close(fd) == 0 ? 0 : errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        ThrowWriteError(error);
    }
}

}  // namespace quorix
