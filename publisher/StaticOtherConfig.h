#pragma once
// Settings of the publisher layer: the debug-line switch, the review-prompt levels and the compiled-in
// reminder, attribution and leaderboard constants.

#include <atomic>
#include <string_view>

class StaticOtherConfig {
public:
    StaticOtherConfig() = delete;

    // Off from the start of the run. Java threads read it while they log, hence atomic.
    static inline std::atomic<bool> IsDebugLog{false};
    // -1: the review prompt never opens on its own.
    static inline int FirstLoginPopLevel = -1;
    static inline int OtherLoginPopLevel = -1;

    static constexpr bool LocalNotitcifaction_Switch = false;

    // Three variants each, separated by "|||"; the full-width exclamation marks are as shipped.
    static constexpr std::string_view MorrowMsgCN =
        "今日奖励已经准备好了，上线领取吧！|||超高挑战为你而来，赶紧试试吧！|||来局游戏，开启快乐的一天";
    static constexpr std::string_view Day357MsgCN =
        "最新玩法已升级，更多挑战等着你！|||确认过眼神，是今天还没有上线的人|||"
        "新的进度等你解锁，不来试试吗？";
    static constexpr std::string_view Day468MsgCN =
        "来帮帮我啊！孩子太难了！|||离开很久了，也该回来看看了|||要想生活过的去，来局游戏凑凑趣～";
    static constexpr std::string_view MorrowMsgEN =
        "New challenge has been unlocked.|||New reward is ready, go online to claim it!|||Come on, I'm "
        "waiting "
        "for you.";
    static constexpr std::string_view Day357MsgEN =
        "Here are the latest playing methods waiting for you.|||Never say die. Go, go, go!|||Does this "
        "challenge be stumped you！";
    static constexpr std::string_view Day468MsgEN =
        "I've prepared a big surprise for you. Come have a look！|||Don't forget our appointment！|||Don't "
        "forget our appointment！";

    static constexpr int MorrowHourNum = 22;
    static constexpr int MorrowMinuteNum = 0;
    static constexpr int Day357HourNum = 19;
    static constexpr int Day357MinuteNum = 10;
    static constexpr int Day468HourNum = 20;
    static constexpr int Day468MinuteNum = 5;

    static constexpr bool InitAttributionLater_Switch = true;
    static constexpr bool LeaderBoard_Switch = false;
    static constexpr std::string_view LeaderBoardId = "";
    static constexpr int IsShowAuthView = 0;
};
