#pragma once
// The portal's wire protocol: each request's parameters are checked and
// turned into a JSON answer. Refusals are {"error": "..."} objects; the one
// exception is "qvr-allowed", whose caller reads any object as a yes, so it
// answers false to anything it cannot accept.
#include <nlohmann/json.hpp>

#include <string>

#include "Params.h"
#include "Store.h"

namespace portal {

struct ProtocolSettings {
    std::string version = "1.5";    // the "getversion" answer
    std::string gameId;             // 32 hex digits; empty accepts any such id
    std::string referralByAddress;  // the referrer the address check reports; empty: none
};

struct Request {
    bool post = false;
    Params query;
    Params form;             // a POST's URL-encoded body
    bool wellFormed = true;  // false when some escape could not be decoded
};

class Operations {
public:
    Operations(Store& store, ProtocolSettings settings);

    // Where the pictures are served, e.g. "http://127.0.0.1:8080".
    void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }

    // A request to "/": the operation named by "fginit2". `name` receives
    // that operation's name for the log ("?" when there is none).
    nlohmann::json answer(const Request& request, std::string& name);

    // The referral-by-address script.
    nlohmann::json referralByAddress(const Params& query) const;

private:
    using Handler = nlohmann::json (Operations::*)(const Request&);
    static Handler handlerFor(const std::string& op);
    void checkGame(const Params& query) const;
    std::string absolute(const std::string& path) const;

    nlohmann::json getVersion(const Request& r);
    nlohmann::json setDeviceData(const Request& r);
    nlohmann::json getData(const Request& r);
    nlohmann::json saveData(const Request& r);
    nlohmann::json appStorePurchase(const Request& r);
    nlohmann::json login(const Request& r);
    nlohmann::json logout(const Request& r);
    nlohmann::json checkReferrer(const Request& r);
    nlohmann::json registerMember(const Request& r);  // "register" is a keyword
    nlohmann::json registerDevice(const Request& r);
    nlohmann::json qvrAllowed(const Request& r);

    void addPictures(nlohmann::json& reply, const Member& member) const;

    Store& store_;
    ProtocolSettings settings_;
    std::string baseUrl_;
};

}  // namespace portal
