/*
 * Carries a program from its command line to its exit code. The options are parsed first, then the
 * platform is configured, the app built, the root made, and the app initialised, connected and
 * started, in that order. A windowed run then hands control to the app's loop, while a headless
 * one lets the driver execute commands. Bad options or unusable files give 2, a failed init gives
 * 1.
 */
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/app/Driver.h"
#include "engine/app/FrameReport.h"
#include "engine/app/PlatformSetup.h"

namespace eng {

int runApp(int argc, char** argv, AppConfig config, const std::function<Ref<Root>(App&)>& makeRoot,
           const std::vector<OptionSpec>& extraOptions) {
    AppIdentity::set(config.identity);
    const std::string& name = config.identity.name;
    // Skips the program name; min keeps the range valid when argc is 0.
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    ParseResult parsed = parseOptions(args, extraOptions);
    if (parsed.error) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), parsed.error->c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usage(name, extraOptions).c_str(), stdout);
        return 0;
    }
    Options opts = parsed.options;
    if ((!opts.script.empty() || opts.drive) && !opts.headless)
        opts.headless = true;  // the driver needs the simulated clock
    std::ifstream script;
    if (!opts.script.empty()) {
        script.open(opts.script);
        // Checked before the platform is configured, so an unreadable script ends the run before
        // an app exists.
        if (!script) {
            std::fprintf(stderr, "%s: cannot read script \"%s\"\n", name.c_str(), opts.script.c_str());
            return 2;
        }
    }
    configurePlatform(opts);
    App app(config, opts);
    Ref<Root> root = makeRoot ? makeRoot(app) : nullptr;  // before any window exists
    if (!app.init()) return 1;
    connectPlatform(app);
    app.start(root);
    if (!opts.headless) {
        FrameReport report(app, opts.report);
        // Without a requested report, a stream that is not open is no error: afterFrame then just
        // counts frames.
        if (!opts.report.empty() && !report.isOpen()) {
            std::fprintf(stderr, "%s: cannot write report \"%s\"\n", name.c_str(), opts.report.c_str());
            return 2;
        }
        return app.run([&report] { report.afterFrame(Clock::main().nowMs()); });
    }

    Driver driver(app);
    int failed = 0;
    // A script takes precedence over standard input when both are given.
    if (script.is_open()) failed = driver.run(script, std::cout);
    else if (opts.drive) failed = driver.run(std::cin, std::cout);
    else driver.execute("frames 300");  // a headless run without commands shows five seconds
    return opts.strict && failed > 0 ? 1 : 0;
}

}  // namespace eng
