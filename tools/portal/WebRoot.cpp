#include "WebRoot.h"

#include <httplib.h>

#include "Log.h"

namespace portal {

std::string policyFile() {
    return "<?xml version=\"1.0\"?>\n"
           "<!DOCTYPE cross-domain-policy SYSTEM \"http://www.adobe.com/xml/dtds/cross-domain-policy.dtd\">\n"
           "<cross-domain-policy>\n"
           "  <site-control permitted-cross-domain-policies=\"master-only\"/>\n"
           "  <allow-access-from domain=\"127.0.0.1\"/>\n"
           "</cross-domain-policy>\n";
}

bool serveWebFiles(httplib::Server& http, const std::string& webRoot) {
    http.Get("/crossdomain.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(policyFile(), "text/x-cross-domain-policy");
        log("policy file answered");
    });
    if (webRoot.empty()) return true;
    http.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
    http.set_file_extension_and_mimetype_mapping("js", "text/javascript");
    http.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    http.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    // The page changes with every build: browsers ask again each time.
    httplib::Headers headers{{"Cache-Control", "no-cache"}};
    // The mount serves files only, never a path that leaves the folder.
    if (!http.set_mount_point(kPagePath, webRoot, headers)) return false;
    http.Get(kPagePath,
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect(std::string(kPagePath) + "/"); });
    return true;
}

}  // namespace portal
