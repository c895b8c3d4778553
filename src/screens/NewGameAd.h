#pragma once
// The interstitial that may show before a new game started from the menu, the calendar or the win
// dialog: Android only, chosen by the ad dispatcher from the play counter.

namespace screens {

void ShowNewGameInterstitial();

}  // namespace screens
