#pragma once
// The manual referral: the player types the e-mail of the friend who
// referred them (and, if they like, their own name); the device is then
// registered at the portal as that friend's referral, the player receives
// BONUS_CODE_REWARD gems, saved at once, and goes on to the full
// registration. SKIP enters Home.
#include <string>

#include "states/account/AccountScreen.h"

class Referrer : public AccountScreen {
public:
    static constexpr double REWARD_MS = 2000;

    Referrer();
    std::string stateName() const override { return "Referrer"; }

    void submit();

private:
    void buildPictures(double top);
    void onRegistered(const ServerEvent& reply, const std::string& contact);
    void onProfile(const std::optional<std::string>& error);
};
