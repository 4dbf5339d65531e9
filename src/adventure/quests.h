#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace korvane {

class Account;
class Label;
class langSet;
class Picture;
class Sprite;

enum class QuestKind { Kills, Combos, Deliveries, Gems };

/// What a quest asks: a row of tables/quests.yaml.
struct QuestGoal {
    std::string code;
    QuestKind kind = QuestKind::Kills;
    int needed = 0;
    int bosses = 0;
};

/// Asks the backend for this visit's quest, counts what the player does toward it, and pays once.
class questManager final : public Component {
public:
    static void describe(Description<questManager>& type);
    /// Empty in a scene that has none.
    static Ref<questManager> of(const Scene& scene);

    /// Whether the current quest is of that kind. Events are sent only then.
    bool asksFor(QuestKind kind) const;
    /// Counts an "enemy", "boss", "combo", "uncombo", "delivery" or "gather".
    void setCounter(std::string_view typeofQuest);
    /// The reward is in the player's record.
    bool hasPaid() const { return finished; }
    /// The dialog of the paid reward is up, until the player closes it or leaves.
    bool showsReward() const { return finished && message && message->shown(); }

private:
    void onCreate() override;

    Routine checkQuest();
    void showQuest();
    void finishQuest();
    /// The index of the current quest's code, if it has a known one.
    std::optional<std::size_t> currentQuest() const;
    bool isAchieved() const;

    Ref<Object> message;
    Ref<Object> leaveButton;
    Ref<Object> yesButton;
    Ref<Object> rewardCoins;
    Ref<Object> rewardGems;
    std::vector<QuestGoal> goals;
    std::vector<Ref<Object>> quests;  ///< A panel for each of `goals`, in their order.
    Ref<Picture> counterIcon;
    Asset<Sprite> questIcon;
    Asset<Sprite> boxIcon;
    Ref<Label> questMessage;
    Ref<Label> rewardedCoins;
    Ref<Label> rewardedGems;
    Ref<langSet> ls;  ///< Replaces the message when it is switched on.
    std::string uPing;
    std::string hash;

    Ref<Account> gm;
    std::vector<std::string> ar;  ///< The reply: status, message, code, coins, gems.
    bool finished = false;
    int enKilled = 0;
    int boKilled = 0;
    int comDone = 0;
    int delDone = 0;
    int gaDone = 0;
};

/// The drop-off of the delivery quests.
class deliverQuest final : public Component, public ContactListener {
private:
    void onCreate() override { qm = questManager::of(scene()); }
    void onOverlapBegin(Collider& other) override;

    Ref<questManager> qm;
};

/// Writes `text` into the label of the shown object of that name, if there is one.
void writeLabel(const Scene& scene, std::string_view name, std::string text);
/// The adventure's two balance labels.
void writeAmounts(const Scene& scene, int coins, int gems);

}  // namespace korvane
