#pragma once

namespace game {

// What the merge grid and the task panel ask of the main screen, so that they need not include
// its panel: the main screen (MainPanel) includes theirs and implements this.
class MainScreen {
  public:
    // The main screen once it is loaded (the panel registry's, never loaded by asking); null
    // before.
    static MainScreen* Loaded();

    // The level-race button, off while a merge runs.
    virtual void SetStartButtonInteractable(bool on) = 0;
    // The crit bar and the charges left, after a merge spent one.
    virtual void UpdateCritRateState() = 0;
    // The task button's mark: a task or an achievement can be claimed.
    virtual void UpdateTaskUnlockTip(bool state) = 0;

  protected:
    ~MainScreen() = default;
};

}  // namespace game
