#pragma once
// The real game in a real window on a virtual X server, driven from outside the way a player's
// hand drives it: pointer input through the X server (xdotool), the table read from the game's own
// scene dumps (SIGUSR1) and its trace of handled pointer events, the window closed the way a window
// manager closes it. Shared by the window smoke test and the drag-tracking benchmark.
//
// Every wait polls with a deadline, so a slow machine only waits longer and a hung game fails with
// what it was waiting for; the X server and the game are killed whatever happens.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace window_smoke {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Generous for a loaded two-core machine running the rest of the suite beside it.
inline double TimeoutScale() {
    const char* s = std::getenv("KLONDIKE_WINDOW_TIMEOUT_SCALE");
    double v = s ? std::atof(s) : 1.0;
    return v > 0 ? v : 1.0;
}

inline void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Polls `ready` every `everyMs` until it holds or `seconds` (scaled) pass.
inline bool WaitFor(double seconds, const std::function<bool()>& ready, int everyMs = 100) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds * TimeoutScale());
    while (true) {
        if (ready()) return true;
        if (Clock::now() > deadline) return false;
        Pause(everyMs);
    }
}

inline void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    bool gone = WaitFor(
        5, [&] { return waitpid(pid, &status, WNOHANG) == pid; }, 50);
    if (!gone) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

// An Xvfb of its own: it picks a free display number and tells it through a pipe.
class XServer {
  public:
    XServer() {
        if (!fs::exists("/usr/bin/Xvfb")) {
            error = "Xvfb is not installed (bash scripts/setup installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return;
        }
        mPid = fork();
        if (mPid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string text;
        auto deadline = Clock::now() + std::chrono::duration<double>(30 * TimeoutScale());
        pollfd p{fds[0], POLLIN, 0};
        while (text.find('\n') == std::string::npos && Clock::now() < deadline) {
            if (poll(&p, 1, 200) <= 0) continue;
            char buffer[32];
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (text.find('\n') == std::string::npos) {
            error =
                "Xvfb did not start within " + std::to_string(static_cast<int>(30 * TimeoutScale())) + " s";
            return;
        }
        display = ":" + text.substr(0, text.find('\n'));
        mX = XOpenDisplay(display.c_str());
        if (!mX) error = "cannot connect to Xvfb at " + display;
    }
    ~XServer() {
        if (mX) XCloseDisplay(mX);
        Stop(mPid);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ready() const { return error.empty(); }

    // xdotool on this display; its output, or nullopt when it failed.
    std::optional<std::string> Xdo(const std::string& args) const {
        std::string command = "DISPLAY=" + display + " xdotool " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string out;
        std::array<char, 256> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        int status = pclose(pipe);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return out;
    }

    // What a window manager sends when the player clicks the close button.
    bool CloseWindow(unsigned long window) const {
        if (!mX) return false;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(mX, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(mX, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        Status sent = XSendEvent(mX, window, False, NoEventMask, &e);
        XSync(mX, False);
        return sent != 0;
    }

    // What the X server shows of the window now, one 0xRRGGBB value a pixel, row by row.
    std::optional<std::vector<uint32_t>> WindowPixels(unsigned long window, int width, int height) const {
        if (!mX) return std::nullopt;
        XImage* image = XGetImage(mX, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        std::vector<uint32_t> out;
        out.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        return out;
    }

    std::string display;
    std::string error;

  private:
    pid_t mPid = -1;
    Display* mX = nullptr;
};

// Pixels of the window, top-left origin, y down.
struct Point {
    double x = 0;
    double y = 0;
};

// A node's world rect, canvas units (origin bottom-left, y up).
struct Place {
    double x = 0, y = 0, w = 0, h = 0;
    double CentreX() const { return x + w / 2; }
    double CentreY() const { return y + h / 2; }
};

// A card as the dump shows it: its node, place and id (-1 while face down).
struct Card {
    std::string path;
    Place place;
    int id = -1;
};

// The piles from a dump, each bottom to top, by the hand-independent pile names: "Deck", "Draw",
// "Win0".."Win3", "Play0".."Play6"; `markers` holds each pile's empty-place marker.
struct Table {
    std::map<std::string, std::vector<Card>> piles;
    std::map<std::string, Place> markers;
    std::vector<Card> loose;  // on no pile: flying or dragged
    int cards = 0;
    // The pile a card lies on, or "".
    std::string PileOf(const std::string& cardPath) const {
        for (const auto& [name, pile] : piles)
            for (const Card& c : pile)
                if (c.path == cardPath) return name;
        return "";
    }
    // The pile whose place (its marker, or for a column the fanned cards below it) holds the point.
    std::string PileAt(double x, double y) const {
        for (const auto& [name, m] : markers) {
            if (x < m.x || x > m.x + m.w) continue;
            double bottom = m.y;
            if (name.rfind("Play", 0) == 0) {
                auto it = piles.find(name);
                if (it != piles.end() && !it->second.empty())
                    bottom = std::min(bottom, it->second.back().place.y);
            }
            if (y >= bottom && y <= m.y + m.h) return name;
        }
        return "";
    }
};

// The table from a dump: the pile markers of the active hand, and each card on the pile whose
// place it lies on.
inline Table ReadTable(const json& dump) {
    Table t;
    const std::string table = "UIMain/UIGame/Safe/Table/";
    const std::string cards = table + "Cards/";
    std::vector<Card> all;
    std::function<void(const json&, Card*)> walk = [&](const json& node, Card* card) {
        const std::string path = node.value("path", "");
        const std::string name = node.value("name", "");
        const auto& r = node["rect"];
        const Place place{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
        const bool active = node.value("active", false);
        if (path.rfind(table, 0) == 0 && name == "Marker" && active) {
            std::string pile =
                path.substr(table.size(), path.size() - table.size() - std::string("/Marker").size());
            for (const char* hand : {"Left", "Right"})
                if (pile.rfind(hand, 0) == 0) pile = pile.substr(std::string(hand).size());
            t.markers[pile] = place;
        }
        size_t index = std::string::npos;
        if (path.rfind(cards, 0) == 0 && path.find('/', cards.size()) == std::string::npos) {
            all.push_back(Card{path, place, -1});
            index = all.size() - 1;
        }
        // The front's face, shown: a face-up card; its sprite is "CardFace<theme>/<id>".
        const std::string sprite = node.value("sprite", "");
        if (card && active && name == "Face" && sprite.rfind("CardFace", 0) == 0 &&
            path.find("/Front/") != std::string::npos)
            card->id = std::atoi(sprite.substr(sprite.find('/') + 1).c_str());
        for (const auto& child : node["children"])
            walk(child, index != std::string::npos ? &all[index] : card);
    };
    all.reserve(64);
    walk(dump["root"], nullptr);
    t.cards = static_cast<int>(all.size());
    for (const Card& c : all) {
        // A column's cards fan downwards from its marker; the top row's piles lie on theirs, but the
        // waste fans sideways, so a card in that row goes to the nearest marker of the row.
        std::string on;
        double nearest = 1e9;
        // By centres, within two units: a card is drawn a shade larger than its pile's marker.
        for (const auto& [name, m] : t.markers) {
            const double dx = std::abs(m.CentreX() - c.place.CentreX());
            const double dy = std::abs(m.CentreY() - c.place.CentreY());
            if (name.rfind("Play", 0) == 0) {
                if (dx < 2 && c.place.CentreY() <= m.CentreY() + 2) on = name;
            } else if (dy < 2 && dx < m.w && dx < nearest && (dx < 2 || name == "Draw")) {
                nearest = dx;
                on = name;
            }
        }
        if (on.empty()) {
            t.loose.push_back(c);
        } else {
            t.piles[on].push_back(c);
        }
    }
    // Bottom to top: a column fans downwards; other piles stack in drawing order.
    for (auto& [name, pile] : t.piles)
        if (name.rfind("Play", 0) == 0)
            std::stable_sort(pile.begin(), pile.end(),
                             [](const Card& a, const Card& b) { return a.place.y > b.place.y; });
    return t;
}

inline bool SameTable(const Table& a, const Table& b) {
    auto flat = [](const Table& t) {
        std::vector<std::string> out;
        for (const auto& [name, pile] : t.piles)
            for (const Card& c : pile)
                out.push_back(name + c.path + "@" + std::to_string(std::lround(c.place.x)) + "," +
                              std::to_string(std::lround(c.place.y)) + "#" + std::to_string(c.id));
        return out;
    };
    return a.loose.empty() && b.loose.empty() && flat(a) == flat(b);
}

// A move a player could make by dragging: the card (with what lies on it) and the pile it may go to.
struct Move {
    Card card;
    std::string from;
    std::string to;
};

// Klondike's drag moves on this table: a waste or column top to a foundation, a waste card or a
// column's face-up run to another column; the first found, foundations first.
inline std::optional<Move> FindMove(const Table& t) {
    auto suit = [](int id) { return id / 13; };
    auto rank = [](int id) { return id % 13 + 1; };
    auto red = [&](int id) { return suit(id) % 2 == 1; };  // hearts and diamonds
    auto top = [&](const std::string& pile) -> const Card* {
        auto it = t.piles.find(pile);
        return it == t.piles.end() || it->second.empty() ? nullptr : &it->second.back();
    };
    std::vector<std::pair<std::string, Card>> tops, runs;
    auto consider = [&](const std::string& pile) {
        auto it = t.piles.find(pile);
        if (it == t.piles.end() || it->second.empty() || it->second.back().id < 0) return;
        tops.push_back({pile, it->second.back()});
        for (const Card& c : it->second)
            if (c.id >= 0) {
                runs.push_back({pile, c});
                break;
            }
    };
    consider("Draw");
    for (int i = 0; i < 7; ++i) consider("Play" + std::to_string(i));
    for (const auto& [from, card] : tops) {
        for (int f = 0; f < 4; ++f) {
            const std::string to = "Win" + std::to_string(f);
            const Card* on = top(to);
            if (!t.markers.count(to)) continue;
            if ((!on && rank(card.id) == 1) ||
                (on && on->id >= 0 && suit(on->id) == suit(card.id) && rank(on->id) + 1 == rank(card.id)))
                return Move{card, from, to};
        }
    }
    for (const auto& [from, card] : runs) {
        for (int p = 0; p < 7; ++p) {
            const std::string to = "Play" + std::to_string(p);
            if (to == from || !t.markers.count(to)) continue;
            const Card* on = top(to);
            // A king already at the bottom of its column gains nothing from an empty one.
            const bool bottom = from != "Draw" && t.piles.at(from).front().path == card.path;
            if (!on && rank(card.id) == 13 && !bottom) return Move{card, from, to};
            if (on && on->id >= 0 && red(on->id) != red(card.id) && rank(on->id) == rank(card.id) + 1)
                return Move{card, from, to};
        }
    }
    return std::nullopt;
}

// The game, started in the window with a scene dump on request and its input trace.
class Game {
  public:
    Game(const XServer& x, const fs::path& dir, const std::string& args) : mX(x), mDir(dir) {
        fs::create_directories(dir);
        fs::remove(DumpFile());
        fs::remove(TraceFile());
        std::string command =
            "exec env -u SDL_VIDEODRIVER DISPLAY=" + x.display + " " KLONDIKE_BUILD_DIR "/klondike " + args +
            " --data-dir " + (dir / "data").string() + " --dump-scene " + DumpFile().string() +
            " --trace-input " + TraceFile().string() + " > " + (dir / "log.txt").string() + " 2>&1";
        mPid = fork();
        if (mPid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Game() { Stop(mPid); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    fs::path DumpFile() const { return mDir / "scene.json"; }
    fs::path TraceFile() const { return mDir / "trace.jsonl"; }
    std::string Log() const {
        std::ifstream in(mDir / "log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Running() {
        if (mPid <= 0) return false;
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid) {
            mExit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            mPid = -1;
            return false;
        }
        return true;
    }
    // The exit code once the game has ended (128 + signal when killed), or nullopt on timeout.
    std::optional<int> WaitExit(double seconds) {
        if (!WaitFor(seconds, [&] { return !Running(); })) return std::nullopt;
        return mExit;
    }

    // The game's window: found by the process's id, once it is mapped.
    bool FindWindow(double seconds) {
        return WaitFor(
            seconds,
            [&] {
                if (!Running()) return false;
                auto out = mX.Xdo("search --onlyvisible --pid " + std::to_string(mPid) + " --name Klondike");
                if (!out || out->empty()) return false;
                mWindow = std::stoul(*out);
                auto geometry = mX.Xdo("getwindowgeometry --shell " + std::to_string(mWindow));
                if (!geometry) return false;
                std::istringstream lines(*geometry);
                for (std::string line; std::getline(lines, line);) {
                    if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
                    if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
                }
                return width > 0 && height > 0;
            },
            200);
    }

    // A fresh dump of the scene as it is now.
    std::optional<json> Dump(double seconds = 20) {
        if (!Running()) return std::nullopt;
        fs::remove(DumpFile());
        kill(mPid, SIGUSR1);
        std::optional<json> out;
        WaitFor(seconds, [&] {
            if (!fs::exists(DumpFile())) return !Running();
            std::ifstream in(DumpFile());
            json j = json::parse(in, nullptr, false);
            if (!j.is_discarded()) out = std::move(j);
            return out.has_value();
        });
        return out;
    }

    // The table once nothing on it moves (two dumps in a row with every card in the same place)
    // and `wanted` holds for it.
    std::optional<Table> RestingTable(double seconds,
                                      const std::function<bool(const Table&)>& wanted = nullptr) {
        std::optional<Table> last;
        std::optional<Table> rest;
        WaitFor(
            seconds,
            [&] {
                auto dump = Dump();
                if (!dump) return !Running();
                if (dump->contains("canvas"))
                    canvas = {(*dump)["canvas"][0].get<double>(), (*dump)["canvas"][1].get<double>()};
                Table t = ReadTable(*dump);
                if (t.cards == 52 && last && SameTable(t, *last) && (!wanted || wanted(t))) rest = t;
                last = t;
                return rest.has_value();
            },
            250);
        return rest;
    }

    // Canvas point to window pixel, by the dump's canvas size and the window's size.
    Point ToPixel(double cx, double cy) const {
        double scale = width / canvas[0];
        return {cx * scale, height - cy * scale};
    }
    double Scale() const { return width / canvas[0]; }

    bool MoveTo(Point p) const { return Xdo("mousemove --window " + WindowText() + " " + Coords(p)); }
    bool Press() const { return Xdo("mousedown 1"); }
    bool Release() const { return Xdo("mouseup 1"); }
    bool Click(Point p) const { return MoveTo(p) && Xdo("click 1"); }
    bool Close() const { return mX.CloseWindow(mWindow); }
    std::optional<std::vector<uint32_t>> Pixels() const { return mX.WindowPixels(mWindow, width, height); }
    // Takes the window off the screen and puts it back: an X server without backing store keeps
    // none of its pixels, and the game is asked to draw them again.
    bool HideAndShow() const {
        return Xdo("windowunmap --sync " + WindowText()) && Xdo("windowmap --sync " + WindowText());
    }

    // The trace lines the game has written so far.
    std::vector<json> Trace() const {
        std::vector<json> out;
        std::ifstream in(TraceFile());
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    }
    // Waits for the game to have handled `count` pointer events in all.
    std::optional<std::vector<json>> TraceAtLeast(size_t count, double seconds = 20) {
        std::vector<json> lines;
        if (!WaitFor(seconds,
                     [&] {
                         lines = Trace();
                         return lines.size() >= count || !Running();
                     }) ||
            lines.size() < count)
            return std::nullopt;
        return lines;
    }

    int width = 0;
    int height = 0;
    std::array<double, 2> canvas{720, 1280};

  private:
    bool Xdo(const std::string& args) const { return mX.Xdo(args).has_value(); }
    std::string WindowText() const { return std::to_string(mWindow); }
    static std::string Coords(Point p) {
        return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
    }

    const XServer& mX;
    fs::path mDir;
    pid_t mPid = -1;
    int mExit = -1;
    unsigned long mWindow = 0;
};

inline size_t PileSize(const Table& t, const std::string& pile) {
    auto it = t.piles.find(pile);
    return it == t.piles.end() ? 0 : it->second.size();
}

// The first deal at rest: seven columns of one to seven cards, the rest in the stock.
inline bool Dealt(const Table& t) {
    for (int i = 0; i < 7; ++i)
        if (PileSize(t, "Play" + std::to_string(i)) != static_cast<size_t>(i + 1)) return false;
    return PileSize(t, "Deck") == 24;
}

// Taps the stock until some card can be dragged somewhere (at most `taps` times); `table` follows.
inline std::optional<Move> DrawUntilMove(Game& game, std::optional<Table>& table, int taps,
                                         std::string& error) {
    std::optional<Move> move = FindMove(*table);
    const Place deck = table->markers.at("Deck");
    for (int i = 0; !move && i < taps; ++i) {
        const size_t before = PileSize(*table, "Deck");
        if (!game.Click(game.ToPixel(deck.CentreX(), deck.CentreY()))) {
            error = "xdotool could not click the stock";
            return std::nullopt;
        }
        table = game.RestingTable(30, [&](const Table& t) { return PileSize(t, "Deck") != before; });
        if (!table) {
            error = "a tap on the stock did nothing";
            return std::nullopt;
        }
        move = FindMove(*table);
    }
    if (!move) error = "no legal drag after " + std::to_string(taps) + " draws";
    return move;
}

// Where to take hold of a card (the strip of it the cards on it leave visible) and where to drop
// it on a pile (its top card's visible middle, or the empty place), canvas units.
inline std::pair<double, double> HoldPoint(const Card& card) {
    return {card.place.CentreX(), card.place.y + card.place.h - 10};
}
inline std::pair<double, double> DropPoint(const Table& t, const std::string& pile) {
    auto it = t.piles.find(pile);
    if (it == t.piles.end() || it->second.empty()) {
        const Place& m = t.markers.at(pile);
        return {m.CentreX(), m.CentreY()};
    }
    const Place& top = it->second.back().place;
    return {top.CentreX(), top.CentreY() - top.h * 0.2};
}

}  // namespace window_smoke
