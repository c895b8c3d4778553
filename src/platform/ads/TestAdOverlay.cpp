/*
 * Mirrors the simulator's state into scene nodes, once per update through Sync. The visible
 * banners and the full-screen ad are each summed up in a key string, and nodes are rebuilt only
 * when their key changes. The countdown is the exception: its text is rewritten in place when the
 * whole second changes. Nothing about an ad is decided here, and the close button only calls back
 * into the simulator.
 */
#include "platform/ads/TestAdOverlay.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Terms.h"
#include "platform/ads/AdSimulator.h"

namespace platform {

namespace {

const char* NetworkName(AdNetworkKind network) {
    return network == AdNetworkKind::Admob ? "admob2" : "uads2";
}

// The text gets its own child node stretched over the parent. It ignores taps so that they reach
// what lies under it, which the label on the close button depends on.
engine::Text* AddText(engine::Node* parent, const std::string& name, float size, engine::Color color) {
    engine::Node* node = parent->AddChild(name);
    node->Stretch();
    auto* text = node->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// Both anchors are the same point, so the size is the node's real size and the position is the
// distance from that point to the node's centre.
engine::Node* Place(engine::Node* node, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    node->SetAnchors(anchor, anchor);
    node->SetPivot({0.5f, 0.5f});
    node->SetAnchoredPosition(pos);
    node->SetSizeDelta(size);
    return node;
}

// Replaces the first match only, and returns a text without a match unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

constexpr engine::Color kInk{1, 1, 1, 1};
constexpr engine::Color kMarker{1, 0.82f, 0.2f, 1};

}  // namespace

TestAdOverlay::~TestAdOverlay() {
    if (mRoot) mRoot->Destroy();
}

// Needs a live scene, which the simulator checks before it calls Sync.
void TestAdOverlay::Ensure() {
    engine::Node* sceneRoot = engine::Scene::Instance().Root();
    if (!mRoot) {
        mRoot = sceneRoot->AddChild("TestAds");
        mRoot->Stretch();
        mBanners = mRoot->AddChild("Banners");
        mBanners->Stretch();
        // A fresh root has no ads under it. With the keys emptied, Sync sees any ad still on
        // screen as new and builds it again.
        mBannerKey.clear();
        mFullScreenKey.clear();
    }
    // Above whatever screen opened since.
    if (sceneRoot->Child(sceneRoot->ChildCount() - 1) != mRoot.Get()) mRoot->SetAsLastSibling();
}

void TestAdOverlay::Sync(AdSimulator& sim) {
    std::vector<TestBanner> banners = sim.VisibleBanners();
    bool full = sim.IsShowingFullScreen();
    // Adds nothing to the scene until the first ad appears. Once the root exists the work goes on
    // even with no ads, because the old nodes still have to be removed.
    if (!mRoot && banners.empty() && !full) return;
    Ensure();

    std::string bannerKey;
    // Banner 3 at the top with unit "home" adds "3homet;". The network can be left out because a
    // banner's network never changes after it gets its id.
    for (const auto& b : banners) bannerKey += std::to_string(b.id) + b.unit + (b.top ? "t" : "b") + ";";
    if (bannerKey != mBannerKey) {
        mBannerKey = bannerKey;
        for (int i = 0; i < mBanners->ChildCount(); ++i) mBanners->Child(i)->Destroy();
        for (const auto& b : banners) {
            engine::Node* strip = mBanners->AddChild("Banner");
            // Anchors and pivot share this value, so the strip spans the full width and grows
            // inward from its edge: down from the top at 1, up from the bottom at 0.
            float y = b.top ? 1.0f : 0.0f;
            strip->SetAnchors({0, y}, {1, y});
            strip->SetPivot({0.5f, y});
            strip->SetSizeDelta({0, BANNER_HEIGHT});
            strip->AddComponent<engine::Image>()->SetColor({0.13f, 0.2f, 0.3f, 1});
            // Centred 80 from the left edge and 130 wide, the tag covers 15 to 145. The body below
            // is 180 narrower than the strip and shifted right by 70 to keep clear of it.
            engine::Node* tag = Place(strip->AddChild("Tag"), {0, 0.5f}, {80, 0}, {130, 56});
            tag->AddComponent<engine::Image>()->SetColor(kMarker);
            AddText(tag, "Label", 26, {0.1f, 0.1f, 0.1f, 1})->SetTerm("AD_TEST_TAG");
            engine::Node* body = strip->AddChild("Body");
            body->SetAnchors({0, 0}, {1, 1});
            body->SetSizeDelta({-180, 0});
            body->SetAnchoredPosition({70, 0});
            engine::Text* text = AddText(body, "Text", 28, kInk);
            // Mixes a translated term with raw names, so it is set as finished text and not
            // through SetTerm like the tag.
            text->SetText(engine::Terms::Instance().Translate("AD_TEST_BANNER") + "  " +
                          NetworkName(b.network) + " · " + b.unit);
        }
    }

    // The last letter separates the two kinds, since one unit name could serve both. An empty key
    // means that no ad is up.
    std::string fullKey = full ? std::string(NetworkName(sim.ShowingNetwork())) + sim.ShowingUnit() +
                                     (sim.ShowingKind() == FullScreenKind::Rewarded ? "r" : "i")
                               : "";
    if (fullKey != mFullScreenKey) {
        mFullScreenKey = fullKey;
        if (mFullScreen) mFullScreen->Destroy();
        mFullScreen = nullptr;
        mCountdown = nullptr;
        // SecondsLeft never returns a negative number, so -1 forces the first countdown text to be
        // written.
        mShownSeconds = -1;
        if (full) BuildFullScreen(sim);
    }
    if (mCountdown) {
        int left = sim.SecondsLeft();
        // The update runs every frame, but the text changes about once a second. At 0 the reward
        // line replaces the countdown and stays until the ad is closed.
        if (left != mShownSeconds) {
            mShownSeconds = left;
            engine::Terms& terms = engine::Terms::Instance();
            mCountdown->SetText(
                left > 0 ? Replace(terms.Translate("AD_TEST_REWARD_IN"), "{0}", std::to_string(left))
                         : terms.Translate("AD_TEST_REWARD_EARNED"));
        }
    }
}

// Expects an ad to be showing and the previous screen to be cleared already; Sync sees to both.
void TestAdOverlay::BuildFullScreen(AdSimulator& sim) {
    bool rewarded = sim.ShowingKind() == FullScreenKind::Rewarded;
    // Added after the banner node under the same root, so it covers the banner strips as well.
    engine::Node* screen = mRoot->AddChild(rewarded ? "RewardedVideo" : "Interstitial");
    mFullScreen = screen;
    screen->Stretch();
    // Takes every tap: nothing beneath can be reached while the ad is up.
    screen->AddComponent<engine::Image>()->SetColor(rewarded ? engine::Color{0.08f, 0.1f, 0.2f, 1}
                                                             : engine::Color{0.12f, 0.16f, 0.12f, 1});

    engine::Node* card = Place(screen->AddChild("Card"), {0.5f, 0.5f}, {0, 60}, {600, 520});
    card->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.08f});
    engine::Node* tag = Place(card->AddChild("Tag"), {0.5f, 1}, {0, -70}, {220, 70});
    tag->AddComponent<engine::Image>()->SetColor(kMarker);
    AddText(tag, "Label", 34, {0.1f, 0.1f, 0.1f, 1})->SetTerm("AD_TEST_TAG");
    engine::Node* title = Place(card->AddChild("Title"), {0.5f, 0.5f}, {0, 40}, {560, 120});
    engine::Text* titleText = AddText(title, "Text", 48, kInk);
    titleText->SetBold(true);
    titleText->SetTerm(rewarded ? "AD_TEST_REWARDED" : "AD_TEST_INTERSTITIAL");
    engine::Node* unit = Place(card->AddChild("Unit"), {0.5f, 0.5f}, {0, -60}, {560, 60});
    AddText(unit, "Text", 26, {1, 1, 1, 0.7f})
        ->SetText(std::string(NetworkName(sim.ShowingNetwork())) + " · " + sim.ShowingUnit());
    if (rewarded) {
        engine::Node* countdown = Place(card->AddChild("Countdown"), {0.5f, 0}, {0, 70}, {560, 80});
        // Left blank here, because Sync fills it right after this method returns. For an
        // interstitial mCountdown stays null, and that is how Sync knows to skip it.
        mCountdown = AddText(countdown, "Text", 40, kMarker);
    }

    // Added after the card so that it lies on top. Its centre is 70 in from the top right corner,
    // which leaves a margin of 22 around the 96 wide button.
    engine::Node* close = Place(screen->AddChild("BtnClose"), {1, 1}, {-70, -70}, {96, 96});
    close->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    AddText(close, "Label", 52, kInk)->SetText("X");
    // Present from the start, so a video can be closed early. The click only changes the
    // simulator's state; the nodes, this button included, go at the next Sync and not inside their
    // own click.
    close->AddComponent<engine::Button>()->OnClick().AddListener(
        [] { AdSimulator::Instance().CloseFullScreen(); });
}

}  // namespace platform
