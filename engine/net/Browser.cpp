#include "engine/net/Browser.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
Ref<BrowserBackend>& current() {
    static Ref<BrowserBackend> backend = make<SystemBrowser>();
    return backend;
}
}  // namespace

bool SystemBrowser::open(const std::string& url, bool) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    // SDL's error text may quote the address; keep it out of the log.
    engineLog(LogLevel::Warning, "cannot open the browser");
    return false;
}

bool Browser::open(const std::string& url, bool newWindow) { return current()->open(url, newWindow); }

void Browser::setBackend(Ref<BrowserBackend> backend) {
    current() = backend ? std::move(backend) : make<SystemBrowser>();
}

Ref<BrowserBackend> Browser::backend() { return current(); }

}  // namespace eng
