/*
 * Carries the start-up from the command line to the main menu as a chain of callbacks. The
 * constructor fills the portal settings and the Server singleton; onStage then leads through
 * display set-up, the map request and the menu's pictures to Home, where _afterHome takes over.
 * step_ records how far the chain got, and report() publishes it with the popup, map and level
 * state. A failure on the way goes through _stop, which halts the chain simply because no further
 * callback is started.
 */
#include "Main.h"

#include <algorithm>
#include <cmath>

#include "Config.h"
#include "Constantes.h"
#include "User.h"
#include "am/Assets.h"
#include "am/AssetsLoader.h"
#include "am/Embed.h"
#include "display/KelmoraLoader.h"
#include "display/Popup.h"
#include "engine/app/Driver.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Random.h"
#include "engine/display/Shape.h"
#include "engine/net/Http.h"
#include "engine/services/Services.h"
#include "engine/sound/Audio.h"
#include "engine/sound/Sound.h"
#include "engine/store/KeyValueStore.h"
#include "helpers/LevelsHolder.h"
#include "helpers/MapReader.h"
#include "logger/Log.h"
#include "logger/LogCommand.h"
#include "server/ChallengeSettings.h"
#include "server/PortalSettings.h"
#include "server/Server.h"
#include "states/Home.h"
#include "states/PrizeLinks.h"
#include "utils/AppUtils.h"
#include "utils/BatchesCommand.h"
#include "utils/BranchUtils.h"
#include "utils/GalleryCommand.h"
#include "utils/Links.h"
#include "utils/StateReport.h"
#include "utils/Tools.h"

// Settings are layered, the later source winning: environment, then --portal and --game-id, then
// the remaining options. Refused environment settings are logged and replaced by the defaults, so
// construction goes on.
Main::Main(MainOptions options) : options_(std::move(options)) {
    instance_ = this;
    std::string err;
    PortalSettings settings = PortalSettings::resolve({}, err).value_or(PortalSettings{});
    if (!err.empty()) logger::error("portal settings from the environment refused: " + err, this);
    if (options_.portal) settings.baseUrl = PortalSettings::normalized(*options_.portal);
    if (options_.gameId) settings.gameId = *options_.gameId;
    for (const auto& [option, value] : options_.settings)
        for (const auto& entry : PortalSettings::entries())
            if (option == entry.option) settings.set(entry, value);
    // The server takes the settings first, because the alert address below is built from its
    // baseUrl().
    Server& server = Server::getInstance();
    server.configure(settings);
    server.init(settings.gameId);
    Config::apiServer = &server;
    // The alert goes to the portal we talk to, and only to a recipient someone set.
    Tools::alertMail = {server.baseUrl() + PortalSettings::ALERT_MAIL_PATH, settings.alertTo, settings.alertFrom};
    Config::FACEBOOK_ID = settings.facebookId;
    challengesettings::apply(options_.multiplayer);
    // Nothing shows before the menu's pictures are in: they decode meanwhile.
    AssetsLoader::prefetchMenu(ASSET_SCALE);
}

// The state provider captures this root, so it has to go with it. If a later Main has taken over
// instance_, nothing is cleared: the registration may by then be the newer root's.
Main::~Main() {
    if (instance_ != this) return;
    instance_ = nullptr;
    eng::Driver::setStateProvider(nullptr);
}

eng::AppConfig Main::appConfig() {
    eng::AppConfig c(Config::DESIGN_W, Config::DESIGN_H);
    c.assetScale = ASSET_SCALE;
    c.stateLayerIndex = 1;  // above the background, below the popup and the loading screen
    c.title = "Nimbrax";
    c.identity = {"nimbrax", Config::APP_ID, NIMBRAX_VERSION};
    return c;
}

// The handlers write through a reference to out, so out must outlive the returned specs. A handler
// returns nullopt to accept a value, or the text that explains the refusal.
std::vector<eng::OptionSpec> Main::optionSpecs(MainOptions& out) {
    std::vector<eng::OptionSpec> specs{
        {"--portal", "URL", "the portal's base address (https, or http on loopback)",
         [&out](const std::string& v) -> std::optional<std::string> {
             if (!PortalSettings::acceptableBaseUrl(PortalSettings::normalized(v)))
                 return "--portal must be https (http only for a loopback address)";
             // Kept as typed, although the check used the normalized form; the constructor
             // normalizes it again.
             out.portal = v;
             return std::nullopt;
         }},
        {"--game-id", "HEX", "the game identifier at the portal (32 hexadecimal digits)",
         [&out](const std::string& v) -> std::optional<std::string> {
             if (!PortalSettings::validGameId(v)) return "--game-id must be 32 hexadecimal digits";
             out.gameId = v;
             return std::nullopt;
         }},
        {"--multiplayer", "HOST[:PORT]",
         "turns the two-player challenge on with this MQTT broker (port 9933 by default); also NIMBRAX_MULTIPLAYER",
         [&out](const std::string& v) -> std::optional<std::string> {
             // Assigned before the test, so a refused value also wipes an address accepted
             // earlier.
             out.multiplayer = challengesettings::parse(v);
             if (!out.multiplayer) return "--multiplayer needs HOST[:PORT]";
             return std::nullopt;
         }},
        // "--level N" belongs to Home, which takes it on the first entry.
        Home::levelOption(),
    };
    for (const auto& entry : PortalSettings::entries()) {
        // These two have their own entries above; without the skip they would be offered twice.
        if (entry.member == &PortalSettings::baseUrl || entry.member == &PortalSettings::gameId) continue;
        // The handler keeps a reference to entry, so the table behind entries() must live as long
        // as the specs.
        specs.push_back({entry.option, entry.valueName, entry.help,
                         [&out, &entry](const std::string& v) -> std::optional<std::string> {
                             // The value is tried on a throwaway PortalSettings, so a bad one is
                             // refused while the command line is parsed. What is stored is the
                             // text, which the constructor applies to the real settings.
                             if (PortalSettings probe; auto refused = probe.set(entry, v)) return refused;
                             out.settings.emplace_back(entry.option, v);
                             return std::nullopt;
                         }});
    }
    return specs;
}

// The switch has no default, which lets the compiler warn when a new Step lacks a name. "?" is
// left for a value outside the enum.
const char* Main::stepName(Step s) {
    switch (s) {
        case Step::Constructed: return "constructed";
        case Step::OnStage: return "onStage";
        case Step::DisplayReady: return "displayReady";
        case Step::MapRead: return "mapRead";
        case Step::HomeEntered: return "homeEntered";
        case Step::StoppedAtMap: return "stoppedAtMap";
        case Step::StoppedAtLevels: return "stoppedAtLevels";
        case Step::StoppedAtVersion: return "stoppedAtVersion";
        case Step::StoppedAtNewVersion: return "stoppedAtNewVersion";
        case Step::StoppedOffline: return "stoppedOffline";
        case Step::Complete: return "complete";
    }
    return "?";
}

// The list is static and has no removal: whatever a reporter captures must stay valid as long as
// reports are made.
void Main::addStateReporter(std::function<void(eng::Value&)> reporter) { reporters_.push_back(std::move(reporter)); }

eng::Value Main::report() const {
    eng::Value v = eng::Value::object();
    v["startup"] = stepName(step_);
    v["mapSlots"] = Config::MAP_SLOTS.size();
    v["mapItems"] = Config::MAP_ITEMS.size();
    v["loading"] = KelmoraLoader::getInstance().shown();
    v["levels"] = LevelsHolder::totalLevels();
    // The same three members are written whether or not the popup exists, so a reader finds them
    // at any stage of the start-up. The text is blank while the popup is hidden, which keeps an
    // old message from looking current.
    if (Popup* p = Popup::existing()) {
        v["popup"] = {
            {"shown", p->isShown()}, {"text", p->isShown() ? p->message()->text() : ""}, {"locked", p->isLocked()}};
    } else {
        v["popup"] = {{"shown", false}, {"text", ""}, {"locked", false}};
    }
    addGameReport(v);
    // Run last and in order of registration, so a reporter can replace a member set above or by an
    // earlier one.
    for (const auto& r : reporters_) r(v);
    return v;
}

void Main::onStage(eng::App& app, eng::Stage& stage) {
    app_ = &app;
    stage_ = app.stageRef();
    eng::Driver::setStateProvider([this] { return report(); });
    gallery::install();
    batches::install();
    logcommand::install();
    _onAddedToStage();
}

void Main::_onAddedToStage() {
    step_ = Step::OnStage;
    PrizeLinks::install();
    BranchUtils::linkToProfile();
    Links::linkToProfile();
    User::init();
    if (eng::Services::platform().isWebPage()) {
        std::optional<std::string> sid = eng::Services::page().parameter("sid");
        // On a web page a non-empty "sid" parameter decides the session. Without one, a
        // distribution build drops the stored session, while a run with DEBUG on keeps it.
        if (sid && !sid->empty()) User::setSessionID(sid);
        else if (Config::DISTRIBUTION && !Config::DEBUG) User::setSessionID(std::nullopt);
    }
    Embed::init();
    AppUtils::initializeServices(stage_.lock().get());
    app_->setupDisplay([this] { _onDisplayReady(); });
}

void Main::_onDisplayReady() {
    step_ = Step::DisplayReady;
    KelmoraLoader& loader = KelmoraLoader::getInstance();
    loader.setStage(stage_.lock());
    loader.show();
    // The query defeats caches between releases of the map.
    const long n = std::lround(eng::Random::game().next() * 9999);
    _urlLoader = eng::Http::send(eng::HttpRequest::get("xml/map.xml", {{"alea", std::to_string(n)}}),
                                 [this](const eng::HttpResult& r) { _onMapLoaded(r); });
}

void Main::_onMapLoaded(const eng::HttpResult& result) {
    // The request is over whatever its outcome, so its id is dropped before the early returns.
    _urlLoader.reset();
    if (result.kind == eng::HttpResult::Kind::SecurityError)
        return _stop(Step::StoppedAtMap, "Security Error Loading Map");
    if (!result.ok()) return _stop(Step::StoppedAtMap, "IO_ERROR Loading Map");
    MapDescription map = MapReader::parse(result.body);
    if (!map.ok()) return _stop(Step::StoppedAtMap, map.error);
    // Config is written only after the whole map parsed, so a stop above leaves both lists as they
    // were.
    Config::MAP_SLOTS = std::move(map.slots);
    Config::MAP_ITEMS = std::move(map.items);
    step_ = Step::MapRead;
    AssetsLoader::init(ASSET_SCALE);
    AssetsLoader::loadMenu([this] { _onAssetsLoaded(); });
}

// The popup must exist before _setLevels, whose failure is shown in it, and before _afterHome,
// whose messages use it.
void Main::_onAssetsLoaded() {
    KelmoraLoader::getInstance().hide();
    if (eng::Services::platform().isWebPage())
        eng::Http::loadPolicyFile(Server::getInstance().baseUrl() + "/crossdomain.xml");
    _addBackground();
    _addPopup();
    if (!_setLevels()) return;
    _enterHome();
    _afterHome();
}

// A missing texture or stage is logged but does not stop the start-up; background() then stays
// null.
void Main::_addBackground() {
    eng::Ref<eng::Stage> st = stage_.lock();
    eng::Ref<eng::Texture> tex = Assets::getTexture("Background");
    if (!st || !tex) {
        logger::error("no \"Background\" texture", this);
        return;
    }
    background_ = eng::make<eng::Image>(tex);
    // Covers the whole stage whatever its shape, centred: no bare band beside it.
    const double scale = std::max(st->stageHeight() / tex->height(), st->stageWidth() / tex->width());
    // The larger ratio fills both directions and the excess is cut evenly. A 400 x 600 texture on
    // an 800 x 900 stage has ratios 2 and 1.5: at scale 2 it measures 800 x 1200 and sits at y =
    // -150.
    background_->setScale(scale);
    background_->setPosition((st->stageWidth() - tex->width() * scale) / 2,
                             (st->stageHeight() - tex->height() * scale) / 2);
    st->addChildAt(background_, 0);
}

void Main::_addPopup() {
    eng::Ref<eng::Stage> st = stage_.lock();
    if (!st) return;
    Popup& popup = Popup::getInstance(eng::Shape::roundedRect(500, 350, 20, 0xFFFFFF), 0.5);
    popup.setDimension(static_cast<std::uint32_t>(st->stageWidth()), static_cast<std::uint32_t>(st->stageHeight()),
                       false);
    popup.message()->setColor(Colors::PINK);
    popup.message()->setFontSize(40);
    popup.message()->setFont(Constantes::MAINFRAME_FONT);
    st->addChild(popup.ref());
}

// Uses the source given to setLevelSource, if there is one. On failure the errors are joined into
// one message, a line each, so a single run names them together.
bool Main::_setLevels() {
    if (levelSource_ ? LevelsHolder::setLevels(levelSource_) : LevelsHolder::setLevels()) return true;
    std::string message = "Broken level files:";
    for (const std::string& e : LevelsHolder::errors()) message += "\n" + e;
    _stop(Step::StoppedAtLevels, message);
    return false;
}

void Main::_enterHome() {
    app_->setState(eng::make<Home>(Home::takeOptionLevel()));
    // Set after setState returns, so a report made while Home is being entered still says mapRead.
    step_ = Step::HomeEntered;
}

void Main::_stop(Step why, const std::string& message) {
    step_ = why;
    logger::error(message, this);
    // The map failing leaves the loading screen up; later stops say why on screen.
    if (why == Step::StoppedAtLevels) {
        // Locked, since there is no Home behind it to go back to. Without a popup, the log alone
        // carries the message.
        if (Popup* p = Popup::existing()) p->show(message, true);
    }
}
