#pragma once
// A screen test signed in at the local portal as "bob", over real HTTP.
#include <string>

#include <gtest/gtest.h>

#include "OnlineSupport.h"
#include "User.h"
#include "support/PortalLink.h"

template <class Base>
class PortalSession : public headless::PortalLink<Base> {
protected:
    void SetUp() override {
        headless::PortalLink<Base>::SetUp();
        if (this->HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(this->signIn("bob", "bob-pass", sid));
        User::username = "bob";
        User::email = "bob@example.com";
    }

    std::string sid;
};
