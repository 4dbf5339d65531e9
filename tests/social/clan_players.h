/*
 * Brings players from sign-up to the clan page and into a clan, and gives tests the steps for
 * founding, joining, leaving and talking. The usual path is arrive, then found or join, both of
 * which return once the chat is online. The harness member owns the backend and chat server that
 * the players of a test share, and whatever depends on the chat is awaited through comesTrue.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "social/chat/clan_chat.h"
#include "support/players.h"
#include "support/tcp_helpers.h"

namespace korvane {

/// Players at the clan page, with the real backend and the real chat server.
class ClanPlayers : public testing::Test {
protected:
    using Change = std::function<void(server::Account&)>;

    /// A new player whose account has been changed so, turned to the clan page.
    Player& arrive(const std::string& name, const Change& change = {}) {
        Player& player = signUp(harness, name);
        if (change) {
            EXPECT_TRUE(harness.server().changeAccount(name, change));
            // The change is made at the backend, so the client sees it only after a new login. A
            // change can also raise the level, and that dialog would cover the page.
            closeLevelUp(logInAgain(player));
        }
        return turnToClan(player);
    }
    Player& turnToClan(Player& player) {
        player.tap("nav_clan");
        harness.wait(0.8);
        return player;
    }

    static void submitForm(Player& player, std::string_view name, std::string_view slogan = "We fly by night") {
        // The form can still be open after a refusal, and then it is filled in anew.
        if (!player.shown("clanFormDialog")) player.tap("btn_new_clan");
        player.type("clanFormName", name);
        player.type("clanFormSlogan", slogan);
        player.tap("Create");
        player.harness.wait(0.1);
    }
    static std::string closeMessage(Player& player) {
        closeLevelUp(player);
        // Read before the tap that dismisses it.
        const std::string message = player.text("clanmsgText");
        player.tap("btn_clanmsg_ok");
        return message;
    }
    static void openSearch(Player& player) {
        // A player without a clan sees the tab for creating one; a member reaches the same search
        // by another button.
        player.tap(player.shown("tabCreate") ? "btn_find_clan" : "btn_other_clans");
        player.untilShown("btn_join");
    }

    Player& found(const std::string& name, const std::string& clan) {
        // Exactly the price of a clan, so a founder has no coins left.
        Player& player = arrive(name, [](auto& account) { account.coins = 1000; });
        submitForm(player, clan);
        closeMessage(player);
        return untilOnline(player);
    }
    Player& join(Player& player) {
        openSearch(player);
        player.tap("btn_join");
        player.untilShown("clanHome");
        closeLevelUp(player);
        return untilOnline(player);
    }
    static void leave(Player& player) {
        if (!player.shown("clanMembersDialog")) player.tap("btn_clan_members");
        player.tap("btn_leave_clan");
        player.tap("btn_leave_confirm");
        player.harness.wait(0.1);
    }

    static clanchat& chatOf(const Player& player) { return player.get<clanchat>("clanChat"); }
    Player& untilOnline(Player& player) {
        EXPECT_TRUE(comesTrue([&] { return chatOf(player).online(); }));
        // One more frame lets the page catch up with the new state before the caller uses it.
        harness.frame();
        return player;
    }
    static void say(Player& player, std::string_view text) {
        player.type("chatInput", text);
        player.key("return", true);
        player.key("return", false);
    }
    /// The mark-up of the lines in the chat list.
    static std::vector<std::string> linesOf(const Player& player) {
        std::vector<std::string> lines;
        for (const auto& line : player.scene().findAll("chatLine")) lines.push_back(line->get<Label>()->text());
        return lines;
    }
    bool reads(const Player& player, const std::string& part) {
        return comesTrue([&] { return testing::Value(linesOf(player), testing::Contains(testing::HasSubstr(part))); });
    }

    /// Chat lines travel in real time, whatever the game's clock does.
    bool comesTrue(const std::function<bool()>& condition) {
        // Each try runs a frame, because the game takes in network events only while frames run.
        // It gives up after a limit of real time and returns false.
        return eventually([&] {
            harness.frame();
            return condition();
        });
    }

    Harness harness{{.withChat = true}};
};

}  // namespace korvane
