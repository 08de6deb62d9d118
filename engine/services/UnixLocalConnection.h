#pragma once
// Desktop local connections over Unix-domain sockets: a listening name is
// the socket file NAME.sock in a private per-user folder, guarded by a
// lock on NAME.lock so that a name stays with one live program and the
// file of a program that died is taken over. Each send() is one short
// connection carrying one framed call (see LocalMessage.h); its status
// notice says whether the call reached a listener. Nothing blocks: the
// sockets are serviced by pollAll() in the main loop's async phase, where
// incoming calls reach the handler.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LocalConnection.h"
#include "engine/services/LocalMessage.h"
#include "engine/services/LocalSocket.h"

namespace eng {

class UnixLocalConnection : public ILocalConnection {
public:
    // Sockets live in `folder` (tests pass their own); empty: localSocketFolder().
    explicit UnixLocalConnection(std::filesystem::path folder = {});
    ~UnixLocalConnection() override;

    bool listen(const std::string& name) override;
    void close() override;
    void send(const std::string& connection, const std::string& method, const Value& args) override;

    bool isListening() const { return bool(listener_); }
    const std::string& name() const { return name_; }

    // Services every live connection; the main loop calls it once a frame.
    static void pollAll();
    void poll();

    // Polls a call may wait for a busy listener, or a peer may stay silent,
    // before it is given up.
    static constexpr int kPatiencePolls = 600;
    // Incoming connections serviced at once; more wait in the listen queue.
    static constexpr std::size_t kMaxPeers = 32;

private:
    struct Peer {
        explicit Peer(FileHandle f) : fd(std::move(f)) {}
        FileHandle fd;
        LocalMessageReader reader;
        int idlePolls = 0;
    };
    struct Outgoing {
        Outgoing(std::filesystem::path p, std::string b) : path(std::move(p)), bytes(std::move(b)) {}
        std::filesystem::path path;
        std::string bytes;
        FileHandle fd;
        std::size_t sent = 0;
        int idlePolls = 0;
    };
    enum class Step { Waiting, Delivered, Failed };

    const std::filesystem::path* folder();
    void acceptPeers();
    // False once the peer is done (closed, broken or silent too long).
    bool readPeer(Peer& peer, std::vector<LocalMessage>& calls);
    Step push(Outgoing& out);
    Step connect(Outgoing& out);
    void report(bool delivered);

    std::filesystem::path requestedFolder_;
    std::optional<std::filesystem::path> folder_;
    std::string name_;
    FileHandle listener_, lock_;
    std::uint64_t listenerInode_ = 0;
    std::uint64_t generation_ = 0;  // counts close() calls: calls read before one are not delivered
    std::vector<Peer> peers_;
    std::vector<Outgoing> outgoing_;
};

}  // namespace eng
