/*
 * Carries calls between programs on one machine through socket files, without blocking the frame.
 * listen() claims a name by lock, probe and bind; send() only queues a call. The work happens in
 * poll(): it pushes queued calls, accepts and reads peers, then runs the handler on the complete
 * calls. Handlers may close, replace or destroy connections, so poll() and pollAll() work from
 * copies and recheck state. The list of live connections has no lock, so all of this belongs on
 * one thread.
 */
#include "engine/services/UnixLocalConnection.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Raw pointers that own nothing: the constructor adds each connection and the destructor removes
// it.
std::vector<UnixLocalConnection*>& live() {
    static std::vector<UnixLocalConnection*> connections;
    return connections;
}

void warn(const std::string& text) { engineLog(LogLevel::Warning, "local connection: " + text); }

// A name as it may appear in a log line, escaped whatever bytes it holds.
std::string quoted(const std::string& name) {
    // The replace handler substitutes invalid UTF-8; the default one would throw on such a name.
    return Value(name).dump(-1, ' ', false, Value::error_handler_t::replace);
}

// Returns 0 when the file is missing. lstat looks at the path itself, not at what a symbolic link
// points to.
std::uint64_t inodeOf(const std::filesystem::path& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? std::uint64_t(st.st_ino) : 0;
}

// Whether a program listens on `path` (the lock aside: it may not take it).
bool answers(const std::filesystem::path& path) {
    FileHandle probe = openLocalSocket();
    if (!probe) return false;
    ConnectResult r = connectLocal(probe.get(), path);
    // Busy counts as alive: a full queue still has a listener behind it.
    return r == ConnectResult::Connected || r == ConnectResult::Busy;
}

// Unlinks the lock file while still holding it, then lets go.
void releaseLock(const std::filesystem::path& lockFile, FileHandle& lock) {
    // Without the lock the file may be another program's, so it is left alone. Unlocking before
    // the unlink would let someone lock the file just before it vanishes.
    if (!lock) return;
    ::unlink(lockFile.c_str());
    lock.reset();
}
}  // namespace

UnixLocalConnection::UnixLocalConnection(std::filesystem::path folder) : requestedFolder_(std::move(folder)) {
    live().push_back(this);
}

UnixLocalConnection::~UnixLocalConnection() {
    // Calls still queued in outgoing_ are discarded without a status notice.
    close();
    std::erase(live(), this);
}

const std::filesystem::path* UnixLocalConnection::folder() {
    // Resolved on first need. A failure leaves folder_ empty, so a later call tries again.
    if (!folder_) {
        if (requestedFolder_.empty()) folder_ = localSocketFolder();
        else if (ensurePrivateFolder(requestedFolder_)) folder_ = requestedFolder_;
    }
    return folder_ ? &*folder_ : nullptr;
}

// Claims the new name completely before giving up the old one, so a failed call leaves an existing
// listener working.
bool UnixLocalConnection::listen(const std::string& name) {
    if (!isSafeLocalName(name)) {
        warn("refused the name " + quoted(name) + " (1 to 64 letters, digits, '_', '.', '-')");
        return false;
    }
    if (isListening() && name == name_) return false;  // held, by this one
    const std::filesystem::path* dir = folder();
    if (!dir) return false;
    const std::filesystem::path lockFile = localLockPath(*dir, name), socketFile = localSocketPath(*dir, name);
    // The lock comes before the probe and the removal; otherwise two programs could both judge the
    // file stale and delete each other's socket.
    FileHandle lock = lockLocalName(lockFile);
    if (!lock) return false;
    if (answers(socketFile)) {  // a live program that does not take the lock
        releaseLock(lockFile, lock);
        return false;
    }
    std::error_code ec;
    if (std::filesystem::remove(socketFile, ec))
        engineLog(LogLevel::Info, "local connection: took over " + quoted(name) + " from a program that ended");
    FileHandle socket = openLocalSocket();
    if (!socket || !bindLocal(socket.get(), socketFile)) {
        releaseLock(lockFile, lock);
        return false;
    }
    // Must run before name_ changes, because close() derives the files to remove from it.
    close();
    name_ = name;
    listener_ = std::move(socket);
    lock_ = std::move(lock);
    listenerInode_ = inodeOf(socketFile);
    return true;
}

void UnixLocalConnection::close() {
    if (!listener_) return;
    // Tells a poll() in progress to drop the calls it has read but not yet delivered. Queued
    // outgoing calls are kept.
    ++generation_;
    listener_.reset();
    peers_.clear();
    const std::filesystem::path socketFile = localSocketPath(*folder_, name_);
    // Only our own file: after a takeover it may belong to someone else.
    if (inodeOf(socketFile) == listenerInode_) ::unlink(socketFile.c_str());
    // Released last, so nobody can claim the name while its socket file is being removed.
    releaseLock(localLockPath(*folder_, name_), lock_);
    name_.clear();
}

// Nothing is sent here; the next poll() makes the first attempt. Calls refused early report an
// error through the same notice.
void UnixLocalConnection::send(const std::string& connection, const std::string& method, const Value& args) {
    if (!isSafeLocalName(connection)) {
        warn("refused to send to " + quoted(connection) + " (1 to 64 letters, digits, '_', '.', '-')");
        return report(false);
    }
    std::optional<std::string> bytes = encodeLocalMessage(method, args);
    if (!bytes) {
        warn("refused a call over " + std::to_string(kMaxLocalMessage) + " bytes");
        return report(false);
    }
    const std::filesystem::path* dir = folder();
    if (!dir) return report(false);
    outgoing_.emplace_back(localSocketPath(*dir, connection), std::move(*bytes));
}

void UnixLocalConnection::report(bool delivered) { notify("status", {{"level", delivered ? "status" : "error"}}); }

void UnixLocalConnection::pollAll() {
    // Handlers may add or remove connections during the loop. One added now is first serviced on
    // the next frame.
    std::vector<UnixLocalConnection*> snapshot = live();
    for (UnixLocalConnection* c : snapshot)
        if (std::ranges::find(live(), c) != live().end()) c->poll();  // a handler may have destroyed it
}

void UnixLocalConnection::poll() {
    std::shared_ptr<EventDispatcher> keep = weak_from_this().lock();  // a handler may drop the last Ref
    for (auto it = outgoing_.begin(); it != outgoing_.end();) {
        Step step = push(*it);
        if (step == Step::Waiting) {
            ++it;
            continue;
        }
        it = outgoing_.erase(it);
        report(step == Step::Delivered);
    }
    std::vector<LocalMessage> calls;
    if (listener_) acceptPeers();
    // All peers are read before any handler runs, so a handler that calls close(), which clears
    // peers_, cannot disturb this loop.
    std::erase_if(peers_, [&](Peer& peer) { return !readPeer(peer, calls); });
    const std::uint64_t generation = generation_;
    for (auto& call : calls) {
        // If three calls were read and the first handler closes the connection, the other two are
        // dropped, even if it listens again at once.
        if (generation_ != generation || !handler_) break;  // closed meanwhile: the rest is not for it
        Handler handler = handler_;                         // it may replace itself
        handler(call.method, call.args);
    }
}

void UnixLocalConnection::acceptPeers() {
    while (peers_.size() < kMaxPeers) {
        int fd = ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // These errors mean no peer is waiting or the attempt was cut short; the next poll
            // tries again.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                warn(std::string("cannot accept: ") + std::strerror(errno));
            return;
        }
        peers_.emplace_back(FileHandle(fd));
    }
}

bool UnixLocalConnection::readPeer(Peer& peer, std::vector<LocalMessage>& calls) {
    std::array<char, 16 * 1024> buffer;
    bool got = false;
    // A bounded share per frame, so that a flooding peer cannot stall it.
    for (std::size_t total = 0; total <= kMaxLocalMessage;) {
        // The total is checked before each read, so a frame can exceed the limit by at most one
        // buffer. The rest waits in the socket.
        ssize_t n = ::recv(peer.fd.get(), buffer.data(), buffer.size(), 0);
        if (n > 0) {
            got = true;
            total += std::size_t(n);
            peer.reader.feed({buffer.data(), std::size_t(n)}, calls);
            if (peer.reader.broken()) return false;
            continue;
        }
        if (n == 0) {
            if (peer.reader.midMessage()) warn("a peer closed in the middle of a call; dropped it");
            // Ends the peer, but calls it completed earlier are already in `calls` and are still
            // delivered.
            return false;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        warn(std::string("cannot read from a peer: ") + std::strerror(errno));
        return false;
    }
    // Any data resets the count. Otherwise 600 silent polls in a row are tolerated and the 601st
    // drops the peer.
    peer.idlePolls = got ? 0 : peer.idlePolls + 1;
    if (peer.idlePolls > kPatiencePolls) {
        warn("dropped a peer that stopped sending");
        return false;
    }
    return true;
}

UnixLocalConnection::Step UnixLocalConnection::connect(Outgoing& out) {
    FileHandle socket = openLocalSocket();
    if (!socket) return Step::Failed;
    switch (connectLocal(socket.get(), out.path)) {
        // Waiting here means connected but nothing sent yet; push() sees the open fd and goes on
        // to write in the same poll.
        case ConnectResult::Connected: out.fd = std::move(socket); return Step::Waiting;
        case ConnectResult::Busy:
            if (++out.idlePolls <= kPatiencePolls) return Step::Waiting;
            warn("gave up a call: the listener stays busy");
            return Step::Failed;
        case ConnectResult::Absent:
        case ConnectResult::Failed: return Step::Failed;
    }
    return Step::Failed;
}

// Resumes where the last poll stopped: if 60 of 100 bytes were taken, sent is 60 and the next
// write starts there.
UnixLocalConnection::Step UnixLocalConnection::push(Outgoing& out) {
    if (!out.fd) {
        Step step = connect(out);
        if (!out.fd) return step;
        // Polls spent waiting for a connection do not count against the patience for writing.
        out.idlePolls = 0;
    }
    bool progressed = false;
    while (out.sent < out.bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which ends the
        // program by default.
        ssize_t n = ::send(out.fd.get(), out.bytes.data() + out.sent, out.bytes.size() - out.sent, MSG_NOSIGNAL);
        if (n > 0) {
            out.sent += std::size_t(n);
            progressed = true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            return Step::Failed;  // the listener went away
        }
    }
    // The socket has taken every byte; the listener's handler may not have run yet.
    if (out.sent == out.bytes.size()) return Step::Delivered;
    out.idlePolls = progressed ? 0 : out.idlePolls + 1;
    if (out.idlePolls <= kPatiencePolls) return Step::Waiting;
    warn("gave up a call: the listener stopped reading");
    return Step::Failed;
}

}  // namespace eng
