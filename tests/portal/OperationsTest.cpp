// Every operation over real HTTP: the members of each reply, and a JSON
// error for missing, malformed or hostile parameters.
#include <set>

#include "PortalFixture.h"

namespace portal_test {
namespace {

constexpr const char* kSid = "$sid";  // replaced by a live session of alice

// The tables below fill this by position, so the order of the members matters. The name is used
// only in failure messages.
struct Call {
    const char* name;
    Pairs query;
    Pairs form{};  // non-empty or `post` set: sent as a POST
    // Needed for a POST with an empty body, as in the "login by POST" row; without the flag such a
    // call would go out as a GET.
    bool post = false;
};

// Works on its own copy, so the table keeps the marker and can be sent again with another session.
// Only a value equal to the whole marker is replaced.
Pairs resolve(Pairs pairs, const std::string& sid) {
    for (auto& [k, v] : pairs)
        if (v == kSid) v = sid;
    return pairs;
}

// A reply that is not an object, such as an array or text that failed to parse, gives an empty
// set. The comparison with the expected members then fails with a message instead of throwing.
std::set<std::string> keys(const json& j) {
    std::set<std::string> out;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out.insert(it.key());
    return out;
}

class OperationsTest : public PortalTest {
protected:
    // A session is requested again for every call, so a row that ends its session, such as logout,
    // does not decide what the next row sends.
    json send(const Call& c) {
        std::string sid = aliceSid();
        Pairs q = resolve(c.query, sid);
        return c.post || !c.form.empty() ? portal_->post(q, resolve(c.form, sid)) : portal_->get(q);
    }
};

// Holds the exact set of member names a successful reply must have; their values are checked in
// other tests.
struct Shape {
    Call call;
    std::set<std::string> members;
};

TEST_F(OperationsTest, EachOperationAnswersItsMembers) {
    // These 17 names are expected together whatever the member's state: the FreeUser pictures are
    // listed for alice too, although she is a registered member. An empty value still has to be
    // present as a member.
    const std::set<std::string> profile = {"Username",
                                           "mid",
                                           "MembersFirstName",
                                           "ReferrersName",
                                           "MembersEmail",
                                           "MemberPoints",
                                           "PrizeEntries",
                                           "RecentWeeklyPrizes",
                                           "MembersProfile",
                                           "FreeUserProfileImage800x1200",
                                           "FreeUserAvatar800x1200",
                                           "FreeUserProfileImage338x338",
                                           "FreeUserAvatar338x338",
                                           "ProfileImage800x1200",
                                           "Avatar800x1200",
                                           "ProfileImage338x338",
                                           "Avatar338x338"};
    // The rows run in order against one portal and share its state. The points row spends 10 of
    // alice's 12, so another row spending 10 would be refused for the 2 left. An unknown referrer
    // is still a normal reply, only without RefID.
    const std::vector<Shape> table = {
        {{"getversion", {{"fginit2", "getversion"}, {"GameID", kGameId}}}, {"version"}},
        {{"set-device-data",
          {{"fginit2", "set-device-data"},
           {"sid", kSid},
           {"GameID", kGameId},
           {"DeviceID", "abcDEF0123456789abcDEF0123456789"},
           {"OS", "2"},
           {"Form", "0"},
           {"Hardware", "Acme Phone 3"}}},
         {"result"}},
        {{"getdata", {{"sid", kSid}, {"fginit2", "getdata"}, {"GameID", kGameId}}}, profile},
        {{"savedata",
          {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}},
          {{"MembersProfile", R"({"lives":3})"}, {"ChargeForGame", "0"}}},
         {"PrizeEntries", "MemberPoints"}},
        {{"savedata (points)",
          {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}},
          {{"ChargeForGame", "0"}, {"SpentPoints", "10"}}},
         {"PrizeEntries", "MemberPoints"}},
        {{"appstore-purchase",
          {{"fginit2", "appstore-purchase"},
           {"sid", kSid},
           {"GameID", kGameId},
           {"product", "gems_pack_1"},
           {"price", "0.99"},
           {"status", "0"}}},
         {"hid"}},
        {{"login", {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "bob"}, {"Password", "bob-pass"}}},
         {"sid"}},
        {{"logout", {{"fginit2", "logout"}, {"sid", kSid}, {"GameID", kGameId}}}, {"result"}},
        {{"checkreferrer", {{"fginit2", "checkreferrer"}, {"GameID", kGameId}, {"RefUsername", "bob@example.com"}}},
         {"RefUsernameExists", "RefID"}},
        {{"checkreferrer (unknown)", {{"fginit2", "checkreferrer"}, {"GameID", kGameId}, {"RefUsername", "nobody"}}},
         {"RefUsernameExists"}},
        {{"register",
          {{"fginit2", "register"},
           {"GameID", kGameId},
           {"RefID", "1"},
           {"Email", "carol@example.com"},
           {"Firstname", "Carol"},
           {"Lastname", "Smith"},
           {"Password", "carol-pass"}}},
         {"sid"}},
        {{"quick registration",
          {{"fginit2", "register"},
           {"RegType", "quick-reg"},
           {"RefID", "bob"},
           {"DeviceID", "QuickDevice0123456789abcdefABCDE"},
           {"GameID", kGameId}}},
         {"sid"}},
    };
    for (const Shape& s : table) {
        json reply = send(s.call);
        // Comparing whole sets catches an extra member as well as a missing one. A refused call
        // has an error member and so fails here too, with the reply in the message.
        EXPECT_EQ(keys(reply), s.members) << s.call.name << ": " << reply.dump();
    }
}

TEST_F(OperationsTest, RepliesCarryTheValuesTheGameReads) {
    json version = portal_->get({{"fginit2", "getversion"}, {"GameID", kGameId}});
    EXPECT_EQ(version["version"], "1.5");
    // The seeded name is in lower case, so this also shows that the lookup ignores case.
    json ref = portal_->get({{"fginit2", "checkreferrer"}, {"GameID", kGameId}, {"RefUsername", "BOB"}});
    EXPECT_EQ(ref["RefUsernameExists"], 1);
    EXPECT_EQ(ref["RefID"], 1);  // bob was seeded first
    EXPECT_EQ(portal_->get(
                  {{"fginit2", "checkreferrer"}, {"GameID", kGameId}, {"RefUsername", "nobody"}})["RefUsernameExists"],
              0);

    json data = portal_->get({{"sid", aliceSid()}, {"fginit2", "getdata"}, {"GameID", kGameId}});
    EXPECT_EQ(data["Username"], "alice");
    // The JSON type counts in these comparisons: mid is a string, while RefID above is a number,
    // and a number 2 here would not be equal.
    EXPECT_EQ(data["mid"], "2");
    EXPECT_EQ(data["ReferrersName"], "Bob");
    // The 12 points and 2 entries come from the seed. Other tests calculate from them, for example
    // by spending 13 points to go one over, so a changed seed has to be followed there.
    EXPECT_EQ(data["MemberPoints"], 12);
    EXPECT_EQ(data["PrizeEntries"], 2);
    // The test server's port is known only at run time, so the expected picture addresses are put
    // together here.
    std::string base = "http://127.0.0.1:" + std::to_string(portal_->port());
    EXPECT_EQ(data["ProfileImage338x338"], base + "/pictures/portrait-338x338.png");
    // Alice has a portrait of her own but no avatar, so the portal fills in the default picture
    // instead of an empty string.
    EXPECT_NE(data["Avatar338x338"].get<std::string>().find("default_avatar"), std::string::npos);
    json prizes = data["RecentWeeklyPrizes"];
    ASSERT_EQ(prizes.size(), 2u);
    // The whole object is compared, so no member may be added or dropped: the amount is the string
    // "300", and a prize without a picture still has an empty image.
    EXPECT_EQ(prizes[0], json({{"id", 7}, {"notified", 0}, {"prize", "300"}, {"type", "gems"}, {"image", ""}}));
    EXPECT_EQ(prizes[1]["notified"], 1);
    EXPECT_EQ(prizes[1]["image"], base + "/pictures/prize.png");
}

// The error text has to match exactly. Where it contains a semicolon, the part after it names the
// parameter at fault.
struct Refused {
    Call call;
    const char* error;
};

TEST_F(OperationsTest, BadRequestsGetJsonErrors) {
    // 300 characters is over the portal's limit for a user name, and the expected error names that
    // parameter rather than reporting a failed login.
    std::string longName(300, 'x');
    // Most rows are valid but for one thing, so the error shows which check refused them. "login
    // by POST" also lacks name and password, yet the method is reported, so that check comes
    // first. 13 points is one more than alice has, "ALICE" differs from the seeded address only in
    // case, and 1e9 is refused as a price although it reads as a number. Login gives the same
    // message for a wrong password as for a name that does not exist.
    const std::vector<Refused> table = {
        {{"no operation", {{"GameID", kGameId}}}, "Missing parameter: fginit2"},
        {{"unknown operation", {{"fginit2", "dropdb"}, {"GameID", kGameId}}}, "Unknown operation"},
        {{"no game id", {{"fginit2", "getversion"}}}, "Unknown game"},
        {{"other game", {{"fginit2", "getversion"}, {"GameID", "ffffffffffffffffffffffffffffffff"}}}, "Unknown game"},
        {{"no session", {{"fginit2", "getdata"}, {"GameID", kGameId}}}, "Missing parameter: sid"},
        {{"dead session", {{"sid", "00ff"}, {"fginit2", "getdata"}, {"GameID", kGameId}}}, "Invalid session"},
        {{"wrong password", {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "alice"}, {"Password", "nope"}}},
         "Wrong username or password"},
        {{"injected name",
          {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "' OR '1'='1' --"}, {"Password", "' OR '1'='1"}}},
         "Wrong username or password"},
        {{"no password", {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "alice"}}},
         "Missing parameter: Password"},
        {{"huge name", {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", longName}, {"Password", "x"}}},
         "Parameter too long: Username"},
        {{"not UTF-8", {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "\xff\xfe"}, {"Password", "x"}}},
         "Invalid text encoding"},
        {{"save by GET", {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}}}, "savedata needs a POST"},
        {{"login by POST", {{"fginit2", "login"}, {"GameID", kGameId}}, {}, true}, "Use GET for this operation"},
        {{"too many points", {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}}, {{"SpentPoints", "13"}}},
         "Not enough social points"},
        {{"negative points", {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}}, {{"SpentPoints", "-1"}}},
         "Invalid parameter: SpentPoints"},
        {{"stars text", {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}}, {{"PrizeStars", "3; DROP"}}},
         "Invalid parameter: PrizeStars"},
        {{"profile not JSON",
          {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}},
          {{"MembersProfile", "{lives"}}},
         "Invalid parameter: MembersProfile"},
        {{"prize ids",
          {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}},
          {{"RecentWeeklyPrizesReceived", "7,x"}}},
         "Invalid parameter: RecentWeeklyPrizesReceived"},
        {{"bad status",
          {{"fginit2", "appstore-purchase"},
           {"sid", kSid},
           {"GameID", kGameId},
           {"product", "p"},
           {"price", "0.99"},
           {"status", "3"}}},
         "Invalid parameter: status"},
        {{"bad price",
          {{"fginit2", "appstore-purchase"},
           {"sid", kSid},
           {"GameID", kGameId},
           {"product", "p"},
           {"price", "1e9"},
           {"status", "0"}}},
         "Invalid parameter: price"},
        {{"finish without hid",
          {{"fginit2", "appstore-purchase"},
           {"sid", kSid},
           {"GameID", kGameId},
           {"product", "p"},
           {"price", "0.99"},
           {"status", "1"}}},
         "Missing parameter: hid"},
        {{"unknown hid",
          {{"fginit2", "appstore-purchase"},
           {"sid", kSid},
           {"GameID", kGameId},
           {"product", "p"},
           {"price", "0.99"},
           {"status", "1"},
           {"hid", "999"}}},
         "Unknown purchase"},
        {{"bad e-mail",
          {{"fginit2", "register"},
           {"GameID", kGameId},
           {"RefID", "1"},
           {"Email", "carol"},
           {"Firstname", "C"},
           {"Lastname", "S"},
           {"Password", "p"}}},
         "Please enter a valid e-mail address;Email"},
        {{"taken e-mail",
          {{"fginit2", "register"},
           {"GameID", kGameId},
           {"RefID", "1"},
           {"Email", "ALICE@example.com"},
           {"Firstname", "C"},
           {"Lastname", "S"},
           {"Password", "p"}}},
         "This e-mail address is already registered;Email"},
        {{"unknown referrer id",
          {{"fginit2", "register"},
           {"GameID", kGameId},
           {"RefID", "99"},
           {"Email", "carol@example.com"},
           {"Firstname", "C"},
           {"Lastname", "S"},
           {"Password", "p"}}},
         "Your Bonus Code is incorrect;RefID"},
        {{"quick-reg unknown referrer",
          {{"fginit2", "register"},
           {"RegType", "quick-reg"},
           {"RefID", "nobody"},
           {"DeviceID", "abc123"},
           {"GameID", kGameId}}},
         "Unknown referrer"},
        {{"quick-reg injected device",
          {{"fginit2", "register"},
           {"RegType", "quick-reg"},
           {"RefID", "bob"},
           {"DeviceID", "x'); DROP TABLE members;--"},
           {"GameID", kGameId}}},
         "Invalid parameter: DeviceID"},
        {{"device report without device",
          {{"fginit2", "set-device-data"}, {"sid", kSid}, {"GameID", kGameId}, {"OS", "2"}, {"Form", "0"}}},
         "Missing parameter: DeviceID"},
    };
    for (const Refused& r : table) {
        json reply = send(r.call);
        // This must be an assertion that stops the test, because value() on the next line throws
        // when the reply is not an object.
        ASSERT_TRUE(reply.is_object()) << r.call.name << ": " << reply.dump();
        EXPECT_EQ(reply.value("error", ""), r.error) << r.call.name;
    }
    // Nothing refused above may have changed alice's balance.
    json data = portal_->get({{"sid", aliceSid()}, {"fginit2", "getdata"}, {"GameID", kGameId}});
    // The refused rows tried to spend 13 and -1 points. Taking the second at face value would have
    // raised the balance to 13, and stopping the first at zero would have emptied it.
    EXPECT_EQ(data["MemberPoints"], 12);
}

TEST_F(OperationsTest, BrokenRequestLinesGetJsonErrors) {
    // These targets are sent as written, because building them from pairs would escape the lone
    // percent sign. "%zz" has no hex digits and "%" ends too early. The second row also lacks a
    // game id but is still called malformed, so decoding is checked before the game.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"/?fginit2=login&GameID=0123456789abcdef0123456789abcdef&Username=a%zz", "Malformed request"},
        {"/?fginit2=login&Username=%", "Malformed request"},
        {"/no/such/page", "Not found"},
        {"/?fginit2=getversion&x=" + std::string(20000, 'y'), "Request too large"},
    };
    for (const auto& [target, error] : table) {
        json reply = portal_->getRaw(target);
        // The target is cut to 80 characters in the message, since one of them is over 20000 long.
        EXPECT_EQ(reply.value("error", ""), error) << target.substr(0, 80);
    }
    // The body is 1048576 bytes and the session id is not a real one. The expected answer is about
    // the size, so the limit applies before the session is looked up.
    auto res = portal_->client().Post(("/?fginit2=savedata&sid=x&GameID=" + std::string(kGameId)).c_str(),
                                      std::string(1 << 20, 'a'), "application/x-www-form-urlencoded");
    // Without a response there is nothing to dereference on the next line, so the test has to stop
    // here.
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body, nullptr, false).value("error", ""), "Request too large");
}

// SQL metacharacters in each parameter of each operation: a JSON reply every
// time, and the accounts intact afterwards.
TEST_F(OperationsTest, HostileValueInEveryFieldIsHarmless) {
    const std::string hostile = "'; DROP TABLE members; -- \" OR 1=1 %00 \\ `";
    // Each call lists optional parameters too, such as PrizeStarsLevel, the sid of a registration
    // and the first name of a quick registration, because only fields written here get the hostile
    // value. A new parameter of the portal has to be added here to be covered.
    const std::vector<Call> calls = {
        {"set-device-data",
         {{"fginit2", "set-device-data"},
          {"sid", kSid},
          {"GameID", kGameId},
          {"DeviceID", "abc"},
          {"OS", "2"},
          {"Form", "0"},
          {"Hardware", "h"}}},
        {"getdata", {{"sid", kSid}, {"fginit2", "getdata"}, {"GameID", kGameId}}},
        {"savedata",
         {{"fginit2", "savedata"}, {"sid", kSid}, {"GameID", kGameId}},
         {{"MembersProfile", "{}"},
          {"ChargeForGame", "0"},
          {"SpentPoints", "1"},
          {"PrizeStars", "1"},
          {"PrizeStarsLevel", "1"},
          {"RecentWeeklyPrizesReceived", "7"}}},
        {"appstore-purchase",
         {{"fginit2", "appstore-purchase"},
          {"sid", kSid},
          {"GameID", kGameId},
          {"product", "p"},
          {"price", "1"},
          {"status", "1"},
          {"hid", "1"}}},
        {"login", {{"fginit2", "login"}, {"GameID", kGameId}, {"Username", "alice"}, {"Password", "alice-pass"}}},
        {"logout", {{"fginit2", "logout"}, {"sid", kSid}, {"GameID", kGameId}}},
        {"checkreferrer", {{"fginit2", "checkreferrer"}, {"GameID", kGameId}, {"RefUsername", "bob"}}},
        {"register",
         {{"fginit2", "register"},
          {"GameID", kGameId},
          {"RefID", "1"},
          {"Email", "e@example.com"},
          {"Firstname", "F"},
          {"Lastname", "L"},
          {"Password", "P"},
          {"sid", kSid}}},
        {"quick-reg",
         {{"fginit2", "register"},
          {"RegType", "quick-reg"},
          {"RefID", "bob"},
          {"DeviceID", "d1"},
          {"GameID", kGameId},
          {"Firstname", "F"}}},
    };
    int replies = 0;
    for (const Call& call : calls) {
        // The first pass damages the query fields and the second the form fields. Calls without a
        // form add nothing in the second pass.
        for (bool inForm : {false, true}) {
            const Pairs& fields = inForm ? call.form : call.query;
            for (size_t i = 0; i < fields.size(); ++i) {
                // A fresh copy each time keeps all other fields as listed, so exactly one is
                // hostile per request. That includes the operation name, the game id and the
                // session marker, which is then no longer replaced by a live session.
                Call bad = call;
                Pairs& target = inForm ? bad.form : bad.query;
                target[i].second = hostile;
                json reply = send(bad);
                // Only a reply that parses as JSON is asked for. Whether the call is refused or
                // accepted is left open, as some fields, such as a first name, may hold any text.
                EXPECT_FALSE(reply.is_discarded()) << call.name << " with a hostile " << target[i].first;
                ++replies;
            }
        }
    }
    // Guards against loops that skip their work: the calls above have 44 query fields and 6 form
    // fields, which makes 50 requests.
    EXPECT_GT(replies, 40);
    // A new session for alice and a successful lookup of bob both need the members table, so they
    // show that it is still there with its rows.
    EXPECT_FALSE(aliceSid().empty());
    EXPECT_EQ(
        portal_->get({{"fginit2", "checkreferrer"}, {"GameID", kGameId}, {"RefUsername", "bob"}})["RefUsernameExists"],
        1);
}

TEST_F(OperationsTest, QvrAllowedAnswersABareFlag) {
    // Any object reads as "allowed" to the game, so even refusals are false.
    const std::vector<std::pair<Pairs, json>> table = {
        {{{"fginit2", "qvr-allowed"}, {"GameID", kGameId}, {"Username", "alice"}}, true},
        {{{"fginit2", "qvr-allowed"}, {"GameID", kGameId}, {"Username", "nobody"}}, false},
        {{{"fginit2", "qvr-allowed"}, {"GameID", kGameId}}, false},
        {{{"fginit2", "qvr-allowed"}, {"Username", "alice"}}, false},
        {{{"fginit2", "qvr-allowed"}, {"GameID", kGameId}, {"Username", "\xc0\xaf"}}, false},
    };
    // The comparison is with a JSON boolean, so neither 0 nor an error object passes for false. A
    // missing name, a missing game id and bytes that are not UTF-8 give an error object in other
    // operations, but must give a bare false here.
    for (const auto& [q, expected] : table) EXPECT_EQ(portal_->get(q), expected) << query(q);

    // A guest tied to a device is not fully registered, so not allowed.
    json guest = portal_->get({{"fginit2", "register"},
                               {"RegType", "quick-reg"},
                               {"RefID", "bob"},
                               {"DeviceID", "GuestDevice1"},
                               {"GameID", kGameId}});
    // The registration reply holds only the session, so the guest's user name is read from its
    // data. It is a name the portal knows, unlike "nobody" above, so the false below comes from
    // the guest's status.
    json data = portal_->get({{"sid", guest["sid"]}, {"fginit2", "getdata"}, {"GameID", kGameId}});
    EXPECT_EQ(portal_->get({{"fginit2", "qvr-allowed"}, {"GameID", kGameId}, {"Username", data["Username"]}}), false);
}

// The two portals are built directly instead of by the fixture because their settings differ, and
// each has its own database file so that they share no state.
TEST(ReferralByAddress, OffByDefaultAndConfigurable) {
    TempDir dir;
    Portal off(Portal::config(dir.file("off.sqlite")));
    const std::string act = "get-last-redirected-software-visitor-by-ip";
    // While the setting is off, a known act answers with a false result. An unknown or absent act
    // is an error instead, so the game can tell the two cases apart.
    EXPECT_EQ(off.get({{"act", act}}, "/remote-kelmora.php"), json({{"result", false}}));
    EXPECT_EQ(off.get({{"act", "other"}}, "/remote-kelmora.php"), json({{"error", "Unknown act"}}));
    EXPECT_EQ(off.get({}, "/remote-kelmora.php"), json({{"error", "Unknown act"}}));

    auto config = Portal::config(dir.file("on.sqlite"));
    // Set before the portal is built from this config. The value is a referrer's user name, and
    // the reply passes it on as ReferrerUsername.
    config.protocol.referralByAddress = "bob";
    Portal on(config);
    EXPECT_EQ(on.get({{"act", act}}, "/remote-kelmora.php"),
              json({{"result", true}, {"info", {{"ReferrerUsername", "bob"}}}}));
}

TEST(GameId, AnyHexIdWhenNoneIsConfigured) {
    TempDir dir;
    Portal open(Portal::config(dir.file("p.sqlite")));
    // This id has 32 hex digits in mixed case and is not the one the other tests use. A portal
    // tied to one game refuses a different id even when it is well formed, as the "other game" row
    // shows; here only the form counts, so "not-hex" is still refused.
    EXPECT_EQ(open.get({{"fginit2", "getversion"}, {"GameID", "ABCDEFabcdef01234567890123456789"}}),
              json({{"version", "1.5"}}));
    EXPECT_EQ(open.get({{"fginit2", "getversion"}, {"GameID", "not-hex"}}), json({{"error", "Unknown game"}}));
}

}  // namespace
}  // namespace portal_test
