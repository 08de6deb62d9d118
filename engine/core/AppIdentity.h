#pragma once
// Who the program is. The game gives it in its AppConfig; runApp makes it the
// process's identity before any service or folder is made:
//   name     the short name on per-user folders, sockets and messages
//   id       the store's application id
//   version  what the app descriptor reports (--app-version overrides it)
#include <string>

namespace eng {

struct AppIdentity {
    std::string name = "app";
    std::string id;
    std::string version = "0";

    static const AppIdentity& current();
    static void set(AppIdentity identity);
};

}  // namespace eng
