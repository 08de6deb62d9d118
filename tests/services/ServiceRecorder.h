/*
 * Keeps the chosen notices of one service in arrival order, while pumpFrames() runs the frames
 * that deliver them.
 */
#pragma once
// Records the notices a service raises, in order, with their data.
#include <string>
#include <utility>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/services/Notices.h"

struct NoticeRecorder {
    template <class... Types>
    NoticeRecorder(eng::EventDispatcher& service, Types... types) {
        for (std::string type : {std::string(types)...})
            subs.push_back(service.on(type, [this, type](eng::Event& e) { got.emplace_back(type, e.data); }));
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (auto& g : got) out.push_back(g.first);
        return out;
    }
    std::vector<std::pair<std::string, eng::Value>> got;
    // Declared after got, so the subscriptions end before the list their handlers write to. The
    // handlers hold this, so a recorder must stay in place.
    std::vector<eng::Subscription> subs;
};

inline void pumpFrames(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Notices::pump();
}
