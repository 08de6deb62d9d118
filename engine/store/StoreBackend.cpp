/*
 * Stores whole files by name, in a folder on disk or in a map that can be told to fail. The disk
 * version writes a temporary file, syncs it, renames it over the target and syncs the folder, in
 * that order, so the real name does not show a half-written file. Errors come back as text, with
 * an empty string for success, except in setAside, where the empty string means failure.
 */
#include "engine/store/StoreBackend.h"

#include "engine/core/AppIdentity.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Reads errno, so callers build the text before close or unlink can change it.
std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes all bytes to fd, retrying short writes and interruptions.
bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take only part: 100 of 250 bytes moves p by 100 and leaves 150 for the next
        // round.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder entry itself is on disk.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure is not reported, as the rename has already taken effect.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileStoreBackend::FileStoreBackend(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FileStoreBackend::defaultFolder() {
    // The platform's own per-user folder (on Linux $XDG_DATA_HOME/<name>).
    const std::string& name = AppIdentity::current().name;
    if (char* pref = SDL_GetPrefPath("", name.c_str())) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return folder;
    }
    return std::filesystem::current_path() / (name + "-data");
}

std::optional<std::string> FileStoreBackend::read(const std::string& fileName) {
    std::ifstream in(folder_ / fileName, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An unknown size (-1) or a 10 MiB file asks for 8388609 bytes, one past the limit; gcount
    // then cuts the string to what was really read.
    const std::size_t wanted = size < 0 ? kMaxFileBytes + 1 : std::min<std::size_t>(size, kMaxFileBytes + 1);
    std::string bytes(wanted, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string FileStoreBackend::write(const std::string& fileName, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return "cannot create the data folder: " + ec.message();
    // Sets the mode even on a folder that already existed.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    if (ec) return "cannot make the data folder private: " + ec.message();

    const auto target = folder_ / fileName;
    // In the target's own folder, since rename replaces a file atomically only within one file
    // system.
    const auto tmp = folder_ / (fileName + ".tmp");
    // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errnoText("open");
    // A temporary file left by an older version keeps its mode through O_CREAT.
    if (::fchmod(fd, 0600) != 0) {
        std::string error = errnoText("fchmod");
        ::close(fd);
        return error;
    }
    if (!writeAll(fd, bytes)) {
        std::string error = errnoText("write");
        ::close(fd);
        ::unlink(tmp.c_str());
        return error;
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        std::string error = errnoText("fsync");
        ::close(fd);
        ::unlink(tmp.c_str());
        return error;
    }
    ::close(fd);
    // The complete temporary file stays behind; the next write truncates it.
    if (stopBeforeRename_) return "stopped before rename";
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        std::string error = errnoText("rename");
        ::unlink(tmp.c_str());
        return error;
    }
    syncFolder(folder_);
    return {};
}

std::string FileStoreBackend::setAside(const std::string& fileName, const std::string& newName) {
    // Two bad files within one second must not overwrite each other.
    std::string name = newName;
    // Tries the name itself, then adds -1, -2 and so on until one is free.
    for (int i = 1; std::filesystem::exists(folder_ / name); ++i) name = newName + "-" + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(folder_ / fileName, folder_ / name, ec);
    if (ec) return {};
    syncFolder(folder_);
    return name;
}

std::optional<std::string> MemoryStoreBackend::read(const std::string& fileName) {
    auto it = files_.find(fileName);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::string MemoryStoreBackend::write(const std::string& fileName, const std::string& bytes) {
    ++writes_;
    // failAll_ is tested first, so it leaves failCount_ unspent; a failed write still counts in
    // writes_.
    if (failAll_) return error_;
    if (failCount_ > 0) {
        --failCount_;
        return error_;
    }
    files_[fileName] = bytes;
    return {};
}

std::string MemoryStoreBackend::setAside(const std::string& fileName, const std::string& newName) {
    auto it = files_.find(fileName);
    if (it == files_.end()) return {};
    std::string name = newName;
    for (int i = 1; files_.contains(name); ++i) name = newName + "-" + std::to_string(i);
    // Inserting into a std::map keeps its iterators valid, so the old entry can still be moved
    // from.
    files_[name] = std::move(it->second);
    files_.erase(fileName);
    return name;
}

void MemoryStoreBackend::failNextWrites(int count, std::string error) {
    failCount_ = count;
    // Shared with failAllWrites, so the text of whichever was called last is returned.
    error_ = std::move(error);
}

void MemoryStoreBackend::failAllWrites(bool on, std::string error) {
    failAll_ = on;
    error_ = std::move(error);
}

}  // namespace eng
