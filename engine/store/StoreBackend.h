#pragma once
// Where a key-value store's file lives: a folder on disk, or memory in tests.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace eng {

class StoreBackend {
public:
    // The game's stores hold a few kilobytes; a larger file is not one of
    // them, and is neither read whole nor written.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    virtual ~StoreBackend() = default;

    // The file's bytes (at most kMaxFileBytes + 1 of them, so a caller sees
    // that it is too large), or nothing when there is no file.
    virtual std::optional<std::string> read(const std::string& fileName) = 0;
    // Replaces the file as a whole; an error text, or "" on success.
    virtual std::string write(const std::string& fileName, const std::string& bytes) = 0;
    // Moves a file that cannot be used out of the way; returns its new name.
    virtual std::string setAside(const std::string& fileName, const std::string& newName) = 0;
    // A name for the log; never a user's path.
    virtual std::string describe() const = 0;
};

// One folder on disk. Writes go to <file>.tmp, are synced, renamed over the
// file and the folder is synced, so a crash leaves the old or the new file.
// The store holds the session id: files are the owner's alone (0600) and so
// is the folder (0700).
class FileStoreBackend : public StoreBackend {
public:
    explicit FileStoreBackend(std::filesystem::path folder);

    // The platform's per-user data folder for the game (SDL's pref path).
    static std::filesystem::path defaultFolder();

    std::optional<std::string> read(const std::string& fileName) override;
    std::string write(const std::string& fileName, const std::string& bytes) override;
    std::string setAside(const std::string& fileName, const std::string& newName) override;
    std::string describe() const override { return "files"; }

    const std::filesystem::path& folder() const { return folder_; }

    // Tests: stop a write after the temporary file is complete, as a crash
    // before the rename would.
    void stopBeforeRename(bool on) { stopBeforeRename_ = on; }

private:
    std::filesystem::path folder_;
    bool stopBeforeRename_ = false;
};

// The test double: files in memory, with injectable write failures.
class MemoryStoreBackend : public StoreBackend {
public:
    std::optional<std::string> read(const std::string& fileName) override;
    std::string write(const std::string& fileName, const std::string& bytes) override;
    std::string setAside(const std::string& fileName, const std::string& newName) override;
    std::string describe() const override { return "memory"; }

    // The next `count` writes fail with `error`.
    void failNextWrites(int count, std::string error = "disk full");
    // Every write fails until switched off.
    void failAllWrites(bool on, std::string error = "disk full");

    std::map<std::string, std::string>& files() { return files_; }
    int writeCount() const { return writes_; }

private:
    std::map<std::string, std::string> files_;
    int failCount_ = 0;
    bool failAll_ = false;
    std::string error_;
    int writes_ = 0;
};

}  // namespace eng
