#pragma once
// The atlas groups, loaded and released by screen: "common" stays for the
// process, "menu" and "game" replace each other. One load at a time; its
// progress drives the loading screen.
#include <array>
#include <functional>
#include <string>

#include "engine/events/Subscription.h"

class AssetsLoader {
public:
    AssetsLoader() = delete;

    using Callback = std::function<void()>;

    static constexpr std::array<const char*, 2> COMMON = {"common", "common-hd"};
    static constexpr std::array<const char*, 3> MENU = {"menu0", "menu1", "menu_background"};
    static constexpr std::array<const char*, 6> GAME = {
        "game0", "game1", "game2", "game-hd0", "game_background1", "game_background2"};

    // Starts decoding the common and menu groups' pictures, which the first
    // load will want, while the window and renderer are still being made.
    static void prefetchMenu(double scaleFactor);
    // Queues the common group and the compiled-in resources; the first
    // loadMenu loads them with the menu group.
    static void init(double scaleFactor);
    // The callback runs once when the queue is done; a later call replaces it.
    static void loadMenu(Callback callback);
    static void loadGame(Callback callback);
    static void killMenu();
    // Also empties the game's texture cache, which holds textures of these atlases.
    static void killGame();

    static double scaleFactor() { return scale_; }
    // "atlas/<group>/<scale>".
    static std::string folder(const std::string& group);

private:
    template <std::size_t N>
    static void load(const char* group, const std::array<const char*, N>& names, Callback callback);
    static std::string extension(const std::string& atlas);
    static void onProgress(double ratio);
    static void onReady();

    static inline double scale_ = 4;
    static inline Callback callback_;
    static inline eng::Subscription ready_, progress_;
};
