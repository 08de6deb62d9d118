#pragma once
// Connects the profile, the result box, the sharing dialog and the menus to
// the profile pictures, the prize screen and the prize-entry popup. Called
// once at start-up, before the profile is read.
class ResultBoxLinks;

class PrizeLinks {
public:
    PrizeLinks() = delete;
    static void install();
    // The result box's pictures and prize-entry popup, as the game has them.
    static ResultBoxLinks& resultBox();
};
