#pragma once
// Unix-domain socket plumbing under the desktop local connections: an owned
// descriptor, the private per-user folder the sockets live in, and
// non-blocking connect.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Owns a file descriptor; closes it when dropped.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& o) noexcept : fd_(o.release()) {}
    FileHandle& operator=(FileHandle&& o) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// Names that cannot leave the folder: 1 to 64 of [A-Za-z0-9_.-], not "." or "..".
bool isSafeLocalName(std::string_view name);

// $XDG_RUNTIME_DIR/<name>-local, else <name>-local-<uid> in the temp folder;
// created mode 0700. Nothing (and a log line) when it is not a private
// folder of this user.
std::optional<std::filesystem::path> localSocketFolder();
// Creates `folder` (0700) if missing; false (logged) unless it is a real
// folder owned by this user that nobody else can enter.
bool ensurePrivateFolder(const std::filesystem::path& folder);

std::filesystem::path localSocketPath(const std::filesystem::path& folder, const std::string& name);
std::filesystem::path localLockPath(const std::filesystem::path& folder, const std::string& name);

// The lock that marks a name as held, released with the handle (and by the
// system when its program dies). Empty when a live program holds it.
FileHandle lockLocalName(const std::filesystem::path& lockFile);

// A non-blocking, close-on-exec stream socket.
FileHandle openLocalSocket();

enum class ConnectResult {
    Connected,
    Busy,    // the listener's queue is full: try again later
    Absent,  // nobody listens there (no file, or a stale one)
    Failed,  // anything else (logged)
};
ConnectResult connectLocal(int fd, const std::filesystem::path& path);
// Binds and listens on `path`; false (logged) on failure.
bool bindLocal(int fd, const std::filesystem::path& path);

}  // namespace eng
