#pragma once
// The lose popup of the third revive experiment (its switch is off in this build): the main lose popup
// with its own count of paid revives, which a win does not reset, two close buttons in place of replay
// and skip (the bottom one for a paid revive, the right one for a free one), and a replay that always
// goes back to the chapter's first level.

#include "screens/UILose.h"

namespace Kivo {

class UILoseC : public UILose {
public:
    // Editor-set.
    platform::Ref<platform::Object> closeButtonBottom;
    platform::Ref<platform::Object> closeButtonRight;

    static int PaidRevives() { return reviveCount; }

protected:
    int& Revives() override { return reviveCount; }
    bool ReplaysChapter() const override { return true; }
    void PopInButtons() override;
    void SetLayout() override;

private:
    static inline int reviveCount = 0;
};

}  // namespace Kivo
