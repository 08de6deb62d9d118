/*
 * Carries log records to a console process, holding them back until that console has given this
 * program an id. All state sits in one Desktop object: send sets it up on first use and queues the
 * record, and deliver either flushes or starts asking for an id. The answer arrives through onCall
 * and setID, which moves the listening connection to the new name and releases the queue. From
 * then on flush runs after each record and whenever the outgoing connection reports ready.
 */
#include "logger/DesktopLogger.h"

#include <cctype>
#include <deque>
#include <memory>

#include "engine/app/Clock.h"
#include "engine/app/Timers.h"
#include "engine/core/Log.h"
#include "logger/LogConnection.h"

namespace {
constexpr std::size_t kMaxIdLength = 32;

// The flags follow the handshake: setUp once connections were attempted, broken when no name could
// be had, requesting while the ping timer asks for an id, and identified once records may leave.
// alternateId is the name used before the console assigns id, and listening is the full name
// currently held.
struct Desktop {
    bool setUp = false, broken = false, identified = false, requesting = false, overflowNoted = false;
    std::unique_ptr<LogConnection> out;
    eng::Ref<eng::ILocalConnection> in;
    std::string alternateId, id, listening;
    std::deque<eng::Value> queue;
    eng::TimerId ping = 0;
};

// Never destroyed: the channel must outlive the statics that go at exit.
Desktop& desktop() {
    static auto* s = new Desktop;
    return *s;
}

std::string control() { return DesktopLogger::consoleBase + "_IN"; }
// The two directions differ by suffix: with id "7" this side listens on the base plus "7_OUT" and
// sends its records to the base plus "7_IN".
std::string listenName(const std::string& id) { return DesktopLogger::consoleBase + id + "_OUT"; }

void note(const std::string& text) { eng::debugOut(eng::LogLevel::Warning, "DesktopLogger: " + text); }

bool listenAs(Desktop& s, const std::string& id) {
    if (!s.in->listen(listenName(id))) return false;
    s.listening = listenName(id);
    return true;
}

void stopPing(Desktop& s) {
    if (s.ping) eng::Timers::main().clear(s.ping);
    s.ping = 0;
}

void requestId() {
    Desktop& s = desktop();
    // Carries the name this side listens under, which the console needs to address its answer.
    s.out->send(control(), "requestID", eng::Value::array({s.alternateId}));
}

// The console calls only setID; anything else is not ours to run.
void onCall(const std::string& method, const eng::Value& args) {
    if (method != "setID") return note("ignored the console's call \"" + method + "\"");
    // Takes the first argument of a list or a bare value; an empty list becomes null, which readId
    // refuses.
    DesktopLogger::setID(args.is_array() ? (args.empty() ? eng::Value() : args[0]) : args);
}

void flush();

void setUp(Desktop& s) {
    // Set before anything can fail, so a failed set-up is not repeated for every message.
    s.setUp = true;
    s.out = std::make_unique<LogConnection>("DesktopLogger");
    s.out->setOnReady(flush);
    s.in = LogConnection::open();
    s.in->setHandler(onCall);
    s.in->allowAnyDomain();
    // Another game on this machine may hold the name: announce it and try the next.
    for (int tries = 0; !listenAs(s, s.alternateId); ++tries) {
        // The first try uses the initial alternateId and each later one adds an underscore, so the
        // sixteenth failure, with tries at 15, gives up.
        if (tries + 1 >= DesktopLogger::MAX_ALTERNATES) {
            note("no free listening name, the desktop console stays off");
            s.broken = true;
            return;
        }
        s.out->send(control(), "mainConnectionAlreadyUsed", eng::Value::array({s.alternateId}));
        s.alternateId += "_";
    }
    s.queue.clear();
    s.identified = s.requesting = false;
}

void enqueue(Desktop& s, eng::Value record) {
    // Making room before the push keeps the queue at MAX_QUEUE or less. The flag limits the notice
    // to one per overflow, and flush rearms it once the queue is empty.
    if (s.queue.size() >= DesktopLogger::MAX_QUEUE) {
        if (!s.overflowNoted) note("the console does not take the messages; the oldest waiting ones are dropped");
        s.overflowNoted = true;
        s.queue.pop_front();
    }
    s.queue.push_back(std::move(record));
}

// Oldest first, as fast as the console takes them.
void flush() {
    Desktop& s = desktop();
    // Stops as soon as the connection is busy; the ready callback registered in setUp resumes from
    // the same front record.
    while (s.identified && !s.queue.empty() && s.out->canSend()) {
        s.out->send(DesktopLogger::consoleBase + s.id + "_IN", "log", eng::Value::array({std::move(s.queue.front())}));
        s.queue.pop_front();
    }
    if (s.queue.empty()) s.overflowNoted = false;
}

void deliver(Desktop& s, eng::Value record) {
    // Even an identified channel goes through the queue, so a new record cannot overtake ones
    // still waiting.
    enqueue(s, std::move(record));
    if (s.identified) return flush();
    if (s.requesting) return;
    // The first request goes out at once, as the timer would fire only after a full interval. The
    // requesting flag keeps further records from starting a second timer.
    requestId();
    s.ping = eng::Timers::main().setInterval(DesktopLogger::PING_MS, requestId);
    s.requesting = true;
}

// Ids become part of connection names: short, plain characters only.
bool readId(const eng::Value& value, std::string& id) {
    // The number 7 and the string "7" give the same id, while 2.5, an empty string or "a b" is
    // refused.
    if (value.is_number_integer()) id = std::to_string(value.get<long long>());
    else if (value.is_string()) id = value.get<std::string>();
    else return false;
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}
}  // namespace

unsigned DesktopLogger::levelNumber(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
        case LogLevel::Debug: return 10000;
        case LogLevel::Info: return 20000;
        case LogLevel::Warn: return 30000;
        case LogLevel::Error: return 40000;
        case LogLevel::Fatal: return 50000;
    }
    return 10000;
}

std::string DesktopLogger::typeName(const eng::Value& v) {
    if (v.is_string()) return "String";
    if (v.is_number()) return "Number";
    if (v.is_boolean()) return "Boolean";
    if (v.is_array()) return "Array";
    if (v.is_object()) return "Object";
    return "null";
}

eng::Value DesktopLogger::record(LogLevel level, const eng::Value& message, const LogObject& obj, double date) {
    // The class name of an attached object takes precedence over the type of the message itself.
    return {{"message", message},
            {"level", levelNumber(level)},
            {"date", date},
            {"messageType", obj.present() ? obj.className() : typeName(message)}};
}

void DesktopLogger::send(LogLevel level, const eng::Value& message, const LogObject& obj) {
    if (!enabled) return;
    Desktop& s = desktop();
    if (!s.setUp) setUp(s);
    if (s.broken) return;
    deliver(s, record(level, message, obj, eng::Clock::main().epochMs()));
}

void DesktopLogger::setID(const eng::Value& value) {
    Desktop& s = desktop();
    if (!s.setUp || s.broken) return;
    std::string newId;
    // Checked before anything changes, so a refused id leaves the current name and the pings as
    // they were.
    if (!readId(value, newId)) {
        // The replace handler keeps invalid UTF-8 in the value from throwing, and the cut bounds
        // the length of the notice.
        std::string shown = value.dump(-1, ' ', false, eng::Value::error_handler_t::replace).substr(0, 80);
        return note("ignored an id that is not a short plain name: " + shown);
    }
    stopPing(s);
    s.id = newId;
    // The old name is given up first, because the same connection object then listens under the
    // new one.
    s.in->close();
    s.listening.clear();
    if (!listenAs(s, newId)) {
        // Taken: back to the old name; records wait until the console names us again.
        s.identified = false;
        if (!listenAs(s, s.alternateId)) note("lost the listening name " + listenName(s.alternateId));
        s.out->send(control(), "idAlreadyUsed", eng::Value::array({newId}));
        return;
    }
    // Sent ahead of the flush, so the confirmation goes out before the records addressed under the
    // new id.
    s.out->send(control(), "confirmID", eng::Value::array({newId, nullptr}));
    s.identified = true;
    s.requesting = false;
    flush();
}

bool DesktopLogger::identified() { return desktop().identified; }
const std::string& DesktopLogger::id() { return desktop().id; }
const std::string& DesktopLogger::alternateId() { return desktop().alternateId; }
std::size_t DesktopLogger::queued() { return desktop().queue.size(); }
std::string DesktopLogger::listeningName() { return desktop().listening; }

void DesktopLogger::reset() {
    Desktop& s = desktop();
    stopPing(s);
    if (s.in) {
        // Detached before closing, so no call from the console can reach state that is being
        // dropped.
        s.in->setHandler(nullptr);
        s.in->close();
    }
    // Replaces the contents, not the object, so references from desktop() stay valid; enabled and
    // consoleBase keep their values.
    s = Desktop{};
}
