#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "platform/rooms/room_listener.h"

namespace korvane {

class Rooms;

/// Match making, beside the `GameManager`. On the menu it finds an opponent of the player's arena, or meets a friend;
/// in an arena it deals with an opponent who leaves.
class RandomMatch final : public Component, public RoomListener {
public:
    static constexpr std::string_view VERSION = "v4.2";

    static void describe(Description<RandomMatch>& type);

    /// Chooses the arena by the player's trophies.
    void setmeUp();

    /// Searches for a ranked battle, for as long as it takes.
    void createRoom();
    /// Waits for a friend, in a room named by that friend's id on the social network.
    void createFBRoom(std::string fbIDE);
    /// Connects, and accepts the invitation of whoever waits in the room named by this player's own id.
    void answerInvite(std::string ownId);
    /// Needs a connection.
    void acceptInvite(std::string roomName);
    /// The friend is not told: the two agree on their battle by other means.
    void sendInvitation(std::string /*friendId*/) {}
    void cancelSearch();

private:
    enum class Search { None, Ranked, Host, Guest };

    void onConnected() override;
    void onNoRandomRoom() override;
    void onRoomRefused(const std::string& reason) override;
    void onJoinedRoom() override;
    void onPlayerEntered(const RoomPlayer& player) override;
    void onPlayerLeft(const RoomPlayer& player) override;
    void onConnectionLost() override;

    void beginSearch(Search kind, std::string playerName);
    void beginFriendly(Search kind, std::string roomName);
    void endSearch();
    void enterArena();
    Rooms& rooms() const;

    Ref<Object> plLeft;         ///< The notice that the opponent has left.
    Ref<Object> searchPanel;    ///< Shown for as long as a search lasts.
    Ref<Object> refusedNotice;  ///< Shown when no friend waits, or another already waits for that friend.
    std::string arena;          ///< A scene's name, and both key and value of the property that pairs players.
    std::string fbID;           ///< The name of the friend room.
    Search search = Search::None;
};

}  // namespace korvane
