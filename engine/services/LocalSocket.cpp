/*
 * Finds a private per-user folder, guards channel names with file locks, and opens, binds or
 * connects Unix sockets. The lock tells whether a name is held, since a socket file can outlive
 * its program. Descriptors travel in FileHandle, so early returns close them. Failures come back
 * as an empty handle, false, nothing or a ConnectResult.
 */
#include "engine/services/LocalSocket.h"

#include "engine/core/AppIdentity.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Reads errno, so it has to run before another system call can overwrite the failing one's code.
void logError(const std::string& what) {
    engineLog(LogLevel::Error, "local connection: " + what + ": " + std::strerror(errno));
}

// False when the path does not fit a socket address.
bool toAddress(const std::filesystem::path& path, sockaddr_un& addr) {
    const std::string& s = path.native();
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The >= keeps room for the closing zero that memset left: with a 108-byte sun_path, the
    // longest path that fits is 107 bytes.
    if (s.size() >= sizeof addr.sun_path) {
        engineLog(LogLevel::Error, "local connection: socket path too long (" + std::to_string(s.size()) + " bytes)");
        return false;
    }
    std::memcpy(addr.sun_path, s.data(), s.size());
    return true;
}
}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& o) noexcept {
    // Without this check a self-move would close the descriptor and then keep -1.
    if (this != &o) {
        reset();
        fd_ = o.release();
    }
    return *this;
}

int FileHandle::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void FileHandle::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool isSafeLocalName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
            c == '-';
        if (!ok) return false;
    }
    return true;
}

bool ensurePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        logError("cannot create the socket folder");
        return false;
    }
    struct stat st{};
    // lstat: a symlink planted in a shared temp folder is refused, not followed
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        // Mode 0700 & 077 is 0 and passes; 0750 & 077 leaves 050, so a folder its group can read
        // or enter ends up here.
        engineLog(LogLevel::Error, "local connection: the socket folder is not a private folder of this user");
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> localSocketFolder() {
    std::filesystem::path folder;
    const std::string base = AppIdentity::current().name + "-local";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::path(runtime).is_absolute()) {
        folder = std::filesystem::path(runtime) / base;
    } else {
        std::error_code ec;
        std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) temp = "/tmp";
        // The temp folder can be shared between users, so the uid keeps their folder names apart:
        // name "app" and uid 1000 give app-local-1000.
        folder = temp / (base + "-" + std::to_string(::getuid()));
    }
    if (!ensurePrivateFolder(folder)) return std::nullopt;
    return folder;
}

// The name is joined as it is, so check it with isSafeLocalName() first; one with "../" would
// leave the folder.
std::filesystem::path localSocketPath(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + ".sock");
}

std::filesystem::path localLockPath(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + ".lock");
}

FileHandle lockLocalName(const std::filesystem::path& lockFile) {
    // A closing holder unlinks the file; a lock won on the unlinked file is
    // worthless, so try again on the new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileHandle fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd) {
            logError("cannot open the lock file");
            return {};
        }
        // LOCK_NB makes a held lock fail at once; that ordinary case returns an empty handle with
        // no log line.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) logError("cannot lock");
            return {};
        }
        // The inode and device of the locked file must match what the path names now. On a
        // mismatch fd closes at the end of the pass and takes its lock with it.
        struct stat held{}, now{};
        if (::fstat(fd.get(), &held) == 0 && ::stat(lockFile.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
            held.st_dev == now.st_dev)
            return fd;
    }
    return {};
}

FileHandle openLocalSocket() {
    FileHandle fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) logError("cannot open a socket");
    return fd;
}

ConnectResult connectLocal(int fd, const std::filesystem::path& path) {
    sockaddr_un addr;
    if (!toAddress(path, addr)) return ConnectResult::Failed;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return ConnectResult::Connected;
    switch (errno) {
        case EAGAIN:
        case EINPROGRESS:
        case EINTR: return ConnectResult::Busy;
        case ENOENT:
        case ECONNREFUSED: return ConnectResult::Absent;
        default: logError("cannot connect"); return ConnectResult::Failed;
    }
}

bool bindLocal(int fd, const std::filesystem::path& path) {
    sockaddr_un addr;
    if (!toAddress(path, addr)) return false;
    // bind() creates the socket file and fails if the path exists, even as a stale socket, so an
    // old file has to be removed beforehand.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        logError("cannot bind the socket");
        return false;
    }
    if (::listen(fd, 16) != 0) {
        logError("cannot listen");
        return false;
    }
    return true;
}

}  // namespace eng
