#pragma once
// The 70 level layouts and settings, checked once at start-up and served by
// 0-based level index (level number - 1) for the rest of the process. Their
// texts are kept and a level's document is parsed again when it is asked
// for: 140 parsed documents would hold some 5 MB for the one level played.
//
// Every file is checked as it is parsed; a missing or malformed one leaves
// the store empty and names the file in errors(), so start-up can stop with
// a message instead of playing a broken level.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

// The numbers of a level's "settings" element, as written in the file.
struct LevelValues {
    double startBallSpd = 0;
    double maxBallSpd = 0;
    double phoenixTime = 0;
};

class LevelsHolder {
public:
    LevelsHolder() = delete;

    static constexpr std::uint32_t LEVEL_COUNT = 70;

    // The text of a file by resource name ("Lvl1", "LvlStg1", ...), none when missing.
    using Source = std::function<std::optional<std::string>(const std::string& name)>;

    // Parses "Lvl1".."Lvl70", then "LvlStg1".."LvlStg70", from the compiled-in
    // resources. Returns false when any file is missing or malformed.
    static bool setLevels();
    // The same from any source (tests use small fixtures); replaces what was there.
    static bool setLevels(const Source& source, std::uint32_t count = LEVEL_COUNT);
    static void clear();

    static bool loaded() { return !layouts_.texts.empty(); }
    // One line per faulty file, each naming it; empty after a good load.
    static const std::vector<std::string>& errors() { return errors_; }

    static std::uint32_t totalLevels() { return static_cast<std::uint32_t>(layouts_.texts.size()); }
    // The layout of a level; the last index also sets Config.lastLevel (never clears it).
    // A document stays valid until a document of another level is asked for.
    static const pugi::xml_document& getLevel(std::int32_t lvlID);
    static const pugi::xml_document& getLevelSettings(std::int32_t lvlID);
    // The checked numbers of a level's settings; none for an index outside the store.
    static std::optional<LevelValues> getLevelValues(std::int32_t lvlID);
    // By 1-based level number.
    static bool isLastLevel(std::uint32_t id);

private:
    static bool validIndex(std::int32_t lvlID) {
        return lvlID >= 0 && lvlID < static_cast<std::int32_t>(layouts_.texts.size());
    }

    // The checked texts of one kind of file, and the latest one parsed.
    struct Files {
        std::vector<std::string> texts;
        std::int32_t parsedIndex = -1;
        std::unique_ptr<pugi::xml_document> parsed;
        const pugi::xml_document& document(std::int32_t index);
        void clear();
    };

    static Files layouts_, settings_;
    static inline std::vector<LevelValues> values_;
    static inline std::vector<std::string> errors_;
};
