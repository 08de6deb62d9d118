#include "helpers/LevelsHolder.h"

#include <string_view>

#include "Config.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "helpers/LevelFileCheck.h"
#include "logger/Log.h"

namespace {

const pugi::xml_document& emptyDocument() {
    static const pugi::xml_document doc;
    return doc;
}

std::optional<std::string> fromResources(const std::string& name) {
    if (!eng::Resources::has(name)) return std::nullopt;
    return eng::Resources::text(name);
}

// Parses one file; on failure returns nothing and appends the reason.
std::unique_ptr<pugi::xml_document> parse(const LevelsHolder::Source& source, const std::string& name,
                                          std::vector<std::string>& errors) {
    std::optional<std::string> text = source(name);
    if (!text) {
        errors.push_back("Level file " + name + " is missing");
        return nullptr;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result r = doc->load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        errors.push_back("Level file " + name + " is not well-formed XML: " + r.description() + " at offset " +
                         std::to_string(r.offset));
        return nullptr;
    }
    return doc;
}

}  // namespace

bool LevelsHolder::setLevels() { return setLevels(fromResources); }

bool LevelsHolder::setLevels(const Source& source, std::uint32_t count) {
    clear();
    std::vector<std::unique_ptr<pugi::xml_document>> layouts, settings;
    std::vector<LevelValues> values;
    for (std::uint32_t n = 1; n <= count; ++n) {
        std::string name = "Lvl" + std::to_string(n);
        auto doc = parse(source, name, errors_);
        if (!doc) continue;
        if (auto problem = levelcheck::checkLayout(*doc)) errors_.push_back("Level file " + name + ": " + *problem);
        layouts.push_back(std::move(doc));
    }
    for (std::uint32_t n = 1; n <= count; ++n) {
        std::string name = "LvlStg" + std::to_string(n);
        auto doc = parse(source, name, errors_);
        if (!doc) continue;
        LevelValues v;
        if (auto problem = levelcheck::checkSettings(*doc, v))
            errors_.push_back("Level file " + name + ": " + *problem);
        settings.push_back(std::move(doc));
        values.push_back(v);
    }
    if (!errors_.empty()) {
        for (const std::string& e : errors_) logger::error(e);
        return false;
    }
    layouts_ = std::move(layouts);
    settings_ = std::move(settings);
    values_ = std::move(values);
    return true;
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
    if (lvlID == static_cast<std::int32_t>(layouts_.size()) - 1) Config::lastLevel = true;
    return *layouts_[lvlID];
}

const pugi::xml_document& LevelsHolder::getLevelSettings(std::int32_t lvlID) {
    if (!validIndex(lvlID)) {
        logger::error("No level settings at index " + std::to_string(lvlID));
        return emptyDocument();
    }
    return *settings_[lvlID];
}

std::optional<LevelValues> LevelsHolder::getLevelValues(std::int32_t lvlID) {
    if (!validIndex(lvlID)) return std::nullopt;
    return values_[lvlID];
}

bool LevelsHolder::isLastLevel(std::uint32_t id) {
    eng::debugOut("IS LAST LVL : " + std::to_string(totalLevels()));
    return loaded() && id == totalLevels();
}
