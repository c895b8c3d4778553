#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib, its own threads) for the web client's callers.
// Each handler answers GET on a path; every request is recorded for the test to read.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalServer {
  public:
    struct Seen {
        std::string path;
        std::multimap<std::string, std::string> params;
        std::string Param(const std::string& key) const {
            auto it = params.find(key);
            return it == params.end() ? std::string() : it->second;
        }
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LocalServer() {
        // One request a connection: no idle connection keeps the server's stop waiting.
        mServer.set_keep_alive_max_count(1);
        mServer.set_read_timeout(1, 0);
        mPort = mServer.bind_to_any_port("127.0.0.1");
    }
    ~LocalServer() {
        mServer.stop();
        if (mThread.joinable()) mThread.join();
    }

    // Answers `status` with `body` (text/plain) on `path`.
    void Answer(const std::string& path, int status, const std::string& body) {
        On(path, [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
    }
    void On(const std::string& path, Handler handler) {
        mServer.Get(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mMutex);
                mSeen.push_back({req.path, {req.params.begin(), req.params.end()}});
            }
            handler(req, res);
        });
    }
    // After the handlers are set.
    void Start() {
        // The socket listens from the bind on, so requests wait in its queue until this thread accepts.
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        // stop() is a no-op until the listening loop runs: wait for it, or the end of a short test hangs.
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mMutex);
        return mSeen;
    }
    int Count() {
        std::lock_guard lock(mMutex);
        return static_cast<int>(mSeen.size());
    }

  private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::vector<Seen> mSeen;
};

// A URL on a 127.0.0.1 port that nothing listens on: connecting is refused at once.
inline std::string ClosedPortUrl(const std::string& path) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

}  // namespace testsupport
