#pragma once
// The application root: runs the start-up from launch to the first usable
// screen, then owns the background, the message popup and the current state
// for the whole process. Each step starts when the previous one completes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Value.h"
#include "engine/display/Image.h"
#include "engine/net/HttpTypes.h"
#include "helpers/LevelsHolder.h"
#include "server/ChallengeSettings.h"

class ServerEvent;

// What the command line adds for the game.
struct MainOptions {
    std::optional<std::string> portal;  // --portal URL
    std::optional<std::string> gameId;  // --game-id HEX
    // The other settings given on the command line: option, value.
    std::vector<std::pair<std::string, std::string>> settings = {};
    std::optional<ChallengeAddress> multiplayer = std::nullopt;  // --multiplayer HOST[:PORT]
};

class Main : public eng::Root {
public:
    // Where the start-up stands; the terminal ones end it.
    enum class Step {
        Constructed,
        OnStage,
        DisplayReady,
        MapRead,
        HomeEntered,
        StoppedAtMap,         // the map description could not be read
        StoppedAtLevels,      // a level file failed its check
        StoppedAtVersion,     // the build's two version numbers disagree
        StoppedAtNewVersion,  // the portal knows a newer version
        StoppedOffline,       // the version check or the device report failed
        Complete,
    };

    static constexpr double ASSET_SCALE = 4;

    // Portal client set-up; touches no texture (no window exists yet).
    explicit Main(MainOptions options = {});
    ~Main() override;

    static eng::AppConfig appConfig();
    // The game's options for the engine's parser; values land in `out`.
    static std::vector<eng::OptionSpec> optionSpecs(MainOptions& out);
    // The root of this process, once constructed.
    static Main* instance() { return instance_; }

    void onStage(eng::App& app, eng::Stage& stage) override;

    Step step() const { return step_; }
    static const char* stepName(Step s);
    // The game's part of the driver's `state` answer.
    eng::Value report() const;
    // Other parts add their own members to `state` (the running game, the user...).
    static void addStateReporter(std::function<void(eng::Value&)> reporter);

    const eng::Ref<eng::Image>& background() const { return background_; }
    // Where the level files come from (default: the compiled-in ones); tests
    // hand in broken ones.
    static void setLevelSource(LevelsHolder::Source source) { levelSource_ = std::move(source); }

private:
    void _onAddedToStage();
    void _onDisplayReady();
    void _onMapLoaded(const eng::HttpResult& result);
    void _onAssetsLoaded();
    void _addBackground();
    void _addPopup();
    bool _setLevels();
    void _enterHome();
    void _stop(Step why, const std::string& message);

    // After Home: version check, device description, session or referral.
    void _afterHome();
    void _onVersion(const ServerEvent& e);
    void _redirectToStore();
    void _onOffline();
    void _onReady();
    void _onReferralChecked(bool found);
    void _onDeepLinkRegistered(bool found);
    void _onReferralEnded(bool found, bool deepLink);
    void _onProfileLoaded(const std::optional<std::string>& error);
    void _onDeviceReported(const ServerEvent& e);
    // The start-up's own message: shown unless another part's is up; closed
    // only while it is still the one shown.
    bool _say(const std::string& message, bool lock);
    void _unsay();
    template <class F>
    auto guarded(F f);

    MainOptions options_;
    eng::App* app_ = nullptr;
    eng::Weak<eng::Stage> stage_;
    std::optional<eng::RequestId> _urlLoader;
    bool _branchFailed = false;
    std::uint64_t _shown = 0;  // the ticket of the start-up's message up now
    eng::Ref<eng::Image> background_;
    Step step_ = Step::Constructed;

    static inline Main* instance_ = nullptr;
    static inline LevelsHolder::Source levelSource_;
    static inline std::vector<std::function<void(eng::Value&)>> reporters_;
};
