// The requests as the portal reads them: address, parameter order, encoding
// and the parameters written only when present.
#include <functional>

#include "OnlineSupport.h"

using namespace online_test;

namespace {

// Each operation takes parameters of its own, so a case carries a call instead of data. In url the
// marks {G} and {O} are filled in by expand(); body is compared exactly as written.
struct QueryCase {
    const char* name;
    std::function<void(Server&)> send;
    const char* method;
    const char* url;  // after the base address
    const char* body;
};

// "&", "=", "+", "%", spaces and non-ASCII letters in every kind of value.
const std::string kOdd = "a&b=c+d%e f\xC3\xA9";
// Written out by hand, so it does not depend on the encoder being tested. The space is %20, the
// plus %2B, and the last letter becomes its two UTF-8 bytes, %C3%A9, with capital hex digits.
const std::string kOddEnc = "a%26b%3Dc%2Bd%25e%20f%C3%A9";
const std::string G = std::string("GameID=") + kGameId;

class ServerQueryTest : public FakePortalTest, public ::testing::WithParamInterface<QueryCase> {};

std::vector<QueryCase> cases() {
    // A static needs no capture, so the lambdas can name it, and it outlives this call just as the
    // returned cases do.
    static const std::string odd = kOdd;
    // Some parameters vanish when empty and others do not: hid, sid and Firstname are left out,
    // but an empty RefID is still written as "RefID=". A status of 0 is a real value and is sent.
    // The order differs between operations, as in getdata, where sid comes before fginit2. The
    // last operation goes to a page of its own without a GameID.
    return {
        {"getversion", [](Server& s) { s.getVersion(); }, "GET", "/?fginit2=getversion&{G}", ""},
        {"setDeviceData", [](Server& s) { s.setDeviceData("S1", odd, "1", "2", "Acme X 9"); }, "GET",
         "/?fginit2=set-device-data&sid=S1&{G}&DeviceID={O}&OS=1&Form=2&Hardware=Acme%20X%209", ""},
        {"getdata", [](Server& s) { s.getUserData(odd); }, "GET", "/?sid={O}&fginit2=getdata&{G}", ""},
        {"savedata",
         [](Server& s) {
             eng::Value f = eng::Value::object();
             f["MembersProfile"] = "{\"gems\":5}";
             f["ChargeForGame"] = "0";
             // A number goes into the form as bare digits, next to strings that are encoded. The
             // fields keep the order in which they were set, so ChargeForGame stays behind
             // MembersProfile.
             f["PrizeStars"] = 3;
             s.saveData("S&1", f);
         },
         "POST", "/?fginit2=savedata&sid=S%261&{G}",
         "MembersProfile=%7B%22gems%22%3A5%7D&ChargeForGame=0&PrizeStars=3"},
        {"purchase sp", [](Server& s) { s.purchase("S1", 10); }, "POST", "/?fginit2=savedata&sid=S1&{G}",
         "ChargeForGame=0&SpentPoints=10"},
        {"appstore status 0 without hid", [](Server& s) { s.appStorePurchase("S1", "com.x.p", 0.99, 0, ""); }, "GET",
         "/?fginit2=appstore-purchase&sid=S1&{G}&product=com.x.p&price=0.99&status=0", ""},
        {"appstore with hid", [](Server& s) { s.appStorePurchase("S1", "p", 19.99, 1, "h 7"); }, "GET",
         "/?fginit2=appstore-purchase&sid=S1&{G}&product=p&price=19.99&status=1&hid=h%207", ""},
        {"login", [](Server& s) { s.login(odd, odd); }, "GET", "/?fginit2=login&{G}&Username={O}&Password={O}", ""},
        {"logout", [](Server& s) { s.logout("S1"); }, "GET", "/?fginit2=logout&sid=S1&{G}", ""},
        {"checkreferrer", [](Server& s) { s.checkReferrer("bob@x.org"); }, "GET",
         "/?fginit2=checkreferrer&{G}&RefUsername=bob%40x.org", ""},
        {"register without session", [](Server& s) { s.registerUser("Ann", "Lee", "a@b.c", odd, "42", ""); }, "GET",
         "/?fginit2=register&{G}&RefID=42&Email=a%40b.c&Firstname=Ann&Lastname=Lee&Password={O}", ""},
        {"register with session", [](Server& s) { s.registerUser("A", "L", "e", "p", "", "S1"); }, "GET",
         "/?fginit2=register&{G}&RefID=&Email=e&Firstname=A&Lastname=L&Password=p&sid=S1", ""},
        {"quick registration without first name", [](Server& s) { s.registerDevice("D1", "bob"); }, "GET",
         "/?fginit2=register&RegType=quick-reg&RefID=bob&DeviceID=D1&{G}", ""},
        {"quick registration with first name", [](Server& s) { s.registerDevice("D1", "bob", odd); }, "GET",
         "/?fginit2=register&RegType=quick-reg&RefID=bob&DeviceID=D1&{G}&Firstname={O}", ""},
        {"qvr-allowed", [](Server& s) { s.checkUsername("bob"); }, "GET", "/?fginit2=qvr-allowed&{G}&Username=bob", ""},
        {"referral by address", [](Server& s) { s.checkReferrerWithIP(); }, "GET",
         "/remote-kelmora.php?act=get-last-redirected-software-visitor-by-ip", ""},
    };
}

std::string expand(std::string text) {
    // Searches from the start after each replacement, so a mark used twice, like {O} in the login
    // case, is filled both times. The loop ends only if no value contains its own mark.
    for (auto [key, value] : {std::pair<std::string, std::string>{"{G}", G}, {"{O}", kOddEnc}})
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    return text;
}

}  // namespace

TEST_P(ServerQueryTest, BuildsTheRequestThePortalReads) {
    const QueryCase& c = GetParam();
    c.send(server());
    // Exactly one request per call, and a hard stop if there is none, because lastRequest() needs
    // one to look at.
    ASSERT_EQ(fake->requests().size(), 1u);
    const auto& r = lastRequest();
    EXPECT_STREQ(r.request.methodName(), c.method);
    // The whole address is compared, so a parameter that is added, missing or moved fails the
    // case.
    EXPECT_EQ(r.url, std::string(kBase) + expand(c.url));
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.request.timeoutMs, Server::TIMEOUT_MS);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ServerQueryTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest takes no spaces or dashes in a test name: "qvr-allowed" becomes "qvr_allowed".
    // Names must stay unique, so two cases may not differ in punctuation alone. The cast is there
    // because isalnum is undefined for negative char values.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(FakePortalTest, SaveFormUsesHtmlFormEncoding) {
    eng::Value f = eng::Value::object();
    // A form writes a space as "+", where the address has "%20": "e f" becomes "e+f". A real plus
    // must therefore be %2B, or it would be read back as a space.
    f["MembersProfile"] = kOdd;
    server().saveData("S1", f);
    EXPECT_EQ(lastRequest().body, "MembersProfile=a%26b%3Dc%2Bd%25e+f%C3%A9");
}

TEST_F(FakePortalTest, GuardedOperationsNeedTheGameIdOthersDoNot) {
    // With an empty game id the next nine calls must do nothing at all: no request goes out and no
    // callback is run, so the caller hears nothing about it.
    server().init("");
    std::vector<Outcome> got;
    server().login("a", "b", into(got));
    server().getUserData("S", into(got));
    server().saveData("S", eng::Value::object(), into(got));
    server().purchase("S", 1, into(got));
    server().appStorePurchase("S", "p", 1, 0, "", into(got));
    server().logout("S", into(got));
    server().checkReferrer("r", into(got));
    server().registerUser("a", "b", "c", "d", "e", "", into(got));
    server().registerDevice("d", "r", "", into(got));
    // Lets frames pass before looking, as an outcome may arrive later than the call.
    frames(2);
    EXPECT_TRUE(fake->requests().empty());
    EXPECT_TRUE(got.empty());

    // These four still go out, although three of them also have a GameID parameter in their
    // address. A frame after each lets it finish before the next one starts.
    server().getVersion(into(got));
    frames(1);
    server().setDeviceData("S", "D", "1", "2", "h", into(got));
    frames(1);
    server().checkUsername("u", into(got));
    frames(1);
    server().checkReferrerWithIP(into(got));
    frames(1);
    EXPECT_EQ(fake->requests().size(), 4u);
    EXPECT_EQ(got.size(), 4u);
}

TEST(PortalAddressTest, HttpsOnlyExceptLoopback) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://portal.example.com", true},
        {"https://portal.example.com/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:1", true},
        {"http://[::1]:80", true},
        {"http://portal.example.com", false},
        {"http://127.0.0.1.evil.com", false},
        {"ftp://127.0.0.1", false},
        {"portal.example.com", false},
        {"https://user:pw@portal.example.com", false},
        {"http://10.0.0.1", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PortalSettings::acceptableBaseUrl(c.url), c.ok) << c.url;
}

TEST_F(FakePortalTest, RefusedAddressKeepsThePreviousOne) {
    EXPECT_FALSE(server().setBaseUrl("http://portal.example.com"));
    EXPECT_EQ(server().baseUrl(), kBase);
    // All trailing slashes are dropped, here three, because each request adds its own "/" behind
    // the base address.
    EXPECT_TRUE(server().setBaseUrl("https://portal.example.com///"));
    EXPECT_EQ(server().baseUrl(), "https://portal.example.com");
}

// The alert mail's two addresses and the social network's app id are
// settings like the portal's: unset, no alert mail has anyone to go to.
TEST(PortalSettingsTest, AlertAddressesAndFacebookIdAreSettings) {
    std::string error;
    // The environment belongs to the whole process, so values from outside or from another test
    // would otherwise turn up as settings here.
    for (const char* env : {"NIMBRAX_ALERT_TO", "NIMBRAX_ALERT_FROM", "NIMBRAX_FACEBOOK_ID"}) unsetenv(env);
    auto d = PortalSettings::resolve({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->alertTo, "");
    EXPECT_EQ(d->alertFrom, "");
    EXPECT_EQ(d->facebookId, PortalSettings::DEFAULT_FACEBOOK_ID);

    setenv("NIMBRAX_ALERT_TO", "ops@example.org", 1);
    setenv("NIMBRAX_FACEBOOK_ID", "1234567890", 1);
    // Each setting is looked up on its own: alertFrom comes from the arguments while the other two
    // come from the environment.
    auto e = PortalSettings::resolve({"--alert-from", "game@example.org"}, error);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->alertTo, "ops@example.org");
    EXPECT_EQ(e->alertFrom, "game@example.org");
    EXPECT_EQ(e->facebookId, "1234567890");
    // Both variables are still set, so these values show that the command line wins.
    auto c = PortalSettings::resolve({"--alert-to", "me@example.net", "--facebook-id", "app_2"}, error);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->alertTo, "me@example.net");
    EXPECT_EQ(c->facebookId, "app_2");
    // An address with a line break could add a header line to the mail, and an "&" would end the
    // id inside a query. The last case lacks its value. NIMBRAX_ALERT_TO and NIMBRAX_FACEBOOK_ID
    // still hold good values, so a bad argument fails the call and is not replaced by the
    // environment.
    for (auto bad :
         {std::vector<std::string>{"--alert-to", "not an address"}, std::vector<std::string>{"--alert-to", "a@b@c"},
          std::vector<std::string>{"--alert-from", "x@y\r\nBcc: z@w"},
          std::vector<std::string>{"--facebook-id", "id&x=1"}, std::vector<std::string>{"--alert-to"}})
        EXPECT_FALSE(PortalSettings::resolve(bad, error)) << bad[0];
    for (const char* env : {"NIMBRAX_ALERT_TO", "NIMBRAX_ALERT_FROM", "NIMBRAX_FACEBOOK_ID"}) unsetenv(env);
}

TEST(PortalSettingsTest, CommandLineOverEnvironmentOverDefaults) {
    std::string error;
    unsetenv("NIMBRAX_PORTAL");
    unsetenv("NIMBRAX_GAME_ID");
    auto d = PortalSettings::resolve({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->baseUrl, PortalSettings::DEFAULT_BASE_URL);
    // The default id is checked for its form only, so it can change without touching this test.
    EXPECT_TRUE(PortalSettings::validGameId(d->gameId));

    setenv("NIMBRAX_PORTAL", "https://env.example.com/", 1);
    setenv("NIMBRAX_GAME_ID", kGameId, 1);
    // Options that are not the portal's, like --level, are passed over without an error, so they
    // can share one command line.
    auto e = PortalSettings::resolve({"--level", "3"}, error);
    ASSERT_TRUE(e);
    // The slash at the end of the variable is gone: the address is trimmed here as it is in
    // setBaseUrl().
    EXPECT_EQ(e->baseUrl, "https://env.example.com");
    EXPECT_EQ(e->gameId, kGameId);

    auto c = PortalSettings::resolve({"--portal", "http://127.0.0.1:5"}, error);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->baseUrl, "http://127.0.0.1:5");

    // NIMBRAX_PORTAL is valid at this point, yet the result is empty: a refused argument does not
    // fall back to the next source.
    EXPECT_FALSE(PortalSettings::resolve({"--portal", "http://example.com"}, error));
    EXPECT_EQ(error.find("example"), std::string::npos);  // never echoes the address
    EXPECT_FALSE(PortalSettings::resolve({"--game-id", "xyz"}, error));
    EXPECT_FALSE(PortalSettings::resolve({"--portal"}, error));
    unsetenv("NIMBRAX_PORTAL");
    unsetenv("NIMBRAX_GAME_ID");
}
