/*
 * Tries the addresses a host name resolves to, one after another, until one accepts a TCP
 * connection. Each attempt connects without blocking and waits in poll, which is what makes the
 * timeout possible.
 */
#include "engine/services/TcpProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// "" when this address accepted within the time.
std::string tryAddress(const addrinfo& a, int timeoutMs) {
    const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) return std::strerror(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    int error = 0;
    // A non-blocking connect usually reports EINPROGRESS; success or any other error is already
    // final and skips the wait.
    if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, timeoutMs);
            socklen_t len = sizeof error;
            // Writable only means the attempt has ended. SO_ERROR holds its outcome and overwrites
            // error, with 0 for a connection.
            if (ready <= 0) error = ETIMEDOUT;
            else ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
        }
    }
    ::close(fd);
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

}  // namespace

std::string tcpProbe(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (rc != 0) return ::gai_strerror(rc);
    std::string error = "no address";
    // Stops at the first empty result. If all addresses fail, the last one's reason is returned;
    // "no address" remains only for an empty list.
    for (addrinfo* a = found; a && !error.empty(); a = a->ai_next) error = tryAddress(*a, timeoutMs);
    ::freeaddrinfo(found);
    return error;
}

}  // namespace eng
