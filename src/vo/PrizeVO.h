#pragma once
// A weekly prize of the member's profile reply.
#include <string>

struct PrizeVO {
    std::string id;         // the portal's id, as text
    bool notified = false;  // already shown to the player
    std::string prize;
    std::string type;  // "physical", "gems", ...
    std::string imageURL;
};
