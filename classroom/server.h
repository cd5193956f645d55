// The classroom's HTTP side: the pupil's JSON API, the teacher's pages and
// the web edition's site, over cpp-httplib. It only parses and answers;
// every rule is the Service's.
#pragma once

#include "classroom/service.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace classroom {

struct ServerOptions {
    std::string site;      // the web edition's site folder served at /, empty for none
    std::string cert, key; // https when both are given
    int threads = 256;
};

class ClassroomServer {
public:
    ClassroomServer(Service& service, const ServerOptions& options);
    ~ClassroomServer();
    // Binds to address:port (port 0: a free one) and returns the port, or -1.
    int bind(const std::string& address, int port);
    // Serves until stop().
    bool listen();
    void stop();
    bool secure() const { return secure_; }

private:
    void pupil_routes();
    void teacher_routes();
    Service& service_;
    ServerOptions options_;
    bool secure_ = false;
    std::unique_ptr<httplib::Server> http_;
};

} // namespace classroom
