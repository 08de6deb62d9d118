#pragma once
// The running game's half of a challenge: while the challenge option holds
// (MULTIPLAYER on, a fully registered player, a level started as a
// challenge) it listens to the challenge client for the challenger's score,
// hands the HUD its line, and sends this player's score at every change.
// A connection lost mid-game ends the challenge; the level plays on.
#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Subscription.h"

class GameChallenge {
public:
    static constexpr const char* ENDED = "Challenge ended : connection lost";

    using ShowLine = std::function<void(const std::string&)>;
    // Listens at once when the option holds; idle otherwise.
    explicit GameChallenge(ShowLine showLine);
    ~GameChallenge() { stop(); }

    bool active() const { return dataSub_.active(); }
    void scoreChanged(double score);
    void stop();
    // What the HUD was last given ("" before the first score).
    const std::string& lastLine() const { return lastLine_; }

    // "Challenger : NAME, score : S, finished : F" from the client's event.
    static std::string line(const eng::Value& data);
    static bool optionHolds();

private:
    void show(std::string line);

    ShowLine show_;
    std::string lastLine_;
    eng::Subscription dataSub_, failedSub_;
};
