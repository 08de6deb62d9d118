#pragma once
// The account screen the main menu's CONNECT opens. A fully registered
// member sees who is signed in and can log out; anyone else gets the log-in
// form and the gift box, which leads to the referral (no referral contact
// stored yet) or to the full registration. The close button enters Home.
#include <string>

#include "states/account/AccountScreen.h"

class Login : public AccountScreen {
public:
    static constexpr double WELCOME_MS = 2000;

    Login();
    std::string stateName() const override { return "Login"; }

    // The layout chosen when built.
    bool showsLoggedIn() const { return loggedIn_; }

    void logIn();
    void logOut();
    // Referrer without a stored referral contact, Register with one.
    void openRegistration();

private:
    void buildClose();
    void buildLoggedIn();
    void buildLoginForm(double giftTop);
    void buildGiftBox(const eng::Image& box);
    void buildGiftNoContact(double boxX, double top, double boxW);
    void buildGiftWithContact(const std::string& contact, double top);
    void onLoggedIn(const ServerEvent& reply);
    void onProfile(const std::optional<std::string>& error);

    bool loggedIn_ = false;
};
