/*
 * Buys cards from the daily offers and checks prices, stock and saving, then lets a day pass to
 * see the offers replaced. The page, the purse and the stored account are compared with each
 * other, often after a restart. New offers can arrive by the countdown in the menu or by a later
 * login, and both paths share one set of checks.
 */
#include "collection/menu_player.h"
#include "collection/widgets/count_down.h"
#include "engine/ui/button.h"

namespace korvane {
namespace {

constexpr double day = 24 * 3600;

class Shop : public MenuPlayer {
public:
    void openWith(int coins) {
        changeAccount(*player, [coins](server::Account& account) { account.coins = coins; });
        tap({"nav_shop"});
    }
    std::string offered(int number) const {
        return player->field("cardAmount", "cardNm", fmt::format("shopCard{}", number));
    }
    // The three taps use up 6000 of the 9000 coins. The 3000 left matter later, when a fresh copy
    // for 2000 has to leave 1000.
    void sellOutTheEpic() {
        openWith(9000);
        tap({"btn_buy3", "btn_buy3", "btn_buy3"});
        // A failed ASSERT leaves only this helper, and the test goes on after it.
        ASSERT_EQ(player->text("deckCard3Store/limitText"), "Out of Stock");
    }
    void expectFreshOffers() {
        // Offers are numbered from 1 on the page and from 0 in the account.
        for (const int number : {1, 2, 3}) EXPECT_EQ(offered(number), stored().shopOffers[number - 1]);
        EXPECT_FALSE(player->service<Preferences>().has("boughtCard3"));
        EXPECT_EQ(player->text("deckCard3Store/price"), "2000");
        EXPECT_EQ(player->text("deckCard3Store/limitText"), "");
        EXPECT_GT(player->get<CountDown>("nextCardsIn").timeLeft, 3600);
        tap({"btn_buy3"});
        EXPECT_EQ(player->text("coin_Text"), "1000");
    }
};

TEST_F(Shop, EachCopyCostsWhatItsOfferShowsAndARunOfThemIsSavedOnce) {
    openWith(100);
    const std::string card = offered(2);
    const int before = stored().cards[indexOf(card)].count;
    {
        const PostedForms posted(*player);
        for (const auto& [price, coinsLeft] : {std::pair{"20", "80"}, {"40", "40"}}) {
            EXPECT_EQ(player->text("deckCard2Store/price"), price);
            // Tapped without the one-second pause of tap(), so that both purchases fall into the
            // same run and are saved together.
            player->tap("btn_buy2");
            EXPECT_EQ(player->text("coin_Text"), coinsLeft);
        }
        // The third copy costs 60 and only 40 coins are left, so it is refused.
        tap({"btn_buy2"});
        EXPECT_EQ(player->text("nocoinMsg"), "Not enough coins, please buy using gems");
        harness.wait(2);
        EXPECT_EQ(posted.to(managerOf(*player).addresses.uUpdateCardsQty).size(), 1);
    }
    EXPECT_EQ(player->text(card + "/qtyHas"), std::to_string(before + 2));
    EXPECT_EQ(player->text("shopCard2/qtyHas"), std::to_string(before + 2));
    EXPECT_TRUE(player->get<Button>(card).interactable);

    restart();
    EXPECT_EQ(stored().coins, 40);
    EXPECT_EQ(stored().cards[indexOf(card)].count, before + 2);
    // The raised price survives the restart: two copies were bought, so the third still costs 60.
    EXPECT_EQ(player->text("deckCard2Store/price"), "60");
    EXPECT_EQ(player->text("deckCard2Store/remainingText"), "7");
}

TEST_F(Shop, APurchaseIsSavedWhenTheMenuIsLeftOrTheGameQuits) {
    openWith(100);
    // Again no pause, so the menu is left before the run has been saved by itself.
    player->tap("btn_buy1");
    logInAgain(*player);
    EXPECT_EQ(player->text("coin_Text"), "95");

    tap({"nav_shop"});
    player->tap("btn_buy1");
    restart();
    // The second copy costs 10 after the first cost 5, which takes 95 down to 85.
    EXPECT_EQ(player->text("coin_Text"), "85");
}

TEST_F(Shop, TheCountdownBringsNewOffers) {
    sellOutTheEpic();
    harness.server().clock().advance(day);
    player->get<CountDown>("nextCardsIn").timeLeft = 0.5;
    harness.wait(1);
    expectFreshOffers();
}

TEST_F(Shop, ALaterLoginBringsNewOffers) {
    sellOutTheEpic();
    // A restart on the same day must not refill the stock.
    restart();
    EXPECT_FALSE(player->get<Button>("btn_buy3").interactable);

    harness.server().clock().advance(day);
    restart();
    tap({"nav_shop"});
    expectFreshOffers();
}

TEST_F(Shop, AFailedRefreshLeavesTheOffers) {
    const std::string before = offered(1);
    harness.stopServer();
    // The countdown runs out while the server is down, so the request for new offers fails.
    player->get<CountDown>("nextCardsIn").timeLeft = 0;
    harness.wait(1);
    EXPECT_EQ(offered(1), before);
}

}  // namespace
}  // namespace korvane
