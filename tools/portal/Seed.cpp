/*
 * Reads a JSON document of members and prizes and hands its entries one by one to the store. Small
 * typed readers turn absent fields into defaults and wrongly typed ones into a SeedError. Entries
 * stored before a bad one is met are not withdrawn here.
 */
#include "Seed.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace portal {
namespace {

using nlohmann::json;

std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (!it->is_string()) throw SeedError(std::string("seed: \"") + key + "\" must be a text");
    return it->get<std::string>();
}

// Absent and null both give 0. A value written as 3.0 is a floating-point number to the JSON
// library and is refused.
std::int64_t number(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return 0;
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0)
        throw SeedError(std::string("seed: \"") + key + "\" must be a whole number, 0 or more");
    return it->get<std::int64_t>();
}

const json& list(const json& doc, const char* key) {
    // Static because the function returns a reference; the other return points into doc, which
    // must outlive its use.
    static const json empty = json::array();
    auto it = doc.find(key);
    if (it == doc.end()) return empty;
    if (!it->is_array()) throw SeedError(std::string("seed: \"") + key + "\" must be a list");
    return *it;
}

void seedMembers(Store& store, const json& members) {
    for (const json& m : members) {
        if (!m.is_object()) throw SeedError("seed: every member must be an object");
        // Filled by position, so these calls must keep the order of the struct's fields.
        Store::SeedMember seed{text(m, "username"),  text(m, "email"),    text(m, "password"),
                               text(m, "firstname"), text(m, "lastname"), text(m, "referrer"),
                               text(m, "profile"),   number(m, "points"), number(m, "prizeEntries")};
        if (seed.username.empty()) throw SeedError("seed: a member has no \"username\"");
        store.seedMember(seed);
    }
}

void seedPrizes(Store& store, const json& prizes) {
    for (const json& p : prizes) {
        if (!p.is_object()) throw SeedError("seed: every prize must be an object");
        std::string member = text(p, "member");
        Prize prize{0, number(p, "notified") == 1, text(p, "prize"), text(p, "type"), text(p, "image")};
        if (member.empty() || prize.type.empty()) throw SeedError("seed: a prize needs \"member\" and \"type\"");
        // Kept apart from the prize's own id field, so that "no id given" differs from an id of 0.
        std::optional<std::int64_t> id;
        if (p.contains("id")) id = number(p, "id");
        store.seedPrize(member, id, prize);
    }
}

}  // namespace

void applySeedText(Store& store, const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw SeedError("seed: not a JSON object");
    try {
        // Members go first, so a prize can belong to a member from the same seed.
        seedMembers(store, list(doc, "members"));
        seedPrizes(store, list(doc, "prizes"));
    } catch (const Refusal& r) {
        throw SeedError(std::string("seed: ") + r.what());
    }
}

void applySeedFile(Store& store, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SeedError("seed: cannot read " + path);
    std::ostringstream all;
    // An empty file yields empty text, which is then refused as not being a JSON object.
    all << in.rdbuf();
    applySeedText(store, all.str());
}

}  // namespace portal
