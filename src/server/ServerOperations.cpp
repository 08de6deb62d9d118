// The portal's operations: each builds its request exactly as the portal
// reads it (parameter order included) and queues it.
#include <utility>

#include "engine/net/Http.h"
#include "server/Server.h"

namespace {

// A bracketed parameter: written only when present and non-empty.
void addIfPresent(eng::QueryPairs& q, const char* key, const std::string& value) {
    // A parameter left out and one sent empty are different requests, so callers use this for
    // those that must not go out empty.
    if (!value.empty()) q.emplace_back(key, value);
}

}  // namespace

// There is no initialised() check here, so before init the request goes out with an empty GameID.
void Server::getVersion(Done done) {
    enqueue(get("getversion", {{"fginit2", "getversion"}, {"GameID", gameID_}}, NonJson::NoData, std::move(done)));
}

void Server::setDeviceData(const std::string& sid, const std::string& deviceID, const std::string& os,
                           const std::string& form, const std::string& hardware, Done done) {
    enqueue(get("set-device-data",
                {{"fginit2", "set-device-data"},
                 {"sid", sid},
                 {"GameID", gameID_},
                 {"DeviceID", deviceID},
                 {"OS", os},
                 {"Form", form},
                 {"Hardware", hardware}},
                NonJson::NoData, std::move(done)));
}

// The name "getdata" is also what eventFor compares with to choose the prefix of its log line, so
// the two must change together.
void Server::getUserData(const std::string& sid, Done done) {
    if (!initialised()) return;
    // The session comes first for this one.
    enqueue(get("getdata", {{"sid", sid}, {"fginit2", "getdata"}, {"GameID", gameID_}}, NonJson::ErrorObject,
                std::move(done)));
}

void Server::saveData(const std::string& sid, const eng::Value& fields, Done done) {
    if (!initialised()) return;
    // Stays empty when `fields` is not an object; the request is still posted then, with only its
    // query parameters.
    eng::QueryPairs form;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            form.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : eng::toText(*it));
    // Filled in by hand because get() builds GET requests only. The operation, session and game id
    // go in the query, the saved fields in the form.
    Pending p;
    p.op = "savedata";
    p.request = eng::HttpRequest::postForm(baseUrl_ + "/", std::move(form),
                                           {{"fginit2", "savedata"}, {"sid", sid}, {"GameID", gameID_}});
    p.rule = NonJson::ErrorObject;
    p.done = std::move(done);
    enqueue(std::move(p));
}

// A purchase is a savedata request with two fixed fields: 250 points are sent as ChargeForGame "0"
// and SpentPoints "250". saveData makes the game id check, so none is needed here.
void Server::purchase(const std::string& sid, std::uint32_t points, Done done) {
    eng::Value fields = eng::Value::object();
    fields["ChargeForGame"] = "0";
    fields["SpentPoints"] = std::to_string(points);
    saveData(sid, fields, std::move(done));
}

void Server::appStorePurchase(const std::string& sid, const std::string& product, double price, int status,
                              const std::string& hid, Done done) {
    if (!initialised()) return;
    eng::QueryPairs q{{"fginit2", "appstore-purchase"},
                      {"sid", sid},
                      {"GameID", gameID_},
                      {"product", product},
                      {"price", eng::numberToText(price)},
                      {"status", std::to_string(status)}};
    // Appended after the fixed parameters, so their order is the same with or without it.
    addIfPresent(q, "hid", hid);
    enqueue(get("appstore-purchase", std::move(q), NonJson::NoData, std::move(done)));
}

// With ErrorObject an unreadable reply carries UNREADABLE in `error`, so errorText() has something
// to show for it.
void Server::login(const std::string& username, const std::string& password, Done done) {
    if (!initialised()) return;
    enqueue(get("login", {{"fginit2", "login"}, {"GameID", gameID_}, {"Username", username}, {"Password", password}},
                NonJson::ErrorObject, std::move(done)));
}

void Server::logout(const std::string& sid, Done done) {
    if (!initialised()) return;
    enqueue(get("logout", {{"fginit2", "logout"}, {"sid", sid}, {"GameID", gameID_}}, NonJson::ErrorObject,
                std::move(done)));
}

// With NoData an unreadable reply has no `error` member and errorText() is empty. Callers must ask
// isFailure() to tell it from a reply without an error.
void Server::checkReferrer(const std::string& referrer, Done done) {
    if (!initialised()) return;
    enqueue(get("checkreferrer", {{"fginit2", "checkreferrer"}, {"GameID", gameID_}, {"RefUsername", referrer}},
                NonJson::NoData, std::move(done)));
}

void Server::registerUser(const std::string& firstname, const std::string& lastname, const std::string& email,
                          const std::string& password, const std::string& refID, const std::string& sid, Done done) {
    if (!initialised()) return;
    eng::QueryPairs q{{"fginit2", "register"},  {"GameID", gameID_},    {"RefID", refID},      {"Email", email},
                      {"Firstname", firstname}, {"Lastname", lastname}, {"Password", password}};
    // An empty session id is left out altogether, so a player without a session can register
    // through the same call.
    addIfPresent(q, "sid", sid);
    enqueue(get("register", std::move(q), NonJson::ErrorObject, std::move(done)));
}

// Sends the same fginit2 value as registerUser; RegType is what marks the quick form. The
// "quick-reg" given to get() is only the name kept in Pending, not a parameter.
void Server::registerDevice(const std::string& deviceID, const std::string& referrer, const std::string& firstname,
                            Done done) {
    if (!initialised()) return;
    eng::QueryPairs q{{"fginit2", "register"},
                      {"RegType", "quick-reg"},
                      {"RefID", referrer},
                      {"DeviceID", deviceID},
                      {"GameID", gameID_}};
    addIfPresent(q, "Firstname", firstname);
    enqueue(get("quick-reg", std::move(q), NonJson::NoData, std::move(done)));
}

// Like getVersion, this is sent even when no game id has been set.
void Server::checkUsername(const std::string& username, Done done) {
    enqueue(get("qvr-allowed", {{"fginit2", "qvr-allowed"}, {"GameID", gameID_}, {"Username", username}},
                NonJson::NoData, std::move(done)));
}

// The request carries no game id, so it needs no initialised() check.
void Server::checkReferrerWithIP(Done done) {
    Pending p = get("referral-by-address", {{"act", "get-last-redirected-software-visitor-by-ip"}}, NonJson::NoData,
                    std::move(done));
    // Replaces the address get() has set. baseUrl_ is kept without a trailing slash and the
    // script's path begins with one, so they join with a single slash. This must come before
    // enqueue, which may send the request at once.
    p.request.url = baseUrl_ + REFERRAL_SCRIPT;
    enqueue(std::move(p));
}
