// Local notifications scheduled when the app goes to the background: the goddess calls the
// player back after 3 hours, 12 hours (with the idle earnings), 2 and 3 days, and when every
// active skill is ready again.
#include <algorithm>

#include "engine/platform/Settings.h"
#include "model/DataManager.h"
#include "model/GrowthMath.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "services/NativeCodeLauncher.h"

namespace {

constexpr int kNotificationCount = 5;
constexpr int kIdleRelic = 16;

const char* const kThreeHours =
    "女神「仲間の皆さんがコインを稼いでくれたようですよ♪勇者様も働いたほうが良いんじゃないですか？」";
const char* const kTwelveHoursBefore = "女神「勇者様、";
const char* const kTwelveHoursAfter = "のコインを稼いでいるようです。どこで何をしていらっしゃるのですか？」";
const char* const kTwoDays =
    "女神「…勇者様ぁ？冒険はしないのですか？こっちの世界にもまた来て欲しいのですが…」";
const char* const kThreeDays = "女神「………そっちの世界はお忙しそうですね…別に…寂しい訳では…」";
const char* const kSkillsReady =
    "女神「勇者様、アクティブスキルが全て準備完了となりました！…戦わないんですか？」";

}  // namespace

void DataManager::resetNotification() {
    for (int id = 1; id <= kNotificationCount; ++id) NativeCodeLauncher::cancelLocalNotification(id);
}

void DataManager::setNotification() {
    if (!getTutorialEndFlg() || eng::Settings::getInstance()->getInt("key_push", 1) == 0) return;
    resetNotification();
    NativeCodeLauncher::setLocalNotification(kThreeHours, 10800, 1);

    // Three hours or more of idle earnings, as the return would pay them.
    cpp_int amount = getTotalEnemyCoin() * 10;
    if (relicLv[kIdleRelic] > 0) {
        growth::addPercent(amount, relicLv[kIdleRelic]);
        amount = amount / 10 * 10;
    }
    // The amount is spliced in, not passed through a format: the text holds no directives.
    NativeCodeLauncher::setLocalNotification(
        std::string(kTwelveHoursBefore) + Utils::formatNumberK(amount) + kTwelveHoursAfter, 43200, 2);
    NativeCodeLauncher::setLocalNotification(kTwoDays, 172800, 3);
    NativeCodeLauncher::setLocalNotification(kThreeDays, 259200, 4);

    int longest = 0;
    for (int64_t heal : skillHealTimes) longest = std::max(longest, ModelClock::until(heal));
    if (longest > 60) NativeCodeLauncher::setLocalNotification(kSkillsReady, longest, 5);
}
