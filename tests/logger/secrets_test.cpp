/*
 * Checks that secret values turn into *** while the rest of a message survives, first on the
 * masker alone and then on the logger as a whole. The text and value tests call LogSecrets
 * directly and compare exact output. The SecretsEverywhere tests put recorders in place of the
 * four channels and the page bridge, log through the usual functions and search what arrived. The
 * channel switches and handlers are static members of EveryWhereLogger, so they belong to the
 * class and not to one test.
 */
#include <string>
#include <vector>

#include "LoggerFixture.h"
#include "logger/Log.h"
#include "logger/LogSecrets.h"

namespace {

TEST(LogSecretsText, MasksTheValuesOfSecretKeysOnly) {
    struct Case {
        const char* text;
        const char* masked;
    } cases[] = {
        {"fginit2=login&sid=abc123&GameID=9", "fginit2=login&sid=***&GameID=9"},
        {"?password=hunter2", "?password=***"},
        {R"({"sessionID":"s-1","gems":3})", R"({"sessionID":"***","gems":3})"},
        {R"({"password" : "a \"quoted\" pw"})", R"({"password" : "***"})"},
        {"sessionID: 42 restored", "sessionID: *** restored"},
        {"newPassword='x y'", "newPassword='***'"},
        {"SID=1;sid=2", "SID=***;sid=***"},
        // no value, or not a key=value pair: untouched
        {"sid=", "sid="},
        {"password - > ***", "password - > ***"},
        {"sidebar=left&inside=1", "sidebar=left&inside=1"},
        {"no secrets here", "no secrets here"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogSecrets::maskText(c.text), c.masked) << c.text;
        // hasSecret has to agree with maskText: it is true exactly when masking changes the text,
        // so "sid=" with its empty value counts as having no secret.
        EXPECT_EQ(LogSecrets::hasSecret(c.text), std::string(c.text) != c.masked) << c.text;
    }
}

TEST(LogSecretsValue, MasksMembersAtAnyDepthAndKeepsTheRest) {
    eng::Value reply = eng::Value::parse(R"({
        "user": {"name": "ana", "sid": "abc", "list": [{"password": "pw"}, "token=t1", 3]},
        "gems": 30, "ok": true, "none": null
    })");
    eng::Value expected = eng::Value::parse(R"({
        "user": {"name": "ana", "sid": "***", "list": [{"password": "***"}, "token=***", 3]},
        "gems": 30, "ok": true, "none": null
    })");
    EXPECT_TRUE(LogSecrets::hasSecret(reply));
    EXPECT_EQ(LogSecrets::masked(reply), expected);
    EXPECT_EQ(LogSecrets::masked(reply).begin().key(), "user");  // member order kept
    // "side" begins with "sid" but is a different key, so keys must match as whole words here, not
    // by prefix.
    EXPECT_FALSE(LogSecrets::hasSecret(eng::Value::parse(R"({"a": [1, {"b": "c"}], "side": 1})")));
}

class SecretsEverywhere : public LoggerFixture {};

TEST_F(SecretsEverywhere, NoChannelAndNoLineSeesASecret) {
    std::vector<std::string> seen;
    auto recorder = [&seen](LogLevel, const eng::Value& m, const LogObject&) { seen.push_back(m.dump()); };
    EveryWhereLogger::inspectorEnabled = EveryWhereLogger::desktopEnabled = EveryWhereLogger::popEnabled =
        EveryWhereLogger::sceneEnabled = true;
    EveryWhereLogger::inspectorChannel = EveryWhereLogger::desktopChannel = EveryWhereLogger::popChannel =
        EveryWhereLogger::sceneChannel = recorder;
    std::vector<std::string> page;
    LogBridge::install([] { return true; },
                       [&page](std::string_view, std::string_view text) { page.emplace_back(text); });

    logger::log("GET /api?fginit2=getdata&sid=S3CR3T");
    logger::info(eng::Value{{"sid", "S3CR3T"}, {"level", 4}});
    // Two messages times four channels; the bridge's page and the debug lines are collected
    // separately.
    ASSERT_EQ(seen.size(), 8u);
    for (const auto& s : seen) EXPECT_EQ(s.find("S3CR3T"), std::string::npos) << s;
    for (const auto& s : page) EXPECT_EQ(s.find("S3CR3T"), std::string::npos) << s;
    for (const auto& l : lines) EXPECT_EQ(l.find("S3CR3T"), std::string::npos) << l;
    EXPECT_EQ(seen[0], "\"GET /api?fginit2=getdata&sid=***\"");
    // The first message fills seen[0] to seen[3], one entry per channel, so index 4 is the first
    // copy of the second message.
    EXPECT_EQ(seen[4], R"({"sid":"***","level":4})");
}

TEST_F(SecretsEverywhere, AChannelThatLogsReachesOnlyTheDebugLine) {
    int calls = 0;
    EveryWhereLogger::sceneEnabled = true;
    EveryWhereLogger::sceneChannel = [&calls](LogLevel, const eng::Value&, const LogObject&) {
        ++calls;
        logger::log("from inside");
    };
    logger::log("outer");
    EXPECT_EQ(calls, 1);
    // The inner line comes first because the channel runs before the outer message's own debug
    // line is written. The nested call skips the channel, which keeps calls at 1 and stops endless
    // recursion.
    EXPECT_EQ(lines, (std::vector<std::string>{"[log] from inside", "[log] outer"}));
}

}  // namespace
