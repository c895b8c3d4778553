/*
 * Binds each component class of the table to the string by which templates ask for it.
 */
#include "game/GameTemplates.h"

#include "engine/ui/Templates.h"
#include "game/AdaptingEventSystemDragThreshold.h"
#include "game/AnimationMagicWand.h"
#include "game/Board.h"
#include "game/UICard.h"
#include "game/UIGame.h"
#include "game/UIHintBox.h"
#include "game/status/WinnableBadge.h"

namespace game {

void RegisterGameComponents() {
    auto& templates = engine::Templates::Instance();
    // The string is the lookup key and is independent of the class name: renaming the class leaves
    // it unchanged, while changing the string breaks templates that use the old one.
    templates.Register<UICard>("UICard");
    templates.Register<UIHintBox>("UIHintBox");
    templates.Register<AnimationMagicWand>("AnimationMagicWand");
    templates.Register<Board>("Board");
    templates.Register<UIGame>("UIGame");
    templates.Register<WinnableBadge>("WinnableBadge");
    templates.Register<AdaptingEventSystemDragThreshold>("AdaptingEventSystemDragThreshold");
}

}  // namespace game
