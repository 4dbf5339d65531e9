/*
 * Sorts each received packet by its number and shows its contents in labels, the rage bar and the
 * choice of menu. `Network` calls in from its frame, both with data and when the connection is
 * lost. Decoding comes before any label or menu is changed, so a packet that is too short throws
 * with the display as it was, and the exception travels on to `MatchLink::deliver`, which may keep
 * the bytes for another try.
 */
#include "matchserver/client_handle_data.h"

#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "matchserver/client_send_data.h"
#include "matchserver/menu_manager.h"
#include "matchserver/network.h"
#include "matchserver/wire/packets.h"

namespace korvane::matchserver {

using namespace wire;

void ClientHandleData::describe(Description<ClientHandleData>& type) {
    type.field("_playerWelcome", &ClientHandleData::_playerWelcome).required();
    type.field("_opponent", &ClientHandleData::_opponent).required();
    type.field("_rage", &ClientHandleData::_rage).required();
    type.field("_ragebar", &ClientHandleData::_ragebar).required();
}

void ClientHandleData::HandleData(std::string_view data) {
    HandleMessages(packetNumber(data), data);
}

void ClientHandleData::HandleMessages(int packetNum, std::string_view data) {
    switch (packetNum) {
        case AccountPacket::number: return HandleIngame(data);
        case MessagePacket::number: return HandleMessageReceived(data);
        case MatchPacket::number: return HandleMatchMaking(data);
        case RagePacket::number: return HandleRageBar(data);
        // A number not listed is dropped without a word.
        default: return;
    }
}

void ClientHandleData::HandleIngame(std::string_view data) {
    Player& player = Player::instance(app());
    // Fills the one shared `Player`, whose name `HandleMatchMaking` later compares. If this
    // throws, the player is not yet admitted.
    decodePacketInto<AccountPacket>(player, data);
    // From here on `Network::sendAsPlayer` lets packets through on this connection.
    Network::instance(app()).admitted();
    ClientSendData::instance(app()).showLobby();
    _playerWelcome->setText("Welcome back, " + player.Username);
    MenuManager::instance(app())._menu = MenuManager::Menu::Ingame;
}

// Also called when a packet needing a login is refused. Only the two menus that need a login are
// left for Home; someone on the register panel stays there.
void ClientHandleData::HandleLostConnection() {
    scene().find<Label>("setText")->setText("The match server cannot be reached. Log in again.");
    MenuManager& menu = MenuManager::instance(app());
    if (menu._menu == MenuManager::Menu::Ingame || menu._menu == MenuManager::Menu::InMatch) {
        menu._menu = MenuManager::Menu::Home;
    }
}

void ClientHandleData::HandleMessageReceived(std::string_view data) {
    scene().find<Label>("setText")->setText(decodePacket<MessagePacket>(data).message);
}

void ClientHandleData::HandleMatchMaking(std::string_view data) {
    const auto [first, second] = decodePacket<MatchPacket>(data);
    // The packet names both players in either order, so the name that is not our own is the
    // opponent's.
    _opponent->setText(first == Player::instance(app()).Username ? second : first);
    MenuManager::instance(app())._menu = MenuManager::Menu::InMatch;
}

void ClientHandleData::HandleRageBar(std::string_view data) {
    const int rage = decodePacket<RagePacket>(data).rage;
    _rage->setText(std::to_string(rage));
    // The cast comes before the division, which might otherwise drop the fraction. The bar is held
    // within 0 to 1, while the label shows the number as received.
    _ragebar->amount = std::clamp(static_cast<float>(rage) / RagePacket::full, 0.F, 1.F);
}

}  // namespace korvane::matchserver
