#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "account/account.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;
class Sprite;
class TextField;

/// The controller's part in clans: the form that founds one, and the page of the player's own. It lives as long as
/// its controller.
class OwnClan final {
public:
    static void describe(Description<OwnClan>& type);
    static OwnClan& of(const Scene& scene) { return Account::of(scene).topic<OwnClan>(); }

    explicit OwnClan(Account& controller) : controller(controller) { controller.hold(*this); }

    /// Founds the clan of the form, if that is filled in and the player can pay.
    void cclan();
    Routine executeCreateClan();
    /// Once the backend has made the player a member.
    void enterClan(const std::string& name, int badge);
    /// Leaves the picture as it is for a number that no badge has.
    void showBadge(Picture& picture, int badge) const;
    void showClanMessage(std::string_view textKey) const;
    /// For a player who is in a clan. The chat channels are stored by then.
    void showOwnClan();

    std::vector<Asset<Sprite>> badges;  ///< Badge N is picture N - 1.
    Ref<TextField> clanname, clanslogan, clanpoints;
    Ref<Label> clantype, clanlocation, clanbadge;
    Ref<Object> clanmsg;      ///< The message box.
    Ref<Object> tabCreate;    ///< Shown while the player has no clan.
    Ref<Object> clanMembers;  ///< Its children are shown while they have one.
    Ref<Picture> clanBadgeSprite;

private:
    RoutineHandle clanCreation;
    Account& controller;
};

}  // namespace korvane
