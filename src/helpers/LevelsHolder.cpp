/*
 * Loads the numbered layout and settings texts, checks them all and keeps them only when the whole
 * set passes, then serves documents and numbers by index. Until a load has succeeded the getters
 * have only an empty document or no value to give. Layouts, settings and values are stored with
 * equal lengths and the same index, which is why validIndex can look at the layouts alone. All
 * state is static, and clear() or a new load destroys the parsed documents that earlier references
 * point to.
 */
#include "helpers/LevelsHolder.h"

#include <string_view>

#include "Config.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "helpers/LevelFileCheck.h"
#include "logger/Log.h"

namespace {

// Being static, it outlives clear(), so the reference stays good. Its root is a null node, so
// lookups in it find nothing.
const pugi::xml_document& emptyDocument() {
    static const pugi::xml_document doc;
    return doc;
}

std::optional<std::string> fromResources(const std::string& name) {
    if (!eng::Resources::has(name)) return std::nullopt;
    return eng::Resources::text(name);
}

pugi::xml_parse_result parseText(pugi::xml_document& doc, const std::string& text) {
    // load_buffer parses a copy of its own, so text stays unchanged and can be stored and parsed
    // again later with the same options.
    return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

// Parses one file; on failure returns nothing and appends the reason. The
// text is kept in *text.
std::unique_ptr<pugi::xml_document> parse(const LevelsHolder::Source& source, const std::string& name,
                                          std::vector<std::string>& errors, std::string& text) {
    std::optional<std::string> read = source(name);
    if (!read) {
        errors.push_back("Level file " + name + " is missing");
        return nullptr;
    }
    text = std::move(*read);
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result r = parseText(*doc, text);
    if (!r) {
        errors.push_back("Level file " + name + " is not well-formed XML: " + r.description() + " at offset " +
                         std::to_string(r.offset));
        return nullptr;
    }
    return doc;
}

}  // namespace

LevelsHolder::Files LevelsHolder::layouts_, LevelsHolder::settings_;

bool LevelsHolder::setLevels() { return setLevels(fromResources); }

// Goes on after a faulty file, so one run reports them all. A count of 0 succeeds but leaves
// loaded() false.
bool LevelsHolder::setLevels(const Source& source, std::uint32_t count) {
    clear();
    std::vector<std::string> layouts, settings;
    std::vector<LevelValues> values;
    for (std::uint32_t n = 1; n <= count; ++n) {
        std::string name = "Lvl" + std::to_string(n), text;
        auto doc = parse(source, name, errors_, text);
        // Skipping shifts the later texts down (without Lvl2, Lvl3 lands at index 1), but parse
        // has added an error by then, so these vectors are never stored.
        if (!doc) continue;
        if (auto problem = levelcheck::checkLayout(*doc)) errors_.push_back("Level file " + name + ": " + *problem);
        layouts.push_back(std::move(text));
    }
    for (std::uint32_t n = 1; n <= count; ++n) {
        std::string name = "LvlStg" + std::to_string(n), text;
        auto doc = parse(source, name, errors_, text);
        if (!doc) continue;
        LevelValues v;
        if (auto problem = levelcheck::checkSettings(*doc, v))
            errors_.push_back("Level file " + name + ": " + *problem);
        settings.push_back(std::move(text));
        values.push_back(v);
    }
    if (!errors_.empty()) {
        for (const std::string& e : errors_) logger::error(e);
        return false;
    }
    // The stores change only past the error test, all three together; after a failed load they
    // remain as empty as clear() left them.
    layouts_.texts = std::move(layouts);
    settings_.texts = std::move(settings);
    values_ = std::move(values);
    return true;
}

// The caller must have tested index, as texts[] does not. Layouts and settings each hold their own
// latest document, so asking for a level's settings leaves its layout reference valid.
const pugi::xml_document& LevelsHolder::Files::document(std::int32_t index) {
    if (index != parsedIndex) {  // -1 while nothing is parsed
        auto doc = std::make_unique<pugi::xml_document>();
        parseText(*doc, texts[static_cast<std::size_t>(index)]);  // checked at the load
        parsed = std::move(doc);
        parsedIndex = index;
    }
    return *parsed;
}

void LevelsHolder::Files::clear() {
    texts.clear();
    parsed.reset();
    // Has to go with the reset above: with an old index left here, asking for that index after a
    // new load would skip the parse and dereference a null pointer.
    parsedIndex = -1;
}

void LevelsHolder::clear() {
    layouts_.clear();
    settings_.clear();
    values_.clear();
    errors_.clear();
}

const pugi::xml_document& LevelsHolder::getLevel(std::int32_t lvlID) {
    if (!validIndex(lvlID)) {
        logger::error("No level layout at index " + std::to_string(lvlID));
        return emptyDocument();
    }
    if (lvlID == static_cast<std::int32_t>(layouts_.texts.size()) - 1) Config::lastLevel = true;
    return layouts_.document(lvlID);
}

const pugi::xml_document& LevelsHolder::getLevelSettings(std::int32_t lvlID) {
    if (!validIndex(lvlID)) {
        logger::error("No level settings at index " + std::to_string(lvlID));
        return emptyDocument();
    }
    return settings_.document(lvlID);
}

std::optional<LevelValues> LevelsHolder::getLevelValues(std::int32_t lvlID) {
    if (!validIndex(lvlID)) return std::nullopt;
    // A copy of the numbers read at the load, so no parsing is needed and it stays valid after
    // clear().
    return values_[lvlID];
}

bool LevelsHolder::isLastLevel(std::uint32_t id) {
    eng::debugOut("IS LAST LVL : " + std::to_string(totalLevels()));
    // Without loaded(), id 0 would match the total of 0 in an empty store. With 70 levels, id 70
    // is the level at index 69.
    return loaded() && id == totalLevels();
}
