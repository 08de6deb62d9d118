/*
 * Turns challenge events into HUD text and passes this player's scores on. The two subscriptions
 * are the whole running state: the constructor makes them, stop() drops both, and active() reads
 * the first, so after a stop score changes send nothing.
 */
#include "parts/game/GameChallenge.h"

#include <cmath>

#include "Config.h"
#include "User.h"
#include "server/ChallengeServer.h"

namespace {

std::string numberText(const eng::Value& v) {
    // A missing, non-numeric or infinite value reads as 0. A whole number below 1e15 is written
    // without decimals, so 1200.0 gives "1200".
    if (!v.is_number()) return "0";
    const double n = v.get<double>();
    if (!std::isfinite(n)) return "0";
    return n == std::floor(n) && std::fabs(n) < 1e15 ? std::to_string(std::llround(n)) : eng::toText(v);
}

}  // namespace

bool GameChallenge::optionHolds() { return Config::MULTIPLAYER && User::isFullRegistered() && Config::CHALLENGE_MODE; }

GameChallenge::GameChallenge(ShowLine showLine) : show_(std::move(showLine)) {
    if (!optionHolds()) return;
    auto& client = ChallengeServer::getInstance();
    dataSub_ = client.on(ChallengeServer::UPDATE_CHALLENGER_DATAS, [this](eng::Event& e) { show(line(e.data)); });
    failedSub_ = client.on(ChallengeServer::CONNECTION_FAILED, [this] {
        stop();
        show(ENDED);
    });
}

void GameChallenge::show(std::string text) {
    // Stored even when no callback was given, so that lastLine() still answers.
    lastLine_ = std::move(text);
    if (show_) show_(lastLine_);
}

void GameChallenge::scoreChanged(double score) {
    if (active()) ChallengeServer::getInstance().updateVariable(score);
}

void GameChallenge::stop() {
    dataSub_.reset();
    failedSub_.reset();
}

std::string GameChallenge::line(const eng::Value& data) {
    // An absent key gives a null value, which the type checks below turn into an empty name, 0 or
    // false.
    const auto member = [&](const char* key) {
        return data.is_object() && data.contains(key) ? data[key] : eng::Value();
    };
    const eng::Value name = member("username"), finished = member("finished");
    return "Challenger : " + (name.is_string() ? name.get<std::string>() : std::string()) +
        ", score : " + numberText(member("score")) +
        ", finished : " + (finished.is_boolean() && finished.get<bool>() ? "true" : "false");
}
