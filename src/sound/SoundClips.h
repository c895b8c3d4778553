/*
 * Gives each clip file name a single shared definition, which the Speaker constructor turns into a
 * full path.
 */
#pragma once
// File names in the assets' "Sound/" folder of the clips the speaker plays.
namespace sound {

inline constexpr const char* kMusicClip = "Music.ogg";
// Set as the effects channel's own clip and started by Play; the names below it are played as
// one-shots over a channel.
inline constexpr const char* kEffectsChannelClip = "Sound.ogg";
inline constexpr const char* kCardErrorClip = "CardError.ogg";
inline constexpr const char* kCardDrawOneClip = "CardDrawOne.ogg";
inline constexpr const char* kCardDrawThreeClip = "CardDrawThree.ogg";
inline constexpr const char* kCardPlacedClip = "CardPlaced.ogg";
inline constexpr const char* kCardRootClip = "CardRoot.ogg";
inline constexpr const char* kCardBackSiteClip = "CardBackSite.ogg";
inline constexpr const char* kGameRetryClip = "GameRetry.ogg";
inline constexpr const char* kGameFinishClip = "GameFinish.ogg";
inline constexpr const char* kMagicWandClip = "MagicWand.ogg";
inline constexpr const char* kDailyFinishClip = "DailyFinish.ogg";

}  // namespace sound
