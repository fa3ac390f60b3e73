// Local notifications through the scripted host: ids, delays and texts.
#include "ModelTestSupport.h"
#include "engine/platform/Settings.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"

using A = DataManagerTestAccess;

namespace {

// The defaulted equality compares id, delay and text together, so whole lists can be checked in
// one go, order included.
struct Scheduled {
    int id;
    int seconds;
    std::string text;
    bool operator==(const Scheduled&) const = default;
};

// Picks the showLocalNotification calls out of the host's record and keeps their order. The call
// passes text, seconds and id in that order, so the arguments are read back to front to fill id,
// seconds, text. std::get throws if an argument has another type.
std::vector<Scheduled> scheduled(const ScriptedHost& host) {
    std::vector<Scheduled> out;
    for (const auto& call : host.calls()) {
        if (call.name != hostmethod::showLocalNotification.name) continue;
        out.push_back(
            {std::get<int>(call.args[2]), std::get<int>(call.args[1]), std::get<std::string>(call.args[0])});
    }
    return out;
}

const std::string kTwelveHours370 =
    "女神「勇者様、370のコインを稼いでいるようです。どこで何をしていらっしゃるのですか？」";

}  // namespace

class NotificationTest : public ModelTest {
protected:
    // Sets both conditions for scheduling: the key_push switch on and the tutorial ended. With
    // either one missing, setNotification makes no host call at all, which the last test relies
    // on.
    void SetUp() override {
        ModelTest::SetUp();
        eng::Settings::getInstance()->reload();
        eng::Settings::getInstance()->setInt("key_push", 1);
        endTutorial();
    }
    ScriptedHost host;
};

// Five cancels go with only four new messages, because the skills message with id 5 may also be
// pending from an earlier run. The delays are 3, 12, 48 and 72 hours in seconds.
TEST_F(NotificationTest, TheFourTimedMessagesWithTheIdleEarnings) {
    model()->setNotification();
    EXPECT_EQ(host.callCount(hostmethod::cancelLocalNotification), 5);
    const std::vector<Scheduled> expected = {
        {1, 10800,
         "女神「仲間の皆さんがコインを稼いでくれたようですよ♪勇者様も働いたほうが良いんじゃないですか？」"},
        {2, 43200, kTwelveHours370},
        {3, 172800, "女神「…勇者様ぁ？冒険はしないのですか？こっちの世界にもまた来て欲しいのですが…」"},
        {4, 259200, "女神「………そっちの世界はお忙しそうですね…別に…寂しい訳では…」"},
    };
    EXPECT_EQ(scheduled(host), expected);
}

TEST_F(NotificationTest, TheIdleRelicRaisesTheAmountInWholeTens) {
    A::relicLv()[16] = 5;  // 370 + 18 = 388, cut to 380
    model()->setNotification();
    EXPECT_EQ(scheduled(host).at(1).text,
              "女神「勇者様、380のコインを稼いでいるようです。どこで何をしていらっしゃるのですか？」");
}

TEST_F(NotificationTest, SkillsReadyAfterTheLongestCooldown) {
    struct Case {
        std::array<int, 7> healAhead;  // seconds from now; -1 marks a running or ended row
        int expectedDelay;             // 0: no fifth message
    };
    // The delay is the longest wait, not the first or the sum: 61 and 900 give 900. A longest wait
    // of 60 gives no fifth message.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, 0},
        {{60, 10, 0, 0, 0, 0, 0}, 0},
        {{0, 1800, 0, 0, 0, 0, 0}, 1800},
        {{61, 0, 900, 0, 0, 0, 0}, 900},
    };
    for (const Case& c : cases) {
        host.clearCalls();
        // An offset of 0 is stored as a plain 0 and not as the current time, so it stands for a
        // skill with no heal time set.
        for (int i = 0; i < 7; ++i)
            A::skillHealTimes()[i] = c.healAhead[i] == 0 ? 0 : static_cast<int>(now) + c.healAhead[i];
        model()->setNotification();
        const auto list = scheduled(host);
        if (c.expectedDelay == 0) {
            EXPECT_EQ(list.size(), 4u);
        } else {
            // Stops the test here if the fifth message is absent, since list[4] would otherwise
            // read past the end.
            ASSERT_EQ(list.size(), 5u);
            EXPECT_EQ(
                list[4],
                (Scheduled{
                    5, c.expectedDelay,
                    "女神「勇者様、アクティブスキルが全て準備完了となりました！…戦わないんですか？」"}));
        }
    }
    // A running row (heal time -1) counts as 0.
    host.clearCalls();
    A::skillHealTimes().fill(-1);
    model()->setNotification();
    EXPECT_EQ(scheduled(host).size(), 4u);
}

TEST_F(NotificationTest, NothingWithTheSwitchOffOrDuringTheTutorial) {
    eng::Settings::getInstance()->setInt("key_push", 0);
    model()->setNotification();
    EXPECT_TRUE(host.calls().empty());

    eng::Settings::getInstance()->setInt("key_push", 1);
    A::tutorialState() = 10;
    model()->setNotification();
    EXPECT_TRUE(host.calls().empty());

    // Unlike setNotification, the reset still cancels all five during the tutorial, and it
    // schedules nothing in their place.
    model()->resetNotification();
    EXPECT_EQ(host.callCount(hostmethod::cancelLocalNotification), 5);
    EXPECT_TRUE(scheduled(host).empty());
}
