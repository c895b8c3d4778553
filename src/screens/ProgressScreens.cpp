/*
 * Links the progress screens' classes to the names used by the templates, through the shared
 * template registry. The names are string literals that the compiler does not check against the
 * types, so renaming a class leaves its key as it was, and a new screen class needs its own entry
 * here.
 */
#include "screens/ProgressScreens.h"

#include "engine/ui/Templates.h"
#include "screens/AnimationDailyFinish.h"
#include "screens/UIDailyChallenge.h"
#include "screens/UIDailyChallengeCalendarDateItem.h"
#include "screens/UIDailyChallengeCalendarMonthItem.h"
#include "screens/UIDealPad.h"
#include "screens/UIMenu.h"
#include "screens/UITipDailyChallenge.h"
#include "screens/UITipStatistics.h"
#include "screens/UIWin.h"

namespace screens {

void RegisterProgressScreens() {
    engine::Templates& t = engine::Templates::Instance();
    t.Register<UIMenu>("UIMenu");
    t.Register<UIDealPad>("UIDealPad");
    t.Register<UIWin>("UIWin");
    t.Register<UITipStatistics>("UITipStatistics");
    t.Register<UIDailyChallenge>("UIDailyChallenge");
    t.Register<UIDailyChallengeCalendarMonthItem>("UIDailyChallengeCalendarMonthItem");
    t.Register<UIDailyChallengeCalendarDateItem>("UIDailyChallengeCalendarDateItem");
    t.Register<AnimationDailyFinish>("AnimationDailyFinish");
    t.Register<UITipDailyChallenge>("UITipDailyChallenge");
}

}  // namespace screens
