/*
 * Reads the text fields, encodes packets and gives them to `Network`. Credentials go through
 * `SendDataToServer`, which may queue them until a connection is up; the rest go through
 * `sendAsPlayer`, which refuses them unless the player is logged in. Whichever way is taken,
 * `AwaitedAnswer` is told of a delivery only once the packet was accepted. The lobby's two objects
 * are switched here as well, by the search button and by `showLobby`.
 */
#include "matchserver/client_send_data.h"

#include "engine/scene/description.h"
#include "engine/ui/text_field.h"
#include "matchserver/network.h"
#include "matchserver/wire/packets.h"
#include "platform/awaited_answer.h"

namespace korvane::matchserver {

using namespace wire;

void ClientSendData::describe(Description<ClientSendData>& type) {
    // The methods below use these references without testing them, so none can be made optional
    // without adding a check there.
    type.field("network", &ClientSendData::network).required();
    type.field("_loginUsername", &ClientSendData::_loginUsername).required();
    type.field("_loginPassword", &ClientSendData::_loginPassword).required();
    type.field("_username", &ClientSendData::_username).required();
    type.field("_password", &ClientSendData::_password).required();
    type.field("_password2", &ClientSendData::_password2).required();
    type.field("LFG", &ClientSendData::LFG).required();
    type.field("inMenu", &ClientSendData::inMenu).required();
    type.method("SendAccount", &ClientSendData::SendAccount);
    type.method("SendLogin", &ClientSendData::SendLogin);
    type.method("SendLookingForMatch", &ClientSendData::SendLookingForMatch);
    type.method("SendCancelMatch", &ClientSendData::SendCancelMatch);
    type.method("SendMessageToServer", &ClientSendData::SendMessageToServer);
}

bool ClientSendData::SendDataToServer(std::string_view data, std::function<void()> written) {
    // True can also mean that the packet waits in the outbox; `written` is what tells that it has
    // really gone out.
    if (!network->send(std::string(data), std::move(written))) return false;
    service<AwaitedAnswer>().allowForDelivery();
    return true;
}

void ClientSendData::SendAccount() {
    if (!areFilled(*_username, *_password)) return;
    // Compared only after both fields are known to be filled, so an empty password is reported as
    // missing and not as a mismatch.
    if (_password2->text() != _password->text()) return log().info("Your password do not match.");
    sendCredentials(encodePacket(RegisterPacket{_username->text(), _password->text()}));
}

void ClientSendData::SendLogin() {
    if (!areFilled(*_loginUsername, *_loginPassword)) return;
    sendCredentials(encodePacket(LoginPacket{_loginUsername->text(), _loginPassword->text()}));
}

void ClientSendData::SendLookingForMatch() {
    // The panels change only if the packet went out, so a refused search does not leave the player
    // looking at a search that never began.
    if (!sendAsPlayer(encodePacket(SearchPacket{}))) return;
    LFG->show();
    inMenu->hide();
}

void ClientSendData::SendCancelMatch() {
    sendAsPlayer(encodePacket(CancelSearchPacket{}));
}

void ClientSendData::SendMessageToServer() {
    sendAsPlayer(encodePacket(TellPlayerPacket{"testing messages between players ", "plimo"}));
}

bool ClientSendData::sendAsPlayer(std::string packet) {
    // Nothing is queued on this path: a packet meant for one login is not held back for a later
    // connection.
    if (!network->sendAsPlayer(std::move(packet))) return false;
    service<AwaitedAnswer>().allowForDelivery();
    return true;
}

void ClientSendData::showLobby() {
    LFG->hide();
    inMenu->show();
}

bool ClientSendData::areFilled(const TextField& name, const TextField& password) const {
    if (!name.text().empty() && !password.text().empty()) return true;
    // With both empty, the username is the one named.
    log().info("Please insert a {}.", name.text().empty() ? "username" : "password");
    return false;
}

void ClientSendData::sendCredentials(std::string_view packet) {
    // An answer is awaited only if the credentials were written or queued; after a failed write
    // none could come.
    if (SendDataToServer(packet)) service<AwaitedAnswer>().expect();
}

}  // namespace korvane::matchserver
