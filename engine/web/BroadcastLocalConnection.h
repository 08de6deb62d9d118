#pragma once
// Local connections of a web page: calls travel over the browser's
// BroadcastChannel between the pages of one origin. A listening name is
// claimed in localStorage and kept fresh by the page that holds it, so a
// second page finds it taken and the name of a closed page frees itself.
// Incoming calls and the "status" notice of each send() arrive in the
// main loop's async phase (pollAll()).
#include <string>
#include <vector>

#include "engine/services/LocalConnection.h"

namespace eng {

class BroadcastLocalConnection : public ILocalConnection {
public:
    BroadcastLocalConnection();
    ~BroadcastLocalConnection() override;
    bool listen(const std::string& name) override;
    void close() override;
    void send(const std::string& connection, const std::string& method, const Value& args) override;
    // Delivers the calls that came in since the last frame; the main loop
    // calls it once a frame.
    static void pollAll();

private:
    void poll();
    int handle_;
    std::string name_;
};

}  // namespace eng
