/*
 * Sends the portal's requests one at a time and turns their outcomes into ServerEvents. enqueue
 * stamps the limits and starts the request if none is running; startNext moves it from the queue
 * to current_, sends it and arms a deadline. The transport's callback and the deadline both lead
 * to finished, which starts the next request and then hands the event to the completion, or
 * dispatches it when there is none. generation_ tells which request a callback belongs to, so a
 * late one is dropped.
 */
#include "server/Server.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "logger/Log.h"
#include "server/ReplyText.h"

// The constructor is public so that eng::make can call it; the Token's private constructor is what
// keeps other callers out.
Server::Server(Token) : baseUrl_(PortalSettings::DEFAULT_BASE_URL) {}

Server& Server::getInstance() {
    static eng::Ref<Server> instance = eng::make<Server>(Token{});
    return *instance;
}

void Server::init(const std::string& gameID) { gameID_ = gameID; }

bool Server::setBaseUrl(const std::string& url) {
    std::string normal = PortalSettings::normalized(url);
    if (!PortalSettings::acceptableBaseUrl(normal)) {
        logger::error("Portal address refused: it must be https (http only for a loopback address)");
        return false;
    }
    baseUrl_ = std::move(normal);
    return true;
}

void Server::configure(const PortalSettings& settings) {
    setBaseUrl(settings.baseUrl);
    init(settings.gameId);
}

bool Server::initialised() const {
    if (!gameID_.empty()) return true;
    eng::debugOut("Server needs to be initialized");
    return false;
}

Server::Pending Server::get(std::string op, eng::QueryPairs query, NonJson rule, Done done) const {
    Pending p;
    p.op = std::move(op);
    p.request = eng::HttpRequest::get(baseUrl_ + "/", std::move(query));
    p.rule = rule;
    p.done = std::move(done);
    return p;
}

void Server::enqueue(Pending pending) {
    pending.request.timeoutMs = timeoutMs_;
    // Connecting may not take longer than the whole request: with timeoutMs_ at 20000 the limit is
    // 10000, with 5000 it is 5000. These limits are fixed on queueing, while startNext reads
    // timeoutMs_ again for the deadline.
    pending.request.connectTimeoutMs = std::min(CONNECT_TIMEOUT_MS, timeoutMs_);
    pending.request.maxReplyBytes = MAX_REPLY_BYTES;
    queue_.push_back(std::move(pending));
    if (!busy()) startNext();
}

void Server::startNext() {
    if (busy() || queue_.empty()) return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    const std::uint64_t generation = ++generation_;
    // The singleton lives for the whole process; the generation check drops
    // anything that arrives after cancelAll.
    currentId_ =
        eng::Http::send(current_->request, [this, generation](const eng::HttpResult& r) { finished(generation, r); });
    deadline_ =
        eng::ScopedTimer(eng::Timers::main().setTimeout(timeoutMs_, [this, generation] { timedOut(generation); }));
}

void Server::timedOut(std::uint64_t generation) {
    if (generation != generation_ || !current_) return;
    eng::Http::cancel(currentId_);
    finished(generation, eng::HttpResult::networkError("timeout"));
}

void Server::finished(std::uint64_t generation, const eng::HttpResult& result) {
    // The number catches a callback of an earlier request once a newer one has started; the empty
    // current_ catches a second outcome of the same request when nothing followed it.
    if (generation != generation_ || !current_) return;
    Pending done = std::move(*current_);
    // A moved-from optional still holds a value, so without the reset busy() would stay true and
    // startNext would return at once.
    current_.reset();
    currentId_ = 0;
    deadline_.cancel();
    ServerEvent event = eventFor(done, result);
    // The next request starts before this one's handler runs, so a request
    // chained from the handler queues behind those already waiting.
    startNext();
    deliver(done.done, event);
}

ServerEvent Server::eventFor(const Pending& pending, const eng::HttpResult& result) const {
    if (!result.isReply()) {
        // The error texts of the transport never hold the address.
        eng::debugOut(eng::LogLevel::Info,
                      std::string("Portal request failed (") + result.kindName() + "): " + result.error);
        return ServerEvent::failed();
    }
    // The portal answers every operation, refusals included, with 200 and
    // JSON; an error page's status says the body is not ours to read.
    if (result.ok())
        if (auto parsed = ReplyText::parse(result.body)) return ServerEvent::received(std::move(*parsed));

    // Reached by an error status and also by an ok reply whose body does not parse.
    const char* prefix = pending.op == "getdata" ? "Error : " : "error : ";
    logger::error(prefix + ReplyText::forLog(result.body, pending.request) + " (status " +
                  std::to_string(result.status) + ")");
    return ServerEvent::unreadable(pending.rule == NonJson::ErrorObject);
}

void Server::deliver(Done& done, ServerEvent& event) {
    if (done) {
        Done callback = std::move(done);
        callback(event);
    } else {
        dispatch(event);
    }
}

void Server::cancelAll() {
    // Raised before the cancel, so a callback of the dropped request finds its number out of date.
    ++generation_;
    if (currentId_ != 0) eng::Http::cancel(currentId_);
    currentId_ = 0;
    deadline_.cancel();
    current_.reset();
    queue_.clear();
}
