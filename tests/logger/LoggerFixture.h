/*
 * Gives a test process-wide loggers in a known state. The loggers' switches are static, so
 * resetAll runs both in SetUp and in TearDown, and what one test turned on does not reach the
 * next. In between, log text lands in lines, and frames moves the clock, the connections, the
 * notices and the timers on by hand, so a test decides when a queued call arrives. A derived
 * fixture calls this SetUp first and changes the switches after it.
 */
#pragma once
// Every outside channel switched off and forgotten, the fake platform
// services installed, the debug output captured, and the main loop's async
// phase run by hand on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/app/Timers.h"
#include "engine/core/Log.h"
#include "engine/services/Notices.h"
#include "engine/services/Services.h"
#include "engine/services/UnixLocalConnection.h"
#include "logger/DesktopLogger.h"
#include "logger/EveryWhereLogger.h"
#include "logger/InspectorLogger.h"
#include "logger/LogBridge.h"
#include "logger/LogConnection.h"
#include "logger/PageChannels.h"
#include "logger/PopLogger.h"
#include "logger/SceneLogger.h"

class LoggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        eng::ServiceOptions options;
        options.fake = true;
        services = eng::Services::make(options);
        eng::Services::install(services);
        eng::Clock::main().setVirtual(true);
        eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        resetAll();
        // The sink captured this fixture and writes to lines, so it has to go before the fixture
        // is destroyed.
        eng::setLogSink(nullptr);
        eng::Services::install(eng::Services::make({}));
    }
    static void resetAll() {
        // The resting state is not all off: trace stays on, so a logged message shows up in lines
        // until a test clears traceEnabled.
        EveryWhereLogger::enabled = EveryWhereLogger::traceEnabled = EveryWhereLogger::firebugEnabled = true;
        EveryWhereLogger::inspectorEnabled = EveryWhereLogger::desktopEnabled = EveryWhereLogger::alertEnabled =
            EveryWhereLogger::popEnabled = EveryWhereLogger::sceneEnabled = false;
        EveryWhereLogger::inspectorChannel = EveryWhereLogger::desktopChannel = EveryWhereLogger::popChannel =
            EveryWhereLogger::sceneChannel = nullptr;
        DesktopLogger::enabled = PopLogger::enabled = true;
        InspectorLogger::reset();
        DesktopLogger::reset();
        SceneLogger::reset();
        LogConnection::setFactory(nullptr);
        LogBridge::uninstall();
        eng::Timers::main().clearAll();
        eng::Notices::clear();
    }
    // One frame of the main loop's async phase.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so that runDue below works with this frame's time.
            eng::Clock::main().beginFrame();
            eng::UnixLocalConnection::pollAll();
            eng::Notices::pump();
            eng::Timers::main().runDue(eng::Clock::main().nowMs());
        }
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // A listener on the fake bus that records "method args" per call.
    eng::Ref<eng::ILocalConnection> console(const std::string& name, std::vector<std::string>& calls) {
        auto c = eng::Services::newLocalConnection();
        EXPECT_TRUE(c->listen(name)) << name;
        // The handler keeps a reference to calls, so the vector must outlive the connection.
        c->setHandler([&calls](const std::string& m, const eng::Value& a) { calls.push_back(m + " " + a.dump()); });
        return c;
    }

    eng::ServiceSet services;
    std::vector<std::string> lines;
};
