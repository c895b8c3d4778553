#pragma once
// The catalogue of every table picture and its preview, loaded once at start-up. The order of the
// files in each image folder defines the ids.
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace game {

class ManagerSprite : public engine::Singleton<ManagerSprite> {
  public:
    static constexpr int CARD_FACE_SET_COUNT = 9;

    // Backgrounds, the nine face sets ("CardFace0".."CardFace8"), then the backs.
    void LoadBigSprites();
    // The three preview lists: backgrounds, faces, backs.
    void LoadSmallSprites();

    // Sprite `cardId` of face set `faceId`, or an empty sprite (logged) when out of range.
    engine::Sprite CardFace(int faceId, int cardId) const;
    engine::Sprite CardBack(int backId) const;
    engine::Sprite Bg(int bgId) const;

    std::vector<engine::Sprite> mBgList;
    std::vector<std::vector<engine::Sprite>> mCardFaceList;
    std::vector<engine::Sprite> mCardBackList;
    std::vector<engine::Sprite> mBgPreviewsList;
    std::vector<engine::Sprite> mCardFacePreviewList;
    std::vector<engine::Sprite> mCardBackPreviewList;
};

}  // namespace game
