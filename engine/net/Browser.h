#pragma once
// Opening a URL in the system browser; headless runs and tests record it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class BrowserBackend {
public:
    virtual ~BrowserBackend() = default;
    virtual bool open(const std::string& url, bool newWindow) = 0;
};

// SDL_OpenURL; newWindow has no meaning there.
class SystemBrowser : public BrowserBackend {
public:
    bool open(const std::string& url, bool newWindow) override;
};

class RecordingBrowser : public BrowserBackend {
public:
    struct Opened {
        std::string url;
        bool newWindow;
    };
    bool open(const std::string& url, bool newWindow) override {
        opened.push_back({url, newWindow});
        return true;
    }
    std::vector<Opened> opened;
};

class Browser {
public:
    static bool open(const std::string& url, bool newWindow = false);
    // The system browser by default; headless runs install a RecordingBrowser.
    static void setBackend(Ref<BrowserBackend> backend);
    static Ref<BrowserBackend> backend();
};

}  // namespace eng
