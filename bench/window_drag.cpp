// Drag tracking in the real window: on each device the game runs in a window on its own Xvfb; the
// pointer, moved through the X server by known distances while it holds a card, is compared with
// how far the card moved (from the game's trace of handled pointer events), and the card is then
// dropped on a legal pile to see it land on the pile under the pointer.
//
//   build/bench/bench_window_drag [phone tall tablet]
//
// Prints per device the pointer's and the card's travel in window pixels, their ratio (100% means
// the card stays under the pointer) and where the drop landed; exits 1 unless every ratio is
// within 1% of 100% and every drop lands under the pointer.
#include <cstdio>

#include "e2e/window_smoke_harness.h"

using namespace window_smoke;

namespace {

struct Result {
    double pointer = 0;  // window pixels travelled
    double card = 0;
    double worstStep = 0;   // largest |card - pointer| of one step, pixels
    std::string dropUnder;  // the pile under the pointer at the release
    std::string landed;     // the pile the card came to rest on
    std::string error;
};

// Pointer steps in window pixels, relative to the window's size so every device moves alike, and
// turned towards the middle of the window from `from` so the pointer never leaves it: the first
// crosses the drag threshold at once, the rest go every way.
std::vector<Point> Steps(int width, int height, Point from) {
    const double w = (from.x > width / 2.0 ? -1 : 1) * width / 100.0;
    const double h = (from.y > height / 2.0 ? -1 : 1) * height / 100.0;
    return {{0, 6 * h}, {12 * w, 0}, {0, 10 * h}, {-10 * w, -4 * h}, {17 * w, 9 * h}, {3 * w, -14 * h}};
}

Result Measure(const XServer& x, const std::string& device) {
    Result r;
    // A fresh data folder each time: the first deal, not the game the last run left.
    const fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "bench_tmp" / ("window_drag_" + device);
    fs::remove_all(dir);
    Game game(x, dir, "--device " + device);
    auto fail = [&](const std::string& what) {
        r.error = what + "\n" + game.Log();
        return r;
    };
    if (!game.FindWindow(60)) return fail("no game window");
    std::optional<Table> table = game.RestingTable(120, Dealt);
    if (!table) return fail("the table was not dealt");
    std::string error;
    std::optional<Move> move = DrawUntilMove(game, table, 30, error);
    if (!move) return fail(error);

    const auto [holdX, holdY] = HoldPoint(move->card);
    Point at = game.ToPixel(holdX, holdY);
    size_t lines = game.Trace().size();
    if (!game.MoveTo(at) || !game.Press()) return fail("xdotool could not press");
    auto trace = game.TraceAtLeast(++lines);
    if (!trace) return fail("the press left no trace");
    std::optional<Place> last;
    Point lastPixel = at;
    for (const Point& step : Steps(game.width, game.height, at)) {
        at = {at.x + step.x, at.y + step.y};
        if (!game.MoveTo(at)) return fail("xdotool could not move");
        trace = game.TraceAtLeast(++lines);
        if (!trace) return fail("a move left no trace");
        const json& line = trace->back();
        if (line["drag"] != move->card.path || !line.contains("rect") || line["dragging"] != true)
            return fail("the move did not drag " + move->card.path + ": " + line.dump());
        const Place card{line["rect"][0], line["rect"][1], line["rect"][2], line["rect"][3]};
        const Point pixel{line["pixel"][0], line["pixel"][1]};
        if (std::hypot(pixel.x - std::lround(at.x), pixel.y - std::lround(at.y)) > 1)
            return fail("the game saw the pointer at " + line["pixel"].dump() + ", not where xdotool put it");
        if (last) {
            // Canvas units to window pixels; canvas y points up, pixels down.
            const double cx = (card.x - last->x) * game.Scale();
            const double cy = -(card.y - last->y) * game.Scale();
            const double px = pixel.x - lastPixel.x;
            const double py = pixel.y - lastPixel.y;
            r.pointer += std::hypot(px, py);
            r.card += std::hypot(cx, cy);
            r.worstStep = std::max(r.worstStep, std::hypot(cx - px, cy - py));
        }
        last = card;
        lastPixel = pixel;
    }
    // Over the target pile, then let go.
    const auto [dropX, dropY] = DropPoint(*table, move->to);
    const Point drop = game.ToPixel(dropX, dropY);
    for (int i = 1; i <= 8; ++i) {
        if (!game.MoveTo({at.x + (drop.x - at.x) * i / 8, at.y + (drop.y - at.y) * i / 8}))
            return fail("xdotool could not move");
        Pause(15);
    }
    if (!game.Release()) return fail("xdotool could not release");
    trace = game.TraceAtLeast(lines + 1);
    if (!trace) return fail("the release left no trace");
    const json& up = trace->back();
    r.dropUnder = table->PileAt(up["canvas"][0], up["canvas"][1]);
    std::optional<Table> after = game.RestingTable(30);
    if (!after) return fail("the table did not come to rest after the drop");
    r.landed = after->PileOf(move->card.path);
    if (!game.Close() || game.WaitExit(60) != std::optional<int>(0))
        return fail("the game did not close cleanly");
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> devices(argv + 1, argv + argc);
    if (devices.empty()) devices = {"phone", "tall", "tablet"};
    XServer x;
    if (!x.Ready()) {
        std::fprintf(stderr, "window_drag: %s\n", x.error.c_str());
        return 1;
    }
    bool good = true;
    std::printf("%-7s %12s %12s %8s %10s  %s\n", "device", "pointer px", "card px", "ratio", "worst px",
                "drop (under pointer -> landed)");
    for (const std::string& device : devices) {
        Result r = Measure(x, device);
        if (!r.error.empty()) {
            std::printf("%-7s failed: %s\n", device.c_str(), r.error.c_str());
            good = false;
            continue;
        }
        const double ratio = r.pointer > 0 ? 100.0 * r.card / r.pointer : 0;
        const bool ok = std::abs(ratio - 100.0) <= 1.0 && !r.dropUnder.empty() && r.dropUnder == r.landed;
        good &= ok;
        std::printf("%-7s %12.1f %12.1f %7.1f%% %10.1f  %s -> %s%s\n", device.c_str(), r.pointer, r.card,
                    ratio, r.worstStep, r.dropUnder.c_str(), r.landed.c_str(), ok ? "" : "  <- off");
        std::fflush(stdout);
    }
    return good ? 0 : 1;
}
