#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "platform/games/games_service.h"

namespace korvane {

class Picture;
class Label;
class Sprite;

/// The menu's link to the games service: its toggle, the change of account that may follow, and the saved game.
class socialManager final : public Component {
public:
    static void describe(Description<socialManager>& type);

    /// The toggle: links or unlinks.
    void Authorize();
    /// Moves this device to the account of the identity that has just signed in.
    void goChange();
    /// Signs in to an identity by its pass, which the player gives, and moves this device to the account that the
    /// identity stands for: the way back for a device that has lost what it knew of its account. `onCancel` runs if no
    /// identity signs in.
    void recoverAccount(std::function<void()> onCancel);
    /// Takes the coin count from the saved game, if it has one, and writes the balance back.
    void WriteUpdatedScore();

    std::string ucheckUserEx;

private:
    using SavedGame = wire::games::SavedGame;

    void onStart() override { googleTextSetter(); }
    void googleTextSetter();
    void setLinked(bool linked);
    void SignInCallback(bool success);
    /// `email` is the display name.
    Routine checkUser(std::string tempName, std::string email);
    void ReadSavedGame(const std::string& filename, GamesService::Answer<SavedGame> callback);
    void WriteSavedGame(SavedGame game, std::string data, GamesService::Answer<SavedGame> callback);

    std::string ucheckUser;
    std::string hash;
    std::string tempName;
    Ref<Label> buttonconnect;
    Ref<Picture> buttonimage;
    std::array<Asset<Sprite>, 2> sprites;  ///< Linked, and not.
    Ref<Object> confirmMessage;            ///< Its children ask whether to go on with `goChange`.
};

}  // namespace korvane
