/*
 * Checks that Utils::SetTexture, run as a routine of the loop, puts a picture from disk on an
 * Image. Each test starts the routine and steps two frames, then looks at the image, the captured
 * errors or the number of routines left.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Loop.h"
#include "engine/scene/Node.h"
#include "records/records_fixture.h"
#include "services/Utils.h"

namespace {

using Tarnwick::Utils;

class SetTextureTest : public records_test::RecordsTest {
  protected:
    // The pixels are never filled in, as only the size is checked. The file name is fixed, so a
    // second call in one test would overwrite the first picture.
    std::string WritePng(int width, int height) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        std::string path = mDir.Path() + "/pic.png";
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }
    std::unique_ptr<engine::Node> mNode = engine::Node::CreateDetached("Picture");
    // The node owns the image, so this pointer dangles once mNode is reset. It must stay declared
    // after mNode, whose initialiser has to run first.
    engine::Image* mImage = mNode->AddComponent<engine::Image>();
};

TEST_F(SetTextureTest, LoadsTheLocalPictureAFrameLater) {
    const std::string path = WritePng(6, 4);
    auto& loop = engine::Loop::Current();
    loop.Routines().Start(Utils::SetTexture(mImage, path));
    EXPECT_FALSE(mImage->GetSprite());
    loop.Step(1.0 / 60);
    loop.Step(1.0 / 60);
    ASSERT_TRUE(mImage->GetSprite());
    EXPECT_EQ(mImage->GetSprite().Width(), 6);
    EXPECT_EQ(mImage->GetSprite().Height(), 4);
}

TEST_F(SetTextureTest, MissingPictureIsLoggedAndLeavesTheImage) {
    auto& loop = engine::Loop::Current();
    loop.Routines().Start(Utils::SetTexture(mImage, "file:///" + mDir.Path() + "/none.png"));
    loop.Step(1.0 / 60);
    loop.Step(1.0 / 60);
    EXPECT_FALSE(mImage->GetSprite());
    EXPECT_FALSE(mErrors.empty());
}

TEST_F(SetTextureTest, DestroyedImageIsNotTouched) {
    const std::string path = WritePng(2, 2);
    auto& loop = engine::Loop::Current();
    loop.Routines().Start(Utils::SetTexture(mImage, path));
    // The image goes while the routine still holds its pointer. The routine has to notice this and
    // end, which the count of zero confirms.
    mNode.reset();
    loop.Step(1.0 / 60);
    loop.Step(1.0 / 60);
    EXPECT_EQ(loop.Routines().Count(), 0);
}

}  // namespace
