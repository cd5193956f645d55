#include "classroom/server.h"

#include "classroom/lessons_file.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>

#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

namespace classroom {

using nlohmann::json;

namespace {

void send_json(httplib::Response& res, int status, const json& body)
{
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void send_error(httplib::Response& res, int status, const std::string& message)
{
    send_json(res, status, json{{"error", message}});
}

// The pupils' calls carry no cookie and answer any page that asks: the
// class code is what lets a device in.
void allow_any_origin(httplib::Response& res)
{
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    res.set_header("Access-Control-Max-Age", "86400");
}

} // namespace

constexpr size_t max_request_body = 256 * 1024;

ClassroomServer::ClassroomServer(Service& service, const ServerOptions& options) : service_(service), options_(options)
{
    if (!options.cert.empty() && !options.key.empty()) {
        auto ssl = std::make_unique<httplib::SSLServer>(options.cert.c_str(), options.key.c_str());
        if (!ssl->is_valid())
            throw std::runtime_error("cannot serve https with the certificate " + options.cert + " and the key " +
                                     options.key);
        http_ = std::move(ssl);
        secure_ = true;
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    int threads = options.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(max_request_body);
    http_->set_keep_alive_timeout(5);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            std::cerr << "tellora-classroom: " << e.what() << "\n";
        } catch (...) {
        }
        res.status = 500;
        res.set_content("{\"error\":\"the server failed; try again later\"}", "application/json; charset=utf-8");
    });
    pupil_routes();
    teacher_routes();
    if (!options.site.empty()) {
        http_->set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
        http_->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        if (!http_->set_mount_point("/", options.site)) throw std::runtime_error("no site folder " + options.site);
    }
}

ClassroomServer::~ClassroomServer() = default;

// The library listens with a queue of 5 connections, and drops those that
// come beyond it: a class whose tablets all send at the bell needs more.
// Its socket is found among this process's and told again (listen on a
// listening socket sets its queue anew).
static void lengthen_listen_queue(int port)
{
    for (int fd = 0; fd < 4096; ++fd) {
        int listening = 0;
        socklen_t len = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening) continue;
        sockaddr_storage addr{};
        socklen_t alen = sizeof addr;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &alen) != 0) continue;
        int p = addr.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port)
                : addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                             : -1;
        if (p == port) ::listen(fd, 1024);
    }
}

int ClassroomServer::bind(const std::string& address, int port)
{
    int bound = port == 0 ? http_->bind_to_any_port(address) : (http_->bind_to_port(address, port) ? port : -1);
    if (bound > 0) lengthen_listen_queue(bound);
    return bound;
}

bool ClassroomServer::listen() { return http_->listen_after_bind(); }

void ClassroomServer::stop() { http_->stop(); }

void ClassroomServer::pupil_routes()
{
    auto& h = *http_;
    h.Options(R"(/api/v1/.*)", [](const httplib::Request&, httplib::Response& res) {
        allow_any_origin(res);
        res.status = 204;
    });
    h.Get("/api/v1/status", [this](const httplib::Request&, httplib::Response& res) {
        allow_any_origin(res);
        send_json(res, 200, json{{"server", "tellora-classroom"}, {"schema", service_.store().schema_version()}});
    });
    // The class of a code: its name and its pupils' names, to choose from.
    h.Get(R"(/api/v1/classes/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        allow_any_origin(res);
        try {
            ClassInfo c = service_.class_for_code(req.matches[1].str(), req.remote_addr);
            json pupils = json::array();
            for (const auto& p : service_.store().pupils(c.id)) pupils.push_back({{"id", p.id}, {"name", p.name}});
            send_json(res, 200, json{{"class", c.name}, {"code", display_code(c.code)}, {"pupils", pupils}});
        } catch (const BadInput& e) {
            send_error(res, 400, e.what());
        } catch (const Refused& e) {
            if (e.status == 429) res.set_header("Retry-After", std::to_string(Service::failure_window));
            send_error(res, e.status, e.what());
        }
    });
    // The class's lessons, as one set: its version and every file, whole
    // (base64). The set is read in one statement, so it is the old one or
    // the new one, never half of a publishing.
    h.Get(R"(/api/v1/classes/([^/]+)/lessons)", [this](const httplib::Request& req, httplib::Response& res) {
        allow_any_origin(res);
        try {
            ClassInfo c = service_.class_for_code(req.matches[1].str(), req.remote_addr);
            auto set = service_.store().lessons(c.id);
            std::string etag = "\"lessons-" + std::to_string(set ? set->version : 0) + "\"";
            res.set_header("ETag", etag);
            res.set_header("Cache-Control", "no-cache");
            if (req.get_header_value("If-None-Match") == etag) {
                res.status = 304;
                return;
            }
            json files = json::array();
            if (set) {
                for (const auto& f : read_lessons_export(set->file)) {
                    std::string b64(sodium_base64_encoded_len(f.bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
                    sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(f.bytes.data()),
                                      f.bytes.size(), sodium_base64_VARIANT_ORIGINAL);
                    b64.resize(std::strlen(b64.c_str()));
                    files.push_back({{"name", f.name}, {"size", f.bytes.size()}, {"data", b64}});
                }
            }
            send_json(res, 200,
                      json{{"version", set ? set->version : 0},
                           {"published", set ? json(format_time(set->published)) : json(nullptr)},
                           {"files", files}});
        } catch (const BadInput& e) {
            send_error(res, 400, e.what());
        } catch (const Refused& e) {
            send_error(res, e.status, e.what());
        }
    });
    h.Post("/api/v1/results", [this](const httplib::Request& req, httplib::Response& res) {
        allow_any_origin(res);
        json body;
        try {
            body = json::parse(req.body);
        } catch (const json::parse_error& e) {
            // The reader's message may quote the bad bytes: keep only its reason.
            std::string what = e.what();
            auto at = what.find("syntax error"), end = what.find("; last read");
            std::string reason = at == std::string::npos ? std::string() : ": " + what.substr(at, end - at);
            send_error(res, 400, "the body is not JSON in UTF-8" + reason);
            return;
        }
        try {
            AddReply reply = service_.post_result(body);
            send_json(res, 200,
                      json{{"id", body["id"]},
                           {"result", reply.result_id},
                           {"status", reply.outcome == AddOutcome::added ? "recorded" : "already recorded"}});
        } catch (const BadInput& e) {
            send_error(res, 400, e.what());
        } catch (const Refused& e) {
            send_error(res, e.status, e.what());
        }
    });
}

} // namespace classroom
