#pragma once

#include <string>

#include "engine/scene/component.h"

namespace korvane {

class TextField;
class Label;

/// The sign-up: a new player chooses a name, and is logged in with it.
class regUsers final : public Component {
public:
    static void describe(Description<regUsers>& type);

    /// Shows the panel.
    void enableMe();
    /// The panel's button.
    void Login();
    /// The name field left out a letter that no name may have.
    void refuseLetter();

private:
    Routine executeSignUp(std::string name);
    void showProblem(Ref<Object> problem);

    std::string URL;
    std::string hash;
    Ref<Object> message2;  ///< The panel.
    Ref<TextField> inputBox;
    Ref<Label> location;  ///< Holds the player's country.
    /// One of these says why a sign-up came to nothing.
    Ref<Object> nameTaken, nameInvalid, nameLetters, signUpFailed;
    RoutineHandle signingUp;
};

}  // namespace korvane
