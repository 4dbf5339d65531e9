/*
 * Applies the chosen menu to the five panels in every frame. Other components just assign `_menu`,
 * and the panels follow when `onFrame` next runs, so the last choice before it wins.
 */
#include "matchserver/menu_manager.h"

#include "engine/scene/description.h"

namespace korvane::matchserver {

void MenuManager::describe(Description<MenuManager>& type) {
    type.field("loadingMenu", &MenuManager::loadingMenu).required();
    type.field("homeMenu", &MenuManager::homeMenu).required();
    type.field("registerMenu", &MenuManager::registerMenu).required();
    type.field("ingameMenu", &MenuManager::ingameMenu).required();
    type.field("inMatch", &MenuManager::inMatch).required();
    type.state("_menu", &MenuManager::_menu);
    type.method("ChangeMenu", &MenuManager::ChangeMenu);
}

void MenuManager::onFrame() {
    // `ChangeMenu` casts whatever number it is given. Without this test, 0 or 6 would match no
    // panel and hide all five.
    if (_menu < Menu::Loading || _menu > Menu::InMatch) return;
    loadingMenu->setShown(_menu == Menu::Loading);
    homeMenu->setShown(_menu == Menu::Home);
    registerMenu->setShown(_menu == Menu::Register);
    ingameMenu->setShown(_menu == Menu::Ingame);
    inMatch->setShown(_menu == Menu::InMatch);
}

void Player::describe(Description<Player>& type) {
    type.state("Username", &Player::Username);
    type.state("Level", &Player::Level);
    type.state("Access", &Player::Access);
    type.state("FirstTime", &Player::FirstTime);
}

}  // namespace korvane::matchserver
