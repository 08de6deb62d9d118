#pragma once
// The full registration: name, last name, e-mail and password, for a player
// whose stored referral contact the portal knows. It completes the device's
// quick registration when there is one, gives REGISTER_REWARD gems and sets
// the social points to 5, then saves. SKIP enters Home.
#include <cstdint>
#include <string>

#include "states/account/AccountScreen.h"

class Register : public AccountScreen {
public:
    static constexpr double SAVE_DELAY_MS = 3000;
    static constexpr std::uint32_t SOCIAL_POINTS = 5;

    Register();
    std::string stateName() const override { return "Register"; }

    void submit();

private:
    struct Form {
        std::string firstname, lastname, email, password;
    };
    void onReferrerChecked(const ServerEvent& reply, const Form& form);
    void onRegistered(const ServerEvent& reply);
    void onProfile(const std::optional<std::string>& error);
    // The player's part of a refusal: the text before the first ";".
    static std::string shownPart(const std::string& error);
};
