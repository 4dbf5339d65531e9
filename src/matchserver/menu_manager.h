#pragma once

#include "engine/scene/component.h"
#include "matchserver/wire/packets.h"

namespace korvane::matchserver {

/// Shows one of the prototype's five panels.
class MenuManager final : public Component {
public:
    enum class Menu { Loading = 1, Home, Register, Ingame, InMatch };

    static void describe(Description<MenuManager>& type);
    static MenuManager& instance(Application& app) { return *app.singleton<MenuManager>(); }

    /// A number that is no menu leaves the panels as they are.
    void ChangeMenu(int menu) { _menu = static_cast<Menu>(menu); }

    Menu _menu = Menu::Loading;

private:
    void onCreate() override { app().singleton<MenuManager>() = *this; }
    void onFrame() override;

    Ref<Object> loadingMenu, homeMenu, registerMenu, ingameMenu, inMatch;
};

/// The account that is logged in to the match server, as that last told it.
class Player final : public Component, public wire::AccountPacket {
public:
    static void describe(Description<Player>& type);
    static Player& instance(Application& app) { return *app.singleton<Player>(); }

private:
    void onCreate() override { app().singleton<Player>() = *this; }
};

}  // namespace korvane::matchserver
