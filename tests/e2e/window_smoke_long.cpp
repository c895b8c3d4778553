// The real window on a virtual X display, played through the X server as a player's mouse plays it:
// the table is dealt, a tap on the stock draws, a card dragged to a legal pile lands there, and
// closing the window saves the game (the next start resumes it) and exits cleanly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "e2e/window_smoke_harness.h"

namespace {

using namespace window_smoke;

fs::path TempDir(const std::string& name) {
    fs::path dir = fs::path(KLONDIKE_BUILD_DIR) / "test_tmp" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Which pile holds each card: what a saved and resumed game must give back.
std::map<std::string, std::string> PilesOf(const Table& t) {
    std::map<std::string, std::string> out;
    for (const auto& [name, pile] : t.piles)
        for (const Card& c : pile) out[c.path] = name + (c.id >= 0 ? " up" : " down");
    return out;
}

std::string Lines(const std::vector<json>& trace) {
    std::string out;
    for (const json& line : trace) out += line.dump() + "\n";
    return out;
}

TEST(WindowSmoke, DealDrawDragAndCloseThroughTheXServer) {
    XServer x;
    ASSERT_TRUE(x.Ready()) << x.error;
    ASSERT_TRUE(x.Xdo("getmouselocation")) << "xdotool cannot reach " << x.display << " (bash scripts/setup)";
    fs::path dir = TempDir("window_smoke");
    fs::path shot = dir / "window.png";
    std::optional<Table> resting;
    std::map<std::string, std::string> atClose;
    {
        Game game(x, dir, "--device tall --screenshot " + shot.string());
        ASSERT_TRUE(game.FindWindow(60)) << "no game window appeared\n" << game.Log();
        std::optional<Table> table = game.RestingTable(120, Dealt);
        ASSERT_TRUE(table) << "the table was not dealt\n" << game.Log();

        // A tap on the stock turns its top card over onto the waste.
        const size_t drawn = PileSize(*table, "Draw");
        const Place deck = table->markers.at("Deck");
        ASSERT_TRUE(game.Click(game.ToPixel(deck.CentreX(), deck.CentreY())));
        table = game.RestingTable(30, [&](const Table& t) { return PileSize(t, "Draw") > drawn; });
        ASSERT_TRUE(table) << "the stock tap drew nothing\n" << Lines(game.Trace()) << game.Log();
        auto trace = game.TraceAtLeast(2);
        ASSERT_TRUE(trace) << "no trace of the tap\n" << game.Log();
        EXPECT_EQ((*trace)[0]["event"], "down");
        EXPECT_EQ(table->PileAt((*trace)[0]["canvas"][0], (*trace)[0]["canvas"][1]), "Deck") << Lines(*trace);

        // Draw until some card can move, then drag it there as a hand would: press on its visible
        // strip, move in steps, release over the target pile.
        std::string error;
        std::optional<Move> move = DrawUntilMove(game, table, 30, error);
        ASSERT_TRUE(move) << error << "\n" << game.Log();
        const size_t traced = game.Trace().size();
        const auto [holdX, holdY] = HoldPoint(move->card);
        const auto [dropX, dropY] = DropPoint(*table, move->to);
        const Point press = game.ToPixel(holdX, holdY);
        const Point drop = game.ToPixel(dropX, dropY);
        ASSERT_TRUE(game.MoveTo(press) && game.Press());
        for (int i = 1; i <= 12; ++i) {
            const double f = i / 12.0;
            ASSERT_TRUE(game.MoveTo({press.x + (drop.x - press.x) * f, press.y + (drop.y - press.y) * f}));
            Pause(15);
        }
        ASSERT_TRUE(game.Release());
        table = game.RestingTable(30, [&](const Table& t) { return t.PileOf(move->card.path) == move->to; });
        trace = game.TraceAtLeast(traced + 3);
        ASSERT_TRUE(trace) << "the drag left no trace\n" << game.Log();
        ASSERT_TRUE(table) << move->card.path << " from " << move->from << " did not land on " << move->to
                           << "\n"
                           << Lines(*trace) << game.Log();
        bool dragged = false;
        for (size_t i = traced; i < trace->size(); ++i)
            dragged |= (*trace)[i]["dragging"] == true && (*trace)[i]["drag"] == move->card.path;
        EXPECT_TRUE(dragged) << "the game never dragged " << move->card.path << "\n" << Lines(*trace);
        resting = table;

        // The window manager's close: the game saves, writes its last frame and dump, exits 0.
        ASSERT_TRUE(game.Close());
        std::optional<int> exit = game.WaitExit(60);
        ASSERT_TRUE(exit) << "the game did not exit after its window was closed\n" << game.Log();
        EXPECT_EQ(*exit, 0) << game.Log();
        std::ifstream in(game.DumpFile());
        json last = json::parse(in, nullptr, false);
        ASSERT_FALSE(last.is_discarded()) << "no scene dump at exit\n" << game.Log();
        atClose = PilesOf(ReadTable(last));
        EXPECT_EQ(atClose, PilesOf(*resting));
    }

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << "no screenshot of the closed window";
    // The window keeps the device's 1080 x 2340 shape and fits the 1024-pixel-high display.
    EXPECT_LE(image->h, 1024);
    EXPECT_NEAR(static_cast<double>(image->w) / image->h, 1080.0 / 2340.0, 0.01);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const Uint32* px = static_cast<const Uint32*>(rgba->pixels);
    bool varied = false;
    for (int i = 1; i < rgba->w * rgba->h && !varied; ++i) varied = px[i] != px[0];
    EXPECT_TRUE(varied) << "the screenshot is one flat colour";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);

    // The next start resumes the game the closed window saved.
    Game again(x, dir, "--device tall");
    ASSERT_TRUE(again.FindWindow(60)) << again.Log();
    std::optional<Table> resumed =
        again.RestingTable(120, [&](const Table& t) { return PilesOf(t) == atClose; });
    EXPECT_TRUE(resumed) << "the game saved at the close did not come back\n" << again.Log();
    ASSERT_TRUE(again.Close());
    EXPECT_EQ(again.WaitExit(60), std::optional<int>(0)) << again.Log();
}

// A window uncovered after its pixels were thrown away is drawn again whole, though nothing on the
// table changed: before, only what moved was drawn, and the rest of the window stayed blank.
TEST(WindowSmoke, AWindowShownAgainIsDrawnAgain) {
    XServer x;
    ASSERT_TRUE(x.Ready()) << x.error;
    fs::path dir = TempDir("window_expose");
    Game game(x, dir, "--device phone");
    ASSERT_TRUE(game.FindWindow(60)) << "no game window appeared\n" << game.Log();
    ASSERT_TRUE(game.RestingTable(120, Dealt)) << "the table was not dealt\n" << game.Log();
    auto before = game.Pixels();
    ASSERT_TRUE(before && !before->empty());
    ASSERT_TRUE(game.HideAndShow());
    // The same pixels, but where a sparkle drifted meanwhile.
    auto same = [&](const std::vector<uint32_t>& now) {
        size_t equal = 0;
        for (size_t i = 0; i < now.size() && i < before->size(); ++i) equal += now[i] == (*before)[i];
        return equal * 100 >= before->size() * 95;
    };
    std::optional<std::vector<uint32_t>> after;
    EXPECT_TRUE(WaitFor(10,
                        [&] {
                            after = game.Pixels();
                            return after && same(*after);
                        }))
        << "the window shows less than 95% of what it showed before it was hidden\n"
        << game.Log();
}

}  // namespace
