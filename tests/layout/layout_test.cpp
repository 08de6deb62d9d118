// The gallery's walk through every screen (tools/gallery/*.script), at every
// screen shape we ship for, with the shipped art: at each pictured screen no
// bare stage shows, every text stands whole on the stage with nothing drawn
// over it, and the screen draws in a few calls (its pictures and labels
// batched across pages).
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <httplib.h>

#include "LocalPortal.h"
#include "ScreenChecks.h"
#include "engine/app/App.h"
#include "engine/core/Value.h"
#include "server/PortalSettings.h"
#include "support/WholeProgram.h"

namespace {

namespace fs = std::filesystem;

// Every screen's pictures and labels go out in at most this many calls, at every shape.
constexpr int kMostDrawCalls = 6;

// The portal's starting data. The second member is the one memberSession logs in, so her name and
// password must match the query there, or the member walks stop at their first assertion. The
// referrer and the prize point to members by username.
const char* const kSeed = R"({
  "members": [
    {"username": "maxime", "email": "maxime@example.com", "password": "maxime-pass", "firstname": "Maxime", "points": 40},
    {"username": "zoe", "email": "zoe@example.com", "password": "zoe-pass", "firstname": "Zoé", "lastname": "Berg",
     "referrer": "maxime", "points": 12, "prizeEntries": 3}
  ],
  "prizes": [{"member": "zoe", "id": 7, "prize": "300", "type": "gems", "notified": 1}]
})";

// One run of the test: a screen size and a walk. The name "member" also decides that a log-in
// comes first.
struct Case {
    int w, h;
    const char* walk;  // tools/gallery/<walk>.script
};

// GoogleTest wants unique names made of letters, digits and underscores, which binds the walk
// names too. The first case becomes guest_808x1152.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.walk) + "_" + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

// Reads a walk with the session id filled in. A file that cannot be opened gives an empty list,
// which the test reports as a missing walk.
std::vector<std::string> scriptLines(const std::string& walk, const std::string& sid) {
    std::ifstream in(std::string(NIMBRAX_SOURCE_DIR) + "/tools/gallery/" + walk + ".script");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        // The search starts over from the front of the line after each replacement, so the id must
        // not contain the marker itself. A guest's empty id simply removes it.
        for (std::size_t i; (i = l.find("$SID")) != std::string::npos;) l.replace(i, 4, sid);
        lines.push_back(l);
    }
    return lines;
}

class EveryScreen : public testing::TestWithParam<Case> {
protected:
    // Static because it runs while portal is being initialised, before the rest of the fixture
    // exists.
    static online_test::PortalSetup setup() {
        online_test::PortalSetup s;
        s.seed = kSeed;
        return s;
    }
    // The member's session, from a log-in at the portal as the login screen sends it.
    std::string memberSession() {
        const std::string base = portal.baseUrl();
        httplib::Client http(base);
        auto r = http.Get("/?fginit2=login&GameID=" + std::string(PortalSettings::DEFAULT_GAME_ID) +
                          "&Username=zoe&Password=zoe-pass");
        // Every failure ends as an empty string, whether no reply, a body that is no object or a
        // sid that is not text; the test turns that into one clear message.
        if (!r) return "";
        const eng::Value v = eng::Value::parse(r->body, nullptr, false);
        return v.is_object() && v.contains("sid") && v["sid"].is_string() ? v["sid"].get<std::string>() : "";
    }
    void TearDown() override {
        // The program goes first, so it is no longer running on the data folder when that is
        // deleted.
        program.reset();
        fs::remove_all(data);
    }

    // Declared before program and so destroyed after it: the portal outlives the program that was
    // given its address.
    online_test::LocalPortal portal{setup()};
    std::string data = e2e::scratchDir("layout");
    std::unique_ptr<e2e::WholeProgram> program;
};

TEST_P(EveryScreen, ShowsNoBareStageEveryTextWholeInAFewDrawCalls) {
    const Case c = GetParam();
    // The session is fetched before the program starts, straight from the portal, because the
    // script lines need it.
    const std::string sid = std::string(c.walk) == "member" ? memberSession() : "";
    if (std::string(c.walk) == "member") {
        ASSERT_FALSE(sid.empty()) << "the portal refused the member's log-in";
    }
    e2e::Launch launch;
    launch.screenWidth = c.w;
    launch.screenHeight = c.h;
    program = std::make_unique<e2e::WholeProgram>(data, portal.baseUrl(), launch);
    const std::vector<std::string> lines = scriptLines(c.walk, sid);
    ASSERT_FALSE(lines.empty()) << "no walk " << c.walk;
    int shots = 0;
    for (const std::string& line : lines) {
        // A quit is not passed on, since the program must last until TearDown.
        if (line.empty() || line[0] == '#' || line == "quit") continue;
        if (line.rfind("shot ", 0) != 0) {
            const eng::Value answer = program->run(line);
            // A failed command is recorded and the walk goes on. An answer without "ok" counts as
            // failed.
            EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
            continue;
        }
        ++shots;
        // Drops the five characters of "shot ". The line is not sent to the program: the checks
        // below stand in for the picture.
        const std::string screen = line.substr(5);
        eng::Stage& stage = program->app().stage();
        for (const std::string& f : layout_check::bareStage(stage)) ADD_FAILURE() << screen << ": " << f;
        for (const std::string& f : layout_check::textFaults(stage)) ADD_FAILURE() << screen << ": " << f;
        const eng::Value stats = program->run("stats");
        // The fallback of 1000 is over the limit, so an answer without the count fails too.
        EXPECT_LE(stats.value("drawCalls", 1000), kMostDrawCalls) << screen << ": " << stats.dump();
    }
    // Without this, a walk that pictures nothing would pass with no screen checked.
    EXPECT_GT(shots, 0);
}

// Each shape is listed per walk, not crossed: 1280x720 runs for the guest alone.
INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen,
                         testing::Values(Case{808, 1152, "guest"}, Case{1080, 2400, "guest"}, Case{1536, 2048, "guest"},
                                         Case{1920, 1080, "guest"}, Case{1280, 720, "guest"}, Case{808, 1152, "member"},
                                         Case{1080, 2400, "member"}, Case{1536, 2048, "member"},
                                         Case{1920, 1080, "member"}),
                         caseName);

}  // namespace
