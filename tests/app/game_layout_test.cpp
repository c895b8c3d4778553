// The game screen's geometry as a player sees it, in screen pixels, on every device, in both hands,
// with and without a test banner: side margins, the controls against the table's outer columns,
// hint frames on screen, foundation sparks below the head-up texts, and nothing under the banner.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ads/AdSdk.h"
#include "app/CurrentTopDialog.h"
#include "app/UIControl.h"
#include "app_fixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Board.h"
#include "game/DataUser.h"
#include "game/Slots.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "game/UIHintBox.h"
#include "game/model_fixture.h"
#include "platform/Json.h"
#include "platform/ads/AdSimulator.h"
#include "records/DataSetting.h"
#include "records/GameSaveData.h"
#include "screens/UIOption.h"
#include "screens/UITheme.h"
#include "support/scene_shot.h"

namespace apptest {

namespace {

struct Device {
    const char* name;
    int width, height;
};
constexpr Device kDevices[] = {{"phone", 1080, 1920}, {"tall", 1080, 2340}, {"tablet", 1536, 2048}};

// Whole tables (all 52 cards, as dealt: pile k has k - 1 cards face down). Kings head their piles
// and no five has a six to go on, so the only move is the one a table names.
// No move at all: the hint lights the stock.
game::GamePlayingState NoMoveTable() {
    return game_test::RecordOf(
        game_test::Table()
            .Stock("AS AC 2C 3C 4C 6C 7C 8C 9C TC JC QC AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD")
            .Tableau({"KS", "#2S KH", "#3S #4S KC", "#6S #7S #8S KD", "#9S #TS #JS #QS 5S",
                      "#AH #2H #3H #4H #6H 5C", "#7H #8H #9H #TH #JH #QH 5H"}));
}

// The Ace of spades on the outer pile `pile` (0 or 6) goes to the fourth foundation.
game::GamePlayingState AceOnOuterPile(int pile) {
    std::vector<std::string> tableau = {"KS",
                                        "#2S KH",
                                        "#3S #4S KC",
                                        "#6S #7S #8S KD",
                                        "#9S #TS #JS #QS 5S",
                                        "#2H #3H #4H #6H #7H 5C",
                                        "#8H #9H #TH #JH #QH #5H AS"};
    if (pile == 0) {
        tableau[0] = "AS";
        tableau[6] = "#8H #9H #TH #JH #QH #5H KS";
    }
    return game_test::RecordOf(game_test::Table()
                                   .Stock("2C 3C 4C 6C 7C 8C 9C TC JC QC 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD")
                                   .Tableau(tableau)
                                   .Foundation({"AH", "AC", "AD", ""}));
}

// The run 9H 8S on the outer pile 7 goes onto the ten of clubs.
game::GamePlayingState RunFromOuterPile() {
    return game_test::RecordOf(
        game_test::Table()
            .Stock("AS 5S TS 8H 4C 6C 7C 8C 9C JC QC AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD")
            .Tableau({"KS", "#2S KH", "#3S #4S KC", "#6S #7S #QS KD", "#9S #JS #2H #3H TC",
                      "#4H #6H #7H #JH #QH 5C", "#AH #5H #TH #AC #2C #3C 9H 8S"}));
}

}  // namespace

class GameLayoutTest : public AppTest {
  protected:
    // A run whose first network fills a top banner at once (or no ads at all).
    void Ads(bool banner) {
        device().MutableSettings().remoteConfigFile.clear();
        if (!banner) return;
        platform::Json values = {
            {"ad_provider", "admob2=1"},
            {"app_opts", "ad_is_open=1;recommend_is_open=0;ad_after_rate=0;check_dog=0"},
            {"ad_opts", "banner_on=1;interstitial_on=0;video_on=0"},
            {"banner_opts", "admob2_b=1"},
            {"admob2_ids", "admob2_b=banner"},
        };
        const std::string path = device().Settings().dataDir + "/remote-layout.json";
        std::filesystem::create_directories(device().Settings().dataDir);
        std::ofstream(path) << values.dump();
        device().MutableSettings().remoteConfigFile = path;
    }

    app::UIControl* Boot(bool banner) {
        std::string error;
        auto profile = platform::AdSimProfile::Parse(R"({"admob": {"default": {"latency": 0.1}}})", error);
        platform::AdSimulator::Instance().SetProfile(*profile);
        records::GameSaveData::Instance().Save(game::GAME_PLAYING_STATE_KEY, NoMoveTable());
        engine::Node* main = app::CreateMainScene(root());
        app::UIControl* control = main ? main->GetComponent<app::UIControl>() : nullptr;
        EXPECT_TRUE(FramesUntil([&] { return control && Ready(control->uiGame.Get()); }));
        if (banner) {
            EXPECT_TRUE(FramesUntil([&] { return BannerStrip() != nullptr; }));
        }
        Frames(5);
        return control;
    }
    static bool Ready(game::UIGame* ui) {
        if (!ui || !ui->isPlayingGame || ui->mMask->ActiveSelf() || ui->mBoard->IsBusy()) return false;
        // A resumed table's cards fly to their places without holding the table.
        return std::none_of(ui->mBoard->mAllCardList.begin(), ui->mBoard->mAllCardList.end(),
                            [](const game::UICard* card) { return card->IsMoving(); });
    }
    // Resumes `record` as the game in progress, through the screen's own resume.
    void Resume(game::UIGame* ui, const game::GamePlayingState& record) {
        game::DataUser::Instance().SetSavedCardList(record.mAllCardIDList, record.mAllCardFlipList,
                                                    record.mElementList, !record.isDrawOneCard, 0, 0, 0, 0, 0,
                                                    0);
        ui->StartLastGame();
        ASSERT_TRUE(FramesUntil([&] { return Ready(ui); }));
    }
    engine::Node* BannerStrip() {
        engine::Node* ads = root()->Find("TestAds/Banners");
        return ads && ads->ChildCount() > 0 ? ads->Child(0) : nullptr;
    }

    // A node's drawn rect in screen pixels, y down from the top.
    struct Box {
        float left, top, right, bottom;
    };
    static Box Pixels(const engine::Node* node) {
        const engine::Rect r = node->WorldRect();
        const engine::Vec2 a = engine::Canvas::Instance().CanvasToPixel({r.x, r.y});
        const engine::Vec2 b = engine::Canvas::Instance().CanvasToPixel({r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    void Tap(const engine::Node* node) {
        const engine::Vec3 p = node->Position();
        engine::Input::Instance().InjectPointerDown({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
        engine::Input::Instance().InjectPointerUp({p.x, p.y}, engine::PointerSpace::Canvas);
        Frame();
    }
    // The node's place in drawing order (a depth-first walk: parents before children, earlier
    // siblings first).
    int DrawOrder(const engine::Node* target) {
        int index = 0, found = -1;
        auto walk = [&](auto&& self, const engine::Node* n) -> void {
            if (n == target) found = index;
            ++index;
            for (int i = 0; i < n->ChildCount() && found < 0; ++i) self(self, n->Child(i));
        };
        walk(walk, root());
        return found;
    }

    // Every case: device x hand x banner shown or not, each on a freshly started app.
    template <class F>
    void ForEachCase(F&& check) {
        for (const Device& d : kDevices) {
            for (bool left : {false, true}) {
                for (bool banner : {false, true}) {
                    SCOPED_TRACE(std::string(d.name) + (left ? " left" : " right") +
                                 (banner ? " banner" : ""));
                    SetScreen(d.width, d.height);
                    Ads(banner);
                    Restart();
                    records::DataSetting::Instance().SetGameHandType(left);
                    app::UIControl* control = Boot(banner);
                    ASSERT_TRUE(control && Ready(control->uiGame.Get()));
                    ASSERT_EQ(control->uiGame->IsHandLeft(), left);
                    check(d, left, banner, control);
                }
            }
        }
    }

    // The widest extent of every hint frame and light over the hint's whole show, tapped on the
    // hint button.
    Box HintExtent(game::UIGame* ui, const std::string& shot = "") {
        Box all{1e9f, 1e9f, -1e9f, -1e9f};
        int boxes = 0;
        Tap(ui->mBtnHint);
        for (int i = 0; i < 90 && !ui->canHint; ++i) {
            for (auto* box : ui->GetNode()->GetComponentsInChildren<game::UIHintBox>()) {
                ++boxes;
                // Drawn above every card it covers.
                const int frameOrder = DrawOrder(box->mFrame);
                for (const game::UICard* card : ui->mBoard->mAllCardList) {
                    if (card->GetNode()->ActiveInHierarchy() &&
                        card->GetNode()->WorldRect().Overlaps(box->mFrame->WorldRect())) {
                        EXPECT_GT(frameOrder, DrawOrder(card->GetNode())) << "a card hides the hint frame";
                    }
                }
                for (const engine::Node* part : {box->mLight, box->mFrame}) {
                    const Box b = Pixels(part);
                    all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                           std::max(all.bottom, b.bottom)};
                }
            }
            // With KLONDIKE_LAYOUT_SHOTS set, a picture at the flight's middle for review.
            if (i == 15 && !shot.empty() && std::getenv("KLONDIKE_LAYOUT_SHOTS"))
                testsupport::ShootScene(engine::Screen::Instance().Width(),
                                        engine::Screen::Instance().Height(), shot);
            Frame();
        }
        EXPECT_GT(boxes, 0) << "no hint was shown";
        EXPECT_TRUE(ui->canHint) << "the hint never ended";
        return all;
    }
};

TEST_F(GameLayoutTest, MarginsAlignmentAndNothingUnderTheBanner) {
    const bool report = std::getenv("KLONDIKE_LAYOUT_REPORT") != nullptr;
    ForEachCase([&](const Device& d, bool left, bool banner, app::UIControl* control) {
        game::UIGame* ui = control->uiGame.Get();
        const float width = static_cast<float>(d.width);
        // The table's outer columns: the bottom cards of tableau piles 1 and 7.
        const float tableLeft = Pixels(ui->mBoard->mAllPlaySlotList.front()->mCardList.at(0)->GetNode()).left;
        const float tableRight =
            Pixels(ui->mBoard->mAllPlaySlotList.back()->mCardList.at(0)->GetNode()).right;
        const float marginLeft = tableLeft, marginRight = width - tableRight;
        EXPECT_GE(std::min(marginLeft, marginRight), 16 * width / 1080) << "side margin";
        EXPECT_NEAR(marginLeft, marginRight, 2) << "equal sides";

        // Each control's outer edge against the outer column on its side (the outer top buttons
        // change places with the hand).
        struct Edge {
            const char* name;
            const engine::Node* node;
            bool onLeft;
        };
        engine::Node* option = ui->mBtnOption;
        engine::Node* undo = ui->mBtnUndo->GetNode();
        const Edge edges[] = {
            {"left top button", left ? undo : option, true},
            {"right top button", left ? option : undo, false},
            {"mode label", ui->mModeLabel, !left},
            {"wand", ui->mMagicWand, left},
            {"winnable badge", ui->GetNode()->Find("Safe/Hud/WinnableBadge"), left},
            {"bar toggle", ui->GetNode()->Find("Safe/Bottom/BtnToggle"), false},
        };
        std::string line = std::to_string(marginLeft) + " / " + std::to_string(marginRight) + " px;";
        for (const Edge& e : edges) {
            ASSERT_TRUE(e.node) << e.name;
            const Box b = Pixels(e.node);
            const float off = e.onLeft ? b.left - tableLeft : b.right - tableRight;
            EXPECT_LE(std::abs(off), 4) << e.name << " is " << off << " px off the table's edge";
            line += " " + std::string(e.name) + " " + std::to_string(off);
        }
        // The wand's count badge keeps within the wand's button.
        const Box wand = Pixels(ui->mMagicWand);
        const Box badge = Pixels(ui->mMagicWand->Find("Badge"));
        const float past = std::max({wand.left - badge.left, badge.right - wand.right, wand.top - badge.top,
                                     badge.bottom - wand.bottom});
        EXPECT_LE(past, 0.5f) << "the wand's badge is " << past << " px past its edge";
        line += " badge past the wand " + std::to_string(past);
        // No two controls overlap, nor a control and the score or the moves (the clock's box
        // overlaps both counters' boxes; their texts are short).
        const std::vector<const engine::Node*> controls = {option,
                                                           ui->mBtnTheme,
                                                           ui->mBtnMenu,
                                                           ui->mBtnHint,
                                                           undo,
                                                           ui->mModeLabel,
                                                           ui->GetNode()->Find("Safe/Hud/Score"),
                                                           ui->GetNode()->Find("Safe/Hud/Moves"),
                                                           ui->GetNode()->Find("Safe/Hud/WinnableBadge"),
                                                           ui->mMagicWand,
                                                           ui->GetNode()->Find("Safe/Bottom/BtnToggle")};
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(controls[i]->WorldRect().Overlaps(controls[j]->WorldRect()))
                    << controls[i]->Name() << " overlaps " << controls[j]->Name();
            }
        }
        if (report)
            std::cout << d.name << (left ? " left" : " right") << (banner ? " banner" : "") << ": " << line
                      << "\n";
        if (!banner) return;

        // Nothing of the game lies under the banner, and the buttons next to it still answer.
        const engine::Node* strip = BannerStrip();
        ASSERT_TRUE(strip);
        const float below = Pixels(strip).bottom;
        std::vector<const engine::Node*> shown = {
            ui->mBtnOption,           ui->mBtnTheme, ui->mBtnMenu, ui->mBtnHint, undo, ui->mModeLabel,
            ui->mTextScore->GetNode()};
        for (auto* card : ui->mBoard->mAllCardList) shown.push_back(card->GetNode());
        for (const engine::Node* n : shown)
            EXPECT_GE(Pixels(n).top, below) << n->Name() << " under the banner";
        Tap(ui->mBtnOption);
        EXPECT_TRUE(control->uiOption && control->uiOption->IsShow()) << "the options button did not answer";
    });
}

// Every pop-up that can open while the banner shows keeps its buttons out from under it, on every
// device: a tap there would reach the banner, not the pop-up.
TEST_F(GameLayoutTest, PopUpButtonsStayClearOfTheBanner) {
    struct PopUp {
        const char* name;
        void (*open)(app::UIControl*);
    };
    const PopUp popUps[] = {
        {"menu", [](app::UIControl* c) { c->ShowMenu(); }},
        {"options", [](app::UIControl* c) { c->ShowOption(); }},
        {"language", [](app::UIControl* c) { c->ShowTipLanguage(true); }},
        {"theme", [](app::UIControl* c) { c->ShowTheme(); }},
        {"statistics", [](app::UIControl* c) { c->ShowTipStatistics(true); }},
        {"calendar", [](app::UIControl* c) { c->ShowDaily(); }},
        {"calendar invitation", [](app::UIControl* c) { c->ShowTipDailyChallenge(); }},
        {"win", [](app::UIControl* c) { c->ShowWin(); }},
        {"quit", [](app::UIControl* c) { c->ShowQuitGame(); }},
        {"confirm", [](app::UIControl* c) { c->ShowConfirm([] {}); }},
        {"video offer", [](app::UIControl* c) { c->ShowPayConfirm([] {}); }},
        {"rate", [](app::UIControl* c) { c->ShowTipRate(); }},
    };
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.name);
        SetScreen(d.width, d.height);
        Ads(true);
        Restart();
        app::UIControl* control = Boot(true);
        ASSERT_TRUE(control);
        for (const PopUp& p : popUps) {
            SCOPED_TRACE(p.name);
            p.open(control);
            Frames(60);  // its opening animation has ended
            app::UIDialog* top = app::CurrentTopDialog::Instance().mCurrentTopDialog.Get();
            ASSERT_TRUE(top && top != control->uiGame.Get());
            const engine::Node* strip = BannerStrip();
            ASSERT_TRUE(strip);
            const float below = Pixels(strip).bottom;
            std::vector<const engine::Node*> taps;
            for (auto* b : top->GetNode()->GetComponentsInChildren<engine::Button>())
                taps.push_back(b->GetNode());
            for (auto* t : top->GetNode()->GetComponentsInChildren<engine::Toggle>())
                taps.push_back(t->GetNode());
            EXPECT_FALSE(taps.empty());
            for (const engine::Node* n : taps) {
                // What a scroll view's viewport clips away takes no tap.
                engine::Rect r = n->WorldRect();
                for (const engine::Node* up = n->Parent(); up; up = up->Parent()) {
                    if (!up->GetComponent<engine::RectMask>()) continue;
                    const engine::Rect v = up->WorldRect();
                    const float x = std::max(r.x, v.x), y = std::max(r.y, v.y);
                    r = {x, y, std::max(0.0f, std::min(r.XMax(), v.XMax()) - x),
                         std::max(0.0f, std::min(r.YMax(), v.YMax()) - y)};
                }
                if (r.width <= 0 || r.height <= 0) continue;
                const engine::Vec2 a = engine::Canvas::Instance().CanvasToPixel({r.x, r.y});
                const engine::Vec2 c = engine::Canvas::Instance().CanvasToPixel({r.XMax(), r.YMax()});
                const Box b{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
                EXPECT_GE(b.top, below - 0.5f) << n->Name() << " under the banner";
                EXPECT_LE(b.bottom, d.height + 0.5f) << n->Name() << " below the screen";
            }
            if (std::getenv("KLONDIKE_LAYOUT_SHOTS"))
                testsupport::ShootScene(d.width, d.height,
                                        std::string("popup-banner-") + d.name + "-" + p.name + ".png");
            top->Close(false);
            Frames(20);
        }
        // A pop-up open when the banner goes takes its own place again, and moves away once more
        // when it comes back.
        control->ShowTheme();
        Frames(60);
        const engine::Node* box = control->uiTheme->GetNode()->Find("Box");
        const float away = box->AnchoredPosition().y;
        app::UIControl::Bus().Broadcast(app::UIControl::MESSAGE_AD_BANNER_CLOSE);
        EXPECT_FLOAT_EQ(box->AnchoredPosition().y, 0);
        app::UIControl::Bus().Broadcast(app::UIControl::MESSAGE_AD_BANNER_SHOW);
        EXPECT_FLOAT_EQ(box->AnchoredPosition().y, away);
        // Only the tall screen has room for the whole box below the banner where it stands.
        EXPECT_EQ(away < 0, std::string(d.name) != "tall");
        control->uiTheme->Close(false);
        Frames(20);
    }
}

// The content's rect in pixels: the safe area (taken once, though the screen itself already fits
// it), less the strip a banner covers at the top or the bottom; gone again with the banner.
TEST_F(GameLayoutTest, ContentKeepsToTheSafeAreaAndClearOfTheBanner) {
    struct Case {
        const char* name;
        int width, height;
        engine::Rect safe;              // pixels, origin bottom-left
        float bannerTop, bannerBottom;  // canvas units
        Box content;
    };
    const Case cases[] = {
        {"whole phone", 1080, 1920, {0, 0, 1080, 1920}, 0, 0, {0, 0, 1080, 1920}},
        {"tall, cut-outs", 1080, 2340, {0, 100, 1080, 2140}, 0, 0, {0, 100, 1080, 2240}},
        {"tall, cut-out inside the banner", 1080, 2340, {0, 100, 1080, 2140}, 100, 0, {0, 150, 1080, 2240}},
        {"tall, cut-out deeper than the banner",
         1080,
         2340,
         {0, 100, 1080, 2040},
         100,
         0,
         {0, 200, 1080, 2240}},
        {"phone, top banner", 1080, 1920, {0, 0, 1080, 1920}, 100, 0, {0, 150, 1080, 1920}},
        {"phone, bottom banner", 1080, 1920, {0, 0, 1080, 1920}, 0, 100, {0, 0, 1080, 1770}},
        {"tablet, top banner", 1536, 2048, {0, 0, 1536, 2048}, 100, 0, {0, 160, 1536, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height);
        Ads(false);
        Restart();
        engine::Screen::Instance().SetSafeArea(c.safe);
        app::UIControl* control = Boot(false);
        ASSERT_TRUE(control);
        game::UIGame* ui = control->uiGame.Get();
        const engine::Node* content = ui->GetNode()->Find("Safe");
        ui->SetBannerSpace(c.bannerTop, c.bannerBottom);
        const Box b = Pixels(content);
        EXPECT_NEAR(b.left, c.content.left, 0.5f);
        EXPECT_NEAR(b.top, c.content.top, 0.5f);
        EXPECT_NEAR(b.right, c.content.right, 0.5f);
        EXPECT_NEAR(b.bottom, c.content.bottom, 0.5f);
        // The bar and the wand sit inside it.
        for (const engine::Node* n :
             {ui->GetNode()->Find("Safe/Bottom/Bar"), ui->mMagicWand, ui->mBtnOption}) {
            EXPECT_LE(Pixels(n).bottom, b.bottom + 0.5f) << n->Name();
            EXPECT_GE(Pixels(n).top, b.top - 0.5f) << n->Name();
        }
        ui->SetBannerSpace(0, 0);
        EXPECT_NEAR(Pixels(content).top, c.height - c.safe.YMax(), 0.5f) << "the banner's room stayed";
    }
}

TEST_F(GameLayoutTest, HintFramesLieOnScreen) {
    ForEachCase([&](const Device& d, bool left, bool banner, app::UIControl* control) {
        game::UIGame* ui = control->uiGame.Get();
        const float top = banner ? Pixels(BannerStrip()).bottom : 0;
        // The stock's highlight, an Ace flying from each outer pile to its foundation, and a run.
        std::vector<game::GamePlayingState> tables = {NoMoveTable(), AceOnOuterPile(0), AceOnOuterPile(6),
                                                      RunFromOuterPile()};
        for (size_t i = 0; i < tables.size(); ++i) {
            SCOPED_TRACE("table " + std::to_string(i));
            Resume(ui, tables[i]);
            const Box b = HintExtent(ui, "layout_hint_" + std::string(d.name) + (left ? "_left" : "_right") +
                                             (banner ? "_banner_" : "_") + std::to_string(i));
            EXPECT_GE(b.left, 0);
            EXPECT_LE(b.right, static_cast<float>(d.width));
            EXPECT_GE(b.top, top);
            EXPECT_LE(b.bottom, static_cast<float>(d.height));
        }
    });
}

TEST_F(GameLayoutTest, FoundationSparksStayBelowTheHeadUpTexts) {
    // The effect's largest particle, from its template.
    std::ifstream file(KLONDIKE_SOURCE_DIR "/assets/Prefabs/WinParticle.json");
    const platform::Json effect = platform::Json::parse(file);
    float largest = 0;
    for (const auto& child : effect["children"])
        for (const auto& c : child["components"])
            largest = std::max({largest, c["size"][0].get<float>(), c["size"][1].get<float>()});
    ASSERT_GT(largest, 0);
    ForEachCase([&](const Device& d, bool left, bool, app::UIControl* control) {
        game::UIGame* ui = control->uiGame.Get();
        // Three foundations hold a card each; the sparks show over them, under the head-up texts.
        Resume(ui, AceOnOuterPile(6));
        const engine::Node* hud = ui->GetNode()->Find("Safe/Hud");
        const float hudBottom = hud->WorldRect().y;
        for (auto* emitter : ui->mBoard->GetNode()->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
            const int order = DrawOrder(emitter->GetNode());
            EXPECT_LT(order, DrawOrder(hud));
            for (game::SlotWin* win : ui->mBoard->mAllWinSlotList) {
                for (game::UICard* card : win->mCardList) EXPECT_GT(order, DrawOrder(card->GetNode()));
            }
        }
        for (game::SlotWin* win : ui->mBoard->mAllWinSlotList)
            for (int suit = 1; suit <= 4; ++suit) win->PlayParticle(suit);
        float highest = -1e9f;
        int seen = 0;
        for (int i = 0; i < 60; ++i) {
            Frame();
            if (i == 8 && std::getenv("KLONDIKE_LAYOUT_SHOTS"))
                testsupport::ShootScene(engine::Screen::Instance().Width(),
                                        engine::Screen::Instance().Height(),
                                        "layout_sparks_" + std::string(d.name) + (left ? "_left" : "_right"));
            for (auto* emitter : ui->mBoard->GetNode()->GetComponentsInChildren<engine::ParticleEmitter>()) {
                const engine::Affine2 toWorld = emitter->GetNode()->LocalToWorld();
                const float half = largest * 0.5f * toWorld.AxisScale().y;
                for (const auto& p : emitter->Particles()) {
                    ++seen;
                    highest = std::max(highest, toWorld.Apply(p.position).y + half);
                }
            }
        }
        EXPECT_GT(seen, 0);
        EXPECT_LT(highest, hudBottom) << "a spark rose into the head-up texts";
    });
}

}  // namespace apptest
