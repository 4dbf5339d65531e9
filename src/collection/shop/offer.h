#pragma once

#include <string>

#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class Button;
class Account;
class Label;
class Picture;
class Sound;
class cardAmount;

/// One of the shop's three offers: single copies of a card, each dearer than the last.
class cardBuy final : public Component {
public:
    static void describe(Description<cardBuy>& type);

    void buyCard();
    /// Shows it as out of stock.
    void disableButton();
    /// Forgets the purchases, when the login brings new offers.
    void unsetMe();
    /// Forgets the purchases and asks for the new offer, when the shop's countdown ends.
    void ResetMe();

    Ref<cardAmount> ca;  ///< Names and shows the card on offer.

private:
    void onStart() override;
    void onFrame() override;
    void onDisable() override { sendMe(); }
    void onQuit() override { sendMe(); }

    const std::string& counterKey() const;
    void restock(int counter);
    void showTerms();
    void complainOfCoins() const;
    /// Saves the purchases that wait for it, if any do.
    void sendMe();
    Routine iReload();

    int number = 1;  ///< Of the offer, 1 to 3.
    int basePrice = 0;
    int limit = 0;  ///< Sales end when `boughtCard` reaches it.
    int defaultLimit = 0;
    Ref<Object> nocoinMsg;
    Ref<Label> price, limitText, remainingText;
    Ref<Button> button;
    Ref<Picture> cardImage;
    Asset<Sound> coinSound;

    Ref<Account> gm;
    int boughtCard = 1;
    int cardPrice = 0;  ///< Of the next purchase.
};

}  // namespace korvane
