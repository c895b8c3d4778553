/*
 * Fills the picture lists from the asset folders and hands out single sprites by id. The getters
 * read only the lists filled by LoadBigSprites, so before that call each lookup logs an error and
 * returns an empty sprite.
 */
#include "game/ManagerSprite.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace game {

namespace {

engine::Sprite At(const std::vector<engine::Sprite>& list, int index, const char* what) {
    // With 9 sprites loaded, 8 is the last valid index; 9 or -1 falls through to the log.
    if (index >= 0 && index < static_cast<int>(list.size())) return list[index];
    engine::Log::Errorf("ManagerSprite no ", what, " ", index, " (", list.size(), " loaded)");
    return {};
}

}  // namespace

void ManagerSprite::LoadBigSprites() {
    auto& assets = engine::Assets::Instance();
    mBgList = assets.Folder("Bg");
    // The loop appends, so without this a second load would leave 18 sets with the old ones still
    // at 0..8.
    mCardFaceList.clear();
    for (int i = 0; i < CARD_FACE_SET_COUNT; ++i)
        mCardFaceList.push_back(assets.Folder("CardFace" + std::to_string(i)));
    mCardBackList = assets.Folder("CardBack");
}

void ManagerSprite::LoadSmallSprites() {
    auto& assets = engine::Assets::Instance();
    mBgPreviewsList = assets.Folder("BgSmall");
    mCardFacePreviewList = assets.Folder("CardFaceSmall");
    mCardBackPreviewList = assets.Folder("CardBackSmall");
}

engine::Sprite ManagerSprite::CardFace(int faceId, int cardId) const {
    // At checks only the index inside a set, so the set itself has to be checked before it is
    // indexed.
    if (faceId < 0 || faceId >= static_cast<int>(mCardFaceList.size())) {
        engine::Log::Errorf("ManagerSprite no card face set ", faceId, " (", mCardFaceList.size(),
                            " loaded)");
        return {};
    }
    return At(mCardFaceList[faceId], cardId, "card face");
}

engine::Sprite ManagerSprite::CardBack(int backId) const {
    return At(mCardBackList, backId, "card back");
}

engine::Sprite ManagerSprite::Bg(int bgId) const {
    return At(mBgList, bgId, "background");
}

}  // namespace game
