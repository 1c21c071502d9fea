#pragma once
// An HTTP test server on 127.0.0.1 at a port the kernel picks, listening on its own thread.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace platformtest {

class LoopbackServer {
public:
    // Add the handlers to server first, then call Start().
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    httplib::Server server;

private:
    std::thread thread_;
    int port_ = 0;
};

}  // namespace platformtest
